// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// A file that defines its base paragraph style makes LibreOffice take the faces for East
// Asian and complex scripts from fixed places of the font table; without one it uses its
// own. Our copy must keep both the style and the places, unused fonts included.

#include "document/DocumentSettings.h"
#include "document/TextModel.h"
#include "formats/rtf/RtfWriter.h"

#include "ReadDocument.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

const QByteArray kFonts = "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Liberation Sans;}{\\f5\\fnil Courier New;}"
                          "{\\f3\\fnil Arial;}}";

// The faces of the written font table, in its order.
QStringList writtenFaces(const QByteArray& rtf)
{
    const qsizetype start = rtf.indexOf("{\\fonttbl");
    const qsizetype end = rtf.indexOf("{\\colortbl");
    const QString table = QString::fromLatin1(rtf.mid(start, end - start));
    QStringList faces;
    static const QRegularExpression entry(QStringLiteral("\\{\\\\f\\d+[^ ]* ([^;]*);\\}"));
    for (auto it = entry.globalMatch(table); it.hasNext();)
        faces.append(it.next().captured(1));
    return faces;
}

TEST(RtfFontPlaces, OnlyABaseStyleKeepsTheStyleAndTheTablesOrder)
{
    const struct {
        const char* styleSheet;
        bool base;
    } cases[] = {
        {"{\\stylesheet{\\s32\\fs24 Normal;}}", true},
        {"{\\stylesheet{\\s0 Other;}}", true},
        {"{\\stylesheet{\\f0 Other;}}", true}, // a paragraph style without a number is style 0
        {"{\\stylesheet{\\s7 Heading 1;}{\\s3\\f1 Normal;}}", true},
        {"{\\stylesheet{\\s3 normal;}}", false},
        {"{\\stylesheet{\\*\\cs0 Normal;}}", false},
        {"{\\stylesheet{\\s5 Heading 1;}}", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const auto document = test::readDocument("{\\rtf1\\ansi\\deff0" + kFonts + c.styleSheet + "\\pard x\\par}");
        const DocumentSettings settings = readDocumentSettings(*document);
        EXPECT_EQ(settings.baseStyle, c.base) << c.styleSheet;
        const QByteArray written = writeRtf(*document);
        static const QRegularExpression baseStyle(QStringLiteral("\\{\\\\s0(\\\\f\\d+)?(\\\\fs\\d+)? Normal;\\}"));
        EXPECT_EQ(baseStyle.match(QString::fromLatin1(written)).hasMatch(), c.base) << written.constData();
        const QStringList faces = writtenFaces(written);
        if (c.base)
            EXPECT_EQ(faces, QStringList({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                          QStringLiteral("Courier New"), QStringLiteral("Arial")}))
                << written.constData();
        else
            EXPECT_EQ(faces, QStringList(QStringLiteral("Arial"))) << written.constData();
    }
}

TEST(RtfFontPlaces, UsedFontsTakeTheirPlacesAndACopyStaysTheSame)
{
    const auto document = test::readDocument("{\\rtf1\\ansi\\deff0" + kFonts
                                             + "{\\stylesheet{\\s0 Normal;}{\\*\\cs9\\additive\\b Strong;}}"
                                               "\\pard\\f5 mono \\f3 sans \\f1 liberation\\par}");
    const QByteArray written = writeRtf(*document);
    // Runs name the first of equal entries, which sits where the file had it.
    EXPECT_TRUE(written.contains("\\f2\\fs24 mono ")) << written.constData();
    EXPECT_TRUE(written.contains("\\f0\\fs24 sans ")) << written.constData();
    EXPECT_TRUE(written.contains("\\f1\\fs24 liberation")) << written.constData();
    EXPECT_EQ(writeRtf(*test::readDocument(written)), written);

    RtfWriteOptions part;
    part.from = 0;
    part.to = 2;
    const QByteArray piece = writeRtf(*document, part);
    EXPECT_FALSE(piece.contains("Normal;") || piece.contains("Liberation")) << piece.constData();
}

TEST(RtfFontPlaces, RunsNameTheFaceOfComplexScriptsOnlyWhereTheFileDid)
{
    const auto document = test::readDocument("{\\rtf1\\ansi\\deff0" + kFonts
                                             + "{\\stylesheet{\\s0 Normal;}}"
                                               "\\pard\\rtlch\\af5\\ltrch\\dbch\\af1\\loch\\f0 a"
                                               "\\plain\\rtlch\\plain\\af5 b\\loch\\af5 c\\par"
                                               "\\pard\\rtlpar\\rtlch\\af5\\ltrch d\\par}");
    QTextCursor cursor(document.get());
    const auto complexFontAt = [&cursor](int position) {
        cursor.setPosition(position);
        return cursor.charFormat().stringProperty(CharProp::ComplexFont);
    };
    EXPECT_EQ(complexFontAt(1), u"Courier New");
    EXPECT_EQ(cursor.charFormat().stringProperty(CharProp::EastAsianFont), u"Liberation Sans");
    EXPECT_EQ(complexFontAt(2), QString()) << "\\plain ends the right-to-left run";
    EXPECT_EQ(complexFontAt(3), QString());
    const QByteArray written = writeRtf(*document);
    EXPECT_TRUE(written.contains("\\rtlch\\af2\\ltrch\\dbch\\af1\\loch\\ltrpar a")) << written.constData();
    // Stating the paragraph's direction again ends what AbiWord takes \ltrch for: an override.
    EXPECT_TRUE(written.contains("\\ltrch\\rtlpar d")) << written.constData();
    EXPECT_EQ(written.count("\\rtlch"), 2) << written.constData();
}

} // namespace
} // namespace scrivolt
