// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "preview/Measurement.h"

namespace scrivolt {

class Margins;

// The four margins as plain numbers in one chosen unit, for dialogs and settings.
// Changing the unit changes no margin.
class MarginValues {
public:
    explicit MarginValues(Margins& margins) : m_margins(margins) {}
    MarginValues(const MarginValues&) = delete;
    MarginValues& operator=(const MarginValues&) = delete;

    Measurement valueMeasurement() const { return m_measurement; }
    void setValueMeasurement(Measurement unit) { m_measurement = unit; }

    float left() const;
    float top() const;
    float right() const;
    float bottom() const;
    void setLeft(float value);
    void setTop(float value);
    void setRight(float value);
    void setBottom(float value);

private:
    Margins& m_margins;
    Measurement m_measurement = Measurement::Inches;
};

} // namespace scrivolt
