// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/Measurement.h"
#include "preview/PaperSize.h"
#include "preview/Value.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace scrivolt {
namespace {

// One row of the conversion table: source and target measurement codes, the input value, and the
// result expected within 1e-9.
struct Conversion {
    Measurement from;
    Measurement to;
    double x;
    double expected;
};

TEST(ConvertValue, GoesThroughInchesAndTakesUnknownCodesAsInches)
{
    // A code cast from 9, outside the named enumerators, is expected to convert as inches in
    // either direction: 2 of it becomes 2 × 1440 = 2880 twips, and 2880 twips come back as 2.
    const Measurement unknown = Measurement(9);
    // Every row passes through inches: 96 pixels are 1 inch and so 1440 twips; 720 twips are half
    // an inch and so 48 pixels at 96 per inch; 2540 units make an inch, so 1 millimetre is 100
    // units.
    const Conversion cases[] = {
        {Measurement::Inches, Measurement::Millimeters, 1, 25.4},
        {Measurement::Units, Measurement::Inches, 2540, 1},
        {Measurement::Pixels, Measurement::Twips, 96, 1440},
        {Measurement::Centimeters, Measurement::Millimeters, 2.5, 25},
        {Measurement::Twips, Measurement::Pixels, 720, 48},
        {Measurement::Millimeters, Measurement::Units, 1, 100},
        {unknown, Measurement::Twips, 2, 2880},
        {Measurement::Twips, unknown, 2880, 2},
        // Equal codes return the value untouched, even a value no conversion keeps exact.
        {Measurement::Millimeters, Measurement::Millimeters, 0.1 + 0.2, 0.1 + 0.2},
        {unknown, unknown, 7, 7},
    };
    for (const Conversion& c : cases) {
        // Failures are labelled with both codes as integers and the input, because the enumerators
        // have no printer of their own.
        SCOPED_TRACE(testing::Message() << int(c.from) << " -> " << int(c.to) << ": " << c.x);
        EXPECT_NEAR(convertValue(c.from, c.to, c.x), c.expected, 1e-9);
    }
    // EXPECT_NEAR would accept a small drift. This check needs bit-for-bit equality, so the value
    // must skip the trip through inches entirely when the two codes match.
    EXPECT_EQ(convertValue(Measurement::Millimeters, Measurement::Millimeters, 0.1 + 0.2),
              0.1 + 0.2);
}

TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbour)
{
    // Exact halves go to the even neighbour in both signs (2.5 → 2, -1.5 → -2). Values just off a
    // half round to the nearer integer as usual.
    const std::pair<double, double> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(roundHalfEven(x), expected) << x;
    // roundToInt saturates huge magnitudes to the int limits instead of overflowing, and it maps
    // NaN to 0.
    EXPECT_EQ(roundToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(roundToInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(roundToInt(std::nan("")), 0);
}

TEST(Value, TellsItsOwnerOnlyOfRealChanges)
{
    Value value(0.5);
    int changes = 0;
    value.setChangeHandler([&] { ++changes; });
    // 0.5 inch is the current length, and 12.7 mm is 12.7 / 25.4 = 0.5 inch, so neither call is a
    // change.
    value.setAsInches(0.5);
    value.setAsMillimeters(12.7);
    EXPECT_EQ(changes, 0);
    value.setAsInches(1);
    EXPECT_EQ(changes, 1);
    // 1440 twips are exactly the 1 inch already held, so the count stays at 1.
    value.setAsTwips(1440);
    EXPECT_EQ(changes, 1);
    // 5.08 cm is 50.8 / 25.4 = 2 inches, which differs from 1 inch, so the handler fires a second
    // time.
    value.setAsUnit(Measurement::Centimeters, 5.08);
    EXPECT_EQ(changes, 2);

    // A copy always tells, even of an equal length.
    Value other(2);
    // assign notifies without comparing, so two copies of the same 2-inch value take the count
    // from 2 to 4.
    value.assign(other);
    value.assign(other);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(value.asInches(), 2);
}

TEST(Value, ReadsInEveryUnitAndRoundsTwipsAndPixels)
{
    Value value;
    value.setAsMillimeters(10);
    EXPECT_NEAR(value.asInches(), 10 / 25.4, 1e-12);
    // 10 mm is 10 / 25.4 ≈ 0.3937 inch, and 0.3937 × 1440 ≈ 566.93 twips, which rounds to 567.
    EXPECT_EQ(value.asTwips(), 567); // 566.93
    EXPECT_NEAR(value.asUnit(Measurement::Units), 1000, 1e-9);
    // pixelsAt scales the inches by the given dots per inch and rounds: 0.3937 × 96 ≈ 37.795 → 38,
    // and 0.3937 × 600 ≈ 236.22 → 236.
    EXPECT_EQ(value.pixelsAt(96), 38); // 37.795
    EXPECT_EQ(value.pixelsAt(600), 236); // 236.22

    // Twips and pixel readings use half-to-even rounding, so a length of 2.5 twips reads as 2 and
    // a length of 1.5 pixels at 96 per inch reads as 2.
    value.setAsInches(1.0 / 1440 * 2.5); // 2.5 twips: the even neighbour
    EXPECT_EQ(value.asTwips(), 2);
    value.setAsInches(0.5 / 96 * 3); // 1.5 pixels
    EXPECT_EQ(value.pixelsAt(96), 2);
}

TEST(ValueRect, ForwardsEachSideAndAddressesSidesByNumber)
{
    ValueRect rect;
    int changes = 0;
    rect.setChangeHandler([&] { ++changes; });
    // All four sides go from their starting length to a new one, and each side reports its own
    // change, giving four calls for one setInches.
    rect.setInches(QRectF(QPointF(1, 2), QPointF(3, 4)));
    EXPECT_EQ(changes, 4);
    // Sides are numbered from 1 in the order left, top, right, bottom, as the corner coordinates
    // 1, 2, 3 and 4 show.
    EXPECT_EQ(rect.side(1).asInches(), 1);
    EXPECT_EQ(rect.side(2).asInches(), 2);
    EXPECT_EQ(rect.side(3).asInches(), 3);
    EXPECT_EQ(rect.side(4).asInches(), 4);
    // side(3) is the same object as the bottom-right x, and its change reaches the rect's handler.
    rect.side(3).setAsInches(5);
    EXPECT_EQ(rect.bottomRight().x().asInches(), 5);
    EXPECT_EQ(changes, 5);
    // Only numbers 1 to 4 are accepted; 0 and 5 throw std::out_of_range.
    EXPECT_THROW(rect.side(0), std::out_of_range);
    EXPECT_THROW(rect.side(5), std::out_of_range);

    ValueSize size(1, 2);
    ValueSize copy;
    int sizeChanges = 0;
    copy.setChangeHandler([&] { ++sizeChanges; });
    // Copying a size assigns width and height separately, so there is one notification for each
    // dimension.
    copy.assign(size);
    EXPECT_EQ(sizeChanges, 2);
    EXPECT_EQ(copy.height().asInches(), 2);
}

struct PaperCase {
    PaperSize size;
    const char* name;
    double widthInches;
    double heightInches;
};

TEST(PaperSize, HasTheTwentyTwoSizesInOrderWithTheirNamesAndDimensions)
{
    const PaperCase cases[] = {
        {PaperSize::A3, "A3", 297 / 25.4, 420 / 25.4},
        {PaperSize::A4, "A4", 210 / 25.4, 297 / 25.4},
        {PaperSize::A5, "A5", 148.5 / 25.4, 210 / 25.4},
        {PaperSize::A6, "A6", 105 / 25.4, 148 / 25.4},
        {PaperSize::B5, "B5", 6.92, 9.84},
        {PaperSize::C5, "C5", 6.38, 9.02},
        {PaperSize::C6, "C6", 114 / 25.4, 162 / 25.4},
        {PaperSize::C65, "C65", 114 / 25.4, 229 / 25.4},
        {PaperSize::Legal, "Legal", 8.5, 14},
        {PaperSize::Letter, "Letter", 8.5, 11},
        {PaperSize::Custom, "Custom", 0, 0},
        {PaperSize::B4, "B4", 250 / 25.4, 354 / 25.4},
        {PaperSize::EnvelopeDl, "Envelope_DL", 110 / 25.4, 220 / 25.4},
        {PaperSize::EnvelopeDlMaxi, "Envelope_DL_Maxi", 120 / 25.4, 235 / 25.4},
        {PaperSize::Envelope09, "Envelope_09", 3.78, 8.78},
        {PaperSize::Envelope10, "Envelope_10", 4.18, 9.12},
        {PaperSize::Envelope11, "Envelope_11", 4.12, 10.38},
        {PaperSize::Envelope12, "Envelope_12", 12.44, 11.0},
        {PaperSize::Envelope14, "Envelope_14", 14.5, 11.12},
        {PaperSize::Tabloid, "Tabloid", 11, 17},
        {PaperSize::Ledger, "Ledger", 17, 11},
        {PaperSize::Executive, "Executive", 7.14, 10.12},
    };
    // The table must hold exactly paperSizeCount rows in code order, because the loop below
    // compares each enumerator's integer value with its row index.
    ASSERT_EQ(std::size(cases), std::size_t(paperSizeCount));
    for (std::size_t code = 0; code < std::size(cases); ++code) {
        const PaperCase& c = cases[code];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(int(c.size), int(code));
        EXPECT_EQ(paperSizeName(c.size), QLatin1String(c.name));
        // The name lookup must map every listed name back to its own code.
        EXPECT_EQ(paperSizeFromName(QLatin1String(c.name)), c.size);
        const std::optional<QSizeF> dims = paperDimensions(c.size);
        // Custom is the only size with no dimensions, so paperDimensions returns an empty optional
        // for it.
        if (c.size == PaperSize::Custom) {
            EXPECT_FALSE(dims);
            continue;
        }
        ASSERT_TRUE(dims);
        EXPECT_NEAR(dims->width(), c.widthInches, 1e-9);
        EXPECT_NEAR(dims->height(), c.heightInches, 1e-9);
    }
    // Name lookup is case-sensitive. "a4" and an empty string both fall back to Custom.
    EXPECT_EQ(paperSizeFromName(QStringLiteral("a4")), PaperSize::Custom);
    EXPECT_EQ(paperSizeFromName(QString()), PaperSize::Custom);
    // Code 22 is one past the last size and yields an empty name; code -1 yields no dimensions.
    EXPECT_EQ(paperSizeName(PaperSize(22)), QString());
    EXPECT_FALSE(paperDimensions(PaperSize(-1)));
}

} // namespace
} // namespace scrivolt
