// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "TestSupport.h"
#include "document/TextModel.h"
#include "formats/rtf/RtfReader.h"

#include "RedPicture.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace scrivolt {
namespace {

// Reads into an empty document through a cursor at its start. A failed read is recorded by
// EXPECT_TRUE rather than ending the test, so the caller still gets the document and its own
// checks show what went wrong.
std::unique_ptr<QTextDocument> load(const QByteArray& rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor cursor(doc.get());
    EXPECT_TRUE(readRtf(rtf, cursor));
    return doc;
}

// Paragraphs joined by '\n'; other characters exactly as stored.
QString textOf(const QTextDocument& doc)
{
    // Every block adds its text, and every block after the first adds a '\n' before it. Trailing
    // empty paragraphs therefore show: "{\rtf1 a\par\par\par}" gives the blocks "a", "" and "",
    // which join to "a\n\n".
    QString out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin())
            out += u'\n';
        out += b.text();
    }
    return out;
}

QTextCharFormat formatAt(const QTextDocument& doc, const QString& needle)
{
    // charFormat() reports the character before the cursor, so the cursor goes one past the
    // needle's first character. On a miss, at is -1 and the failure is recorded. The cursor then
    // sits at 0, so the caller compares against the start's format rather than stopping.
    const qsizetype at = doc.toRawText().indexOf(needle);
    EXPECT_GE(at, 0) << needle.toStdString();
    // QTextCursor takes only a non-const document. This cursor only moves and reads.
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(int(at) + 1);
    return c.charFormat();
}

// Turns the Qt format into the program's own attribute record, so the tests compare the values the
// rest of the program reads.
CharAttributes charsAt(const QTextDocument& doc, const QString& needle)
{
    return readCharAttributes(formatAt(doc, needle));
}

// Returns the first block in document order whose text contains the needle. Short needles such as
// "A" depend on that order: "After" also contains an "A" but comes later. A miss records a failure
// and returns an invalid block.
QTextBlock blockWith(const QTextDocument& doc, const QString& needle)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text().contains(needle))
            return b;
    ADD_FAILURE() << "no paragraph with " << needle.toStdString();
    return {};
}

QList<QTextImageFormat> imagesOf(const QTextDocument& doc)
{
    // Qt merges neighbouring characters with equal formats into one fragment. Each character of an
    // image fragment is therefore counted, so the list has one entry per picture and object in
    // document order.
    QList<QTextImageFormat> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                for (int i = 0; i < it.fragment().length(); ++i)
                    out.append(it.fragment().charFormat().toImageFormat());
    return out;
}

// ---- Text ------------------------------------------------------------------------

struct TextCase {
    // Test-name suffix; gtest needs it unique and made of letters, digits and underscores.
    const char* name;
    // The RTF bytes handed to readRtf.
    QByteArray rtf;
    // The expected result of textOf, with paragraphs joined by '\n'.
    QString text;
};

