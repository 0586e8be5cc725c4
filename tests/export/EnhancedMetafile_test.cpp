// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/EnhancedMetafile.h"
#include "export/ExportError.h"

#include "TestImages.h"
#include "TestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>

using namespace scrivolt;

namespace {

// One record found by the walk: its type and all its bytes, its own type and size fields included,
// so every offset given to u32 and i32 counts from the record's first byte.
struct EmfRecord {
    quint32 type;
    QByteArray bytes; // the whole record
    // Reads four bytes at `at` in little-endian order, the file's byte order; the caller must keep
    // at + 4 within the record.
    quint32 u32(int at) const { return qFromLittleEndian<quint32>(bytes.constData() + at); }
    // The same four bytes taken as signed, for values that can be negative, such as the font
    // height of -20 checked below.
    qint32 i32(int at) const { return qint32(u32(at)); }
};

// Walks the records as a player does: each one's size leads to the next.
struct Emf {
    QList<EmfRecord> records;
    // True only when the walk used up the data exactly, found at least one record and ended on a
    // record of type 14, the end record; any early return from the loop leaves it false.
    bool wellFormed = false;

    explicit Emf(const QByteArray& data)
    {
        qsizetype at = 0;
        while (at + 8 <= data.size()) {
            const quint32 type = qFromLittleEndian<quint32>(data.constData() + at);
            const quint32 size = qFromLittleEndian<quint32>(data.constData() + at + 4);
            // A size under 8 cannot hold the type and size fields, a size that is not a multiple
            // of 4 breaks the alignment of the next record, and a size past the data would read
            // beyond it; each stops the walk with wellFormed still false.
            if (size < 8 || size % 4 != 0 || at + size > data.size())
                return;
            records.append({type, data.mid(at, size)});
            // Stepping by the record's own size is the only way to the next record, so one wrong
            // size throws off every record after it.
            at += size;
        }
        wellFormed = at == data.size() && !records.isEmpty() && records.back().type == 14;
    }

    // Copies the matching records in file order, so index 0 is the first of that type drawn and
    // back() the last.
    QList<EmfRecord> ofType(quint32 type) const
    {
        QList<EmfRecord> out;
        for (const EmfRecord& r : records) {
            if (r.type == type)
                out.append(r);
        }
        return out;
    }
};

QString textOf(const EmfRecord& r) // EMR_EXTTEXTOUTW
{
    // The character count sits at byte 44 and the string's offset, counted from the record start,
    // at byte 48; the UTF-16 text is read in place and needs no terminator.
    const quint32 chars = r.u32(44);
    const quint32 offset = r.u32(48);
    return QString(reinterpret_cast<const QChar*>(r.bytes.constData() + offset), qsizetype(chars));
}

QString faceOf(const EmfRecord& r) // EMR_EXTCREATEFONTINDIRECTW
{
    // The face name starts 28 bytes into the font description, which follows the 8-byte record
    // head and a 4-byte font index, hence 12 + 28; it is read up to its first null and cut to 31
    // characters.
    return QString(reinterpret_cast<const QChar*>(r.bytes.constData() + 12 + 28)).left(31);
}

// Lays the document out on a page metafile, draws it there and gives the page's text
// records, each followed by "|".
QString drawnText(QTextDocument& document, EnhancedMetafile& page)
{
    // Laying out against the metafile makes the document measure text with the metrics the page
    // records, not those of the screen.
    document.documentLayout()->setPaintDevice(&page);
    // 653 is the page's 693 pixels less a 20-pixel margin on each side, the same margin as the
    // translate below.
    document.setTextWidth(653);
    {
        // The painter lives only in this block, so painting has ended before data() is read.
        QPainter painter(&page);
        painter.translate(20, 20);
        // The clip height 910 is the page's 950 pixels less the two 20-pixel margins.
        document.drawContents(&painter, QRectF(0, 0, 653, 910));
    }
    const Emf emf(page.data());
    EXPECT_TRUE(emf.wellFormed);
    QString text;
    // Type 84 is the text record that textOf reads; the "|" after each keeps words of separate
    // records apart.
    for (const EmfRecord& r : emf.ofType(84))
        text += textOf(r) + QLatin1Char('|');
    return text;
}

} // namespace

