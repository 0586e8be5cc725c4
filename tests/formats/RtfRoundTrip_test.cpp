// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "WriterFixtures.h"

#include <QTextBlock>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

using test::font;

// Compares line by line, so that a failure names the paragraph that changed.
void expectSameDump(const QByteArray& actual, const QByteArray& expected)
{
    // Each element of the two lists is one line of a dump, so element i of both lists stands for
    // the same paragraph.
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    // A count mismatch is reported without stopping the test and prints both whole dumps, and the
    // loop below still compares the lines the two dumps share.
    EXPECT_EQ(a.size(), e.size()) << "actual:\n" << actual.constData() << "expected:\n" << expected.constData();
    // Bounding by the shorter list keeps the indexing in range when the counts differ: 5 actual
    // and 6 expected lines compare indices 0 to 4 only.
    for (qsizetype i = 0; i < std::min(a.size(), e.size()); ++i)
        EXPECT_EQ(a[i].toStdString(), e[i].toStdString()) << "paragraph " << i;
}

// A captureless lambda converts to this function pointer, so each call copies the base format
// (font() unless another is given) and changes only the attribute under test.
QTextCharFormat with(void (*apply)(QTextCharFormat&), const QTextCharFormat& base = font())
{
    QTextCharFormat f = base;
    apply(f);
    return f;
}

QTextCursor cursorIn(QTextDocument& document)
{
    QTextCursor cursor(&document);
    // Gives the document's first, already existing block the same char format that addParagraph
    // passes to every later block.
    cursor.setBlockCharFormat(font());
    return cursor;
}

void addParagraph(QTextCursor& cursor, const QTextBlockFormat& format = {})
{
    // insertBlock starts the paragraph with the given block format and font() as its block char
    // format; a default-constructed format gives a plain paragraph.
    cursor.insertBlock(format, font());
}

// One paragraph holds a run per character attribute, and a second holds non-ASCII and
// escape-worthy text; the whole document must survive a write and a read unchanged.
TEST(RtfRoundTrip, KeepsEveryCharacterAttribute)
{
    QTextDocument document;
    QTextCursor cursor = cursorIn(document);
    cursor.insertText(QStringLiteral("plain "), font());
    cursor.insertText(QStringLiteral("bold "), with([](QTextCharFormat& f) { setStyle(f, fsBold); }));
    cursor.insertText(QStringLiteral("italic strike "),
                      with([](QTextCharFormat& f) { setStyle(f, fsItalic | fsStrikeOut); }));
    // Each underline kind gets a run of its own, labelled with the enum's integer value, so a
    // differing dump line points at the kind that changed.
    for (const UnderlineType kind : {ulSingle, ulWord, ulDouble, ulDotted, ulDash, ulDashDot, ulDashDotDot,
                                      ulWave, ulThick, ulHairline}) {
        QTextCharFormat f = font();
        setUnderlineKind(f, kind);
        cursor.insertText(QStringLiteral("u%1 ").arg(int(kind)), f);
    }
    cursor.insertText(QStringLiteral("red "), with([](QTextCharFormat& f) { setColor(f, 0x0000FF); }));
    cursor.insertText(QStringLiteral("marked "), with([](QTextCharFormat& f) { setBackColor(f, 0x00FFFF); }));
    cursor.insertText(QStringLiteral("shaded "), with([](QTextCharFormat& f) { setBackColor(f, 0x336699); }));
    cursor.insertText(QStringLiteral("2"), with([](QTextCharFormat& f) { setVerticalPosition(f, vpSuperscript); }));
    cursor.insertText(QStringLiteral("i"), with([](QTextCharFormat& f) { setVerticalPosition(f, vpSubscript); }));
    // Protected, hidden and disabled are set as CharProp properties rather than through
    // QTextCharFormat's own setters, so the writer and reader must carry these keys themselves.
    cursor.insertText(QStringLiteral(" locked"), with([](QTextCharFormat& f) { f.setProperty(CharProp::Protected, true); }));
    cursor.insertText(QStringLiteral(" hidden"), with([](QTextCharFormat& f) { f.setProperty(CharProp::Hidden, true); }));
    cursor.insertText(QStringLiteral(" grey"), with([](QTextCharFormat& f) { f.setProperty(CharProp::Disabled, true); }));
    cursor.insertText(QStringLiteral(" serif"), font(QStringLiteral("Times New Roman"), 14));
    // This size is given in twips through setSizeTwips, unlike the point size passed to font() on
    // the line above.
    cursor.insertText(QStringLiteral(" small"), with([](QTextCharFormat& f) { setSizeTwips(f, 170); }));

    addParagraph(cursor);
    QTextCharFormat cyrillic = font();
    // The charset is a property on the run, so the round trip has to keep it next to the text.
    cyrillic.setProperty(CharProp::Charset, 204);
    cursor.insertText(QStringLiteral("\u0416\u0443\u043a "), cyrillic);
    cursor.insertText(QStringLiteral("\u65e5\u672c\u8a9e \u0627\u0644\u0639\u0631\u0628\u064a\u0629 \u05e2\u05d1 "
                                     "\u03b1\u03b2 caf\u00e9 \u20ac\u2122 "),
                      font());
    // fromUtf8 turns each four-byte sequence into a surrogate pair in the QString. The rest adds a
    // tab, braces and a backslash, which RTF uses as syntax.
    cursor.insertText(QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x91\x8D") + QStringLiteral(" a\tb\u2028c {x} \\"),
                      font());

    // The reference dump is taken from the source document itself, so any attribute the writer
    // drops or the reader misreads shows up as a differing line.
    expectSameDump(test::roundTripDump(document), dumpDocument(document));
}

