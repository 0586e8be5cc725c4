// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The units every length of the page model can be read and written in. Lengths are held
// in inches and converted through inches.

namespace scrivolt {

enum class Measurement : int {
    Units = 0,       // 0.01 millimetre
    Pixels = 1,      // 1/96 inch, whatever device is in use
    Millimeters = 2,
    Centimeters = 3,
    Inches = 4,
    Twips = 5,       // 1/1440 inch
};

// Converts x from one unit to another. A code outside the enumeration counts as inches,
// on either side, so that a unit read from a stored setting can never fail a conversion.
double convertValue(Measurement from, Measurement to, double x);

// Rounds to the nearest integer, halves to the even neighbour.
double roundHalfEven(double x);
// The same as an int, held to the int range (NaN gives 0), so that no length however
// absurd turns into undefined behaviour on its way to device units.
int roundToInt(double x);

} // namespace scrivolt
