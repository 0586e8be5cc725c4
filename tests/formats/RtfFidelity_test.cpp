// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// What real documents carry beyond the rich-edit attributes (page setup, table cell
// looks, tab stops, bullets, offsets, direction, shading, borders, finer character
// kinds) must be read, shown in the dump, written and read back unchanged.

#include "document/DocumentDump.h"
#include "document/PageSetup.h"
#include "document/TextModel.h"
#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"
#include "RedPicture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include <memory>

namespace scrivolt {
namespace {

// A font table of five faces (f1 Arial, f2 Symbol, f3 Wingdings, f4 SimSun) and a colour table
// whose index 1 is red and index 2 is blue; each test appends a body and the closing brace, so
// \brdrcf1 means red and \cbpat2 means blue.
const QByteArray kHeader = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}"
                           "{\\f2\\fnil\\fcharset2 Symbol;}{\\f3\\fnil\\fcharset2 Wingdings;}{\\f4\\fnil SimSun;}}"
                           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";

// Reads into a fresh document through a cursor at its start. EXPECT_TRUE only records a failed
// parse, so the document is still returned and the caller's checks go on.
std::unique_ptr<QTextDocument> read(const QByteArray& rtf)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    EXPECT_TRUE(readRtf(rtf, cursor));
    return document;
}

// The dump holds one JSON object per line. Empty lines, such as the one after a trailing newline,
// are skipped. A line that is not valid JSON gives an empty object.
QList<QJsonObject> lines(const QTextDocument& document)
{
    QList<QJsonObject> out;
    for (const QByteArray& line : dumpDocument(document).split('\n'))
        if (!line.isEmpty())
            out.append(QJsonDocument::fromJson(line).object());
    return out;
}

// The paragraphs of the dump, without the page line.
QList<QJsonObject> paragraphs(const QTextDocument& document)
{
    // When the dump has a page line, it comes first, so only the front entry is checked.
    QList<QJsonObject> out = lines(document);
    if (!out.isEmpty() && out.front().contains(u"PageSetup"))
        out.removeFirst();
    return out;
}

QJsonObject firstRun(const QJsonObject& paragraph)
{
    // If the paragraph has no runs, at(0) yields an undefined value and this returns an empty
    // object, so the caller's check fails instead of crashing.
    return paragraph.value(u"Runs").toArray().at(0).toObject();
}

// Read, write, read again: the dumps must agree.
void expectRoundTrip(const QTextDocument& document)
{
    // The written RTF is printed on failure so the lost attribute can be found in it.
    const QByteArray written = writeRtf(document);
    const auto again = read(written);
    EXPECT_EQ(dumpDocument(*again).toStdString(), dumpDocument(document).toStdString()) << written.constData();
}

// The style gives \sa112 and \qc. A direct \sa480 (480 / 20 = 24 pt) must win whether it comes
// before or after \s30. With the style alone, 112 twips is 5.6 pt, which is kept as 5. Centring
// comes from the style in all three cases.
TEST(RtfFidelity, DirectParagraphPropertiesWinOverTheStyleWhateverTheirOrder)
{
    const struct {
        const char* body;
        int spaceAfter;
    } cases[] = {
        {"\\pard\\plain\\sa480\\s30 x\\par", 24}, // direct first, style later (LibreOffice)
        {"\\pard\\plain\\s30\\sa480 x\\par", 24}, // style first (Word)
        {"\\pard\\plain\\s30 x\\par", 5},         // the style alone: 5.6 pt read as whole points
    };
    for (const auto& c : cases) {
        const auto document = read(kHeader + "{\\stylesheet{\\s30\\sa112\\qc Normal;}}" + c.body + "}");
        const QList<QJsonObject> p = paragraphs(*document);
        ASSERT_EQ(p.size(), 1) << c.body;
        EXPECT_EQ(p[0].value(u"SpaceAfter").toInt(), c.spaceAfter) << c.body;
        EXPECT_EQ(p[0].value(u"Alignment").toString(), u"paCenter") << c.body;
    }
}

