// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/Measurement.h"

#include <cmath>
#include <limits>

namespace scrivolt {

namespace {

// How many of the unit make one inch.
double perInch(Measurement unit)
{
    // Inches are the hub: a value is divided by the source unit's count per inch and multiplied by
    // the target unit's.
    switch (unit) {
    case Measurement::Units: return 2540.0;
    case Measurement::Pixels: return 96.0;
    case Measurement::Millimeters: return 25.4;
    case Measurement::Centimeters: return 2.54;
    case Measurement::Inches: return 1.0;
    case Measurement::Twips: return 1440.0;
    }
    // Reached for a code outside the enumeration, which then counts as inches.
    return 1.0;
}

} // namespace

double convertValue(Measurement from, Measurement to, double x)
{
    if (from == to)
        return x;
    // E.g. 720 twips to millimetres: 720 / 1440 * 25.4 = 12.7.
    return x / perInch(from) * perInch(to);
}

double roundHalfEven(double x)
{
    // Only exact halves take the even route: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    if (std::fabs(x - std::trunc(x)) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return std::round(x);
}

int roundToInt(double x)
{
    // NaN compares false with everything, so it has to be caught before the range checks.
    if (std::isnan(x))
        return 0;
    const double rounded = roundHalfEven(x);
    // Infinities and values past the int range are held to the nearest limit.
    if (rounded >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(rounded);
}

} // namespace scrivolt
