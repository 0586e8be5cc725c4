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

    double Value() const { return value_; }
    void SetValue(double value);
    QString Text() const;
    void DropDown();
    Calculator* calculator() const { return calculator_; }

private:
    void acceptTyped();

    double value_ = 0;
    QLineEdit* edit_;
    QToolButton* button_;
    Calculator* calculator_;
};

// The calculator itself: digits, the four operations, sign, clear and equals, applied
// left to right as a pocket calculator does.
class Calculator : public QWidget {
public:
    explicit Calculator(QWidget* parent = nullptr);

    void Start(double value);
    // One key by its caption ("7", ".", "+", "=", "C", "±"); unknown keys are ignored.
    void Press(const QString& key);
    double Display() const;
    QString DisplayText() const;

    std::function<void(double)> OnResult;

private:
    void applyPending();
    void showValue(double value);

    QLineEdit* display_;
    double accumulator_ = 0;
    QChar pending_;
    bool startNew_ = true;
};

} // namespace scrivolt
