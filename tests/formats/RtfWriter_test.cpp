// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "WriterFixtures.h"

#include <QTextBlock>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

using test::documentWithText;
using test::font;

// Braces balance outside escapes and the document is one group; no raw byte above
// 0x7F; no line longer than old readers take.
void expectWellFormed(const QByteArray& rtf)
{
    // depth counts the groups open at each byte; it starts at zero, so the document's own opening
    // brace takes it to one.
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        // The cast matters where char is signed: a byte such as 0xE9 would read as negative and
        // pass a check against 0x80 without it.
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "raw byte at " << i;
        // A backslash consumes the byte after it, so the escapes \\, \{ and \} never change the
        // depth; the letters of a control word need no skipping because they are never braces.
        if (c == '\\')
            ++i;
        else if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0) {
            // Depth returning to zero closes the outer group, so that brace must be the last byte:
            // {a}{b} fails at index 2, and so would a trailing line end.
            ASSERT_EQ(i, rtf.size() - 1) << "text after the closing brace";
        }
        // A negative depth means a closing brace with no group left to close.
        ASSERT_GE(depth, 0);
    }
    // Any group still open when the bytes run out fails here.
    EXPECT_EQ(depth, 0);
    // Splitting on the line feed leaves the carriage return at the end of each line, so it counts
    // towards the 260 bytes.
    for (const QByteArray& line : rtf.split('\n'))
        EXPECT_LE(line.size(), 260);
}

// The writer breaks its output with CRLF pairs that RTF readers ignore; dropping them from a copy
// lets a test match text that may straddle one of those breaks.
QByteArray withoutLineEnds(QByteArray rtf)
{
    return rtf.replace("\r\n", "");
}

// A paragraph "x" followed by "y" in the given format, for checking a run's words.
QByteArray writeWithSecondRun(const QTextCharFormat& second, const RtfWriteOptions& options = {})
{
    QTextDocument document;
    QTextCursor cursor(&document);
    // The first run uses the fixture font, Arial at 11 points (220 twips), and is written as
    // \plain\f0\fs22 x; tests look for the second run's own group directly after that.
    cursor.insertText(QStringLiteral("x"), font());
    cursor.insertText(QStringLiteral("y"), second);
    return writeRtf(document, options);
}

TEST(RtfWriter, HeaderHasCharsetFontsAutomaticColourAndUnicodeSkip)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("a"), font());
    QTextCharFormat cyrillic = font();
    // Charset 204 on the same face yields a second font-table entry, \f1 with \fcharset204, so
    // entries are told apart by charset as well as by face.
    cyrillic.setProperty(CharProp::Charset, 204);
    cursor.insertText(QStringLiteral("b"), cyrillic);
    cursor.insertText(QStringLiteral("c"), font(QStringLiteral("Courier New")));
    // Back to the first format: it reuses \f0, so the table ends with three entries, not four.
    cursor.insertText(QStringLiteral("d"), font());

    const QByteArray rtf = writeRtf(document);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\r\n")) << rtf.constData();
    EXPECT_TRUE(withoutLineEnds(rtf).contains("{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss\\fcharset204 Arial;}"
                             "{\\f2\\fmodern\\fcharset0 Courier New;}}"))
        << rtf.constData();
    // No run sets a colour, so the colour table holds only the empty automatic entry.
    EXPECT_TRUE(rtf.contains("{\\colortbl ;}"));
    EXPECT_TRUE(rtf.contains("\\viewkind4\\uc1"));
    EXPECT_TRUE(rtf.endsWith('}'));
    expectWellFormed(rtf);

    RtfWriteOptions plain;
    plain.plainRtf = true;
    // With plainRtf the default-language word is left out of the header.
    EXPECT_FALSE(writeRtf(document, plain).contains("\\deflang"));
}