TEST(EnhancedMetafile, RecordsWhatIsDrawnBetweenHeaderAndEnd)
{
    // A 693 by 950 pixel page; its two strings become the header's description, checked below as
    // 21 UTF-16 characters: 13 + 1 + 5 + 1 + 1.
    EnhancedMetafile page(693, 950, QStringLiteral("Created by me"), QStringLiteral("Title"));
    QImage picture = test::patternImage(30, 20);
    {
        QPainter painter(&page);
        painter.fillRect(QRect(10, 20, 100, 50), QColor(10, 20, 30));
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(5, 600, 300, 600);
        painter.setBrush(Qt::green);
        painter.drawEllipse(QRect(400, 400, 80, 40));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(20);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::blue);
        painter.drawText(QPoint(50, 300), QStringLiteral("Hello"));
        painter.translate(100, 100);
        painter.drawImage(QPoint(200, 100), picture);
        painter.setClipRect(QRect(0, 0, 50, 50));
        painter.drawRect(QRect(5, 5, 10, 10));
    }

    const QByteArray bytes = page.data();
    const Emf emf(bytes);
    // ASSERT rather than EXPECT: if the walk failed, the records below are not worth reading.
    ASSERT_TRUE(emf.wellFormed);
    const EmfRecord& header = emf.records.front();
    ASSERT_EQ(header.type, 1u);
    EXPECT_EQ(header.u32(40), 0x464D4520u) << "signature";
    EXPECT_EQ(header.u32(44), 0x10000u);
    EXPECT_EQ(header.u32(48), quint32(bytes.size()));
    EXPECT_EQ(header.u32(52), quint32(emf.records.size()));
    const quint32 descriptionChars = header.u32(60);
    const QString description(reinterpret_cast<const QChar*>(header.bytes.constData() + header.u32(64)),
                              qsizetype(descriptionChars));
    EXPECT_EQ(description, QString::fromUtf16(u"Created by me\0Title\0\0", 21));
    // Bounds left 5 comes from the line starting at x = 5, top 20 from the filled rectangle at y =
    // 20.
    EXPECT_EQ(header.i32(8), 5) << "bounds start at the leftmost drawing";
    EXPECT_EQ(header.i32(12), 20);
    EXPECT_EQ(header.i32(32), 18335) << "frame: 693 pixels at 96 DPI in 0.01 mm, inclusive";
    EXPECT_EQ(header.i32(72), 693) << "reference device in pixels";

    const QList<EmfRecord> rectangles = emf.ofType(43);
    ASSERT_EQ(rectangles.size(), 2);
    EXPECT_EQ(rectangles[0].i32(8), 10);
    EXPECT_EQ(rectangles[0].i32(12), 20);
    // Right edge 111: the fill covers pixels 10 to 109 with no pen, and the record's rectangle is
    // checked at 111.
    EXPECT_EQ(rectangles[0].i32(16), 111) << "filling the 100 pixels 10 to 109 without a pen";
    // drawRect(5, 5, ...) after translate(100, 100) gives left 105, so the recorded coordinates
    // are device pixels.
    EXPECT_EQ(rectangles[1].i32(8), 105) << "translated";

    const QList<EmfRecord> texts = emf.ofType(84);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(textOf(texts[0]), QStringLiteral("Hello"));
    EXPECT_EQ(texts[0].i32(36), 50);
    EXPECT_EQ(texts[0].i32(40), 300) << "baseline reference point";
    const QList<EmfRecord> fonts = emf.ofType(82);
    ASSERT_FALSE(fonts.isEmpty());
    EXPECT_EQ(faceOf(fonts.back()), QStringLiteral("Arial"));
    // Pixel size 20 is written as -20, a character height rather than a cell height.
    EXPECT_EQ(fonts.back().i32(12), -20) << "character height";
    EXPECT_EQ(fonts.back().i32(28), 700) << "bold";
    ASSERT_EQ(emf.ofType(24).size(), 1);
    EXPECT_EQ(emf.ofType(24)[0].u32(8), 0x00FF0000u) << "blue text colour as 0x00BBGGRR";

    const QList<EmfRecord> pens = emf.ofType(38);
    ASSERT_FALSE(pens.isEmpty());
    EXPECT_EQ(pens[0].u32(24), 0x000000FFu) << "red pen";
    EXPECT_EQ(pens[0].i32(16), 2) << "pen width";
    EXPECT_FALSE(emf.ofType(4).isEmpty()) << "the line";
    EXPECT_FALSE(emf.ofType(3).isEmpty()) << "the ellipse's outline filled as a polygon";

    const QList<EmfRecord> images = emf.ofType(81);
    ASSERT_EQ(images.size(), 1);
    // Destination 300, 200 is the point (200, 100) moved by the translate (100, 100).
    EXPECT_EQ(images[0].i32(24), 300);
    EXPECT_EQ(images[0].i32(28), 200);
    EXPECT_EQ(images[0].i32(72), 30) << "destination width";
    // u32(56) is the offset of the pixel bits inside the record.
    const quint32 bits = images[0].u32(56);
    // The first stored row is the picture's bottom row, row 19 of its 20, so the first pixel is
    // (0, 19).
    const QRgb topLeft = picture.pixel(0, 19 - 0); // rows bottom first
    // Blue comes first and red two bytes later: the pixels are stored blue, green, red.
    EXPECT_EQ(uchar(images[0].bytes[bits]), qBlue(topLeft));
    EXPECT_EQ(uchar(images[0].bytes[bits + 2]), qRed(topLeft));

    const QList<EmfRecord> clips = emf.ofType(75);
    ASSERT_FALSE(clips.isEmpty());
    // The clip rectangle (0, 0, 50, 50) was set after translate(100, 100), so its left edge is
    // recorded as 100.
    EXPECT_EQ(clips.back().i32(8 + 8 + 32), 100) << "clip rectangle in device pixels";
}

