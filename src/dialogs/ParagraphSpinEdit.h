// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// A whole-number field with up/down arrows. Typing is limited to the characters of a
// number (anything else is refused with a beep), but the text may be out of range or
// not a number while it is edited: it reads as 0 then, and a field with limits brings
// its value into them when it loses the focus. QSpinBox cannot do this, because it
// refuses a "-" in a field whose minimum is 0 instead of clamping "-5" afterwards.

#include <QAbstractSpinBox>

namespace scrivolt {

class ParagraphSpinEdit : public QAbstractSpinBox {
public:
    explicit ParagraphSpinEdit(QWidget* parent = nullptr);

    // Text that is not a number reads as 0. A field with limits reads within them even
    // before it loses the focus, so a dialog closed with Enter stores no stray value.
    int value() const;
    void setValue(int value);

    // Without a call to setRange the field has no limits.
    void setRange(int minimum, int maximum);
    bool hasLimits() const { return m_hasLimits; }
    int minValue() const { return m_min; }
    int maxValue() const { return m_max; }

    int increment() const { return m_increment; }
    void setIncrement(int increment) { m_increment = increment; }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int clamped(qint64 value) const;

    bool m_hasLimits = false;
    int m_min = 0;
    int m_max = 0;
    int m_increment = 1;
};

} // namespace scrivolt