TEST(RtfWriter, EscapesTextAndWritesEveryNonAsciiCharacterAsUnicode)
{
    struct Case {
        QString text;
        const char* rtf;
    };
    const Case cases[] = {
        {QStringLiteral("a\\b{c}"), "a\\\\b\\{c\\}"},
        {QStringLiteral("caf\u00e9 \u20ac"), "caf\\u233\\'e9 \\u8364\\'80"},
        {QStringLiteral("\u0416\u0443\u043a"), "\\u1046?\\u1091?\\u1082?"},
        {QStringLiteral("\u65e5\u672c"), "\\u26085?\\u26412?"},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), "\\u-10179?\\u-8704?"},
        {QStringLiteral("a\tb"), "a\\tab b"},
        {QStringLiteral("a\u2028b"), "a\\line b"},
        {QStringLiteral("a\u00a0b\u00adc\u2011d"), "a\\~b\\-c\\_d"},
        {QStringLiteral(" lead"), " lead"}, // after the space that ends \fs22
    };
    for (const Case& c : cases) {
        const QByteArray rtf = writeRtf(*documentWithText(c.text));
        // Each text is the single paragraph of a fresh document, so its run sits between the
        // \plain\f0\fs22 words and the paragraph's \par, CRLF and the closing brace.
        EXPECT_TRUE(rtf.contains(QByteArray("\\plain\\f0\\fs22 ") + c.rtf + "\\par\r\n}"))
            << c.rtf << "\n" << rtf.constData();
        expectWellFormed(rtf);
    }
}

TEST(RtfWriter, SymbolFontTextFallsBackToItsGlyphBytes)
{
    QTextCharFormat symbol = font(QStringLiteral("Symbol"));
    symbol.setProperty(CharProp::Charset, 2);
    // Only the font table is checked from this output: charset 2 is carried into Symbol's entry.
    const QByteArray rtf = writeWithSecondRun(symbol);
    EXPECT_TRUE(rtf.contains("\\fcharset2 Symbol;"));
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("\uf0b7"), symbol);
    EXPECT_TRUE(writeRtf(document).contains("\\u-3913\\'b7")) << writeRtf(document).constData();
}

