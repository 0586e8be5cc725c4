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
    // The C locale always writes '.' as the decimal point, matching the validator and the parsing,
    // so 2.5 shows as "2.50000" whatever the user's locale.
    return QLocale::c().toString(value, 'f', kDecimals);
}

} // namespace

CalculatorEdit::CalculatorEdit(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this)),
      m_calculator(new Calculator(this))
{
    setObjectName(QStringLiteral("CalculatorEdit"));
    setToolTip(QStringLiteral("Calculator"));
    setStatusTip(QStringLiteral("A Simple Calculator for General use."));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_edit->setAlignment(Qt::AlignRight);
    m_edit->setFixedWidth(110);
    auto* validator = new QDoubleValidator(m_edit);
    validator->setLocale(QLocale::c());
    // Standard notation refuses exponents such as 1e5 while typing.
    validator->setNotation(QDoubleValidator::StandardNotation);
    m_edit->setValidator(validator);
    m_button->setArrowType(Qt::DownArrow);
    m_button->setAutoRaise(true);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    // As a popup, the calculator closes when the user clicks outside it.
    m_calculator->setWindowFlags(Qt::Popup);
    m_calculator->onResult = [this](double result) {
        setValue(result);
        m_calculator->hide();
    };
    connect(m_button, &QToolButton::clicked, this, &CalculatorEdit::dropDown);
    connect(m_edit, &QLineEdit::editingFinished, this, &CalculatorEdit::acceptTyped);
    // Makes the box show "0.00000" from the start.
    setValue(0);
}

void CalculatorEdit::setValue(double value)
{
    m_value = value;
    m_edit->setText(formatted(value));
}

QString CalculatorEdit::text() const
{
    return m_edit->text();
}

void CalculatorEdit::acceptTyped()
{
    bool ok = false;
    const double typed = QLocale::c().toDouble(m_edit->text(), &ok);
    // Text that does not parse, such as an empty box or a lone "-", puts the last accepted value
    // back.
    setValue(ok ? typed : m_value);
}

void CalculatorEdit::dropDown()
{
    // Takes in what was typed first, so the calculator starts from the value the box shows.
    acceptTyped();
    m_calculator->start(m_value);
    // The size is fixed before placing, so that the popup's right edge lines up with the box's
    // right edge, just below it.
    m_calculator->adjustSize();
    m_calculator->move(mapToGlobal(QPoint(width() - m_calculator->width(), height())));
    m_calculator->show();
}

Calculator::Calculator(QWidget* parent) : QWidget(parent), m_display(new QLineEdit(this))
{
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    grid->addWidget(m_display, 0, 0, 1, 4);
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
            connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
            // Row + 1 because the display spans the four columns of row 0.
            grid->addWidget(button, row + 1, column);
        }
    }
}

void Calculator::start(double value)
{
    m_accumulator = 0;
    // A null pending operator makes the next operator or = take the shown value as the first
    // operand.
    m_pending = QChar();
    m_startNew = true;
    showValue(value);
}

double Calculator::display() const
{
    return QLocale::c().toDouble(m_display->text());
}

QString Calculator::displayText() const
{
    return m_display->text();
}

void Calculator::showValue(double value)
{
    // Trailing zeros of the fixed five decimals are noise while calculating.
    QString text = formatted(value);
    // The point of the five fixed decimals stops the chopping, so zeros before it survive: 10.5
    // gives "10.50000", then "10.5"; 3 ends as "3".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A small negative such as -0.000001 rounds to "-0.00000" and would otherwise end as "-0".
    m_display->setText(text == QLatin1String("-0") ? QStringLiteral("0") : text);
}

void Calculator::applyPending()
{
    const double operand = display();
    switch (m_pending.unicode()) {
    case '+': m_accumulator += operand; break;
    case '-': m_accumulator -= operand; break;
    case '*': m_accumulator *= operand; break;
    // Division by zero is turned into NaN, so the single check below shows Error and resets the
    // accumulator.
    case '/': m_accumulator = operand == 0 ? std::nan("") : m_accumulator / operand; break;
    default: m_accumulator = operand; break;
    }
    if (std::isnan(m_accumulator) || std::isinf(m_accumulator)) {
        m_display->setText(QStringLiteral("Error"));
        m_accumulator = 0;
    } else {
        showValue(m_accumulator);
    }
}

void Calculator::press(const QString& key)
{
    // '0' then '5' gives "5", '.' at the start gives "0.", and a second point is ignored.
    if (key.size() == 1 && (key.at(0).isDigit() || key == QLatin1String("."))) {
        QString text = m_startNew ? QString() : m_display->text();
        if (key == QLatin1String(".") && text.contains(QLatin1Char('.')))
            return;
        if (text == QLatin1String("0") && key != QLatin1String("."))
            text.clear();
        text += key;
        if (text.startsWith(QLatin1Char('.')))
            text.prepend(QLatin1Char('0'));
        m_display->setText(text);
        m_startNew = false;
    } else if (key == QLatin1String("C")) {
        start(0);
    } else if (key == QStringLiteral("\u00b1")) {
        showValue(-display());
    } else if (key == QLatin1String("+") || key == QLatin1String("-") || key == QLatin1String("*")
               || key == QLatin1String("/")) {
        // Two operators in a row only replace the pending one, so 5, +, - subtracts; right after
        // start the shown value is taken in.
        if (!m_startNew || m_pending.isNull())
            applyPending();
        m_pending = key.at(0);
        m_startNew = true;
    } else if (key == QLatin1String("=") || key == QLatin1String("OK")) {
        // Applied left to right: 7 + 8 * 2 = gives 30, since 15 is shown when * is pressed, not
        // 23.
        applyPending();
        m_pending = QChar();
        m_startNew = true;
        // An Error result is not written back, so the box keeps its value.
        if (m_display->text() != QLatin1String("Error") && onResult)
            onResult(display());
    }
}

} // namespace scrivolt
