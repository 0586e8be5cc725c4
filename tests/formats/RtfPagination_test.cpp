// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// How paragraphs break across pages (keep with next, keep together, page break before)
// decides where other programs start each page, so it must survive a round trip,
// whether the paragraph or its style said it.

#include "document/TextModel.h"
#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

struct Breaking {
    bool keepNext;
    bool keepTogether;
    bool pageBefore;
    friend bool operator==(const Breaking&, const Breaking&) = default;
};

std::ostream& operator<<(std::ostream& out, const Breaking& b)
{
    return out << b.keepNext << b.keepTogether << b.pageBefore;
}

Breaking lastParagraph(const QByteArray& rtf, QByteArray* written)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    EXPECT_TRUE(readRtf(rtf, cursor));
    if (written)
        *written = writeRtf(document);
    const QTextBlockFormat f = document.lastBlock().blockFormat();
    return {f.boolProperty(BlockProp::KeepWithNext), f.nonBreakableLines(),
            bool(f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)};
}

TEST(RtfPagination, KeepAndBreakWordsSurviveFromParagraphAndStyle)
{
    struct Case {
        const char* body;
        Breaking expected;
    };
    const Case cases[] = {
        {"a\\par\\pard\\keepn b", {true, false, false}},
        {"a\\par\\pard\\keep b", {false, true, false}},
        {"a\\par\\pard\\keepn\\keepn0 b", {false, false, false}},
        {"a\\keepn\\keep\\par\\pard b", {false, false, false}}, // \pard resets them
        {"a\\par\\pard\\s1 b", {true, true, true}},             // from the style alone
    };
    for (const Case& c : cases) {
        const QByteArray rtf = QByteArray("{\\rtf1{\\stylesheet{\\s1\\keepn\\keep\\pagebb Heading;}}") + c.body + "}";
        QByteArray written;
        EXPECT_EQ(lastParagraph(rtf, &written), c.expected) << c.body;
        EXPECT_EQ(lastParagraph(written, nullptr), c.expected) << written.constData();
    }
}

} // namespace
} // namespace scrivolt