TEST(RtfWriter, CharacterAttributesBecomeControlWordsInTheRunsGroup)
{
    struct Case {
        const char* name;
        void (*apply)(QTextCharFormat&);
        const char* group;
    };
    // Each case changes one attribute of the fixture font for the second run and expects its words
    // inside that run's own group, after the \plain reset. Sizes go out in half points, twips
    // divided by ten, so 210 gives \fs21; a second face takes the next table index, \f1.
    const Case cases[] = {
        {"bold", [](QTextCharFormat& f) { setStyle(f, fsBold); }, "{\\plain\\f0\\fs22\\b y}"},
        {"italic, strike", [](QTextCharFormat& f) { setStyle(f, fsItalic | fsStrikeOut); },
         "{\\plain\\f0\\fs22\\i\\strike y}"},
        {"underline", [](QTextCharFormat& f) { setUnderlineKind(f, ulSingle); }, "{\\plain\\f0\\fs22\\ul y}"},
        {"word", [](QTextCharFormat& f) { setUnderlineKind(f, ulWord); }, "{\\plain\\f0\\fs22\\ulw y}"},
        {"double", [](QTextCharFormat& f) { setUnderlineKind(f, ulDouble); }, "{\\plain\\f0\\fs22\\uldb y}"},
        {"dotted", [](QTextCharFormat& f) { setUnderlineKind(f, ulDotted); }, "{\\plain\\f0\\fs22\\uld y}"},
        {"dash", [](QTextCharFormat& f) { setUnderlineKind(f, ulDash); }, "{\\plain\\f0\\fs22\\uldash y}"},
        {"dash dot", [](QTextCharFormat& f) { setUnderlineKind(f, ulDashDot); }, "{\\plain\\f0\\fs22\\uldashd y}"},
        {"dash dot dot", [](QTextCharFormat& f) { setUnderlineKind(f, ulDashDotDot); },
         "{\\plain\\f0\\fs22\\uldashdd y}"},
        {"wave", [](QTextCharFormat& f) { setUnderlineKind(f, ulWave); }, "{\\plain\\f0\\fs22\\ulwave y}"},
        {"thick", [](QTextCharFormat& f) { setUnderlineKind(f, ulThick); }, "{\\plain\\f0\\fs22\\ulth y}"},
        {"hairline", [](QTextCharFormat& f) { setUnderlineKind(f, ulHairline); }, "{\\plain\\f0\\fs22\\ulhair y}"},
        {"subscript", [](QTextCharFormat& f) { setVerticalPosition(f, vpSubscript); }, "{\\plain\\f0\\fs22\\sub y}"},
        {"superscript", [](QTextCharFormat& f) { setVerticalPosition(f, vpSuperscript); },
         "{\\plain\\f0\\fs22\\super y}"},
        {"protected", [](QTextCharFormat& f) { f.setProperty(CharProp::Protected, true); },
         "{\\plain\\f0\\fs22\\protect y}"},
        {"hidden", [](QTextCharFormat& f) { f.setProperty(CharProp::Hidden, true); }, "{\\plain\\f0\\fs22\\v y}"},
        {"disabled", [](QTextCharFormat& f) { f.setProperty(CharProp::Disabled, true); },
         "{\\plain\\f0\\fs22\\disabled y}"},
        {"half point", [](QTextCharFormat& f) { setSizeTwips(f, 210); }, "{\\plain\\f0\\fs21 y}"},
        {"other face", [](QTextCharFormat& f) { setName(f, QStringLiteral("Times New Roman")); },
         "{\\plain\\f1\\fs22 y}"},
        {"colour", [](QTextCharFormat& f) { setColor(f, 0x0000FF); }, "{\\plain\\f0\\fs22\\cf1 y}"},
        {"highlight", [](QTextCharFormat& f) { setBackColor(f, 0x00FFFF); }, "{\\plain\\f0\\fs22\\highlight1 y}"},
        {"shading", [](QTextCharFormat& f) { setBackColor(f, 0x030201); },
         "{\\plain\\f0\\fs22\\chshdng0\\chcbpat1\\cb1 y}"},
    };
    // Every case starts again from the fixture font, so the applied change is the only difference
    // from the first run.
    for (const Case& c : cases) {
        QTextCharFormat format = font();
        c.apply(format);
        const QByteArray rtf = writeWithSecondRun(format);
        EXPECT_TRUE(rtf.contains(QByteArray("\\plain\\f0\\fs22 x") + c.group)) << c.name << "\n"
                                                                                << rtf.constData();
    }
    QTextCharFormat red = font();
    // The colour value keeps red in its low byte: 0x0000FF comes out as \red255\green0\blue0 and
    // is referred to as \cf1, index 0 being the automatic entry. By the same order the highlight
    // case's 0x00FFFF is red 255, green 255, blue 0, written as \highlight, while 0x030201 takes
    // the shading words instead.
    setColor(red, 0x0000FF);
    EXPECT_TRUE(withoutLineEnds(writeWithSecondRun(red)).contains("{\\colortbl ;\\red255\\green0\\blue0;}"));
}

TEST(RtfWriter, ParagraphsStateAlignmentIndentsSpacingAndLineSpacing)
{
    struct Case {
        ParagraphAlignment alignment;
        Indents indents;
        SpacingRule rule;
        int lineTwips;
        const char* controls;
    };
    // The Indents triple reaches the output as \fi of minus its second value and \li of the first
    // plus the second: {400, 200, 100} gives \fi-200\li600\ri100 and {-100, -200, 0} gives
    // \fi200\li-300. Single spacing writes no \sl; at-least spacing is a positive \sl with
    // \slmult0, exact spacing a negative one, and the proportional rules use \slmult1 at 240 per
    // line, so one and a half is 360 and double 480.
    const Case cases[] = {
        {paLeft, {}, lsSingle, 0, "\\pard\\ql\\fi0\\li0\\ri0\\sb120\\sa240\\plain"},
        {paCenter, {400, 200, 100}, lsAtLeast, 360, "\\pard\\qc\\fi-200\\li600\\ri100\\sb120\\sa240\\sl360\\slmult0\\plain"},
        {paRight, {0, 0, 0}, lsExactly, 300, "\\pard\\qr\\fi0\\li0\\ri0\\sb120\\sa240\\sl-300\\slmult0\\plain"},
        {paJustify, {-100, -200, 0}, lsMultiple, 30, "\\pard\\qj\\fi200\\li-300\\ri0\\sb120\\sa240\\sl360\\slmult1\\plain"},
        {paLeft, {}, lsOneAndHalf, 0, "\\pard\\ql\\fi0\\li0\\ri0\\sb120\\sa240\\sl360\\slmult1\\plain"},
        {paLeft, {}, lsDouble, 0, "\\pard\\ql\\fi0\\li0\\ri0\\sb120\\sa240\\sl480\\slmult1\\plain"},
    };
    for (const Case& c : cases) {
        auto document = documentWithText(QStringLiteral("p"));
        QTextBlockFormat format;
        format.setAlignment(alignmentToQt(c.alignment));
        setIndents(format, c.indents, false);
        // The margins are stored in pixels but must come back as exactly 120 and 240 twips, so the
        // conversion must not drift either way.
        format.setTopMargin(twipsToPixels(120));
        format.setBottomMargin(twipsToPixels(240));
        setLineSpacing(format, c.rule, c.lineTwips);
        QTextCursor(document.get()).setBlockFormat(format);
        const QByteArray rtf = writeRtf(*document);
        EXPECT_TRUE(rtf.contains(c.controls)) << c.controls << "\n" << rtf.constData();
    }
}

