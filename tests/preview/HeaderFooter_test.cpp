// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/CaptionMeasurer.h"
#include "preview/CaptionText.h"
#include "preview/CommaText.h"
#include "preview/Footer.h"
#include "preview/Header.h"
#include "preview/Margins.h"

#include "support/ScopedService.h"
#include "support/SettableClock.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <numeric>

namespace scrivolt {
namespace {

// Only the exact uppercase forms {PAGE}, {NUMPAGES}, {DATE} and {TIME} with both braces are
// replaced, every occurrence of them. Placeholders may touch: "{NUMPAGES}{PAGE}" with page 2 of 5
// gives "52".
TEST(ExpandCaption, ReplacesEveryPlaceholderInOrderAndLeavesOtherSpellings)
{
    const QDateTime now(QDate(2026, 3, 7), QTime(14, 5, 9));
    // The date is day, month, four-digit year, and the time is hours and minutes. Both are joined
    // by captionPatterns().dateSeparator.
    const QChar separator = captionPatterns().dateSeparator;
    const QString date = QStringLiteral("07") + separator + QStringLiteral("03") + separator
                         + QStringLiteral("2026");
    const QString time = QStringLiteral("14") + separator + QStringLiteral("05");
    const std::pair<const char*, QString> cases[] = {
        {"Page {PAGE} of {NUMPAGES}", QStringLiteral("Page 2 of 5")},
        {"{PAGE}-{PAGE}", QStringLiteral("2-2")},
        {"{page} {Page} {PAGE", QStringLiteral("{page} {Page} {PAGE")},
        {"{DATE} {TIME}", date + u' ' + time},
        {"", QString()},
        {"{NUMPAGES}{PAGE}", QStringLiteral("52")},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(expandCaption(QString::fromUtf8(text), 2, 5, now), expected) << text;

    // Without an explicit time, expandCaption reads the clock service, which is pinned here to the
    // same moment.
    SettableClock clock(now);
    ScopedService<Clock> useClock(&Services::clock, &clock);
    EXPECT_EQ(expandCaption(QStringLiteral("{TIME}"), 1, 1), time);
}

// "mm" is the month unless it follows an hour, where it means minutes: "hh/mm" at 09:07 gives
// "09.07", not "09.11". A '/' becomes the given separator, while ':' and '-' are kept as written.
TEST(FormatDateTime, ReadsMonthsAsMinutesAfterAnHour)
{
    const QDateTime when(QDate(2026, 11, 4), QTime(9, 7, 3));
    const std::pair<const char*, const char*> cases[] = {
        {"dd/mm/yyyy", "04.11.2026"},
        {"hh/mm", "09.07"},
        {"d/m/yy", "4.11.26"},
        {"h:nn:ss", "9:07:03"},
        {"yyyy-mm-dd", "2026-11-04"},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(formatDateTime(QString::fromUtf8(pattern), when, u'.'), QLatin1String(expected))
            << pattern;
}

// Height in inches is the caption font's QFontMetrics height on a 600 dpi device divided by 600.
// The tallest of the three captions decides it.
TEST(HeaderFooter, HeightIsThatOfTheLargestCaptionFontAt600Dpi)
{
    const QImage device = deviceAtResolution(600);
    const auto textHeight = [&](const QFont& font) {
        return QFontMetrics(font, &device).height() / 600.0;
    };
    Header header;
    // Invisible and empty, it still takes its font's height.
    EXPECT_DOUBLE_EQ(header.height(), textHeight(QFont(QStringLiteral("Arial"), 12)));
    // A 12 pt font gives a height between 12/72 inch and 1.4 times that.
    EXPECT_GT(header.height(), 12 / 72.0);
    EXPECT_LT(header.height(), 12 / 72.0 * 1.4);

    header.captionRight().setFont(QFont(QStringLiteral("Courier New"), 20));
    header.captionCenter().setFont(QFont(QStringLiteral("Times New Roman"), 16));
    EXPECT_DOUBLE_EQ(header.height(), textHeight(QFont(QStringLiteral("Courier New"), 20)));

    Footer footer;
    footer.captionLeft().setFont(QFont(QStringLiteral("Times New Roman"), 20));
    footer.captionRight().setFont(QFont(QStringLiteral("Courier New"), 20));
    EXPECT_DOUBLE_EQ(footer.height(), textHeight(QFont(QStringLiteral("Times New Roman"), 20)));
}

// The visibility, line and caption setters notify only when the value changes. So the first three
// calls, which repeat the defaults, fire nothing. setFont fires even when given the current font,
// making four notices.
TEST(HeaderFooter, TellsOfRealChangesAndCopiesOnlyTheCaptions)
{
    Header header;
    int changes = 0;
    header.setChangeHandler([&] { ++changes; });
    header.setVisible(false);
    header.setShowLine(true);
    header.captionLeft().setCaption(QString());
    EXPECT_EQ(changes, 0);
    header.setVisible(true);
    header.setShowLine(false);
    header.captionLeft().setCaption(QStringLiteral("a"));
    header.captionLeft().setFont(header.captionLeft().font());
    EXPECT_EQ(changes, 4);

    // assign copies the captions only. The footer keeps its own hidden state and its rule,
    // although the header is visible without one.
    Footer footer;
    footer.assign(header);
    EXPECT_EQ(footer.captionLeft().caption(), QStringLiteral("a"));
    EXPECT_FALSE(footer.isVisible());
    EXPECT_TRUE(footer.showLine());
}

// The area spans the page between the side margins (8.5 - 0.5 = 8). The header starts at the top
// margin and is one header height deep. The footer ends at 11 - 0.5 = 10.5 and rises by its own
// height.
TEST(HeaderFooter, AreasSitInsideTheMargins)
{
    Margins margins;
    margins.top().setAsInches(1);
    Header header;
    Footer footer;
    const QSizeF page(8.5, 11);
    const QRectF top = header.areaInches(margins, page);
    EXPECT_DOUBLE_EQ(top.left(), 0.5);
    EXPECT_DOUBLE_EQ(top.top(), 1);
    EXPECT_DOUBLE_EQ(top.right(), 8);
    EXPECT_NEAR(top.bottom(), 1 + header.height(), 1e-12);
    const QRectF bottom = footer.areaInches(margins, page);
    EXPECT_DOUBLE_EQ(bottom.bottom(), 10.5);
    EXPECT_NEAR(bottom.top(), 10.5 - footer.height(), 1e-12);
}

// Each whole-pixel advance carries the rounding left over from the previous one. So the sum stays
// within one pixel of the exact width at every resolution, instead of the rounding errors adding
// up over 52 characters.
TEST(CaptionMeasurer, AdvancesCarryTheirRoundingSoTheTextKeepsItsWidth)
{
    CaptionMeasurer& measurer = CaptionMeasurer::shared();
    const QFont font(QStringLiteral("Arial"), 11);
    const QString text = QStringLiteral("Illustrated minimum width, page 12 of 345 - WWW iii");
    for (const double resolution : {72.0, 96.0, 150.0, 600.0}) {
        const std::vector<int> advances = measurer.advances(font, text, resolution);
        ASSERT_EQ(advances.size(), std::size_t(text.size()));
        const int sum = std::accumulate(advances.begin(), advances.end(), 0);
        // The sum of the characters' own widths, scaled: kerning aside, the text's width.
        double exact = 0;
        for (const QChar c : text)
            exact += measurer.measure(font, QString(c)).width() * resolution;
        EXPECT_NEAR(sum, exact, 1.0) << resolution;
    }
    // A grapheme of two code units is one character.
    EXPECT_EQ(measurer.advances(font, QStringLiteral("e\u0301x"), 96).size(), 2u);
    EXPECT_TRUE(measurer.advances(font, QString(), 96).empty());
}

// The defaults are 0.5 inch margins and a dotted grey pen, and the printer margin pen equals it.
// Setters that repeat the current value send no notice, while the five real changes send one each.
TEST(Margins, DefaultsAndTheirChangeNotices)
{
    Margins margins;
    EXPECT_EQ(margins.top().asInches(), 0.5);
    EXPECT_FALSE(margins.clipMargins());
    EXPECT_FALSE(margins.isVisible());
    EXPECT_FALSE(margins.showPrinterMargins());
    EXPECT_EQ(margins.pen().color(), QColor(192, 192, 192));
    EXPECT_EQ(margins.pen().style(), Qt::DotLine);
    EXPECT_EQ(margins.printerMarginPen(), margins.pen());

    int changes = 0;
    margins.setChangeHandler([&] { ++changes; });
    margins.setClipMargins(false);
    margins.setPen(margins.pen());
    margins.left().setAsInches(0.5);
    EXPECT_EQ(changes, 0);
    margins.setClipMargins(true);
    margins.setShowPrinterMargins(true);
    margins.setVisible(true);
    margins.setPrinterMarginPen(QPen(Qt::red));
    margins.bottom().setAsMillimeters(20);
    EXPECT_EQ(changes, 5);

    // assign copies everything except clipMargins, which stays false in the copy.
    Margins copy;
    copy.assign(margins);
    EXPECT_FALSE(copy.clipMargins());
    EXPECT_TRUE(copy.isVisible());
    EXPECT_TRUE(copy.showPrinterMargins());
    EXPECT_EQ(copy.printerMarginPen().color(), QColor(Qt::red));
    EXPECT_NEAR(copy.bottom().asMillimeters(), 20, 1e-9);
}

// values() reads and writes the same margins in the chosen unit. For example 0.5 inch reads as
// 12.7 mm, 25.4 mm sets 1 inch, and 2880 twips is 2 inches at 1440 twips to the inch.
TEST(MarginValues, ReadAndWriteTheMarginsInTheChosenUnit)
{
    Margins margins;
    MarginValues& values = margins.values();
    EXPECT_FLOAT_EQ(values.left(), 0.5f);
    values.setValueMeasurement(Measurement::Millimeters);
    EXPECT_FLOAT_EQ(values.left(), 12.7f);
    EXPECT_EQ(margins.left().asInches(), 0.5);
    values.setTop(25.4f);
    EXPECT_NEAR(margins.top().asInches(), 1, 1e-6);
    values.setValueMeasurement(Measurement::Twips);
    values.setRight(2880);
    values.setBottom(360);
    EXPECT_NEAR(margins.right().asInches(), 2, 1e-9);
    EXPECT_FLOAT_EQ(values.bottom(), 360);
}

// The stored form holds four margins in twips (720 is half an inch), optionally followed by two
// quoted pens. Each pen is colour, width, style and one more item. The colour integer keeps red in
// its low byte, so 255 is red and 65280 green. Style 1 reads as dashed and 2 as the default dotted
// pen.
TEST(Margins, StoredFormHasFourOrSixItems)
{
    Margins margins;
    EXPECT_EQ(margins.storedForm(),
              QStringLiteral("720,720,720,720,\"12632256,1,2,4\",\"12632256,1,2,4\""));

    struct Case {
        const char* text;
        bool accepted;
        int left;
        QColor pen;
    };
    // Forms with three or five items, a non-number, a pen of three fields, or an empty string are
    // refused. Spaces around the numbers are accepted.
    const Case cases[] = {
        {"1440,720,720,720", true, 1440, QColor(192, 192, 192)},
        {"360,720,720,720,\"255,1,0,4\",\"16711680,2,1,4\"", true, 360, QColor(Qt::red)},
        {" 100 , 720 ,720,720", true, 100, QColor(192, 192, 192)},
        {"720,720,720", false, 720, {}},
        {"720,720,720,720,\"255,1,0,4\"", false, 720, {}},
        {"720,x,720,720", false, 720, {}},
        {"100,720,720,720,\"255,1,0\",\"255,1,0,4\"", false, 720, {}},
        {"", false, 720, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Margins read;
        EXPECT_EQ(read.readStoredForm(QString::fromUtf8(c.text)), c.accepted);
        EXPECT_EQ(read.left().asTwips(), c.left);
        // A refused form applies nothing at all: left stays 720 even when the first number in the
        // form was valid.
        if (c.accepted)
            EXPECT_EQ(read.pen().color(), c.pen);
        else
            EXPECT_EQ(read.pen(), Margins().pen()); // a refused form changes nothing
    }

    Margins read;
    // Reading a form and writing it back gives the same text.
    ASSERT_TRUE(read.readStoredForm(QStringLiteral("0,1440,2880,100,\"255,3,1,4\",\"65280,1,2,4\"")));
    EXPECT_EQ(read.pen().widthF(), 3);
    EXPECT_EQ(read.pen().style(), Qt::DashLine);
    EXPECT_EQ(read.printerMarginPen().color(), QColor(Qt::green));
    EXPECT_EQ(read.storedForm(),
              QStringLiteral("0,1440,2880,100,\"255,3,1,4\",\"65280,1,2,4\""));
}

// Items holding a comma, a space or a quote are wrapped in quotes, with inner quotes doubled, and
// an empty item is written as "". An unquoted space splits like a comma. A trailing comma adds an
// empty item. An unterminated quote takes the rest of the text, and blanks alone give no items.
TEST(CommaText, QuotesWhatWouldSplitAndReadsItBack)
{
    const QStringList items{QStringLiteral("plain"), QStringLiteral("a,b"), QStringLiteral("two words"),
                            QStringLiteral("say \"hi\""), QString()};
    const QString text = joinCommaText(items);
    EXPECT_EQ(text, QStringLiteral("plain,\"a,b\",\"two words\",\"say \"\"hi\"\"\",\"\""));
    EXPECT_EQ(splitCommaText(text), items);
    EXPECT_EQ(splitCommaText(QStringLiteral("a b,c")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(splitCommaText(QStringLiteral("a,")), (QStringList{QStringLiteral("a"), QString()}));
    EXPECT_EQ(splitCommaText(QStringLiteral("\"unterminated")), QStringList{QStringLiteral("unterminated")});
    EXPECT_TRUE(splitCommaText(QStringLiteral("  ")).isEmpty());
}

} // namespace
} // namespace scrivolt
