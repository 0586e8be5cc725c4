// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Values that decide where lines sit, to a fraction of a point, in other programs'
// layout of our copy: the default style's size (LibreOffice sizes a line that holds
// only a picture by it) and the \up/\dn that lifts or lowers a picture or an object.

#include "document/DocumentSettings.h"
#include "document/TextModel.h"
#include "formats/rtf/RtfWriter.h"

#include "ReadDocument.h"
#include "RedPicture.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <optional>

namespace scrivolt {
namespace {

const QByteArray fontTable = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Calibri;}}";

QByteArray picture()
{
    return "{\\pict\\pngblip\\picw32\\pich16\\picwgoal480\\pichgoal240 " + test::redPng(32, 16).toHex() + "}";
}

// The baseline offsets of the document's image characters, in order.
std::vector<int> imageOffsets(const QTextDocument& document)
{
    std::vector<int> out;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                out.push_back(it.fragment().charFormat().intProperty(CharProp::BaselineOffset));
    return out;
}

TEST(RtfLineHeights, DefaultStyleSizeAndFaceSurviveASave)
{
    const struct {
        const char* styleSheet;
        std::optional<int> halfPoints;
        const char* face;
        const char* written; // the entry a save writes; empty: no style sheet
    } cases[] = {
        {"{\\stylesheet{\\f1\\fs22 Normal;}{\\s1\\fs32 heading 1;}}", 22, "Calibri", "\\fs22 Normal;}"},
        {"{\\stylesheet{\\s0\\fs19 Normal;}}", 19, "", "{\\s0\\fs19 Normal;}"},
        // A base style is written even at the format's default size: other readers pick
        // fonts by whether there is one.
        {"{\\stylesheet{\\f1 Normal;}}", 24, "Calibri", "\\fs24 Normal;}"},
        {"{\\stylesheet{\\s1\\fs32 heading 1;}}", std::nullopt, "", ""},
        {"", std::nullopt, "", ""},
    };
    // No run uses the style's face: the font table must name it all the same.
    for (const auto& c : cases) {
        const auto document = test::readDocument(fontTable + c.styleSheet + "\\pard " + picture() + "\\par}");
        const DocumentSettings settings = readDocumentSettings(*document);
        EXPECT_EQ(settings.normalHalfPoints, c.halfPoints) << c.styleSheet;
        EXPECT_EQ(settings.normalFace, QString::fromLatin1(c.face)) << c.styleSheet;
        const QByteArray written = writeRtf(*document);
        if (*c.written) {
            EXPECT_TRUE(written.contains(c.written)) << c.styleSheet << "\n" << written.constData();
        } else {
            EXPECT_FALSE(written.contains("\\stylesheet")) << c.styleSheet;
        }
        const DocumentSettings again = readDocumentSettings(*test::readDocument(written));
        if (*c.written) {
            EXPECT_EQ(again.normalHalfPoints, c.halfPoints) << c.styleSheet;
            EXPECT_EQ(again.normalFace, settings.normalFace) << c.styleSheet;
        }
    }
}

TEST(RtfLineHeights, DefaultStyleStaysWithTheWholeDocument)
{
    const auto document =
        test::readDocument(fontTable + "{\\stylesheet{\\f1\\fs22 Normal;}}\\pard one\\par\\pard two\\par}");
    RtfWriteOptions part;
    part.from = 4;
    EXPECT_FALSE(writeRtf(*document, part).contains("Normal;"));
    RtfWriteOptions plain;
    plain.plainRtf = true;
    EXPECT_FALSE(writeRtf(*document, plain).contains("Normal;"));
    EXPECT_TRUE(writeRtf(*document).contains("Normal;"));
}

TEST(RtfLineHeights, PicturesAndObjectsKeepTheirRaiseOrLowering)
{
    const QByteArray object = "{\\object\\objemb\\objw200\\objh180{\\*\\objclass Equation.3}{\\*\\objdata 0105}"
                              "{\\result {\\dn4 " + picture() + "}}}";
    const auto document = test::readDocument(fontTable + "\\pard a {\\dn2 " + object + "} b {\\up6 " + picture()
                                             + "} c " + picture() + " d {\\dn5{\\*\\shppict" + picture()
                                             + "}{\\nonshppict " + picture() + "}}\\par}");
    const std::vector<int> read = imageOffsets(*document);
    EXPECT_EQ(read, (std::vector<int>{-2, 6, 0, -5}));
    const QByteArray written = writeRtf(*document);
    EXPECT_TRUE(written.contains("{\\dn2{\\object")) << written.constData();
    EXPECT_TRUE(written.contains("{\\up6{\\pict")) << written.constData();
    EXPECT_EQ(imageOffsets(*test::readDocument(written)), read) << written.constData();
    // The text around them stays on the baseline.
    for (const char* word : {"a", "b", "c", "d"}) {
        const QTextBlock block = document->begin();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(QLatin1String(word))) {
                EXPECT_EQ(it.fragment().charFormat().intProperty(CharProp::BaselineOffset), 0) << word;
            }
        }
    }
}

} // namespace
} // namespace scrivolt