// The style already has a right dot tab at 8640, and the paragraph states it again. The result
// must hold 8640 once, next to the style's 720 and the paragraph's own centre tab at 4000, in the
// order given in `expected`.
TEST(RtfFidelity, StyleTabStopsRepeatedInTheParagraphAreNotDoubled)
{
    const auto document = read(kHeader + "{\\stylesheet{\\s30\\tqr\\tldot\\tx8640\\tx720 toc;}}"
                                          "\\pard\\plain\\s30\\tqr\\tldot\\tx8640\\tqc\\tx4000 a\\tab 1\\par}");
    const QList<TabStop> tabs = readTabStops(document->begin().blockFormat());
    const QList<TabStop> expected = {{720, QTextOption::LeftTab, TabLeader::None},
                                     {8640, QTextOption::RightTab, TabLeader::Dots},
                                     {4000, QTextOption::CenterTab, TabLeader::None}};
    EXPECT_EQ(tabs, expected);
}

// The default style s0 has \sl259\slmult1. Each case names the spacing the saved copy must carry,
// where an empty string means single spacing with no \sl written at all. The paragraph's own
// spacing or another style's spacing replaces the default, and a negative (exact) value is kept as
// it is.
TEST(RtfFidelity, UnstyledParagraphsTakeTheDefaultStylesLineSpacing)
{
    const struct {
        const char* body;
        const char* written; // the line spacing our copy carries, or "" for single
    } cases[] = {
        {"\\pard x\\par", "\\sl259\\slmult1"},
        {"\\pard\\sl240\\slmult1 x\\par", ""},           // its own wins
        {"\\pard\\sl-300\\slmult0 x\\par", "\\sl-300\\slmult0"},
        {"\\pard\\s5 x\\par", ""},                        // another style's (single) wins
        {"\\pard\\sl360\\slmult1\\s5 x\\par", "\\sl360\\slmult1"},
    };
    // Style 0 also has \sa160. The check below shows it is not given to these paragraphs, while
    // its line spacing is.
    const QByteArray sheet = "{\\stylesheet{\\s0\\sa160\\sl259\\slmult1 Normal;}{\\s5\\qc Centred;}}";
    for (const auto& c : cases) {
        const auto document = read(kHeader + sheet + c.body + "}");
        const QByteArray written = writeRtf(*document);
        if (*c.written)
            EXPECT_TRUE(written.contains(c.written)) << c.body << "\n" << written.constData();
        else
            EXPECT_FALSE(written.contains("\\sl")) << c.body << "\n" << written.constData();
        // Spacing after is the paragraph's own: LibreOffice shows none of the style's here.
        EXPECT_EQ(paragraphs(*document).front().value(u"SpaceAfter").toInt(), 0) << c.body;
        expectRoundTrip(*document);
    }
    // Without a default style nothing changes.
    EXPECT_FALSE(writeRtf(*read(kHeader + "\\pard x\\par}")).contains("\\sl"));
}

// Each \listtext group holds its own \pard, indents and \par, so every \par ends one item with
// that group's indents. The first item's first line sits at 720 - 360 = 360 twips = 18 pt, and the
// nested one at 1440 - 360 = 1080 twips = 54 pt. The {\tab } becomes a leading tab in the text.
// The later \pard\plain resets the first indent to 0.
TEST(RtfFidelity, ParagraphEndInsideListTextEndsTheItemWithTheGroupsIndents)
{
    // As AbiWord writes list items without a list table.
    const auto document = read(kHeader
                               + "{\\listtext\\pard\\fi-360\\li720{\\tab }{Bullet one}{\\par}}"
                                 "{\\listtext\\pard\\fi-360\\li1440{\\tab }{Nested}{\\par}}"
                                 "\\pard\\plain After\\par}");
    const QList<QJsonObject> p = paragraphs(*document);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(firstRun(p[0]).value(u"Text").toString(), u"\tBullet one");
    EXPECT_EQ(p[0].value(u"FirstIndent").toInt(), 18);
    EXPECT_EQ(p[0].value(u"LeftIndent").toInt(), 18);
    EXPECT_EQ(p[1].value(u"FirstIndent").toInt(), 54);
    EXPECT_EQ(firstRun(p[2]).value(u"Text").toString(), u"After");
    EXPECT_EQ(p[2].value(u"FirstIndent").toInt(), 0);
}