TEST(RtfWriter, ListsCarryOldAndNewNumberingAndEachListItsOwnId)
{
    struct Case {
        NumberingStyle numbering;
        const char* pnWord;
        const char* levelFormat;
        const char* firstMarker;
        int firstMarkers; // items that show the first marker
    };
    // A bullet list repeats the same marker, so all three items show it; numbered lists start
    // again at their first number in the second list, so that marker appears once per list.
    const Case cases[] = {
        {nmBullet, "\\pnlvlblt", "\\levelnfc23", "{\\pntext\\f0\\u8226 ?\\tab}", 3},
        {nmArabic, "\\pndec", "\\levelnfc0", "{\\pntext\\f0 1.\\tab}", 2},
        {nmLowerLetter, "\\pnlcltr", "\\levelnfc4", "{\\pntext\\f0 a.\\tab}", 2},
        {nmUpperLetter, "\\pnucltr", "\\levelnfc3", "{\\pntext\\f0 A.\\tab}", 2},
        {nmLowerRoman, "\\pnlcrm", "\\levelnfc2", "{\\pntext\\f0 i.\\tab}", 2},
        {nmUpperRoman, "\\pnucrm", "\\levelnfc1", "{\\pntext\\f0 I.\\tab}", 2},
    };
    for (const Case& c : cases) {
        // Two lists of the same kind with a plain paragraph between them.
        auto document = documentWithText(QStringLiteral("one\ntwo\nbetween\nthree"));
        QTextListFormat listFormat;
        listFormat.setStyle(listStyleFor(c.numbering));
        QTextCursor cursor(document->findBlockByNumber(0));
        QTextList* first = cursor.createList(listFormat);
        first->add(document->findBlockByNumber(1));
        // The second list is created on its own, so it gets \listid2 and override \ls2 even though
        // its format matches the first.
        QTextCursor(document->findBlockByNumber(3)).createList(listFormat);

        const QByteArray rtf = writeRtf(*document);
        EXPECT_TRUE(rtf.contains(c.pnWord)) << c.pnWord;
        EXPECT_TRUE(rtf.contains(c.levelFormat)) << c.levelFormat;
        EXPECT_EQ(rtf.count(c.firstMarker), c.firstMarkers) << c.firstMarker << "\n" << rtf.constData();
        EXPECT_TRUE(rtf.contains("\\listid1}")) << rtf.constData();
        EXPECT_TRUE(rtf.contains("\\listid2}"));
        EXPECT_TRUE(rtf.contains("{\\listoverride\\listid2\\listoverridecount0\\ls2}"));
        // Both items of the first list carry \ls1 and the single item of the second \ls2, each at
        // level 0.
        EXPECT_EQ(rtf.count("\\ls1\\ilvl0"), 2);
        EXPECT_EQ(rtf.count("\\ls2\\ilvl0"), 1);
        expectWellFormed(rtf);
    }
}