// Text in symbol fonts reads back as it first read: letters stay letters (a \\cpg that
// names no code page, or typed text), glyph numbers stay private-use characters, and the
// Symbol face's Greek stays Greek.
TEST(RtfRoundTrip, SymbolFontTextStaysAsItReads)
{
    // All three fonts use charset 2: f0 adds \cpg2, f1 adds nothing, and f2 is the Symbol face.
    // The first paragraph also has escaped braces, and the last one has a hex byte.
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset2\\cpg2 Wingdings;}"
                           "{\\f1\\fnil\\fcharset2 Wingdings;}{\\f2\\froman\\fcharset2 Symbol;}}"
                           "\\f0 abc \\{\\}\\par\\f1 abc\\par\\f2 abc\\'b7\\par}";
    const std::unique_ptr<QTextDocument> first = test::readBack(rtf);
    // Failing here stops the test, because later dumps are compared to this first read. The f1
    // letters land at 0xF000 plus their code, for example 'a' = 0x61 becomes U+F061.
    ASSERT_EQ(first->toPlainText(), QStringLiteral("abc {}\n\uf061\uf062\uf063\n\u03b1\u03b2\u03c7\u2022"));
    const QByteArray dump = dumpDocument(*first);
    expectSameDump(test::roundTripDump(*first), dump);
    // Two full write-and-read cycles must still match the first dump, so text that was read back
    // once from a symbol font is not mapped a second time.
    expectSameDump(dumpDocument(*test::readBack(writeRtf(*test::readBack(writeRtf(*first))))), dump);
}

