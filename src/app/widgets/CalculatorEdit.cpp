// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/widgets/CalculatorEdit.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace scrivolt {

namespace {

constexpr int kDecimals = 5;

QString formatted(double value)
{
    return QLocale::c().toString(value, 'f', kDecimals);
}

} // namespace

CalculatorEdit::CalculatorEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)),
      calculator_(new Calculator(this))
{
    setObjectName(QStringLiteral("CalculatorEdit"));
    setToolTip(QStringLiteral("Calculator"));
    setStatusTip(QStringLiteral("A Simple Calculator for General use."));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    edit_->setAlignment(Qt::AlignRight);
    edit_->setFixedWidth(110);
    auto* validator = new QDoubleValidator(edit_);
    validator->setLocale(QLocale::c());
    validator->setNotation(QDoubleValidator::StandardNotation);
    edit_->setValidator(validator);
    button_->setArrowType(Qt::DownArrow);
    button_->setAutoRaise(true);
    layout->addWidget(edit_);
    layout->addWidget(button_);
    calculator_->setWindowFlags(Qt::Popup);
    calculator_->OnResult = [this](double result) {
        SetValue(result);
        calculator_->hide();
    };
    connect(button_, &QToolButton::clicked, this, &CalculatorEdit::DropDown);
    connect(edit_, &QLineEdit::editingFinished, this, &CalculatorEdit::acceptTyped);
    SetValue(0);
}

void CalculatorEdit::SetValue(double value)
{
    value_ = value;
    edit_->setText(formatted(value));
}

QString CalculatorEdit::Text() const
{
    return edit_->text();
}

void CalculatorEdit::acceptTyped()
{
    bool ok = false;
    const double typed = QLocale::c().toDouble(edit_->text(), &ok);
    SetValue(ok ? typed : value_);
}

void CalculatorEdit::DropDown()
{
    acceptTyped();
    calculator_->Start(value_);
    calculator_->adjustSize();
    calculator_->move(mapToGlobal(QPoint(width() - calculator_->width(), height())));
    calculator_->show();
}

Calculator::Calculator(QWidget* parent) : QWidget(parent), display_(new QLineEdit(this))
{
    display_->setReadOnly(true);
    display_->setAlignment(Qt::AlignRight);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    grid->addWidget(display_, 0, 0, 1, 4);
    static const char* const kKeys[5][4] = {
        {"C", "\u00b1", "/", "*"},
        {"7", "8", "9", "-"},
        {"4", "5", "6", "+"},
        {"1", "2", "3", "="},
        {"0", ".", "OK", ""},
    };
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 4; ++column) {
            const QString key = QString::fromUtf8(kKeys[row][column]);
            if (key.isEmpty())
                continue;
            auto* button = new QPushButton(key, this);
            button->setFixedSize(32, 26);
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this, [this, key] { Press(key); });
            grid->addWidget(button, row + 1, column);
        }
    }
}

void Calculator::Start(double value)
{
    accumulator_ = 0;
    pending_ = QChar();
    startNew_ = true;
    showValue(value);
}

double Calculator::Display() const
{
    return QLocale::c().toDouble(display_->text());
}

QString Calculator::DisplayText() const
{
    return display_->text();
}

void Calculator::showValue(double value)
{
    // Trailing zeros of the fixed five decimals are noise while calculating.
    QString text = formatted(value);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    display_->setText(text == QLatin1String("-0") ? QStringLiteral("0") : text);
}

void Calculator::applyPending()
{
    const double operand = Display();
    switch (pending_.unicode()) {
    case '+': accumulator_ += operand; break;
    case '-': accumulator_ -= operand; break;
    case '*': accumulator_ *= operand; break;
    case '/': accumulator_ = operand == 0 ? std::nan("") : accumulator_ / operand; break;
    default: accumulator_ = operand; break;
    }
    if (std::isnan(accumulator_) || std::isinf(accumulator_)) {
        display_->setText(QStringLiteral("Error"));
        accumulator_ = 0;
    } else {
        showValue(accumulator_);
    }
}

void Calculator::Press(const QString& key)
{
    if (key.size() == 1 && (key.at(0).isDigit() || key == QLatin1String("."))) {
        QString text = startNew_ ? QString() : display_->text();
        if (key == QLatin1String(".") && text.contains(QLatin1Char('.')))
            return;
        if (text == QLatin1String("0") && key != QLatin1String("."))
            text.clear();
        text += key;
        if (text.startsWith(QLatin1Char('.')))
            text.prepend(QLatin1Char('0'));
        display_->setText(text);
        startNew_ = false;
    } else if (key == QLatin1String("C")) {
        Start(0);
    } else if (key == QStringLiteral("\u00b1")) {
        showValue(-Display());
    } else if (key == QLatin1String("+") || key == QLatin1String("-") || key == QLatin1String("*")
               || key == QLatin1String("/")) {
        if (!startNew_ || pending_.isNull())
            applyPending();
        pending_ = key.at(0);
        startNew_ = true;
    } else if (key == QLatin1String("=") || key == QLatin1String("OK")) {
        applyPending();
        pending_ = QChar();
        startNew_ = true;
        if (display_->text() != QLatin1String("Error") && OnResult)
            OnResult(Display());
    }
}

} // namespace scrivolt
