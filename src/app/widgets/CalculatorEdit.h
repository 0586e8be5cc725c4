// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// A number box with a drop-down calculator. The value shows with five decimals; the
// calculator starts from the box's value and writes its result back on "=" or OK.

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace scrivolt {

class Calculator;

class CalculatorEdit : public QWidget {
public:
    explicit CalculatorEdit(QWidget* parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);
    QString text() const;
    void dropDown();
    Calculator* calculator() const { return m_calculator; }

private:
    void acceptTyped();

    double m_value = 0;
    QLineEdit* m_edit;
    QToolButton* m_button;
    Calculator* m_calculator;
};

// The calculator itself: digits, the four operations, sign, clear and equals, applied
// left to right as a pocket calculator does.
class Calculator : public QWidget {
public:
    explicit Calculator(QWidget* parent = nullptr);

    void start(double value);
    // One key by its caption ("7", ".", "+", "=", "C", "±"); unknown keys are ignored.
    void press(const QString& key);
    double display() const;
    QString displayText() const;

    std::function<void(double)> onResult;

private:
    void applyPending();
    void showValue(double value);

    QLineEdit* m_display;
    double m_accumulator = 0;
    QChar m_pending;
    bool m_startNew = true;
};

} // namespace scrivolt
