// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Lengths of the page model. A length holds inches and tells its owner when it changes,
// so that a margin, a page size or a text rectangle can be edited in any unit and the
// preview repaints once per real change.

#include "preview/Measurement.h"

#include <QRectF>

#include <functional>

namespace scrivolt {

using ChangeHandler = std::function<void()>;

class Value {
public:
    explicit Value(double inches = 0.0) : m_inches(inches) {}
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    void setChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }

    // Copies the other length and tells the owner, even when the two were equal.
    void assign(const Value& other);

    double asInches() const { return m_inches; }
    void setAsInches(double inches);
    double asMillimeters() const { return asUnit(Measurement::Millimeters); }
    void setAsMillimeters(double millimeters) { setAsUnit(Measurement::Millimeters, millimeters); }
    // Whole twips, rounded to the nearest.
    int asTwips() const;
    void setAsTwips(int twips) { setAsUnit(Measurement::Twips, twips); }
    double asUnit(Measurement unit) const;
    void setAsUnit(Measurement unit, double value);
    // Device units at `ppi` units per inch, rounded to the nearest.
    int pixelsAt(double ppi) const;

private:
    void changed() const;

    double m_inches;
    ChangeHandler m_onChange;
};

// Two lengths that report a change of either to one owner.
class ValuePair {
public:
    ValuePair(const ValuePair&) = delete;
    ValuePair& operator=(const ValuePair&) = delete;

    void setChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }
    // Copies both lengths: the owner hears of each.
    void assign(const ValuePair& other);

protected:
    ValuePair(double first, double second);

    Value m_first;
    Value m_second;

private:
    ChangeHandler m_onChange;
};

class ValueSize : public ValuePair {
public:
    explicit ValueSize(double width = 0.0, double height = 0.0) : ValuePair(width, height) {}
    Value& width() { return m_first; }
    Value& height() { return m_second; }
    const Value& width() const { return m_first; }
    const Value& height() const { return m_second; }
};

class ValuePoint : public ValuePair {
public:
    explicit ValuePoint(double x = 0.0, double y = 0.0) : ValuePair(x, y) {}
    Value& x() { return m_first; }
    Value& y() { return m_second; }
    const Value& x() const { return m_first; }
    const Value& y() const { return m_second; }
};

// A rectangle of two corners. Its sides are also reached by number, as stored settings
// and the paginator address them: 1 left, 2 top, 3 right, 4 bottom.
class ValueRect {
public:
    ValueRect();
    ValueRect(const ValueRect&) = delete;
    ValueRect& operator=(const ValueRect&) = delete;

    void setChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }

    ValuePoint& topLeft() { return m_topLeft; }
    ValuePoint& bottomRight() { return m_bottomRight; }
    const ValuePoint& topLeft() const { return m_topLeft; }
    const ValuePoint& bottomRight() const { return m_bottomRight; }

    Value& left() { return m_topLeft.x(); }
    Value& top() { return m_topLeft.y(); }
    Value& right() { return m_bottomRight.x(); }
    Value& bottom() { return m_bottomRight.y(); }
    const Value& left() const { return m_topLeft.x(); }
    const Value& top() const { return m_topLeft.y(); }
    const Value& right() const { return m_bottomRight.x(); }
    const Value& bottom() const { return m_bottomRight.y(); }

    // Throws std::out_of_range for a number outside 1 to 4.
    Value& side(int index);
    const Value& side(int index) const;

    // All four sides in inches, one change notice per side that differs.
    void setInches(const QRectF& inches);
    QRectF inches() const;

private:
    ValuePoint m_topLeft;
    ValuePoint m_bottomRight;
    ChangeHandler m_onChange;
};

} // namespace scrivolt
