// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/EmbeddedFile.h"
#include "document/TextModel.h"
#include "formats/rtf/RtfObjectGroup.h"
#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"

#include "RedPicture.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

// A label and path with non-ASCII letters, and contents with a NUL inside; the explicit length
// keeps the bytes after that NUL, which a plain C-string conversion would cut off.
EmbeddedFile embedded()
{
    EmbeddedFile file;
    file.label = QStringLiteral("Begroting \u00e9\u0101.ods");
    file.sourcePath = QStringLiteral("/home/user/Begroting \u00e9\u0101.ods");
    file.contents = QByteArray("PK\x03\x04 some bytes\0with a NUL", 28);
    return file;
}

// An 8 by 8 pixel PNG shown 120 twips on each side, the same size the object itself is given
// below.
ObjectResultPicture redSquare()
{
    ObjectResultPicture picture;
    picture.data = test::redPng(8, 8);
    picture.sourceWidth = picture.sourceHeight = 8;
    picture.widthTwips = picture.heightTwips = 120;
    return picture;
}

// The ASSERT ends only this helper when no file was read, so callers go on to their next check.
void expectSameFile(const std::optional<EmbeddedFile>& actual, const EmbeddedFile& expected)
{
    ASSERT_TRUE(actual);
    EXPECT_EQ(actual->linked, expected.linked);
    EXPECT_EQ(actual->label, expected.label);
    EXPECT_EQ(actual->sourcePath, expected.sourcePath);
    EXPECT_EQ(actual->contents, expected.contents);
}

TEST(EmbeddedFile, PackageStreamReadsBackEmbeddedAndLinkedFiles)
{
    // A linked file carries a path and a label but no contents, and must still read back field for
    // field.
    expectSameFile(readPackageStream(packageStream(embedded())), embedded());
    EmbeddedFile link;
    link.linked = true;
    link.sourcePath = QStringLiteral("/srv/plans/site.pdf");
    link.label = QStringLiteral("site.pdf");
    expectSameFile(readPackageStream(packageStream(link)), link);
}

TEST(EmbeddedFile, TruncatedOrLyingStreamsAreRefused)
{
    const QByteArray stream = packageStream(embedded());
    for (qsizetype cut : {0, 7, 20, 40, 60})
        EXPECT_FALSE(readPackageStream(stream.left(cut))) << cut;
    // The native data's size claims more than the stream holds.
    QByteArray lying = stream;
    // The native size field starts 30 bytes in (4 + 4 + 12 + 5 + 5); putting 0x7f in its fourth
    // byte makes it claim far more than follows.
    const qsizetype sizeAt = 4 + 4 + (4 + 8) + 5 + 5;
    lying[sizeAt + 3] = char(0x7f);
    EXPECT_FALSE(readPackageStream(lying));
    QByteArray otherClass = stream;
    // Both names have seven letters, so the stream's length and every offset stay the same and
    // only the class check can refuse it.
    otherClass.replace("Package", "Paintbr");
    EXPECT_FALSE(readPackageStream(otherClass));
}

TEST(RtfObjectGroup, ObjectSurvivesWriteAndReadWithItsResultPicture)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("before "));
    const ObjectResultPicture result = redSquare();
    const QTextImageFormat shown = makePictureFormat(&document, result.type, result.data, 120, 120);
    cursor.insertImage(makeObjectFormat(&document, EmbeddedFile::className(), fileObjectGroup(embedded(), result),
                                        shown, 120, 120));
    cursor.insertText(QStringLiteral(" after"));

    const QByteArray rtf = writeRtf(document);
    EXPECT_TRUE(rtf.contains("{\\object\\objemb"));
    EXPECT_TRUE(rtf.contains("{\\result{\\pict\\pngblip"));

    QTextDocument reread;
    QTextCursor into(&reread);
    ASSERT_TRUE(readRtf(rtf, into));
    // The object counts as one character, so "x" stands in for it: 7 + 1 + 6 = 14.
    EXPECT_EQ(reread.toPlainText().size(), QStringLiteral("before x after").size());
    QTextCursor at(&reread);
    // "before " takes positions 0 to 6 and the object sits at 7; position 8 gives the format of
    // the character before it, the object's.
    at.setPosition(8);
    const QTextImageFormat object = at.charFormat().toImageFormat();
    ASSERT_TRUE(isObject(object));
    EXPECT_EQ(object.stringProperty(ObjectProp::ObjectClass), EmbeddedFile::className());
    EXPECT_EQ(object.property(ObjectProp::PictureData).toByteArray(), result.data);
    expectSameFile(fileOfObject(object.property(ObjectProp::ObjectRtf).toByteArray()), embedded());
}

TEST(RtfObjectGroup, GroupsWithoutAReadablePackageGiveNoFile)
{
    // An empty group, objdata too short for a package, a group that never closes, and one with no
    // class and data that is not hex.
    const QByteArray cases[] = {
        "",
        "{\\object\\objemb{\\*\\objclass Package}{\\*\\objdata 0105000002}}",
        "{\\object\\objemb{\\*\\objclass Package}{\\*\\objdata 01050000020000",
        "{\\object{\\*\\objdata zz}}",
    };
    for (const QByteArray& rtf : cases)
        EXPECT_FALSE(fileOfObject(rtf)) << rtf.constData();
}

} // namespace
} // namespace scrivolt
