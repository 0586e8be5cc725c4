// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// What a file says about itself and its pictures that changes how other programs lay it
// out: the writer's kind, the default tab distance, font families, picture scales and
// crops. Each must come back from our copy as it was read.

#include "document/DocumentSettings.h"
#include "document/TextModel.h"
#include "formats/rtf/RtfWriter.h"

#include "ReadDocument.h"
#include "RedPicture.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

namespace scrivolt {
namespace {

// Parses an RTF byte string through the shared test reader; the caller owns the document it
// returns.
std::unique_ptr<QTextDocument> read(const QByteArray& rtf)
{
    return test::readDocument(rtf);
}

// Walks the blocks, then the fragments inside each block, in document order, and stops at the
// first fragment whose character format is an image.
QTextImageFormat firstImage(const QTextDocument& document)
{
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return it.fragment().charFormat().toImageFormat();
    // With no picture the result is an empty format, so any int property read from it comes back
    // as 0.
    return {};
}

// Each case pairs the generator group placed after the font table with the wordLayout flag it must
// give. No group, a group naming an empty writer, or the writer in the second case mean word
// layout; the other writers do not.
TEST(RtfDocumentSettings, FilesNamingNoWriterOrWordAreWrittenWithoutOurName)
{
    const struct {
        const char* generator;
        bool wordLayout;
    } cases[] = {
        {"", true},
        {"{\\*\\generator Microsoft Word 11.0.5604;}", true},
        {"{\\*\\generator ;}", true},
        {"{\\*\\generator Riched20 10.0.19041}", false},
        {"{\\*\\generator Scrivolt;}", false},
        {"{\\generator TX_RTF32 18.0;}", false},
    };
    for (const auto& c : cases) {
        const auto document = read(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}") + c.generator + "\\pard x\\par}");
        EXPECT_EQ(readDocumentSettings(*document).wordLayout, c.wordLayout) << c.generator;
        // Word-layout files go out with no generator group, and every other file gets one.
        const QByteArray written = writeRtf(*document);
        EXPECT_EQ(written.contains("\\generator"), !c.wordLayout) << c.generator;
        // The writer's name is never text.
        EXPECT_EQ(document->toPlainText(), "x") << c.generator;
        // A written file with no generator group must itself read back as word layout, so the flag
        // survives the round trip.
        EXPECT_EQ(readDocumentSettings(*read(written)).wordLayout, c.wordLayout) << c.generator;
    }
    // A document built by typing, never read from RTF, still gets the program's own generator
    // group.
    QTextDocument typed;
    QTextCursor(&typed).insertText("typed");
    EXPECT_TRUE(writeRtf(typed).contains("{\\*\\generator Scrivolt;}"));
}

TEST(RtfDocumentSettings, DefaultTabDistanceAndSpacingKindAreKept)
{
    // The header carries \deftab1134, \htmautsp and \widowctrl before the font table.
    const auto document =
        read("{\\rtf1\\ansi\\deftab1134\\htmautsp\\widowctrl{\\fonttbl{\\f0 Arial;}}\\pard a\\tab b\\par}");
    EXPECT_EQ(readDocumentSettings(*document).defaultTabTwips, 1134);
    EXPECT_TRUE(readDocumentSettings(*document).htmlAutoSpacing);
    EXPECT_TRUE(readDocumentSettings(*document).widowControl);
    // The distance lays out the document read, in print as on screen.
    EXPECT_DOUBLE_EQ(document->defaultTextOption().tabStopDistance(), twipsToPixels(1134));
    const QByteArray written = writeRtf(*document);
    EXPECT_TRUE(written.contains("\\deftab1134"));
    EXPECT_TRUE(written.contains("\\htmautsp"));
    EXPECT_TRUE(written.contains("\\widowctrl"));
    // Comparing the whole settings structures checks that the round trip neither loses nor adds
    // anything read from the header.
    EXPECT_EQ(readDocumentSettings(*read(written)), readDocumentSettings(*document));

    // Without those words the tab distance stays unset, both flags are false, and the writer adds
    // none of them.
    const auto plain = read("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard a\\par}");
    EXPECT_FALSE(readDocumentSettings(*plain).defaultTabTwips.has_value());
    EXPECT_FALSE(readDocumentSettings(*plain).htmlAutoSpacing);
    EXPECT_FALSE(readDocumentSettings(*plain).widowControl);
    EXPECT_FALSE(writeRtf(*plain).contains("\\deftab"));
    EXPECT_FALSE(writeRtf(*plain).contains("\\htmautsp"));
    EXPECT_FALSE(writeRtf(*plain).contains("\\widowctrl"));
    // Nonsense distances are not kept.
    EXPECT_FALSE(readDocumentSettings(*read("{\\rtf1\\deftab-5 a\\par}")).defaultTabTwips.has_value());
}

TEST(RtfDocumentSettings, MarginsAFileLeftOutAreLeftOutAgain)
{
    // The paper size is given but no margin word, so the margins count as unstated.
    const auto bare = read("{\\rtf1\\ansi\\paperw11900\\paperh16840{\\fonttbl{\\f0 Arial;}}\\pard a\\par}");
    EXPECT_TRUE(readDocumentSettings(*bare).marginsUnstated);
    const QByteArray written = writeRtf(*bare);
    // The page size is written twice, once for the document and once in the section, and no margin
    // word is written.
    EXPECT_TRUE(written.contains("\\paperw11900\\paperh16840\\sectd\\pgwsxn11900\\pghsxn16840")) << written.constData();
    EXPECT_FALSE(written.contains("\\marg"));
    // Reading the output back must find the margins unstated again.
    EXPECT_TRUE(readDocumentSettings(*read(written)).marginsUnstated);
    // One margin given: the page is written whole, as before.
    const auto one = read("{\\rtf1\\ansi\\paperw11900\\margt500{\\fonttbl{\\f0 Arial;}}\\pard a\\par}");
    EXPECT_FALSE(readDocumentSettings(*one).marginsUnstated);
    // The margins the file left out are filled in on writing: 1800 left and right and 1440 bottom,
    // beside the 500 top that was read.
    EXPECT_TRUE(writeRtf(*one).contains("\\margl1800\\margr1800\\margt500\\margb1440"));
}

TEST(RtfDocumentSettings, StyleSheetEastAsianFaceIsKept)
{
    // \stshfdbch3 points at font 3 of the table, which no text uses.
    const auto document = read("{\\rtf1\\ansi\\stshfdbch3{\\fonttbl{\\f0 Arial;}{\\f3\\fcharset128 MS Mincho;}}"
                               "\\pard\\f0 a\\par}");
    const DocumentSettings settings = readDocumentSettings(*document);
    EXPECT_EQ(settings.eastAsianFace, "MS Mincho");
    EXPECT_EQ(settings.eastAsianCharset, 128);
    // The face gets a font-table entry of its own, though no text uses it.
    const QByteArray written = writeRtf(*document);
    // The output numbers its fonts afresh: Arial stays 0 and the face becomes 1. The style-sheet
    // word follows it to \stshfdbch1, and the entry gets \fnil and the charset that was read.
    EXPECT_TRUE(written.contains("\\stshfdbch1")) << written.constData();
    EXPECT_TRUE(written.contains("{\\f1\\fnil\\fcharset128 MS Mincho;}"));
    EXPECT_EQ(readDocumentSettings(*read(written)).eastAsianFace, "MS Mincho");
    // A number naming no font is no face.
    EXPECT_TRUE(readDocumentSettings(*read("{\\rtf1\\stshfdbch7{\\fonttbl{\\f0 Arial;}} a\\par}"))
                    .eastAsianFace.isEmpty());
}

TEST(RtfDocumentSettings, FontFamiliesSurviveWhateverTheFaceIsCalled)
{
    // These entries sit in one font-table group, separated only by semicolons. Each has its own
    // family word except the last, which has \fnil.
    const auto document = read("{\\rtf1\\ansi{\\fonttbl\\f0\\froman\\fcharset0 TimesNewRomanPSMT;"
                               "\\f1\\fswiss Helvetica Neue;\\f2\\fmodern Menlo;\\f3\\fnil Arial;}"
                               "\\pard\\f0 a\\f1 b\\f2 c\\f3 d\\par}");
    const QByteArray written = writeRtf(*document);
    // Each family goes out as read, and \fcharset0 is added where the file gave none.
    EXPECT_TRUE(written.contains("\\froman\\fcharset0 TimesNewRomanPSMT;")) << written.constData();
    EXPECT_TRUE(written.contains("\\fswiss\\fcharset0 Helvetica Neue;"));
    EXPECT_TRUE(written.contains("\\fmodern\\fcharset0 Menlo;"));
    // No family given: the face's own, as before.
    EXPECT_TRUE(written.contains("\\fswiss\\fcharset0 Arial;"));
}

TEST(RtfDocumentSettings, PictureScalesAndCropsAreWrittenAsRead)
{
    // The goal is 639 by 319 twips, the scale is 225 percent each way, and three of the four crops
    // are given; the hex data is a 32 by 16 picture.
    const QByteArray rtf = "{\\rtf1\\ansi{\\pict\\pngblip\\picw32\\pich16\\picwgoal639\\pichgoal319"
                           "\\picscalex225\\picscaley225\\piccropl-317\\piccropt-67\\piccropb40\n"
                           + test::redPng(32, 16).toHex() + "}\\par}";
    const auto document = read(rtf);
    const QTextImageFormat image = firstImage(*document);
    // 639 x 2.25 = 1437.75: the size shown, while the goal and scale go back as they were.
    EXPECT_EQ(image.intProperty(ObjectProp::PictureWidthTwips), 1437);
    // The height works the same way: 319 x 2.25 = 717.75, cut to 717.
    EXPECT_EQ(image.intProperty(ObjectProp::PictureHeightTwips), 717);
    const QByteArray written = writeRtf(*document);
    for (const char* word : {"\\picwgoal639", "\\pichgoal319", "\\picscalex225", "\\picscaley225",
                             "\\piccropl-317", "\\piccropt-67", "\\piccropb40"})
        EXPECT_TRUE(written.contains(word)) << word;
    // A crop the file never gave is not written, not even as zero.
    EXPECT_FALSE(written.contains("\\piccropr"));
    const QTextImageFormat again = firstImage(*read(written));
    EXPECT_EQ(again.intProperty(ObjectProp::PictureWidthTwips), 1437);
    // A crop read back keeps its sign.
    EXPECT_EQ(again.intProperty(PictureCropLeft), -317);

    // A picture given another size keeps the scale and gets the goal of that size.
    auto resized = read(rtf);
    QTextCursor cursor(resized.get());
    // The picture is the first character, so selecting one character from the start selects it.
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    // The copy starts from the picture's current format, so setting it back below keeps every
    // other property.
    QTextImageFormat smaller = cursor.charFormat().toImageFormat();
    smaller.setProperty(ObjectProp::PictureWidthTwips, 900);
    cursor.setCharFormat(smaller);
    const QByteArray rewritten = writeRtf(*resized);
    // 900 / 2.25 = 400 twips of goal width, while the height goal and the scale go out unchanged.
    EXPECT_TRUE(rewritten.contains("\\picwgoal400\\pichgoal319\\picscalex225")) << rewritten.constData();
}

TEST(RtfDocumentSettings, BackColourFromCbAloneIsWrittenAsCbWhileUnchanged)
{
    // Colour 0 is the empty auto entry, 1 is blue and 2 is the dark colour given.
    const QByteArray header = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue255;"
                              "\\red10\\green20\\blue30;}\\pard ";
    const struct {
        const char* words;
        const char* written; // how the back colour goes out
    } cases[] = {
        {"\\cb1", "\\cb1 x"},
        {"\\chshdng0\\chcbpat2\\cb2", "\\chcbpat1\\cb1 x"},
        {"\\highlight1", "\\highlight1 x"},
        {"\\cb2\\chcbpat2", "\\chcbpat1\\cb1 x"},
    };
    // Where a case uses colour 2 of the read table, it comes out as index 1, so the written table
    // is numbered afresh. A \cb read together with \chcbpat is written as the pair, whichever
    // order it was read in, and \highlight stays \highlight.
    for (const auto& c : cases) {
        const auto document = read(header + c.words + " x\\par}");
        const QByteArray written = writeRtf(*document);
        EXPECT_TRUE(written.contains(c.written)) << c.words << "\n" << written.constData();
    }
    // A colour changed since the read goes out the way every reader shows.
    auto document = read(header + "\\cb2 x\\par}");
    QTextCursor cursor(document.get());
    cursor.select(QTextCursor::Document);
    QTextCharFormat red;
    red.setBackground(QColor(255, 0, 0));
    cursor.mergeCharFormat(red);
    // After the merge the colour no longer matches what was read, so no bare \cb introduces it; it
    // goes out as \highlight, with red at index 1.
    EXPECT_FALSE(writeRtf(*document).contains("}\\cb")) << writeRtf(*document).constData();
    EXPECT_TRUE(writeRtf(*document).contains("\\highlight1 x"));
}

} // namespace
} // namespace scrivolt