// Fixture for the text cases; it adds nothing to TestWithParam.
class RtfReaderText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfReaderText, ReadsTheText)
{
    // Loads each case into a fresh document and compares its paragraphs joined by '\n'.
    EXPECT_EQ(textOf(*load(GetParam().rtf)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReaderText,
    ::testing::Values(
        TextCase{"paragraphs", "{\\rtf1 a\\par b\\par}", "a\nb"},
        TextCase{"implicitLastParagraph", "{\\rtf1 a\\par b}", "a\nb"},
        TextCase{"emptyParagraphsKept", "{\\rtf1 a\\par\\par\\par}", "a\n\n"},
        TextCase{"specialCharacters", "{\\rtf1 x\\line y\\tab z\\~\\-\\_\\{\\}\\\\}",
                 QString::fromUtf16(u"x\u2028y\tz\u00A0\u00AD\u2011{}\\")},
        TextCase{"namedCharacters", "{\\rtf1 \\lquote a\\rquote \\emdash\\bullet}",
                 QString::fromUtf16(u"\u2018a\u2019\u2014\u2022")},
        TextCase{"backslashNewlineEndsParagraph", "{\\rtf1 a\\\nb}", "a\nb"},
        TextCase{"unknownWordKeepsText", "{\\rtf1 \\foo visible}", "visible"},
        TextCase{"unknownIgnorableDestinationSkipped", "{\\rtf1 a{x\\*\\unknown secret {deep}}b}", "axb"},
        // "{*\generator" lacks its backslash: the star is text, the destination is known.
        TextCase{"knownDestinationWithoutItsMark", "{\\rtf1{*\\generator Writer 1.0;}a}", "*a"},
        TextCase{"skippedDestinations",
                 "{\\rtf1{\\info{\\title T}}{\\header H}a{\\footnote F}b{\\*\\bkmkstart x}c}", "abc"},
        TextCase{"textAfterTheDocumentIgnored", "{\\rtf1 a} trailing {\\b junk}", "a"},
        TextCase{"leadingByteOrderMark", "\xEF\xBB\xBF  {\\rtf1 a}", "a"},
        TextCase{"structureCharactersNeutralised", "{\\rtf1 a\\u8233?b\\u65532?c\\u10?d}",
                 QString::fromUtf16(u"a\u2028b\uFFFDcd")},
        // \u fallbacks: one byte, \'hh, control word or \bin each count as one, and a
        // brace ends the skip; \uc is scoped like formatting.
        TextCase{"ucDefaultsToOne", "{\\rtf1 \\u233?x}", QString::fromUtf16(u"\u00E9x")},
        TextCase{"ucSkipsHexBytes", "{\\rtf1\\uc2 \\u233\\'e9\\'e9x}", QString::fromUtf16(u"\u00E9x")},
        TextCase{"ucSkipsPartOfARun", "{\\rtf1\\uc2 \\u233 abc}", QString::fromUtf16(u"\u00E9c")},
        TextCase{"ucSkipsAControlWordUnexecuted", "{\\rtf1 \\u233\\par x}",
                 QString::fromUtf16(u"\u00E9x")},
        TextCase{"ucSkipsBinaryAsOne", "{\\rtf1 \\u233\\bin2 zzx}", QString::fromUtf16(u"\u00E9x")},
        TextCase{"braceEndsSkip", "{\\rtf1 {\\uc3\\u233?}x}", QString::fromUtf16(u"\u00E9x")},
        TextCase{"ucScopedToGroup", "{\\rtf1 {\\uc2 a}\\u233?b}", QString::fromUtf16(u"a\u00E9b")},
        TextCase{"ucZero", "{\\rtf1\\uc0\\u233 ?}", QString::fromUtf16(u"\u00E9?")},
        TextCase{"negativeUnicode", "{\\rtf1 \\u-3913?}", QString::fromUtf16(u"\uF0B7")},
        TextCase{"surrogatePair", "{\\rtf1 \\u-10179?\\u-8694?}", QString::fromUtf16(u"\U0001F60A")},
        TextCase{"surrogatePairAcrossUcChange", "{\\rtf1\\uc0 \\u55357\\uc1 \\u56832\\'3f!}",
                 QString::fromUtf16(u"\U0001F600!")},
        TextCase{"loneSurrogates", "{\\rtf1 \\u-10179?x\\u-8694?}",
                 QString::fromUtf16(u"\uFFFDx\uFFFD")},
        TextCase{"uprReadsTheUnicodeTwin", "{\\rtf1 {\\upr{ansi}{\\*\\ud{\\u233?}}}}",
                 QString::fromUtf16(u"\u00E9")},
        // Code pages: a font's \fcharset or \cpg wins over \ansicpg.
        TextCase{"charsetOverAnsiCodePage",
                 "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial;}}"
                 "\\f1 \\'cf\\'f0\\'e8}",
                 QString::fromUtf16(u"\u041F\u0440\u0438")},
        TextCase{"utf8CodePageOfAFont",
                 "{\\rtf1{\\fonttbl{\\f0\\fcharset128\\cpg65001 Arial;}}\\f0 \\'e4\\'b8\\'ad}",
                 QString::fromUtf16(u"\u4E2D")},
        TextCase{"cpgOverCharset",
                 "{\\rtf1{\\fonttbl{\\f0\\fcharset0\\cpg1253 Arial;}}\\f0 \\'e1}",
                 QString::fromUtf16(u"\u03B1")},
        TextCase{"greekCharset", "{\\rtf1{\\fonttbl{\\f0\\fcharset161 Arial;}}\\f0 \\'e1\\'e2}",
                 QString::fromUtf16(u"\u03B1\u03B2")},
        TextCase{"ansiCodePageWithoutCharset", "{\\rtf1\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0 \\'cf}",
                 QString::fromUtf16(u"\u041F")},
        TextCase{"nameSuffixImpliesCharset",
                 "{\\rtf1{\\fonttbl{\\f0\\fcharset0 Arial Cyr;}}\\f0 \\'cf}", QString::fromUtf16(u"\u041F")},
        TextCase{"shiftJisPairSplitOverHexBytes",
                 "{\\rtf1{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'93\\'fa\\'96\\'7b}",
                 QString::fromUtf16(u"\u65E5\u672C")},
        TextCase{"fontChangeDecodesEachRunInItsCodePage",
                 "{\\rtf1{\\fonttbl{\\f0\\fcharset204 A;}{\\f1\\fcharset161 B;}}\\f0\\'cf\\f1\\'e1}",
                 QString::fromUtf16(u"\u041F\u03B1")},
        TextCase{"symbolFontGlyphs", "{\\rtf1{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0 \\'b7a}",
                 QString::fromUtf16(u"\u2022\u03B1")},
        TextCase{"otherSymbolFontsPrivateUse",
                 "{\\rtf1{\\fonttbl{\\f0\\fcharset2 Wingdings;}}\\f0 \\'4a}", QString::fromUtf16(u"\uF04A")},
        TextCase{"groupLessFontTable",
                 "{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;\\f1\\fcharset204 Arial;}\\f1 \\'cf}",
                 QString::fromUtf16(u"\u041F")},
        TextCase{"macCodePage", "{\\rtf1\\mac \\'8e}", QString::fromUtf16(u"\u00E9")},
        TextCase{"macJapaneseCharset", "{\\rtf1\\mac{\\fonttbl\\f0\\fcharset78 Hira;}\\f0 \\'82\\'a8}",
                 QString::fromUtf16(u"\u304A")}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The whole document is selected, so any partial insert would change "keep". Plain text, empty
// input and a cut-off header must all be refused and leave it as it was. looksLikeRtf accepts
// leading spaces and line breaks before the opening brace.
TEST(RtfReader, RefusesWhatIsNotRtfAndChangesNothing)
{
    QTextDocument doc;
    doc.setPlainText("keep");
    QTextCursor cursor(&doc);
    cursor.select(QTextCursor::Document);
    EXPECT_FALSE(readRtf("plain text", cursor));
    EXPECT_FALSE(readRtf("", cursor));
    EXPECT_FALSE(readRtf("{\\rt", cursor));
    EXPECT_EQ(doc.toPlainText(), "keep");
    EXPECT_TRUE(looksLikeRtf(" \r\n{\\rtf1}"));
}

// ---- Character attributes ----------------------------------------------------------

struct CharCase {
    // Test-name suffix, as in TextCase.
    const char* name;
    // Control words placed inside the group that holds "marked".
    QByteArray words;
    FontStyles style;
    UnderlineType underline;
    VerticalAlignment vertical;
    bool hidden;
    bool protect;
    // Size in whole points. \fs counts half points, so \fs21 is expected as 10, not rounded up to
    // 11.
    int size;
};

// Fixture for the character cases; it adds nothing to TestWithParam.
class RtfReaderChars : public ::testing::TestWithParam<CharCase> {};

TEST_P(RtfReaderChars, ReadsTheAttributes)
{
    const CharCase& c = GetParam();
    // Only "marked" sits in the group with the words. The space after them ends the last control
    // word, and "plain" outside the group must keep the defaults.
    const auto doc = load("{\\rtf1 plain {" + c.words + " marked}}");
    const CharAttributes a = charsAt(*doc, "marked");
    EXPECT_EQ(a.style, c.style);
    EXPECT_EQ(a.underlineKind, c.underline);
    EXPECT_EQ(a.verticalPosition, c.vertical);
    EXPECT_EQ(a.hidden, c.hidden);
    EXPECT_EQ(a.isProtected, c.protect);
    EXPECT_EQ(a.size, c.size);
    // Checks that the group's words did not leak out when the group closed, and that the default
    // size is 12 points.
    const CharAttributes plain = charsAt(*doc, "plain");
    EXPECT_EQ(plain.style, 0u);
    EXPECT_EQ(plain.size, 12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReaderChars,
    ::testing::Values(
        CharCase{"bold", "\\b", fsBold, ulNone, vpNormal, false, false, 12},
        CharCase{"boldOff", "\\b\\b0", 0, ulNone, vpNormal, false, false, 12},
        CharCase{"italicStrike", "\\i\\strike", fsItalic | fsStrikeOut, ulNone, vpNormal, false, false, 12},
        CharCase{"underline", "\\ul", fsUnderline, ulSingle, vpNormal, false, false, 12},
        CharCase{"underlineOff", "\\ul\\ul0", 0, ulNone, vpNormal, false, false, 12},
        CharCase{"ulnone", "\\uldb\\ulnone", 0, ulNone, vpNormal, false, false, 12},
        CharCase{"words", "\\ulw", fsUnderline, ulWord, vpNormal, false, false, 12},
        CharCase{"double", "\\uldb", fsUnderline, ulDouble, vpNormal, false, false, 12},
        CharCase{"dotted", "\\uld", fsUnderline, ulDotted, vpNormal, false, false, 12},
        CharCase{"dash", "\\uldash", fsUnderline, ulDash, vpNormal, false, false, 12},
        CharCase{"dashDot", "\\uldashd", fsUnderline, ulDashDot, vpNormal, false, false, 12},
        CharCase{"dashDotDot", "\\uldashdd", fsUnderline, ulDashDotDot, vpNormal, false, false, 12},
        CharCase{"wave", "\\ulwave", fsUnderline, ulWave, vpNormal, false, false, 12},
        CharCase{"thick", "\\ulth", fsUnderline, ulThick, vpNormal, false, false, 12},
        CharCase{"hairline", "\\ulhair", fsUnderline, ulHairline, vpNormal, false, false, 12},
        CharCase{"hidden", "\\v", 0, ulNone, vpNormal, true, false, 12},
        CharCase{"protected", "\\protect", 0, ulNone, vpNormal, false, true, 12},
        CharCase{"superscript", "\\super", 0, ulNone, vpSuperscript, false, false, 12},
        CharCase{"subscript", "\\sub", 0, ulNone, vpSubscript, false, false, 12},
        CharCase{"nosupersub", "\\super\\nosupersub", 0, ulNone, vpNormal, false, false, 12},
        // Raised and lowered text keeps its offset (see RtfFidelity), not a script position.
        CharCase{"up", "\\up6", 0, ulNone, vpNormal, false, false, 12},
        CharCase{"dn", "\\dn", 0, ulNone, vpNormal, false, false, 12},
        CharCase{"halfPointSize", "\\fs21", 0, ulNone, vpNormal, false, false, 10},
        CharCase{"plainResets", "\\b\\ul\\v\\fs40\\plain", 0, ulNone, vpNormal, false, false, 12}),
    [](const ::testing::TestParamInfo<CharCase>& info) { return std::string(info.param.name); });

TEST(RtfReader, FontsComeFromTheTableAndTheDefaultFont)
{
    // \deff1 makes font 1 (Arial, charset 238) the default. Text before any \f uses it, and so do
    // the unlisted \f9 and the \plain inside the group. Font 2's name is read past its nested
    // panose group and its symbol charset.
    const auto doc = load("{\\rtf1\\deff1{\\fonttbl{\\f0\\fmodern\\fprq1 Courier New;}"
                          "{\\f1\\fswiss\\fcharset238\\fprq2 Arial;}"
                          "{\\f2\\froman\\fcharset2{\\*\\panose 05050102010706020507}Symbol;}}"
                          "deflt \\f0 fixed \\f9 unknown {\\f0 x\\plain reset}{\\f2 \\'b7}}");
    EXPECT_EQ(charsAt(*doc, "deflt").name, "Arial");
    EXPECT_EQ(charsAt(*doc, "deflt").charset, 238);
    EXPECT_EQ(charsAt(*doc, "deflt").pitch, fpVariable);
    EXPECT_EQ(charsAt(*doc, "fixed").name, "Courier New");
    EXPECT_EQ(charsAt(*doc, "fixed").pitch, fpFixed);
    EXPECT_EQ(charsAt(*doc, "unknown").name, "Arial");
    EXPECT_EQ(charsAt(*doc, "reset").name, "Arial");
    // A symbol font's name is text, not glyph numbers.
    EXPECT_EQ(charsAt(*doc, QString::fromUtf16(u"\u2022")).name, "Symbol");
    // A number after the family word is no style hint.
    const auto numbered = load("{\\rtf1{\\fonttbl{\\f0\\fswiss82 Odd;}}\\f0 odd}");
    // The family word \fswiss still sets the hint; its trailing 82 is dropped.
    EXPECT_EQ(formatAt(*numbered, "odd").fontStyleHint(), QFont::SansSerif);
    // Without any font the face is the one RTF readers assume.
    const auto bare = load("{\\rtf1 text}");
    // With no font table at all, the face is Times New Roman at 12 points.
    EXPECT_EQ(charsAt(*bare, "text").name, "Times New Roman");
    EXPECT_EQ(charsAt(*bare, "text").size, 12);
}

TEST(RtfReader, ColoursComeFromTheTableWithAuto)
{
    // The leading ";" makes entry 0 the automatic colour, so \cf1 is red and index 2 is green.
    // Colours are stored with red in the low byte: red 255 gives 0x0000FF and green 128 gives
    // 0x008000. \cf7 is past the table's end and falls back to the automatic colour. \highlight,
    // \cb and \chcbpat all set the background, and \highlight0 clears it.
    const auto doc = load("{\\rtf1{\\colortbl;\\red255\\green0\\blue0; \\red0\\green128\\blue0;}"
                          "{\\cf1 red}{\\cf0 auto}{\\cf7 missing}{\\highlight2 hl}{\\cb1 cb}"
                          "{\\chcbpat2 pat}{\\highlight2\\highlight0 none}}");
    EXPECT_EQ(charsAt(*doc, "red").color, 0x0000FFu);
    EXPECT_EQ(charsAt(*doc, "auto").color, clWindowText);
    EXPECT_EQ(charsAt(*doc, "missing").color, clWindowText);
    EXPECT_EQ(charsAt(*doc, "hl").backColor, 0x008000u);
    EXPECT_EQ(charsAt(*doc, "cb").backColor, 0x0000FFu);
    EXPECT_EQ(charsAt(*doc, "pat").backColor, 0x008000u);
    EXPECT_EQ(charsAt(*doc, "none").backColor, clWindow);
    // Without a leading ";" the first entry is a real colour; without a table all is auto.
    const auto first = load("{\\rtf1{\\colortbl\\red0\\green0\\blue255;}\\cf0 blue}");
    EXPECT_EQ(charsAt(*first, "blue").color, 0xFF0000u);
    // With no table, any \cf index reads as the automatic colour.
    const auto none = load("{\\rtf1\\cf3 text}");
    EXPECT_EQ(charsAt(*none, "text").color, clWindowText);
}

TEST(RtfReader, StylesApplyTheirFormatting)
{
    // Style 1 brings centring and \sb240, which is 240 / 20 = 12 points, plus bold and \fs32,
    // which is 16 points. The additive character style cs2 adds italic to "stress" only. "body"
    // comes after \pard\plain and must carry none of the heading's character formatting.
    const auto doc = load("{\\rtf1{\\stylesheet{\\fs20 Normal;}{\\s1\\qc\\sb240\\b\\fs32 Heading;}"
                          "{\\*\\cs2 \\additive\\i Emphasis;}}"
                          "\\pard\\s1 Title\\par\\pard\\plain body {\\cs2 stress}\\par}");
    const QTextBlock title = blockWith(*doc, "Title");
    EXPECT_EQ(readParaAttributes(title).alignment, paCenter);
    EXPECT_EQ(readParaAttributes(title).spaceBefore, 12);
    EXPECT_EQ(charsAt(*doc, "Title").style, unsigned(fsBold));
    EXPECT_EQ(charsAt(*doc, "Title").size, 16);
    EXPECT_EQ(charsAt(*doc, "stress").style, unsigned(fsItalic));
    EXPECT_EQ(charsAt(*doc, "body").style, 0u);
}

// ---- Paragraphs ------------------------------------------------------------------

TEST(RtfReader, ParagraphPropertiesAreThoseAtTheParagraphEnd)
{
    // The \qc in "{\qc scoped}" ends with its group before \par, so that paragraph is
    // left-aligned. The \qr before "right" is never reset by \pard and applies at its \par. In
    // "indented", \ri100 \sb120 \sa240 give 5, 6 and 12 points, one point per 20 twips, and
    // \fi-360\li720 reads back as 18 and 18. \pard before "reset" clears it all.
    const auto doc = load("{\\rtf1{\\qc scoped}\\par\\qr right\\par"
                          "\\pard\\fi-360\\li720\\ri100\\sb120\\sa240\\qj indented\\par"
                          "\\pard reset\\par last\\qc}");
    EXPECT_EQ(readParaAttributes(blockWith(*doc, "scoped")).alignment, paLeft);
    EXPECT_EQ(readParaAttributes(blockWith(*doc, "right")).alignment, paRight);
    const ParaAttributes p = readParaAttributes(blockWith(*doc, "indented"));
    EXPECT_EQ(p.alignment, paJustify);
    EXPECT_EQ(p.firstIndent, 18);
    EXPECT_EQ(p.leftIndent, 18);
    EXPECT_EQ(p.rightIndent, 5);
    EXPECT_EQ(p.spaceBefore, 6);
    EXPECT_EQ(p.spaceAfter, 12);
    const ParaAttributes r = readParaAttributes(blockWith(*doc, "reset"));
    EXPECT_EQ(r.alignment, paLeft);
    EXPECT_EQ(r.firstIndent, 0);
    EXPECT_EQ(r.spaceAfter, 0);
    // The unterminated last paragraph takes the state at the document's end.
    EXPECT_EQ(readParaAttributes(blockWith(*doc, "last")).alignment, paCenter);
}

TEST(RtfReader, LineSpacingRules)
{
    // \sl without \slmult1 is a minimum, and a negative \sl is an exact height. With \slmult1,
    // multiples of 240 twips map to the named rules: 240 is single, 360 is one and a half, 480 is
    // double. Other heights keep twenty times the multiple: 600 / 240 = 2.5 gives 50, and 276 /
    // 240 = 1.15 gives 23. Zero and absent both mean single.
    const struct {
        const char* words;
        SpacingRule rule;
        int twips;
    } cases[] = {
        {"\\sl360\\slmult0", lsAtLeast, 360},
        {"\\sl360", lsAtLeast, 360},
        {"\\sl-240\\slmult0", lsExactly, 240},
        {"\\sl240\\slmult1", lsSingle, 0},
        {"\\sl360\\slmult1", lsOneAndHalf, 0},
        {"\\sl480\\slmult1", lsDouble, 0},
        {"\\sl600\\slmult1", lsMultiple, 50},
        {"\\sl276\\slmult1", lsMultiple, 23},
        {"\\sl0", lsSingle, 0},
        {"", lsSingle, 0},
    };
    // Each case wraps its words in one \pard paragraph, "x", and checks the first block's stored
    // rule and twips.
    for (const auto& c : cases) {
        const auto doc = load(QByteArray("{\\rtf1\\pard") + c.words + " x\\par}");
        const QTextBlockFormat f = doc->begin().blockFormat();
        EXPECT_EQ(f.intProperty(BlockProp::LineSpacingRule), int(c.rule)) << c.words;
        EXPECT_EQ(f.intProperty(BlockProp::LineSpacingTwips), c.twips) << c.words;
    }
}

TEST(RtfReader, PageBreakMarksTheFollowingParagraph)
{
    // \page ends the current paragraph, and the one that follows starts a new page. "two\page\par"
    // therefore yields "two" plus an empty paragraph with the break, and "three\page four" splits
    // into two paragraphs.
    const auto doc = load("{\\rtf1 one\\par\\page two\\page\\par three\\page four}");
    EXPECT_EQ(textOf(*doc), "one\ntwo\n\nthree\nfour");
    // Compares for equality with the policy, so any other policy bits count as no break.
    const auto breaks = [&](const char* t) {
        return blockWith(*doc, t).blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore;
    };
    EXPECT_FALSE(breaks("one"));
    EXPECT_TRUE(breaks("two"));
    EXPECT_FALSE(breaks("three"));
    EXPECT_TRUE(breaks("four"));
    // The empty third paragraph, made by the \par right after \page, carries the break.
    EXPECT_TRUE(doc->begin().next().next().blockFormat().pageBreakPolicy()
                == QTextFormat::PageBreak_AlwaysBefore);
}

// ---- Lists -----------------------------------------------------------------------

TEST(RtfReader, OldStyleListsWithoutDoubleNumbering)
{
    // The \pntext groups hold the markers another program printed and must not appear as text
    // beside the generated numbers. The two bullet paragraphs share one list even though only the
    // first gives \pnindent. \pnstart3 with a "." after it, and a lower-letter level with "(" and
    // ")", each start their own list. "Plain" after \pard has none.
    const auto doc = load(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
        "{\\pntext\\f1\\'B7\\tab}\\pard{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'B7}}"
        "\\fi-360\\li720 Bullet one\\par"
        "{\\pntext\\f1\\'B7\\tab}\\pard{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'B7}}\\fi-360\\li720 Bullet two\\par"
        "{\\pntext 3.\\tab}\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart3{\\pntxta .}}\\fi-360\\li720 Number\\par"
        "{\\pntext (a)\\tab}\\pard{\\*\\pn\\pnlvlbody\\pnlcltr{\\pntxtb (}{\\pntxta )}}\\li720 Letter\\par"
        "\\pard Plain\\par}");
    EXPECT_EQ(textOf(*doc), "Bullet one\nBullet two\nNumber\nLetter\nPlain");
    const QTextBlock one = blockWith(*doc, "Bullet one");
    const QTextBlock two = blockWith(*doc, "Bullet two");
    ASSERT_NE(one.textList(), nullptr);
    // Consecutive paragraphs with the same bullet level join one list rather than starting two.
    EXPECT_EQ(one.textList(), two.textList());
    EXPECT_EQ(readParaAttributes(one).numbering, nmBullet);
    EXPECT_EQ(readParaAttributes(one).firstIndent, 18);
    EXPECT_EQ(readParaAttributes(one).leftIndent, 18);

    const QTextBlock number = blockWith(*doc, "Number");
    ASSERT_NE(number.textList(), nullptr);
    // A change from bullets to decimal numbering starts a new list object.
    EXPECT_NE(number.textList(), one.textList());
    EXPECT_EQ(readParaAttributes(number).numbering, nmArabic);
    EXPECT_EQ(number.textList()->format().numberSuffix(), ".");
    EXPECT_EQ(number.textList()->format().intProperty(ListProp::ListStart), 3);
    // The list's own indent level is 0, so the indentation comes only from the paragraph's \fi and
    // \li.
    EXPECT_EQ(number.textList()->format().indent(), 0);

    const QTextBlock letter = blockWith(*doc, "Letter");
    ASSERT_NE(letter.textList(), nullptr);
    EXPECT_NE(letter.textList(), number.textList());
    EXPECT_EQ(readParaAttributes(letter).numbering, nmLowerLetter);
    EXPECT_EQ(letter.textList()->format().numberPrefix(), "(");
    EXPECT_EQ(letter.textList()->format().numberSuffix(), ")");
    EXPECT_EQ(blockWith(*doc, "Plain").textList(), nullptr);
}

TEST(RtfReader, ListTablesWinOverOldNumberingAndListText)
{
    // \ls1 and \ls2 go through the override table to lists 7 and 8. The first paragraph's \pndec
    // is overruled by \ls1, so its list follows list 7's first level: lower roman, starting at 4,
    // with "(" and ")" around the number. \ilvl1 selects the bullet level, whose \fi-360\li1440
    // yields 54. Every \listtext is dropped.
    const auto doc = load(
        "{\\rtf1{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc2\\levelstartat4"
        "{\\leveltext\\'03(\\'00);}{\\levelnumbers\\'02;}\\fi-360\\li720}"
        "{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}\\fi-360\\li1440}\\listid7}"
        "{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid8}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}"
        "{\\listoverride\\listid8\\ls2}}"
        "{\\listtext (iv)\\tab}\\pard{\\*\\pn\\pnlvlbody\\pndec}\\ls1 Roman\\par"
        "{\\listtext (v)\\tab}\\pard\\ls1 Again\\par"
        "{\\listtext \\u-3913 ?\\tab}\\pard\\ls1\\ilvl1 Sub\\par"
        "{\\listtext 1.\\tab}\\pard\\ls2 Other\\par}");
    EXPECT_EQ(textOf(*doc), "Roman\nAgain\nSub\nOther");
    const QTextBlock roman = blockWith(*doc, "Roman");
    ASSERT_NE(roman.textList(), nullptr);
    // "Again" names the same \ls1 without any \pn and must join the same list.
    EXPECT_EQ(roman.textList(), blockWith(*doc, "Again").textList());
    const QTextListFormat f = roman.textList()->format();
    EXPECT_EQ(f.style(), QTextListFormat::ListLowerRoman);
    EXPECT_EQ(f.numberPrefix(), "(");
    EXPECT_EQ(f.numberSuffix(), ")");
    EXPECT_EQ(f.intProperty(ListProp::ListStart), 4);
    // Indents come from the level when the paragraph gives none.
    EXPECT_EQ(readParaAttributes(roman).firstIndent, 18);
    EXPECT_EQ(readParaAttributes(roman).leftIndent, 18);
    const QTextBlock sub = blockWith(*doc, "Sub");
    ASSERT_NE(sub.textList(), nullptr);
    EXPECT_EQ(readParaAttributes(sub).numbering, nmBullet);
    EXPECT_EQ(readParaAttributes(sub).firstIndent, 54);
    const QTextBlock other = blockWith(*doc, "Other");
    ASSERT_NE(other.textList(), nullptr);
    EXPECT_NE(other.textList(), roman.textList());
    EXPECT_EQ(readParaAttributes(other).numbering, nmArabic);
}

TEST(RtfReader, UnknownListKeepsItsMarkerText)
{
    // \ls5 has no list table behind it, and \pnlvlcont is a continuation level. Neither makes a
    // list, so each printed marker is kept as text. The marker keeps the \b from its own group,
    // while the paragraph text after it is not bold.
    const auto doc = load("{\\rtf1{\\pntext\\b 1.\\tab}\\pard\\ls5\\fi-360\\li720 Item\\par"
                          "{\\listtext 2.\\tab}\\pard{\\*\\pn\\pnlvlcont}Continued\\par}");
    EXPECT_EQ(textOf(*doc), "1.\tItem\n2.\tContinued");
    EXPECT_EQ(doc->begin().textList(), nullptr);
    EXPECT_EQ(charsAt(*doc, "1.").style, unsigned(fsBold));
    EXPECT_EQ(charsAt(*doc, "Item").style, 0u);
}

// ---- Tables ----------------------------------------------------------------------

TEST(RtfReader, TablesBecomeTables)
{
    // Cell words come before the \cellx they belong to. \clbrdrt\brdrs and \clcbpat1 therefore
    // apply only to the first cell, which gets a solid top border and the table's yellow. The
    // second cell holds two paragraphs. Row two ends its second cell with no text. "Before" and
    // "After" stay outside the table.
    const auto doc = load(
        "{\\rtf1{\\colortbl;\\red255\\green255\\blue0;}Before\\par"
        "\\trowd\\trgaph108\\clbrdrt\\brdrs\\clcbpat1\\cellx1440\\cellx2880"
        "\\pard\\intbl\\qc A\\cell\\pard\\intbl B1\\par B2\\cell\\row"
        "\\trowd\\cellx1440\\cellx2880\\pard\\intbl C\\cell\\cell\\row"
        "\\pard After\\par}");
    const QTextBlock a = blockWith(*doc, "A");
    QTextTable* table = QTextCursor(a).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    const auto cellText = [&](int r, int c) {
        QTextCursor cur = table->cellAt(r, c).firstCursorPosition();
        cur.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cur.selectedText();
    };
    EXPECT_EQ(cellText(0, 0), "A");
    EXPECT_EQ(cellText(0, 1), QString::fromUtf16(u"B1\u2029B2"));
    EXPECT_EQ(cellText(1, 0), "C");
    EXPECT_EQ(cellText(1, 1), "");
    EXPECT_EQ(readParaAttributes(a).alignment, paCenter);
    EXPECT_EQ(table->cellAt(0, 0).format().toTableCellFormat().topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    EXPECT_EQ(table->cellAt(0, 1).format().toTableCellFormat().topBorderStyle(), QTextFrameFormat::BorderStyle_None);
    EXPECT_EQ(table->cellAt(0, 0).format().background().color(), QColor(255, 255, 0));
    EXPECT_EQ(QTextCursor(blockWith(*doc, "Before")).currentTable(), nullptr);
    EXPECT_EQ(QTextCursor(blockWith(*doc, "After")).currentTable(), nullptr);
}

TEST(RtfReader, UnterminatedTableStillReadsItsCells)
{
    // The input has no \row and no closing brace. Text after the last \cell still joins the same
    // table, in the next cell.
    const auto doc = load("{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl A\\cell B");
    QTextTable* table = QTextCursor(blockWith(*doc, "A")).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(QTextCursor(blockWith(*doc, "B")).currentTable(), table);
}

// ---- Fields ----------------------------------------------------------------------

TEST(RtfReader, HyperlinksKeepTheirTarget)
{
    // The link target keeps its space, and the \o tip switch is not part of it. \l gives a local
    // target, read as "#top". An instruction split across groups, "HYPER" in bold then "LINK",
    // still counts, and an unquoted target ends at the space. The PAGE field shows its result but
    // is no link. The last field has no result group.
    const auto doc = load(
        "{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}"
        "{\\field{\\*\\fldinst{HYPERLINK \"https://example.org/a b\" \\\\o \"tip\"}}{\\fldrslt{\\ul\\cf1 link}}} after "
        "{\\field{\\*\\fldinst{ HYPERLINK \\\\l \"top\" }}{\\fldrslt here}} "
        "{\\field{\\*\\fldinst {\\b HYPER}LINK http://x.test/ }{\\fldrslt unquoted}} "
        "{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}} "
        "{\\field{\\*\\fldinst HYPERLINK \"http://bare.test/\"}}}");
    const QTextCharFormat link = formatAt(*doc, "link");
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.anchorHref(), "https://example.org/a b");
    EXPECT_EQ(readCharAttributes(link).underlineKind, ulSingle);
    // The result's own words still apply to the linked text: \cf1 is blue, stored as 0xFF0000.
    EXPECT_EQ(readCharAttributes(link).color, 0xFF0000u);
    // The link format ends with the field, so text after it is plain.
    EXPECT_FALSE(formatAt(*doc, "after").isAnchor());
    EXPECT_EQ(formatAt(*doc, "here").anchorHref(), "#top");
    EXPECT_EQ(formatAt(*doc, "unquoted").anchorHref(), "http://x.test/");
    EXPECT_FALSE(formatAt(*doc, "7").isAnchor());
    // A link without a result shows its target.
    EXPECT_EQ(formatAt(*doc, "http://bare.test/").anchorHref(), "http://bare.test/");
    EXPECT_EQ(textOf(*doc), "link after here unquoted 7 http://bare.test/");
}

// ---- Pictures and objects --------------------------------------------------------

TEST(RtfReader, PicturesInHexAndBinaryAtTheirGoalSize)
{
    // Three copies of one PNG: hex with goal sizes and \picscalex50, raw bytes after \bin with
    // their exact count, and hex with "\picw8766,543863". In the third, the number stops at the
    // comma. The \picprop group before the blip must be skipped, not read as picture data.
    const QByteArray png = test::redPng(4, 2);
    const auto doc = load("{\\rtf1{\\pict{\\*\\picprop{\\sp{\\sn x}{\\sv 1}}}\\pngblip\\picw4\\pich2"
                          "\\picwgoal600\\pichgoal300\\picscalex50\n"
                          + png.toHex() + "}{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png
                          + "}{\\pict\\picw8766,543863\\pich2\\pngblip\n" + png.toHex() + "}}");
    const QList<QTextImageFormat> images = imagesOf(*doc);
    ASSERT_EQ(images.size(), 3);
    for (const QTextImageFormat& f : images) {
        EXPECT_TRUE(isPicture(f));
        EXPECT_EQ(readPicture(f).type, PictureType::Png);
        // Hex and binary transfer must both store the PNG byte for byte.
        EXPECT_EQ(f.property(ObjectProp::PictureData).toByteArray(), png);
    }
    // The goal width of 600 twips scaled by 50 percent gives 300. The height has no scale, so it
    // stays at its goal of 300.
    EXPECT_EQ(readPicture(images[0]).widthTwips, 300);
    EXPECT_EQ(readPicture(images[0]).heightTwips, 300);
    // Without a goal size a bitmap's \picw is pixels: 4 px = 60 twips.
    EXPECT_EQ(readPicture(images[2]).widthTwips, 8766 * 15);
    // With no \picw or goal, the width comes to 4 pixels at 15 twips each.
    EXPECT_EQ(readPicture(images[1]).widthTwips, 60);
}

TEST(RtfReader, DeviceIndependentBitmapsDecode)
{
    // A 2 x 1 24-bit bitmap without its file header, as RTF carries it.
    QByteArray dib = QByteArray::fromHex("28000000020000000100000001001800000000000800000000000000000000000000000000000000");
    dib += QByteArray::fromHex("0000ff00ffff0000");
    // The bitmap has no file header, so the reader must rebuild enough to decode it. Its width of
    // 2 pixels at 15 twips per pixel gives 30 twips.
    const auto doc = load("{\\rtf1{\\pict\\dibitmap0\\picw2\\pich1 " + dib.toHex() + "}}");
    const QList<QTextImageFormat> images = imagesOf(*doc);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(readPicture(images[0]).type, PictureType::Bmp);
    EXPECT_EQ(readPicture(images[0]).widthTwips, 30);
    // The decoded image is fetched from the document's resources under the format's name, so the
    // reader must have registered it there.
    const QImage image = doc->resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(255, 255, 0));
}

TEST(RtfReader, MetafilesKeptByteForByteAndShapePicturesReadOnce)
{
    const QByteArray wmf = QByteArray::fromHex("0100090000036c00000000001c000000000005");
    const QByteArray png = test::redPng(2, 2);
    // Only the \shppict picture of the shppict/nonshppict pair is read, so the pair yields one
    // image. Metafile \picw2540\pich1270 are hundredths of a millimetre: 25.4 mm is one inch, so
    // they become 1440 and 720 twips. The first shape's "pib" property gives a PNG and its
    // \shprslt is not read as well. The second shape has none, so its result metafile is used.
    // That makes three pictures.
    const auto doc = load(
        "{\\rtf1 a{\\*\\shppict{\\pict\\emfblip\\picw2540\\pich1270 " + wmf.toHex()
        + "}}{\\nonshppict{\\pict\\wmetafile8\\picw2540\\pich1270 " + wmf.toHex() + "}}b"
        + "{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv{\\pict\\pngblip "
        + png.toHex() + "}}}}{\\shprslt{\\pict\\wmetafile8 " + wmf.toHex() + "}}}c"
        + "{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv 255}}}{\\shprslt{\\pict\\wmetafile8\\picw100\\pich100 "
        + wmf.toHex() + "}}}}");
    const QList<QTextImageFormat> images = imagesOf(*doc);
    ASSERT_EQ(images.size(), 3);
    EXPECT_EQ(readPicture(images[0]).type, PictureType::Emf);
    EXPECT_EQ(images[0].property(ObjectProp::PictureData).toByteArray(), wmf);
    EXPECT_EQ(readPicture(images[0]).widthTwips, 1440);
    EXPECT_EQ(readPicture(images[0]).heightTwips, 720);
    // The source width keeps the raw \picw, 2540, beside the converted size.
    EXPECT_EQ(images[0].intProperty(ObjectProp::PictureSourceWidth), 2540);
    EXPECT_EQ(readPicture(images[1]).type, PictureType::Png);
    EXPECT_EQ(readPicture(images[2]).type, PictureType::Wmf);
    EXPECT_EQ(doc->toRawText().remove(QChar::ObjectReplacementCharacter), "abc");
}

TEST(RtfReader, ManyMetafilesShareOnePlaceholderImage)
{
    // Each picture is a few bytes of RTF but shows as a 2000 x 2000 frame: the frames
    // must not take megabytes each.
    QByteArray rtf = "{\\rtf1";
    // Each data run is the loop index as four hex digits, two bytes: i = 7 gives "0007". The goal
    // of 30000 twips is 2000 pixels at 15 twips each.
    for (int i = 0; i < 200; ++i)
        rtf += "{\\pict\\emfblip\\picwgoal30000\\pichgoal30000 " + QByteArray::number(i, 16).rightJustified(4, '0') + "}";
    const auto doc = load(rtf + "}");
    const QList<QTextImageFormat> images = imagesOf(*doc);
    ASSERT_EQ(images.size(), 200);
    QSet<QString> names;
    for (const QTextImageFormat& f : images)
        names.insert(f.name());
    // All 200 undecodable metafiles point at a single placeholder resource.
    EXPECT_EQ(names.size(), 1);
    // Sharing the placeholder must not mix up the bytes: picture 7 keeps 0007.
    EXPECT_EQ(images[7].property(ObjectProp::PictureData).toByteArray(), QByteArray::fromHex("0007"));
}

TEST(RtfReader, DecodedPicturesShareTheDocumentsBudget)
{
    // Pictures of 100x100, 101x100, ... pixels take 40,000 bytes and more decoded:
    // three fit the budget, the others show as placeholders with their bytes kept. A
    // picture the document already shows costs nothing, and clear() starts afresh.
    QList<QByteArray> pngs;
    // Five PNGs, 100 to 104 pixels wide, then the first one again. At four bytes a pixel they take
    // 40000, 40400 and 40800 bytes, which sum to 121200 and stay under 125000. The fourth would
    // bring the total to 162400, so pictures 3 and 4 become placeholders. Picture 5 repeats
    // picture 0 and is decoded.
    QByteArray rtf = "{\\rtf1";
    for (int i = 0; i < 5; ++i) {
        pngs.append(test::redPng(100 + i, 100));
        rtf += "{\\pict\\pngblip " + pngs.last().toHex() + "}";
    }
    rtf += "{\\pict\\pngblip " + pngs.first().toHex() + "}}";
    QTextDocument doc;
    // The budget belongs to the document and is set once, before either pass.
    setPictureBudget(&doc, 125000);
    // A placeholder can be a non-null image, so only a red first pixel counts as the real picture.
    const auto decoded = [&doc](const QTextImageFormat& f) {
        const QImage image = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
        return !image.isNull() && image.pixel(0, 0) == QColor(Qt::red).rgb();
    };
    // The second pass runs after clear(). Getting the same result shows that clear() released what
    // the first pass spent.
    for (int pass = 0; pass < 2; ++pass) {
        doc.clear();
        QTextCursor cursor(&doc);
        ASSERT_TRUE(readRtf(rtf, cursor));
        const QList<QTextImageFormat> images = imagesOf(doc);
        ASSERT_EQ(images.size(), 6);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(decoded(images[i]), i < 3 || i == 5) << "pass " << pass << ", picture " << i;
            // Picture 5 is compared with pngs[0], since i % 5 maps it back to the first PNG.
            EXPECT_EQ(images[i].property(ObjectProp::PictureData).toByteArray(), pngs[i % 5]);
        }
    }
}

TEST(RtfReader, ObjectsStayOpaqueAndShowTheirResult)
{
    // The object's whole group is kept as written, and its class comes from \objclass. What the
    // document shows is the \result picture, stored as a single U+FFFC character.
    const QByteArray png = test::redPng(3, 3);
    const QByteArray object = "{\\object\\objemb\\objw600\\objh400{\\*\\objclass Paint.Picture}"
                              "{\\*\\objdata 01050000020000000d0000005061696e742e506963747572650000}"
                              "{\\result{\\pict\\pngblip\\picwgoal600\\pichgoal400 "
                              + png.toHex() + "}}}";
    const auto doc = load("{\\rtf1 x" + object + "y}");
    EXPECT_EQ(textOf(*doc), QString::fromUtf16(u"x\uFFFCy"));
    const QList<QTextImageFormat> images = imagesOf(*doc);
    ASSERT_EQ(images.size(), 1);
    EXPECT_TRUE(isObject(images[0]));
    EXPECT_EQ(images[0].property(ObjectProp::ObjectRtf).toByteArray(), object);
    EXPECT_EQ(images[0].stringProperty(ObjectProp::ObjectClass), "Paint.Picture");
    EXPECT_EQ(images[0].property(ObjectProp::PictureData).toByteArray(), png);
}

// ---- Reading into a document -----------------------------------------------------

TEST(RtfReader, ReplacesTheSelectionOnly)
{
    // Positions 6 to 11 select "world", which the bold "there" replaces. Nothing else of the first
    // paragraph changes.
    QTextDocument doc;
    doc.setPlainText("Hello world!\nSecond");
    QTextCursor cursor(&doc);
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    ASSERT_TRUE(readRtf("{\\rtf1 {\\b there}}", cursor));
    EXPECT_EQ(textOf(doc), "Hello there!\nSecond");
    EXPECT_EQ(charsAt(doc, "there").style, unsigned(fsBold));

    // Inserting at 1 with no selection: the closing \par of the RTF splits the paragraph, so "H"
    // gets "a" and "b" becomes its own paragraph before "ello there!". A single undo removes the
    // whole insert.
    cursor.setPosition(1);
    ASSERT_TRUE(readRtf("{\\rtf1 a\\par b\\par}", cursor));
    EXPECT_EQ(textOf(doc), "Ha\nb\nello there!\nSecond");
    EXPECT_TRUE(doc.isUndoAvailable());
    doc.undo();
    EXPECT_EQ(textOf(doc), "Hello there!\nSecond");
}

TEST(RtfReader, LoadingAnEmptyDocumentKeepsNoUndoStep)
{
    // Reading into an empty document leaves nothing to undo, yet undo stays enabled afterwards.
    // The first block takes the read paragraph's centring instead of keeping its old empty format.
    QTextDocument doc;
    QTextCursor cursor(&doc);
    ASSERT_TRUE(readRtf("{\\rtf1\\qc centred\\par}", cursor));
    EXPECT_FALSE(doc.isUndoAvailable());
    EXPECT_TRUE(doc.isUndoRedoEnabled());
    EXPECT_EQ(textOf(doc), "centred");
    EXPECT_EQ(readParaAttributes(doc.begin()).alignment, paCenter);
}

// ---- Damaged input ---------------------------------------------------------------

TEST(RtfReader, DamagedInputLoadsWhatWasRead)
{
    // At a missing closing brace the text read so far is kept, and so is the bold of its open
    // group.
    const auto truncated = load("{\\rtf1 abc {\\b def");
    EXPECT_EQ(textOf(*truncated), "abc def");
    EXPECT_EQ(charsAt(*truncated, "def").style, unsigned(fsBold));

    // The \bin count runs far past the end of the input. Only the text before the picture is
    // checked.
    const auto bin = load("{\\rtf1 a{\\pict\\pngblip\\bin2147483647 xyz");
    EXPECT_EQ(textOf(*bin).left(1), "a");

    // A cut-off object inserts nothing; only "a" remains.
    const auto truncatedObject = load("{\\rtf1 a{\\object{\\*\\objclass X}{\\*\\objdata 0102");
    EXPECT_EQ(textOf(*truncatedObject), "a");

    // 200000 nested groups: the text on both sides must survive. What happens to "lost" is not
    // checked.
    QByteArray deep = "{\\rtf1 a";
    deep += QByteArray(200000, '{') + "lost" + QByteArray(200000, '}') + "b}";
    const auto nested = load(deep);
    EXPECT_TRUE(textOf(*nested).startsWith("a"));
    EXPECT_TRUE(textOf(*nested).endsWith("b"));

    const auto huge = load("{\\rtf1\\fs2147483647\\li-2147483648\\fi2147483647\\sl-2147483648"
                           "\\uc2147483647\\u-99999999 x\\ls2147483647\\ilvl99 y\\par}");
    EXPECT_EQ(textOf(*huge).right(1), "y");
}

TEST(RtfReader, KnownCrashersLoadCleanly)
{
    // The assertion makes an empty or missing data folder fail rather than pass with nothing
    // checked.
    const QDir dir(test::dataPath(QStringLiteral("rtf-crashers")));
    const QStringList files = dir.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        const QByteArray data = test::readFile(dir.filePath(name));
        QTextDocument doc;
        QTextCursor cursor(&doc);
        // Damaged RTF still loads; only bytes that are not RTF at all are refused.
        EXPECT_EQ(readRtf(data, cursor), looksLikeRtf(data)) << name.toStdString();
    }
}

} // namespace
} // namespace scrivolt
