// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/ParagraphSpinEdit.h"

#include "platform/Services.h"
#include "platform/Sound.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace scrivolt {
namespace {

// Signs pass anywhere, so "1-2" passes this check, and value() then reads such text as 0.
bool isNumberCharacter(QChar c)
{
    return c.isDigit() || c == u'-' || c == u'+';
}

// Printable text that a key would type; control keys and shortcuts type nothing.
bool typesText(const QKeyEvent& event)
{
    // With Ctrl, Alt or Meta held the key is a shortcut and goes to the base class.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

ParagraphSpinEdit::ParagraphSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    // Starts at "0" so value() reads a number before setValue is ever called.
    lineEdit()->setText(QStringLiteral("0"));
}

int ParagraphSpinEdit::value() const
{
    bool ok = false;
    // toLongLong fails on overflow as well as on non-numbers, so the failure is told apart below.
    const qint64 value = text().toLongLong(&ok, 10);
    if (ok)
        return clamped(value);
    // Digits too many for any integer still mean a large number, not a missing one.
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    // For example "-99999999999999999999" fails to parse but matches, giving the qint64 minimum,
    // which is then clamped to the field's lower limit.
    if (digits.match(text()).hasMatch())
        return clamped(text().startsWith(u'-') ? std::numeric_limits<qint64>::min()
                                               : std::numeric_limits<qint64>::max());
    // Empty text, a lone sign or misplaced signs read as 0 before clamping, so with a range of 5
    // to 10 they read as 5.
    return clamped(0);
}

void ParagraphSpinEdit::setValue(int value)
{
    lineEdit()->setText(QString::number(clamped(value)));
}

void ParagraphSpinEdit::setRange(int minimum, int maximum)
{
    m_hasLimits = true;
    m_min = minimum;
    // A maximum below the minimum collapses the range to the minimum alone.
    m_max = std::max(minimum, maximum);
}

int ParagraphSpinEdit::clamped(qint64 value) const
{
    // Without setRange the value only has to fit in an int.
    if (!m_hasLimits)
        return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return int(std::clamp<qint64>(value, m_min, m_max));
}

void ParagraphSpinEdit::stepBy(int steps)
{
    // 64-bit arithmetic clamps a step past the int limits instead of wrapping; selecting the
    // result lets the next key replace it.
    lineEdit()->setText(QString::number(clamped(qint64(value()) + qint64(steps) * m_increment)));
    selectAll();
}

QAbstractSpinBox::StepEnabled ParagraphSpinEdit::stepEnabled() const
{
    if (!m_hasLimits)
        return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    // At a limit that direction's arrow is disabled; without limits both stay enabled.
    if (value() < m_max)
        enabled |= StepUpEnabled;
    if (value() > m_min)
        enabled |= StepDownEnabled;
    return enabled;
}

QValidator::State ParagraphSpinEdit::validate(QString& input, int&) const
{
    // Only each character is checked, not the order or count of signs.
    return std::all_of(input.cbegin(), input.cend(), isNumberCharacter) ? QValidator::Acceptable
                                                                        : QValidator::Invalid;
}

void ParagraphSpinEdit::keyPressEvent(QKeyEvent* event)
{
    // Printable keys other than digits and signs beep, when a sound service exists, and are
    // swallowed; arrows, editing keys and shortcuts go to the base class.
    if (typesText(*event) && !std::all_of(event->text().cbegin(), event->text().cend(), isNumberCharacter)) {
        if (Sound* sound = services().sound)
            sound->beep();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void ParagraphSpinEdit::focusOutEvent(QFocusEvent* event)
{
    // With limits set, leaving the field rewrites its text as the clamped value, e.g. "-4" in a
    // field with minimum 0 becomes "0"; without limits the text stays as typed.
    if (m_hasLimits)
        lineEdit()->setText(QString::number(value()));
    QAbstractSpinBox::focusOutEvent(event);
}

} // namespace scrivolt