// A table opening the body must not be preceded by an empty paragraph: the two cells and "after"
// make exactly three paragraphs. Every block, including the cells, must carry Arial from \f1
// rather than the default font \f0.
TEST(RtfFidelity, TableAtTheStartAddsNoParagraphAndNoForeignFont)
{
    const auto document = read(kHeader
                               + "\\trowd\\cellx2000\\cellx4000\\pard\\intbl\\f1\\fs20 a\\cell b\\cell\\row"
                                 "\\pard\\f1\\fs20 after\\par}");
    const QList<QJsonObject> p = paragraphs(*document);
    ASSERT_EQ(p.size(), 3);
    EXPECT_FALSE(p[0].value(u"Table").isNull());
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        EXPECT_EQ(readCharAttributes(b.charFormat()).name, u"Arial") << b.blockNumber();
    // Written and read again, the table still comes first.
    const auto again = read(writeRtf(*document));
    // value(0) gives an empty object if no paragraphs came back, so the check fails cleanly.
    EXPECT_FALSE(paragraphs(*again).value(0).value(u"Table").isNull());
    expectRoundTrip(*document);
}

// The part before {\colortbl is the font table. Its one \fcharset must belong to the text's Arial,
// so the picture paragraph brings no entry of its own.
TEST(RtfFidelity, APictureOnItsOwnAddsNoFontToTheSavedTable)
{
    const auto document = read(kHeader + "\\pard\\f1 Text\\par\\pard{\\pict\\pngblip\\picw4\\pich4 "
                               + test::redPng(4, 4).toHex() + "}\\par}");
    const QByteArray written = writeRtf(*document);
    const QByteArray table = written.left(written.indexOf("{\\colortbl"));
    EXPECT_EQ(table.count("\\fcharset"), 1) << "only the text's Arial: " << table.constData();
}

// The expected fields are paper width and height, left, right, top and bottom margins, and
// landscape, all in twips. \sectd values given before the first paragraph replace the document's
// own. The second section's \pgwsxn5000 is ignored. With margins alone, the paper defaults to
// 12240 by 15840 with 1800, 1440 and 1440 for the unset margins. Margins of 2000 + 2000 on a
// 3000-wide page leave no room, so all four are zeroed.
TEST(RtfFidelity, PageSetupIsKeptAndFirstSectionWins)
{
    const struct {
        const char* words;
        PageSetup expected;
    } cases[] = {
        {"\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1417\\margb1417",
         {11906, 16838, 1134, 1134, 1417, 1417, false}},
        {"\\paperw12240\\paperh15840\\sectd\\lndscpsxn\\pgwsxn15840\\pghsxn12240\\marglsxn720\\margrsxn720"
         "\\margtsxn720\\margbsxn720",
         {15840, 12240, 720, 720, 720, 720, true}},
        // Only margins: the format's Letter paper.
        {"\\margl1000", {12240, 15840, 1000, 1800, 1440, 1440, false}},
        // Margins that leave no room are not kept.
        {"\\paperw3000\\paperh3000\\margl2000\\margr2000", {3000, 3000, 0, 0, 0, 0, false}},
    };
    for (const auto& c : cases) {
        const auto document = read(kHeader + c.words + "\\pard x\\par\\sect\\sectd\\pgwsxn5000 y\\par}");
        const std::optional<PageSetup> page = readPageSetup(*document);
        ASSERT_TRUE(page.has_value()) << c.words;
        EXPECT_EQ(*page, c.expected) << c.words;
        EXPECT_TRUE(lines(*document).front().contains(u"PageSetup"));
        expectRoundTrip(*document);
    }
    // A file with no page words gives no page setup at all.
    EXPECT_FALSE(readPageSetup(*read(kHeader + "\\pard x\\par}")).has_value());
}

