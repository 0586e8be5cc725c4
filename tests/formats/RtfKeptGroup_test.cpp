// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Page headers and footers survive a read and a save although the editor does not show
// them, with their font and colour numbers pointing at the same faces and colours in
// the saved file's tables.

#include "document/KeptRtfGroup.h"
#include "formats/ReadDocument.h"
#include "document/TextModel.h"
#include "formats/rtf/RtfWriter.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

using test::readDocument;

// The number the saved file's table gives the named font ("{\fN... Name;}").
int fontNumber(const QByteArray& rtf, const QByteArray& name)
{
    const QRegularExpression entry(QStringLiteral("\\{\\\\f(\\d+)[^{};]* ") + QRegularExpression::escape(QString::fromLatin1(name)) + u';');
    const QRegularExpressionMatch m = entry.match(QString::fromLatin1(rtf));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The number of a colour entry in the saved file's colour table.
int colourNumber(const QByteArray& rtf, const QByteArray& entry)
{
    const qsizetype start = rtf.indexOf("{\\colortbl");
    const qsizetype at = rtf.indexOf(entry, start);
    if (start < 0 || at < 0)
        return -1;
    return int(rtf.mid(start, at - start).count(';'));
}

const QByteArray kDocument =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}{\\f5\\fmodern Courier New;}}"
    "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
    "\\paperw11906\\paperh16838\\sectd"
    "{\\header \\pard\\qr\\f5\\cf2 Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}"
    "{\\footerf \\pard\\ls3\\ilvl0\\f7\\cf9 Draft\\par}"
    "\\pard\\f1\\cf1 Body text.\\par}";

TEST(RtfKeptGroup, KeptThroughReadAndSaveWithItsFacesAndColours)
{
    const auto document = readDocument(kDocument);
    EXPECT_EQ(document->toPlainText(), u"Body text.");
    const std::vector<KeptRtfGroup> parts = readHeaderFooters(*document);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(parts[0].rtf.startsWith("{\\header ") && parts[0].rtf.endsWith("\\par}"));
    EXPECT_EQ(parts[0].fonts.at(5).face, u"Courier New");
    EXPECT_EQ(parts[0].colours.at(2), qRgb(0, 128, 0));

    const QByteArray saved = writeRtf(*document);
    const int courier = fontNumber(saved, "Courier New");
    const int green = colourNumber(saved, "\\red0\\green128\\blue0;");
    ASSERT_GE(courier, 0) << saved.constData();
    ASSERT_GT(green, 0) << saved.constData();
    const QByteArray header = "{\\header \\pard\\qr\\f" + QByteArray::number(courier) + " \\cf"
                              + QByteArray::number(green) + " Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}";
    EXPECT_TRUE(saved.contains(header)) << saved.constData();
    // A font the file's table lacked becomes the default font, an unknown colour the
    // automatic one, and list numbers of the old file are not carried into the new one.
    EXPECT_TRUE(saved.contains("{\\footerf \\pard\\f0 \\cf0 Draft\\par}")) << saved.constData();
    // Headers go with the page, ahead of the body.
    EXPECT_LT(saved.indexOf("\\sectd"), saved.indexOf("{\\header"));
    EXPECT_LT(saved.indexOf("{\\footerf"), saved.indexOf("Body text."));

    const auto again = readDocument(saved);
    EXPECT_EQ(again->toPlainText(), u"Body text.");
    const std::vector<KeptRtfGroup> reread = readHeaderFooters(*again);
    ASSERT_EQ(reread.size(), 2u);
    EXPECT_EQ(reread[0].fonts.at(courier).face, u"Courier New");
    EXPECT_EQ(writeRtf(*again), saved);
}

TEST(RtfKeptGroup, LaterSectionsReplaceTheirKindAndOnlyTheDocumentLevelCounts)
{
    // One section holds them all: a later section's header stands for the pages after
    // it, the first section's stays on the first page, a kind it leaves out stays. A
    // header group inside a paragraph group is not a page header of this document.
    const auto document = readDocument(
        "{\\rtf1{\\header A\\par}{\\footer F\\par}x\\sect{\\header B\\par}y\\par{{\\footer C\\par}}}");
    const std::vector<KeptRtfGroup> parts = readHeaderFooters(*document);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].rtf, "{\\header B\\par}");
    EXPECT_EQ(parts[1].rtf, "{\\footer F\\par}");
    EXPECT_EQ(parts[2].rtf, "{\\headerf A\\par}");
}