TEST(RtfWriter, ListsKeepTheirFirstNumberAndAffixes)
{
    auto document = documentWithText(QStringLiteral("a\nb"));
    QTextListFormat listFormat;
    listFormat.setStyle(QTextListFormat::ListLowerRoman);
    listFormat.setNumberPrefix(QStringLiteral("("));
    listFormat.setNumberSuffix(QStringLiteral(")"));
    // Starting at 3 in lower roman makes the two items iii and iv, each wrapped in the prefix and
    // suffix.
    listFormat.setProperty(ListProp::ListStart, 3);
    QTextCursor cursor(document.get());
    cursor.select(QTextCursor::Document);
    cursor.createList(listFormat);

    const QByteArray rtf = writeRtf(*document);
    EXPECT_TRUE(rtf.contains("{\\pntext\\f0 (iii)\\tab}")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\pntext\\f0 (iv)\\tab}"));
    EXPECT_TRUE(rtf.contains("\\pnstart3\\pnlcrm{\\pntxtb (}{\\pntxta )}"));
    EXPECT_TRUE(rtf.contains("\\levelstartat3"));
    // The level text's first byte is its length, 3: the prefix, the level-0 number placeholder and
    // the suffix; \levelnumbers gives 2, the placeholder's position counted from that length byte.
    EXPECT_TRUE(rtf.contains("{\\leveltext\\'03(\\'00);}{\\levelnumbers\\'02;}"));
}