// A second read at the end of the document does not replace its A4 width with 5000. A partial
// write (positions 0 to 1) leaves out \paperw, while a whole write keeps it.
TEST(RtfFidelity, ReadingIntoADocumentKeepsItsPageAndSelectionsWriteNone)
{
    auto document = read(kHeader + "\\paperw11906\\paperh16838 x\\par}");
    QTextCursor end(document.get());
    end.movePosition(QTextCursor::End);
    readRtf(kHeader + "\\paperw5000\\paperh5000 y\\par}", end);
    EXPECT_EQ(readPageSetup(*document)->paperWidthTwips, 11906);
    RtfWriteOptions part;
    part.from = 0;
    part.to = 1;
    EXPECT_FALSE(writeRtf(*document, part).contains("\\paperw"));
    EXPECT_TRUE(writeRtf(*document).contains("\\paperw11906"));
}

// Each case pairs a bullet level's \leveltext and font with the Unicode bullet and list style it
// must read as. Codes in the symbol fonts (\f2, \f3) and plain Unicode codes in Arial both map to
// ordinary characters. The saved file must then hold neither \'b7 nor the Symbol face.
TEST(RtfFidelity, BulletCharactersAndStylesSurvive)
{
    const struct {
        const char* levelText; // the level's \leveltext and \f
        const char* bullet;
        QTextListFormat::Style style;
    } cases[] = {
        {"{\\leveltext\\'01\\u-3913 ?;}\\f2", "\u2022", QTextListFormat::ListDisc},
        {"{\\leveltext\\'01\\'b7;}\\f2", "\u2022", QTextListFormat::ListDisc},
        {"{\\leveltext\\'01o;}\\f1", "o", QTextListFormat::ListCircle},
        {"{\\leveltext\\'01\\u9702 ?;}\\f1", "\u25E6", QTextListFormat::ListCircle},
        {"{\\leveltext\\'01\\u-3929 ?;}\\f3", "\u25AA", QTextListFormat::ListSquare},
        {"{\\leveltext\\'01\\u9642 ?;}\\f1", "\u25AA", QTextListFormat::ListSquare},
        {"{\\leveltext\\'01\\u-3880 ?;}\\f3", "\u27A2", QTextListFormat::ListDisc},
        {"{\\leveltext\\'01\\u8211 ?;}\\f1", "\u2013", QTextListFormat::ListDisc},
    };
    for (const auto& c : cases) {
        const QByteArray rtf = kHeader + "{\\*\\listtable{\\list{\\listlevel\\levelnfc23" + c.levelText
                               + "\\fi-360\\li720}\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}"
                                 "\\pard\\ls1\\f1 one\\par\\pard\\ls1\\f1 two\\par}";
        const auto document = read(rtf);
        const QTextList* list = document->begin().textList();
        ASSERT_NE(list, nullptr) << c.levelText;
        EXPECT_EQ(list->format().style(), c.style) << c.levelText;
        EXPECT_EQ(bulletText(list->format()), QString::fromUtf8(c.bullet)) << c.levelText;
        EXPECT_EQ(paragraphs(*document)[0].value(u"Bullet").toString(), QString::fromUtf8(c.bullet));
        const QByteArray written = writeRtf(*document);
        EXPECT_FALSE(written.contains("\\'b7")) << written.constData();
        EXPECT_FALSE(written.contains("Symbol")) << written.constData();
        expectRoundTrip(*document);
    }
}