TEST(RtfRoundTrip, KeepsParagraphAttributesPageBreaksAndLinks)
{
    QTextDocument document;
    QTextCursor cursor = cursorIn(document);
    // before and after are twips of space above and below the paragraph. They are turned into
    // block margins through twipsToPixels.
    struct Paragraph {
        ParagraphAlignment alignment;
        Indents indents;
        int before;
        int after;
        SpacingRule rule;
        int lineTwips;
    };
    const Paragraph paragraphs[] = {
        {paCenter, {400, 200, 100}, 120, 240, lsAtLeast, 360},
        {paRight, {0, 0, 720}, 0, 0, lsExactly, 300},
        // A multiple of 1.5 or 2 lines is written as the rule of its own and reads back so.
        {paJustify, {720, -360, 0}, 60, 0, lsMultiple, 25},
        {paLeft, {}, 0, 0, lsMultiple, 50},
        {paLeft, {}, 0, 0, lsOneAndHalf, 0},
        {paLeft, {}, 0, 0, lsDouble, 0},
    };
    // The first entry formats the block the document already has, and later entries add new
    // blocks, so there are exactly six paragraphs and no empty leading one.
    bool first = true;
    for (const Paragraph& p : paragraphs) {
        QTextBlockFormat format;
        format.setAlignment(alignmentToQt(p.alignment));
        setIndents(format, p.indents, false);
        format.setTopMargin(twipsToPixels(p.before));
        format.setBottomMargin(twipsToPixels(p.after));
        setLineSpacing(format, p.rule, p.lineTwips);
        if (first)
            cursor.setBlockFormat(format);
        else
            addParagraph(cursor, format);
        first = false;
        cursor.insertText(QStringLiteral("paragraph"), font());
    }

    QTextBlockFormat pageBreak;
    // An always-before page-break policy on a new block must come back from RTF as the same
    // policy.
    pageBreak.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    addParagraph(cursor, pageBreak);
    cursor.insertText(QStringLiteral("on a new page, see "), font());
    QTextCharFormat link = font();
    link.setAnchor(true);
    // The link target carries a query with '&' and a non-ASCII character, so the href text is
    // exercised beyond plain letters.
    link.setAnchorHref(QStringLiteral("https://example.org/a?b=1&c=\u00e9"));
    cursor.insertText(QStringLiteral("the site"), link);
    cursor.insertText(QStringLiteral(" now"), font());
    // A final empty paragraph keeps the link paragraph from being the last block.
    addParagraph(cursor);

    expectSameDump(test::roundTripDump(document), dumpDocument(document));
}

// For each numbering style, a two-item list is built between plain paragraphs and must return with
// the same style and items.
TEST(RtfRoundTrip, KeepsListsOfEveryKind)
{
    QTextDocument document;
    QTextCursor cursor = cursorIn(document);
    cursor.insertText(QStringLiteral("intro"), font());
    for (const NumberingStyle numbering : {nmBullet, nmArabic, nmLowerLetter, nmUpperLetter, nmLowerRoman, nmUpperRoman}) {
        QTextBlockFormat item;
        setIndents(item, {360, 360, 0}, true);
        addParagraph(cursor, item);
        QTextListFormat listFormat;
        listFormat.setStyle(listStyleFor(numbering));
        // createList makes the current block the list's first item.
        QTextList* list = cursor.createList(listFormat);
        cursor.insertText(QStringLiteral("first"), font());
        // The next block gets item's format, which names no list, so it joins the list only
        // through list->add.
        addParagraph(cursor, item);
        list->add(cursor.block());
        cursor.insertText(QStringLiteral("second"), font());
        // A plain paragraph ends the list, so each style becomes a separate list and not one
        // continuing list.
        addParagraph(cursor);
        cursor.insertText(QStringLiteral("between"), font());
    }
    expectSameDump(test::roundTripDump(document), dumpDocument(document));
}

