// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/widgets/FontSizeEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <limits>

namespace scrivolt {

FontSizeEdit::FontSizeEdit(QWidget* parent) : QSpinBox(parent)
{
    // The upper bound is the int maximum, so the three-character limit in validate, not the range,
    // is what caps a typed size.
    setRange(6, std::numeric_limits<int>::max());
    // The arrows, keys and wheel step by 2 points at a time.
    setSingleStep(2);
    setValue(11);
    setAlignment(Qt::AlignRight);
    // Each typed change would otherwise count as a new value before Enter.
    setKeyboardTracking(false);
}

int FontSizeEdit::integerOf(const QString& text) const
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Text that is not a whole number gives the minimum. For example, "" or "x" gives 6.
    return ok ? value : minimum();
}

int FontSizeEdit::integerValue() const
{
    // This reads the line edit's text rather than value(), so a typed but uncommitted size is
    // returned as it stands. For example, a typed "4" gives 4 even though the minimum is 6.
    return integerOf(lineEdit()->text());
}

QValidator::State FontSizeEdit::validate(QString& input, int&) const
{
    const QString text = input.trimmed();
    // A fourth character, or any non-digit (signs and separators included), is refused outright,
    // so the keystroke never reaches the text.
    if (text.size() > maxLength)
        return QValidator::Invalid;
    for (const QChar c : text) {
        if (!c.isDigit())
            return QValidator::Invalid;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    // Digits that are out of range, such as "4", and empty text are Intermediate. The box keeps
    // them while editing, and fixup pulls them into range when the edit is committed.
    return ok && value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void FontSizeEdit::fixup(QString& input) const
{
    // For example, "4" becomes "6" and "" becomes the minimum, written with the spin box's own
    // formatting.
    input = textFromValue(std::clamp(integerOf(input), minimum(), maximum()));
}

void FontSizeEdit::stepBy(int steps)
{
    QSpinBox::stepBy(steps);
    // onStep runs after the base step, so it sees the value that has already changed.
    if (onStep)
        onStep();
}

void FontSizeEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (onKeyDown)
        onKeyDown(key);
    // onKeyDown has already seen Enter or Return, and the key is then swallowed so the spin box's
    // own Enter handling never runs.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

} // namespace scrivolt
