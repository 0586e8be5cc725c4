// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/MarginValues.h"

#include "preview/Margins.h"

namespace scrivolt {

// Each getter asks its side of the referenced Margins for its length in the chosen unit and
// narrows the result to float.
float MarginValues::left() const
{
    return float(m_margins.left().asUnit(m_measurement));
}

float MarginValues::top() const
{
    return float(m_margins.top().asUnit(m_measurement));
}

float MarginValues::right() const
{
    return float(m_margins.right().asUnit(m_measurement));
}

float MarginValues::bottom() const
{
    return float(m_margins.bottom().asUnit(m_measurement));
}

// Each setter writes straight into the referenced Margins in the chosen unit; no copy of the
// values is kept here.
void MarginValues::setLeft(float value)
{
    m_margins.left().setAsUnit(m_measurement, value);
}

void MarginValues::setTop(float value)
{
    m_margins.top().setAsUnit(m_measurement, value);
}

void MarginValues::setRight(float value)
{
    m_margins.right().setAsUnit(m_measurement, value);
}

void MarginValues::setBottom(float value)
{
    m_margins.bottom().setAsUnit(m_measurement, value);
}

} // namespace scrivolt