TEST(RtfKeptGroup, TruncatedOrSelectedSavesStayWellFormed)
{
    // The file ends inside the header: the saved group closes its own braces.
    const auto truncated = readDocument("{\\rtf1{\\header {\\b A\\par");
    const QByteArray saved = writeRtf(*truncated);
    EXPECT_EQ(saved.count('{'), saved.count('}')) << saved.constData();
    EXPECT_TRUE(saved.contains("{\\header {\\b A\\par}}"));

    // A selection pasted elsewhere does not bring the page's header along.
    const auto document = readDocument(kDocument);
    RtfWriteOptions range;
    range.from = 0;
    range.to = 4;
    EXPECT_FALSE(writeRtf(*document, range).contains("\\header"));
}

TEST(RtfKeptGroup, ANewSectionStartsANewPageUnlessItRunsOn)
{
    const struct {
        QByteArray body;
        bool pageBreak;
    } cases[] = {
        {"a\\sect b\\par", true},
        {"a\\sect\\sectd\\sbkpage b\\par", true},
        {"a\\sect\\sectd\\sbknone b\\par", false},
        {"a\\par b\\par", false},
    };
    for (const auto& c : cases) {
        const auto document = readDocument("{\\rtf1 " + c.body + "}");
        const QTextBlock second = document->firstBlock().next();
        ASSERT_TRUE(second.isValid()) << c.body.constData();
        EXPECT_EQ(bool(second.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore), c.pageBreak)
            << c.body.constData();
    }
    // A section break at the very end adds no empty page: the paragraph it ends stays.
    const auto last = readDocument("{\\rtf1 a\\par\\sect}");
    ASSERT_EQ(last->blockCount(), 2);
    EXPECT_FALSE(last->lastBlock().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
}

const QByteArray kFootnote =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f3\\fswiss Arial;}}"
    "{\\stylesheet{\\s0 Normal;}{\\*\\cs17\\additive\\super footnote reference;}}"
    "\\pard\\f3 A{\\cs17\\super\\chftn{\\footnote\\pard\\plain{\\cs17\\super\\chftn} Note in {\\f3 Arial}.}} b.\\par}";

TEST(RtfKeptGroup, AFootnoteRidesOnItsMarkAndIsWrittenWhereTheMarkStands)
{
    const auto document = readDocument(kFootnote);
    EXPECT_EQ(document->toPlainText(), u"A1 b.") << "the mark shows the number readers give it";
    QTextCursor mark(document.get());
    mark.setPosition(2); // the format of the character before: the mark
    const KeptRtfGroup note = keptGroupFromVariant(mark.charFormat().property(CharProp::Footnote));
    ASSERT_TRUE(note.rtf.startsWith("{\\footnote")) << note.rtf.constData();
    EXPECT_TRUE(note.charStyles.startsWith("{\\*\\cs17")) << "the style its number is drawn in comes along";
    EXPECT_EQ(note.fonts.at(KeptRtfGroup::defaultFont).face, u"Times New Roman");

    const QByteArray saved = writeRtf(*document);
    const int times = fontNumber(saved, "Times New Roman");
    const int arial = fontNumber(saved, "Arial");
    ASSERT_GE(times, 0) << saved.constData();
    EXPECT_TRUE(saved.contains("\\chftn{\\footnote\\pard\\plain\\f" + QByteArray::number(times) + " {\\cs17"))
        << saved.constData();
    EXPECT_TRUE(saved.contains("{\\f" + QByteArray::number(arial) + " Arial}")) << saved.constData();
    EXPECT_TRUE(saved.contains("{\\stylesheet{\\*\\cs17")) << saved.constData();
    EXPECT_FALSE(saved.contains("1\\chftn") || saved.contains("1 b.")) << "the number itself is not text";

    const auto again = readDocument(saved);
    EXPECT_EQ(again->toPlainText(), u"A1 b.");
    EXPECT_EQ(writeRtf(*again), saved);
}

TEST(RtfKeptGroup, TextTypedAfterAMarkDoesNotRepeatItsFootnote)
{
    const auto document = readDocument(kFootnote);
    QTextCursor cursor(document.get());
    cursor.setPosition(2);
    cursor.insertText(QStringLiteral("x")); // takes the mark's format, footnote included
    ASSERT_EQ(document->toPlainText(), u"A1x b.");
    const QByteArray saved = writeRtf(*document);
    EXPECT_EQ(saved.count("{\\footnote"), 1) << saved.constData();
    EXPECT_EQ(readDocument(saved)->toPlainText(), u"A1x b.");
}

TEST(RtfKeptGroup, AFootnoteWithoutANumberedMarkIsNotAttachedToOtherText)
{
    // A mark of the writer's own ("*") is text: the note has nothing of ours to ride on.
    const auto document = readDocument("{\\rtf1 A{\\super *}{\\footnote\\pard note}\\chftn\\par x{\\footnote\\pard late}\\par}");
    EXPECT_EQ(document->toPlainText(), u"A*1\nx");
    EXPECT_FALSE(writeRtf(*document).contains("\\footnote"));
}

} // namespace
} // namespace scrivolt