TEST(EnhancedMetafile, TextDocumentPageKeepsItsWordsAndSavesToAFile)
{
    QTextDocument document;
    document.setHtml(QStringLiteral("<p style='font-family:Times New Roman; font-size:12pt'>First <b>bold</b></p>"
                                    "<p>Second line</p>"));
    EnhancedMetafile page(693, 950, QStringLiteral("c"), QStringLiteral("t"));
    // drawnText also checks that the page is well formed before the text is collected.
    const QString text = drawnText(document, page);
    EXPECT_TRUE(text.contains(QStringLiteral("First")));
    EXPECT_TRUE(text.contains(QStringLiteral("bold")));
    EXPECT_TRUE(text.contains(QStringLiteral("Second line")));
    bool times = false;
    // Any font record naming the face passes, since the document creates more than one font.
    for (const EmfRecord& r : Emf(page.data()).ofType(82))
        times |= faceOf(r) == QStringLiteral("Times New Roman");
    EXPECT_TRUE(times) << "the requested face, not its substitute";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.emf"));
    // The saved file must hold the same bytes that data() gives.
    page.saveToFile(path);
    EXPECT_EQ(test::readFile(path), page.data());
    // A path through a folder that does not exist must throw ExportError rather than fail
    // silently.
    EXPECT_THROW(page.saveToFile(dir.filePath(QStringLiteral("none/page.emf"))), ExportError);
}

// A metafile's text is drawn as it stands: what capitalisation changes is written changed,
// and a right-to-left run in the order the page shows it.
TEST(EnhancedMetafile, TextIsWrittenAsThePageShowsIt)
{
    QTextDocument document;
    document.setHtml(QStringLiteral("<p><span style='text-transform:uppercase'>shout</span></p>"
                                    "<p dir='rtl'>\u05e9\u05dc\u05d5\u05dd (x)</p>"));
    EnhancedMetafile page(693, 950, QStringLiteral("c"), QStringLiteral("t"));
    const QString text = drawnText(document, page);
    // Uppercase styling must reach the record as capital letters, with no lower-case copy
    // anywhere.
    EXPECT_TRUE(text.contains(QStringLiteral("SHOUT"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("shout")));
    // The expected string is the paragraph's four letters in reverse order, the order in which a
    // right-to-left line shows them from left to right.
    EXPECT_TRUE(text.contains(QStringLiteral("\u05dd\u05d5\u05dc\u05e9"))) << text.toStdString();
}