TEST(RtfRoundTrip, KeepsTablesPicturesAndObjects)
{
    QTextDocument document;
    QTextCursor cursor = cursorIn(document);
    cursor.insertText(QStringLiteral("pictures:"), font());
    // The same bytes serve EMF and WMF with swapped sizes (1440×720 and 720×1440), so the dump
    // tells the two apart by type and size.
    const QByteArray metafile = QByteArray::fromHex("0100000002000000");
    cursor.insertImage(makePictureFormat(&document, PictureType::Png, test::imageBytes("PNG"), 600, 450));
    cursor.insertImage(makePictureFormat(&document, PictureType::Jpeg, test::imageBytes("JPEG"), 300, 300));
    cursor.insertImage(makePictureFormat(&document, PictureType::Bmp, test::imageBytes("BMP"), 90, 60));
    cursor.insertImage(makePictureFormat(&document, PictureType::Emf, metafile, 1440, 720));
    cursor.insertImage(makePictureFormat(&document, PictureType::Wmf, metafile, 720, 1440));
    addParagraph(cursor);
    // shown is the picture displayed for the embedded object. The object also carries its class
    // name and its raw RTF group, and both must be written back.
    const QTextImageFormat shown =
        makePictureFormat(&document, PictureType::Png, test::imageBytes("PNG", 8, 8), 400, 400);
    cursor.insertImage(makeObjectFormat(&document, QStringLiteral("Package"),
                                        "{\\object\\objemb{\\*\\objclass Package}{\\*\\objdata 01050000}}",
                                        shown, 400, 400));
    addParagraph(cursor);
    cursor.insertText(QStringLiteral("table:"), font());
    QTextTable* table = cursor.insertTable(2, 2);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c)
            table->cellAt(r, c).firstCursorPosition().insertText(QStringLiteral("cell %1 %2").arg(r).arg(c), font());
    }
    // insertTable leaves the cursor in the first cell, so it is moved to the end to put "after"
    // below the table.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("after"), font());

    expectSameDump(test::roundTripDump(document), dumpDocument(document));
}

TEST(RtfRoundTrip, SelectionRangeReadsBackAsJustThatText)
{
    QTextDocument document;
    QTextCursor cursor = cursorIn(document);
    cursor.insertText(QStringLiteral("first "), font());
    cursor.insertText(QStringLiteral("bold"), with([](QTextCharFormat& f) { setStyle(f, fsBold); }));
    addParagraph(cursor);
    cursor.insertText(QStringLiteral("second \u0416"), font());
    addParagraph(cursor);
    cursor.insertText(QStringLiteral("third"), font());

    RtfWriteOptions range;
    range.from = 6;  // "bold", a paragraph end, "second"
    // "first bold" fills positions 0 to 9, the paragraph separator is 10, and "second" is 11 to
    // 16. An end of 17 is exclusive and stops before the space and the letter after it.
    range.to = 17;
    // Only the range is written, so nothing from "first " or "third" may appear in the read-back
    // document.
    auto selection = test::readBack(writeRtf(document, range));

    QTextDocument expected;
    QTextCursor e = cursorIn(expected);
    e.insertText(QStringLiteral("bold"), with([](QTextCharFormat& f) { setStyle(f, fsBold); }));
    addParagraph(e);
    e.insertText(QStringLiteral("second"), font());
    expectSameDump(dumpDocument(*selection), dumpDocument(expected));
}

TEST(RtfRoundTrip, ASelectionToTheDocumentEndPastesWithoutAParagraphBreak)
{
    QTextDocument source;
    QTextCursor cursor = cursorIn(source);
    cursor.insertText(QStringLiteral("one two"), font());

    RtfWriteOptions range;
    range.from = 4; // "two", up to the end of the document
    // characterCount includes the final paragraph separator: "one two" gives 8 − 1 = 7, so the
    // range 4 to 7 is "two" with no paragraph end.
    range.to = source.characterCount() - 1;
    const QByteArray rtf = writeRtf(source, range);

    QTextDocument target;
    QTextCursor into = cursorIn(target);
    into.insertText(QStringLiteral("xy"), font());
    // Position 1 lies between x and y, so an extra paragraph break would split them into two
    // blocks.
    into.setPosition(1);
    // readRtf inserts at the cursor rather than replacing the document, which is what lets "two"
    // land between x and y.
    ASSERT_TRUE(readRtf(rtf, into));
    EXPECT_EQ(target.blockCount(), 1);
    EXPECT_EQ(target.toPlainText(), QStringLiteral("xtwoy"));
}

} // namespace
} // namespace scrivolt
