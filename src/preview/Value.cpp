// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/Value.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace scrivolt {

// Unlike setAsInches there is no equality check, so every call notifies the owner once;
// ValuePair::assign therefore always sends two notices.
void Value::assign(const Value& other)
{
    m_inches = other.m_inches;
    changed();
}

void Value::setAsInches(double inches)
{
    // This compares doubles exactly, so setting 1.0 twice sends one notice. setAsUnit and
    // setAsTwips end here too, so they get the same test.
    if (inches == m_inches)
        return;
    m_inches = inches;
    changed();
}

int Value::asTwips() const
{
    // Converts to twips as a double first and rounds only once, at the end.
    return roundToInt(asUnit(Measurement::Twips));
}

double Value::asUnit(Measurement unit) const
{
    return convertValue(Measurement::Inches, unit, m_inches);
}

void Value::setAsUnit(Measurement unit, double value)
{
    // The value is converted to inches before the comparison in setAsInches. A value in another
    // unit that converts to the stored inches therefore sends no notice.
    setAsInches(convertValue(unit, Measurement::Inches, value));
}

int Value::pixelsAt(double ppi) const
{
    // Works from the stored inches without convertValue: 1.5 inches at 96 ppi gives 144.
    return roundToInt(ppi * m_inches);
}

void Value::changed() const
{
    // With no handler set, the new value is still stored; only the notice is dropped.
    if (m_onChange)
        m_onChange();
}

ValuePair::ValuePair(double first, double second) : m_first(first), m_second(second)
{
    // The lambda reads m_onChange when it runs, so a handler set on the pair later is still
    // reached. The pair can be neither copied nor moved, so the captured this stays the pair's own
    // address.
    const auto forward = [this] {
        if (m_onChange)
            m_onChange();
    };
    m_first.setChangeHandler(forward);
    m_second.setChangeHandler(forward);
}

void ValuePair::assign(const ValuePair& other)
{
    m_first.assign(other.m_first);
    m_second.assign(other.m_second);
}

ValueRect::ValueRect()
{
    // This replaces the corners' handlers. Calling setChangeHandler on topLeft() or bottomRight()
    // from outside would cut this rectangle's owner off from that corner.
    const auto forward = [this] {
        if (m_onChange)
            m_onChange();
    };
    m_topLeft.setChangeHandler(forward);
    m_bottomRight.setChangeHandler(forward);
}

Value& ValueRect::side(int index)
{
    // Shares the switch of the const overload. *this is not const in this overload, so writing
    // through the returned reference is allowed.
    return const_cast<Value&>(std::as_const(*this).side(index));
}

const Value& ValueRect::side(int index) const
{
    // This numbering differs from MarginSide in PageMarginsDialog, where 1 is top and 2 is left.
    switch (index) {
    case 1: return left();
    case 2: return top();
    case 3: return right();
    case 4: return bottom();
    }
    // Any number outside 1 to 4 ends here, for example 0 or 5.
    throw std::out_of_range("rectangle side " + std::to_string(index) + " does not exist");
}

void ValueRect::setInches(const QRectF& inches)
{
    // QRectF right() and bottom() are x plus width and y plus height, so QRectF(1, 1, 6, 9) sets
    // right to 7 and bottom to 10.
    left().setAsInches(inches.left());
    top().setAsInches(inches.top());
    right().setAsInches(inches.right());
    bottom().setAsInches(inches.bottom());
}

QRectF ValueRect::inches() const
{
    // Building the rectangle from two corners keeps the sides as stored, so a right below left
    // gives a negative width rather than swapped sides.
    return QRectF(QPointF(left().asInches(), top().asInches()),
                  QPointF(right().asInches(), bottom().asInches()));
}

} // namespace scrivolt
