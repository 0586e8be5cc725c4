// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Character spacing (\expnd in quarter points, \expndtw in twips): read, kept exactly
// through a save, and given to Qt's layout.

#include "document/TextModel.h"
#include "formats/rtf/RtfWriter.h"

#include "ReadDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

// The spacing of the run that holds "x" in the document's first paragraph.
int spacingOfX(const QTextDocument& document)
{
    for (auto it = document.begin().begin(); !it.atEnd(); ++it) {
        if (it.fragment().text().contains(u'x'))
            return characterSpacing(it.fragment().charFormat());
    }
    ADD_FAILURE() << "no run holds x";
    return 0;
}

TEST(RtfCharacterSpacing, IsReadInTwipsAndSurvivesASave)
{
    const struct {
        const char* run;
        int twips;
    } cases[] = {
        {"{\\expndtw40 x}", 40},
        {"{\\expnd8 x}", 40},      // quarter points
        {"{\\expnd-2 x}", -10},    // condensed
        {"{\\expnd8\\expndtw41 x}", 41}, // Word's pair: the twips that follow win
        {"{\\expndtw99999 x}", 31680},   // held to Word's 1,584 points
        {"{\\expndtw40\\plain x}", 0},
        {"{\\expndtw40 a}x", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        const QByteArray rtf = QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 a") + c.run + "b\\par}";
        const auto document = test::readDocument(rtf);
        EXPECT_EQ(spacingOfX(*document), c.twips);
        const QByteArray saved = writeRtf(*document);
        if (c.twips != 0) {
            EXPECT_TRUE(saved.contains("\\expndtw" + QByteArray::number(c.twips)));
        }
        EXPECT_EQ(spacingOfX(*test::readDocument(saved)), c.twips);
    }
}

TEST(RtfCharacterSpacing, WidensOrNarrowsTheLaidOutText)
{
    const auto document = test::readDocument("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                                              "abcdefghij\\par{\\expndtw40 abcdefghij}\\par"
                                              "{\\expndtw-10 abcdefghij}\\par}");
    document->setTextWidth(2000);
    document->documentLayout(); // lays the paragraphs out
    std::vector<double> widths;
    for (QTextBlock b = document->begin(); b.isValid() && widths.size() < 3; b = b.next()) {
        document->documentLayout()->blockBoundingRect(b);
        widths.push_back(b.layout()->lineAt(0).naturalTextWidth());
    }
    ASSERT_EQ(widths.size(), 3u);
    // Ten characters, each 2 points wider or half a point narrower, at 96 dpi.
    EXPECT_NEAR(widths[1] - widths[0], 10 * 40 / 15.0, 1.0);
    EXPECT_NEAR(widths[2] - widths[0], -10 * 10 / 15.0, 1.0);
}

} // namespace
} // namespace scrivolt