// Row one: a merge start at 2000 and its continuation at 4000 make a cell two edges wide, and
// \clvmgf at 6000 starts a vertical merge that row two continues with \clvmrg. The first cell also
// has middle alignment, a red single top border 20 wide, a double bottom border and \clpadt200 in
// twips. Row two's cells end at 1000, 4000 and 6000.
TEST(RtfFidelity, TableCellsKeepBordersPaddingAlignmentAndMerges)
{
    const auto document =
        read(kHeader
             + "\\trowd\\trgaph100\\clvertalc\\clbrdrt\\brdrs\\brdrw20\\brdrcf1\\clbrdrb\\brdrdb\\brdrw30"
               "\\clpadt200\\clpadft3\\clmgf\\cellx2000\\clmrg\\cellx4000\\clvmgf\\cellx6000"
               "\\pard\\intbl wide\\cell\\cell tall\\cell\\row"
               "\\trowd\\trgaph100\\clvertalb\\cellx1000\\cellx4000\\clvmrg\\cellx6000"
               "\\pard\\intbl a\\cell b\\cell\\cell\\row\\pard after\\par}");
    QTextCursor cursor(document.get());
    cursor.movePosition(QTextCursor::NextBlock);
    const QTextTable* table = cursor.currentTable();
    ASSERT_NE(table, nullptr);
    // Cell edges 1000, 2000, 4000, 6000 make four grid columns.
    EXPECT_EQ(table->columns(), 4);
    EXPECT_EQ(table->rows(), 2);
    const QTextTableCell wide = table->cellAt(0, 0);
    // The wide cell covers 0 to 4000, which is grid columns 0, 1 and 2.
    EXPECT_EQ(wide.columnSpan(), 3);
    const QTextTableCell tall = table->cellAt(0, 3);
    EXPECT_EQ(tall.rowSpan(), 2);
    const QTextTableCellFormat f = wide.format().toTableCellFormat();
    EXPECT_EQ(f.verticalAlignment(), QTextCharFormat::AlignMiddle);
    EXPECT_DOUBLE_EQ(f.topBorder(), twipsToPixels(20));
    EXPECT_EQ(f.topBorderBrush().color(), QColor(255, 0, 0));
    EXPECT_EQ(f.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Double);
    // No \clbrdrl was given, so the left side has no border.
    EXPECT_EQ(f.leftBorderStyle(), QTextFrameFormat::BorderStyle_None);
    // The test expects \clpadt's 200 twips as left padding and the row's \trgaph100 as right
    // padding.
    EXPECT_DOUBLE_EQ(f.leftPadding(), twipsToPixels(200));
    EXPECT_DOUBLE_EQ(f.rightPadding(), twipsToPixels(100));
    EXPECT_EQ(table->cellAt(1, 0).format().toTableCellFormat().verticalAlignment(), QTextCharFormat::AlignBottom);
    // Row two's cell from 1000 to 4000 spans grid columns 1 and 2.
    EXPECT_EQ(table->cellAt(1, 1).columnSpan(), 2);

    const auto again = read(writeRtf(*document));
    QTextCursor next(again.get());
    next.movePosition(QTextCursor::NextBlock);
    const QTextTable* copy = next.currentTable();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->columns(), 4);
    EXPECT_EQ(copy->cellAt(0, 0).columnSpan(), 3);
    EXPECT_EQ(copy->cellAt(0, 3).rowSpan(), 2);
    const QTextTableCellFormat g = copy->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(g.verticalAlignment(), QTextCharFormat::AlignMiddle);
    EXPECT_EQ(g.topBorderBrush().color(), QColor(255, 0, 0));
    EXPECT_EQ(g.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Double);
    EXPECT_DOUBLE_EQ(g.leftPadding(), twipsToPixels(200));
    expectRoundTrip(*document);
}