// The break is written after \\pard: written before it, LibreOffice starts the new
// page's paragraph with the previous one's tab leaders.
TEST(RtfWriter, PageBreakFollowsTheResetOfItsParagraph)
{
    auto document = documentWithText(QStringLiteral("one\ttwo\nthree"));
    QTextBlockFormat dotted;
    // A right stop at 5760 twips with dot leaders, set on the first paragraph only; the second
    // must not inherit it.
    setTabStops(dotted, {TabStop{5760, QTextOption::RightTab, TabLeader::Dots}});
    QTextCursor(document->findBlockByNumber(0)).mergeBlockFormat(dotted);
    QTextBlockFormat breakBefore;
    breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(document->findBlockByNumber(1)).mergeBlockFormat(breakBefore);

    const QByteArray rtf = writeRtf(*document);
    EXPECT_EQ(rtf.count("\\page"), 1);
    // 9 is the length of two\par plus CRLF, so secondStart points just past the first paragraph's
    // end.
    const qsizetype secondStart = rtf.indexOf("two\\par\r\n") + 9;
    EXPECT_TRUE(rtf.mid(secondStart).startsWith("\\pard\\ql")) << rtf.constData();
    const qsizetype pageAt = rtf.indexOf("\\page");
    EXPECT_GT(pageAt, secondStart);
    EXPECT_LT(pageAt, rtf.indexOf("three"));
    // No tab stop is written anywhere from the second paragraph on.
    EXPECT_FALSE(rtf.mid(secondStart).contains("\\tx"));

    QTextDocument back;
    QTextCursor cursor(&back);
    // Reading the bytes back must put the break on the second paragraph only and leave it without
    // tab stops.
    ASSERT_TRUE(readRtf(rtf, cursor));
    ASSERT_EQ(back.blockCount(), 2);
    EXPECT_FALSE(back.begin().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    const QTextBlockFormat second = back.lastBlock().blockFormat();
    EXPECT_TRUE(second.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_TRUE(readTabStops(second).isEmpty());
    EXPECT_EQ(back.lastBlock().text(), QStringLiteral("three"));
}

TEST(RtfWriter, LinksBecomeHyperlinkFieldsWithQuotedTargets)
{
    QTextCharFormat link = font();
    link.setAnchor(true);
    // The target holds backslashes and double quotes, both of which need escaping inside a quoted
    // field instruction.
    link.setAnchorHref(QStringLiteral("file:///C:\\docs\\\"x\".rtf"));
    const QByteArray rtf = writeWithSecondRun(link);
    // Each backslash of the target becomes four bytes in the output, doubled for the field
    // instruction and doubled again as the RTF escape, and each quote becomes %22; the run's own
    // group is the visible result inside \fldrslt.
    EXPECT_TRUE(rtf.contains("x{\\field{\\*\\fldinst{HYPERLINK \"file:///C:\\\\\\\\docs\\\\\\\\%22x%22.rtf\"}}"
                             "{\\fldrslt{{\\plain\\f0\\fs22 y}}}}"))
        << rtf.constData();
    expectWellFormed(rtf);
}

TEST(RtfWriter, PicturesKeepTheirOriginalBytesKindAndSizes)
{
    // Real encoded images, so picw and pich can be checked against known pixel sizes.
    const QByteArray png = test::imageBytes("PNG", 4, 3);
    const QByteArray jpeg = test::imageBytes("JPEG", 5, 2);
    const QByteArray bmp = test::imageBytes("BMP", 2, 6);
    const QByteArray metafile = QByteArray::fromHex("0100000002000000");
    struct Case {
        PictureType type;
        QByteArray data;
        const char* words;
        QByteArray hex;
    };
    // Bitmaps lose their 14-byte file header. The metafile has no extent of its own, so picw and
    // pich follow from the goal size at 2540 per 1440 twips: 300 gives 529.2, kept as 529, and 200
    // gives 352.8, kept as 352.
    const Case cases[] = {
        {PictureType::Png, png, "{\\pict\\pngblip\\picw4\\pich3\\picwgoal300\\pichgoal200", png.toHex()},
        {PictureType::Jpeg, jpeg, "{\\pict\\jpegblip\\picw5\\pich2\\picwgoal300\\pichgoal200", jpeg.toHex()},
        // Bitmaps go without their file header.
        {PictureType::Bmp, bmp, "{\\pict\\dibitmap0\\picw2\\pich6\\picwgoal300\\pichgoal200", bmp.mid(14).toHex()},
        {PictureType::Emf, metafile, "{\\pict\\emfblip\\picw529\\pich352\\picwgoal300\\pichgoal200", metafile.toHex()},
        {PictureType::Wmf, metafile, "{\\pict\\wmetafile8\\picw529\\pich352\\picwgoal300\\pichgoal200", metafile.toHex()},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertImage(makePictureFormat(&document, c.type, c.data, 300, 200));
        // Line ends are removed because the long hex run is split across lines.
        const QByteArray rtf = withoutLineEnds(writeRtf(document));
        EXPECT_TRUE(rtf.contains(c.words + c.hex + "}")) << c.words << "\n" << rtf.constData();
    }

    // A metafile's own extent is written back as it came.
    QTextDocument document;
    QTextImageFormat emf = makePictureFormat(&document, PictureType::Emf, metafile, 300, 200);
    // A stored source extent takes the place of the one derived from the goal size.
    emf.setProperty(ObjectProp::PictureSourceWidth, 1234);
    emf.setProperty(ObjectProp::PictureSourceHeight, 567);
    QTextCursor(&document).insertImage(emf);
    EXPECT_TRUE(writeRtf(document).contains("\\emfblip\\picw1234\\pich567"));
}

TEST(RtfWriter, ImagesWithoutFileBytesAreWrittenAsPng)
{
    QTextDocument document;
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::blue);
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pasted")), image);
    QTextImageFormat format;
    format.setName(QStringLiteral("pasted"));
    QTextCursor(&document).insertImage(format);
    const QByteArray rtf = withoutLineEnds(writeRtf(document));
    // 7 by 5 pixels give goal sizes of 105 and 75 twips, 15 twips per pixel; 89504e47 opens the
    // PNG signature, showing that the pixels were encoded as PNG.
    EXPECT_TRUE(rtf.contains("{\\pict\\pngblip\\picw7\\pich5\\picwgoal105\\pichgoal75")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("89504e47"));
}

TEST(RtfWriter, ObjectsAreKeptVerbatimOrLeaveOnlyTheirPicture)
{
    const QByteArray objectRtf = "{\\object\\objemb{\\*\\objclass Package}{\\*\\objdata 0102}}";
    QTextDocument document;
    const QTextImageFormat picture =
        makePictureFormat(&document, PictureType::Png, test::imageBytes("PNG"), 300, 300);
    QTextCursor cursor(&document);
    // The first object carries a picture for use when objects are dropped; the second has neither
    // a picture nor a size.
    cursor.insertImage(makeObjectFormat(&document, QStringLiteral("Package"), objectRtf, picture, 300, 300));
    cursor.insertImage(makeObjectFormat(&document, QStringLiteral("Bare"), "{\\object\\objemb}", {}, 0, 0));

    const QByteArray full = writeRtf(document);
    // Both objects' RTF is copied verbatim, back to back.
    EXPECT_TRUE(full.contains(objectRtf + "{\\object\\objemb}")) << full.constData();

    RtfWriteOptions noObjects;
    noObjects.noObjects = true;
    // With noObjects every object group is left out; the first object leaves its picture behind
    // and the bare one leaves nothing, so exactly one picture remains.
    const QByteArray stripped = writeRtf(document, noObjects);
    EXPECT_FALSE(stripped.contains("\\object"));
    EXPECT_EQ(stripped.count("{\\pict\\pngblip"), 1);
}

TEST(RtfWriter, RangeWritesOnlyTheSelectedText)
{
    auto document = documentWithText(QStringLiteral("first\nsecond\nthird"));
    RtfWriteOptions range;
    range.from = 2;  // "rst", its paragraph end, "sec"
    range.to = 9;
    // Positions 2 to 9 of first, its separator and second cover rst, the first paragraph's end and
    // sec; the cut paragraph ends without \par.
    const QByteArray rtf = writeRtf(*document, range);
    EXPECT_TRUE(rtf.contains("\\fs22 rst\\par\r\n")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\fs22 sec\r\n}")) << rtf.constData();
    EXPECT_FALSE(rtf.contains("fir"));
    EXPECT_FALSE(rtf.contains("third"));
    EXPECT_EQ(rtf.count("\\par"), 3); // two \pard and one \par

    // The document's last paragraph ends like the others.
    EXPECT_TRUE(writeRtf(*document).contains("third\\par\r\n}"));
}

TEST(RtfWriter, TablesWriteRowsOfCells)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("before"), font());
    // The cells' right edges fall at 3120, 6240 and 9360 twips, equal steps of 3120, and each edge
    // is repeated for both rows.
    QTextTable* table = cursor.insertTable(2, 3);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c)
            table->cellAt(r, c).firstCursorPosition().insertText(QStringLiteral("r%1c%2").arg(r).arg(c), font());
    }
    const QByteArray rtf = writeRtf(document);
    EXPECT_EQ(rtf.count("\\trowd\\trgaph108\\trleft0"), 2) << rtf.constData();
    for (const char* edge : {"\\cellx3120\r\n", "\\cellx6240\r\n", "\\cellx9360\r\n"})
        EXPECT_EQ(rtf.count(edge), 2) << edge;
    // Qt's table frame (one pixel) becomes every cell's border.
    EXPECT_EQ(rtf.count("\\clbrdrt\\brdrs\\brdrw15\\clbrdrl\\brdrs\\brdrw15\\clbrdrb\\brdrs\\brdrw15\\clbrdrr"), 6);
    // Cell paragraphs carry \intbl and zero spacing before and after, and each ends with \cell.
    EXPECT_TRUE(rtf.contains("\\pard\\intbl\\ql\\fi0\\li0\\ri0\\sb0\\sa0\\plain\\f0\\fs22 r0c2\\cell"));
    EXPECT_EQ(rtf.count("\\row"), 2);
    // Six \cell words end the six cells and one \row ends each of the two rows.
    EXPECT_EQ(rtf.count("\\cell\r\n"), 6);
    expectWellFormed(rtf);
}

TEST(RtfWriter, LongParagraphsAreSplitIntoShortLines)
{
    const QString words = QStringLiteral("word ").repeated(2000) + QStringLiteral("\u65e5").repeated(500);
    const QByteArray rtf = writeRtf(*documentWithText(words));
    expectWellFormed(rtf);
    // Once the CRLF pairs are dropped the words must read unbroken, so the splits add nothing but
    // line ends.
    EXPECT_TRUE(withoutLineEnds(rtf).contains(QStringLiteral("word ").repeated(2000).toLatin1()));
}

} // namespace
} // namespace scrivolt