// Attributes of paragraphs and runs: each read into the dump, and kept by a round trip.
TEST(RtfFidelity, KeptAttributesAreDumpedAndSurviveARoundTrip)
{
    const struct {
        const char* body;
        const char* key;
        const char* expected; // the dump's value as JSON
        bool onRun;
    } cases[] = {
        {"\\pard\\tqr\\tldot\\tx5000\\tqc\\tx3000\\tx1000 a\\tab b\\par", "Tabs",
         R"([{"Leader":".","Position":5000,"Type":"right"},{"Position":3000,"Type":"center"},{"Position":1000,"Type":"left"}])",
         false},
        {"\\pard\\tqdec\\tlhyph\\tx2000 1.5\\par", "Tabs", R"([{"Leader":"-","Position":2000,"Type":"decimal"}])", false},
        {"\\pard\\rtlpar x\\par", "Direction", R"("rtl")", false},
        {"\\pard\\cbpat2 x\\par", "Shading", R"("#0000FF")", false},
        {"\\pard\\brdrt\\brdrs\\brdrw15\\brdrcf1\\brsp40\\brdrb\\brdrdot\\brdrw10 x\\par", "Borders",
         R"("top solid 15 #FF0000 40;bottom dotted 10 auto 0")", false},
        {"\\pard\\box\\brdrdb\\brdrw5 x\\par", "Borders",
         R"("top double 5 auto 0;left double 5 auto 0;bottom double 5 auto 0;right double 5 auto 0")", false},
        {"\\pard x{\\up6 2}\\par", "Offset", "6", true},
        {"\\pard x{\\dn4 2}\\par", "Offset", "-4", true},
        {"\\pard x{\\caps c}\\par", "Caps", R"("caps")", true},
        {"\\pard x{\\scaps c}\\par", "Caps", R"("smallcaps")", true},
        {"\\pard x{\\outl c}\\par", "Outline", "true", true},
        {"\\pard x{\\shad c}\\par", "Shadow", "true", true},
        {"\\pard x{\\striked1 c}\\par", "DoubleStrike", "true", true},
        {"\\pard x{\\ulthd c}\\par", "ExactUnderline", R"("ThickDotted")", true},
        {"\\pard x{\\ulthdash c}\\par", "ExactUnderline", R"("ThickDash")", true},
        {"\\pard x{\\ulhwave c}\\par", "ExactUnderline", R"("HeavyWave")", true},
        {"\\pard x{\\ululdbwave c}\\par", "ExactUnderline", R"("DoubleWave")", true},
        {"\\pard x{\\ulldash c}\\par", "ExactUnderline", R"("LongDash")", true},
        {"\\pard x{\\dbch\\af4\\loch\\f1 c}\\par", "EastAsianFont", R"("SimSun")", true},
        {"\\pard x{\\rtlch\\af4\\ltrch\\f1 c}\\par", "ComplexFont", R"("SimSun")", true},
    };
    for (const auto& c : cases) {
        const auto document = read(kHeader + c.body + "}");
        const QList<QJsonObject> p = paragraphs(*document);
        ASSERT_FALSE(p.isEmpty()) << c.body;
        const QJsonObject holder =
            c.onRun ? p[0].value(u"Runs").toArray().last().toObject() : p[0];
        const QJsonValue value = holder.value(QLatin1String(c.key));
        // QJsonDocument holds only arrays and objects, so a scalar is wrapped in a one-element
        // array and the brackets are cut off. For example, "rtl" becomes ["rtl"] and then "rtl",
        // quotes included.
        const QByteArray json = value.isArray()    ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                : value.isObject() ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)
                                                   : QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
        EXPECT_EQ(json.toStdString(), std::string(c.expected)) << c.body;
        expectRoundTrip(*document);
    }
}

TEST(RtfFidelity, OffsetsAreNotSuperscriptAndUnderlineKindsReplaceFinerOnes)
{
    const auto document = read(kHeader + "\\pard{\\up6 a}{\\super b}{\\ulthd\\uldb c}\\par}");
    const QJsonArray runs = paragraphs(*document)[0].value(u"Runs").toArray();
    EXPECT_EQ(runs[0].toObject().value(u"VerticalPosition").toString(), u"vpNormal");
    EXPECT_EQ(runs[1].toObject().value(u"VerticalPosition").toString(), u"vpSuperscript");
    EXPECT_FALSE(runs[1].toObject().contains(u"Offset"));
    EXPECT_EQ(runs[2].toObject().value(u"UnderlineKind").toString(), u"ulDouble");
    EXPECT_FALSE(runs[2].toObject().contains(u"ExactUnderline"));
}

TEST(RtfFidelity, ParagraphStartingRaisedWritesThatRunInAGroup)
{
    const auto document = read(kHeader + "\\pard{\\super 1}text\\par\\pard{\\dn4 2}more\\par}");
    const QByteArray written = writeRtf(*document);
    // After \pard's state no \super or \dn may stand outside a group.
    for (const QByteArray& line : written.split('\n')) {
        // Only lines that open a paragraph are checked. The state is the text before the first
        // '{', or the whole line if it has no brace.
        if (!line.startsWith("\\pard"))
            continue;
        const qsizetype group = line.indexOf('{');
        const QByteArray state = line.left(group < 0 ? line.size() : group);
        EXPECT_FALSE(state.contains("\\super") || state.contains("\\dn")) << line.constData();
    }
    expectRoundTrip(*document);
}

} // namespace
} // namespace scrivolt
