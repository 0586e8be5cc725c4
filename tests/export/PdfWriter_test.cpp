// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/BmpSaver.h"
#include "export/ExportError.h"
#include "export/JpegSaver.h"
#include "export/PdfWriter.h"
#include "export/PngWriter.h"
#include "export/TiffWriter.h"

#include "FileSizeLimit.h"
#include "FullDisk.h"
#include "PdfStructure.h"
#include "TestImages.h"
#include "TestSupport.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace scrivolt;
using scrivolt::test::PdfStructure;

namespace {

// Given to the writer as its clock, so the creation date, and with it the whole file, is the same
// on every run.
const QDateTime kFixedTime(QDate(2026, 3, 4), QTime(5, 6, 7));

// Points TMPDIR at a folder of the test's own for the life of the object, so that
// the writer's temporary files can be counted.
class PrivateTempFolder {
public:
    // Saves the caller's TMPDIR before pointing it at the private folder, so the destructor can
    // put it back.
    PrivateTempFolder()
        : m_saved(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", m_dir.path().toLocal8Bit());
    }
    // The destructor body runs before the members are destroyed, so TMPDIR is restored before the
    // folder is deleted.
    ~PrivateTempFolder() { qputenv("TMPDIR", m_saved); }
    QStringList entries() const
    {
        // Hidden entries are counted too, so a leftover temporary file whose name starts with a
        // dot still shows.
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

// A 596 by 842 point page with fixed metadata; the byte-for-byte comparison with the stored empty
// PDF depends on every value here.
void configureAsExport(PdfWriter& pdf, const QString& fileName)
{
    pdf.fileName = fileName;
    pdf.pageWidth = 596;
    pdf.pageHeight = 842;
    pdf.producer = QStringLiteral("Producer");
    pdf.author = QStringLiteral("Author");
    pdf.creator = QStringLiteral("Creator");
    pdf.keywords = QStringLiteral("RTF Export to PDF");
    pdf.subject = QStringLiteral("Subject");
    pdf.title = QStringLiteral("Report.pdf");
    pdf.now = [] { return kFixedTime; };
}

// Drops each scan line's padding: a 40 by 30 picture gives 30 rows of 120 bytes, 3600 bytes, top
// row first, as the PDF image data is laid out.
QByteArray rgbRows(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray out;
    for (int y = 0; y < rgb.height(); ++y)
        out.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    return out;
}

bool screenIs96Dpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Both axes must be 96, since the placement figures in the tests below scale by 96 DPI.
    return screen && screen->logicalDotsPerInchX() == 96 && screen->logicalDotsPerInchY() == 96;
}

// Every entry 20 bytes, every offset at its object, startxref at the "xref" line.
void expectConsistentCrossReference(const PdfStructure& pdf, int objects)
{
    // The table holds object 0 as well, so 23 objects give 24 entries.
    ASSERT_EQ(pdf.size, objects + 1);
    EXPECT_EQ(pdf.bytes.mid(pdf.startxref, 6), "xref\r\n");
    EXPECT_EQ(pdf.bytes.mid(pdf.startxref + 6, 2 + QByteArray::number(objects + 1).size() + 2),
              "0 " + QByteArray::number(objects + 1) + "\r\n");
    for (int n = 0; n <= objects; ++n)
        EXPECT_EQ(pdf.entryLengths.value(n), 20) << "entry " << n;
    for (int n = 1; n <= objects; ++n)
        EXPECT_FALSE(pdf.body(n).isEmpty()) << "object " << n << " not found at its offset";
    EXPECT_TRUE(pdf.trailer.contains("<< /Size " + QByteArray::number(objects + 1) + "\r\n"));
    // The catalog is always the last object and the information dictionary object 1.
    EXPECT_TRUE(pdf.trailer.contains("/Root " + QByteArray::number(objects) + " 0 R\r\n/Info 1 0 R\r\n>>\r\n"));
    EXPECT_TRUE(pdf.bytes.endsWith("startxref\r\n" + QByteArray::number(pdf.startxref) + "\r\n%%EOF\r\n"));
}

// The length object after a content stream holds the byte count of its data.
void expectLengthObject(const PdfStructure& pdf, int stream)
{
    // The content stream's /Length points at the next object, which holds only the number and a
    // line end.
    EXPECT_EQ(pdf.body(stream + 1), QByteArray::number(pdf.streamData(stream).size()) + "\r\n");
}

} // namespace

TEST(PdfWriter, OnePageExportDocumentHasTwentyThreeObjectsAndItsImage)
{
    if (!screenIs96Dpi())
        GTEST_SKIP() << "the placement figures are those of a 96 DPI screen";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one.pdf"));
    const QImage page = test::patternImage(693, 950);
    PdfWriter pdf;
    configureAsExport(pdf, path);
    pdf.beginDoc();
    pdf.drawBitmap(25, 20, page);
    pdf.endDoc();

    const PdfStructure doc(test::readFile(path));
    ASSERT_TRUE(doc.bytes.startsWith("%PDF-1.4\r\n1 0 obj\r\n<<\r\n/Producer (Producer)\r\n"));
    expectConsistentCrossReference(doc, 23);
    // Object 1 starts right after "%PDF-1.4" and its CR LF, which take 10 bytes.
    EXPECT_EQ(doc.offsets[1], 10);

    EXPECT_EQ(doc.body(2).left(51), "<< /Length 3 0 R\r\n/Filter [/FlateDecode]\r\n >>\r\nstre");
    // 537 = int(693 * 596 / (96 * 8)) and 784 = int(950 * 842 / (96 * 10.625)); the bottom edge 38
    // is 842 - 20 - 784, since PDF measures up from the page's foot.
    EXPECT_EQ(test::inflate(doc.streamData(2), 100), "q\r\n537 0 0 784 25 38 cm\r\n/Im1 Do\r\nQ\r\n");
    EXPECT_TRUE(doc.body(2).endsWith("endstream\r\n"));
    // The length object counts the compressed bytes only, so no line end may stand between them
    // and endstream.
    EXPECT_FALSE(doc.body(2).endsWith("\r\nendstream\r\n")) << "content data runs straight into endstream";
    expectLengthObject(doc, 2);

    EXPECT_EQ(doc.body(4), "<< /Type /Outlines\r\n/Count 0\r\n>>\r\n");
    EXPECT_EQ(doc.body(5), "<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F1\r\n/BaseFont /Helvetica\r\n"
                           "/Encoding /WinAnsiEncoding\r\n>>\r\n");
    EXPECT_TRUE(doc.body(18).contains("/Name /F14\r\n/BaseFont /ZapfDingbats\r\n/Encoding /WinAnsiEncoding"));
    EXPECT_EQ(doc.body(19), "<< /Type /Pages\r\n/Kids [\r\n22 0 R\r\n]\r\n/Count 1\r\n>>\r\n");
    QByteArray resources = "<< /ProcSet [ /PDF /Text /ImageC]\r\n/XObject << \r\n/Im1 21 0 R\r\n>>\r\n/Font << \r\n";
    for (int f = 1; f <= 14; ++f)
        resources += "/F" + QByteArray::number(f) + " " + QByteArray::number(f + 4) + " 0 R \r\n";
    EXPECT_EQ(doc.body(20), resources + ">>\r\n>>\r\n");

    const QByteArray image = doc.body(21);
    const QByteArray data = doc.streamData(21);
    // /Length is data.size() - 2 because the line end after the image data is not counted.
    EXPECT_TRUE(image.startsWith("<< /Type /XObject\r\n/Subtype /Image\r\n/Width 693\r\n/Height 950\r\n"
                                 "/ColorSpace /DeviceRGB\r\n/BitsPerComponent 8\r\n/Length " +
                                 QByteArray::number(data.size() - 2) +
                                 "\r\n/Name /Im1\r\n/Filter [/FlateDecode /RunLengthDecode]\r\n>>\r\nstream\r\n"));
    EXPECT_TRUE(data.endsWith("\r\n")) << "image data is followed by a line end before endstream";
    // Room for twice the raw pixel bytes, as the inflated data is still run-length coded; the two
    // decodings must give the rows rgbRows builds.
    EXPECT_TRUE(test::runLengthDecode(test::inflate(data.chopped(2), 2 * 693 * 950 * 3)) == rgbRows(page))
        << "pixels red, green, blue, top row first";

    EXPECT_EQ(doc.body(22), "<< /Type /Page\r\n/Parent 19 0 R\r\n/MediaBox [ 0 0 596 842]\r\n/Contents 2 0 R\r\n"
                            "/Resources 20 0 R\r\n>>\r\n");
    EXPECT_EQ(doc.body(23), "<< /Type /Catalog\r\n/Pages 19 0 R\r\n/Outlines 4 0 R\r\n>>\r\n");

    const test::ToolRun qpdf = test::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    // Without qpdf the test ends skipped, though every check above has already run.
    if (!qpdf.found)
        GTEST_SKIP() << "qpdf (Debian package qpdf) is not installed: no independent check";
    EXPECT_EQ(qpdf.exitCode, 0) << qpdf.output.constData();
}

// The empty document's exact bytes, with a fixed creation date.
TEST(PdfWriter, EmptyDocumentIsOnePageWithNoImageByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.pdf"));
    PdfWriter pdf;
    configureAsExport(pdf, path);
    pdf.beginDoc();
    pdf.endDoc();

    const QByteArray bytes = test::readFile(path);
    // The stored file fixes every byte, the date from kFixedTime included.
    EXPECT_EQ(bytes, test::readFile(test::dataPath(QStringLiteral("export/empty.pdf"))));
    const PdfStructure doc(bytes);
    // With no image there is one object fewer: 22.
    expectConsistentCrossReference(doc, 22);
    EXPECT_EQ(doc.streamData(2), QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) << "zlib encoding of nothing";
    EXPECT_TRUE(doc.body(1).contains("/CreationDate (D:20260304050607)\r\n"));
    // An empty /XObject dictionary, and F1 at object 5 as in a document with a picture.
    EXPECT_TRUE(doc.body(20).contains("/XObject << \r\n>>\r\n/Font << \r\n/F1 5 0 R \r\n"));
}

TEST(PdfWriter, UncompressedPagesAreNumberedPageByPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.pdf"));
    const QImage first = test::patternImage(40, 30);
    const QImage second = test::patternImage(20, 10).mirrored(true, false);
    PdfWriter pdf;
    configureAsExport(pdf, path);
    pdf.compress = false;
    pdf.beginDoc();
    pdf.drawBitmap(0, 0, first);
    pdf.newPage();
    pdf.drawBitmap(10, 900, second);
    EXPECT_EQ(pdf.pageNumber, 2);
    pdf.endDoc();

    // pageNumber counts from 1, so after one newPage it is 2.
    const PdfStructure doc(test::readFile(path));
    // N = 2, M = 2: streams 2 and 4, lengths 3 and 5, outlines 6, fonts 7-20, pages 21,
    // resources 22, images 23-24, pages 25-26, catalog 27.
    expectConsistentCrossReference(doc, 27);
    EXPECT_FALSE(doc.bytes.contains("/Filter"));
    // w2 = int(20 * 596 / 768) = 15 and h2 = int(10 * 842 / 1020) = 8, so the bottom edge is 842 -
    // 900 - 8 = -66.
    const int w2 = int(20 * 596 / (96.0 * 8)), h2 = int(10 * 842 / (96.0 * 10.625));
    if (screenIs96Dpi()) {
        EXPECT_EQ(doc.streamData(4), "q\r\n" + QByteArray::number(w2) + " 0 0 " + QByteArray::number(h2) + " 10 " +
                                         QByteArray::number(842 - 900 - h2) + " cm\r\n/Im2 Do\r\nQ\r\n")
            << "the vertical position may be negative";
    }
    // Only the end is checked here, as the first image's size figures depend on the screen.
    EXPECT_TRUE(doc.streamData(2).endsWith(" cm\r\n/Im1 Do\r\nQ\r\n"));
    expectLengthObject(doc, 2);
    expectLengthObject(doc, 4);
    EXPECT_EQ(doc.body(21), "<< /Type /Pages\r\n/Kids [\r\n25 0 R\r\n26 0 R\r\n]\r\n/Count 2\r\n>>\r\n");
    EXPECT_TRUE(doc.body(22).contains("/Im1 23 0 R\r\n/Im2 24 0 R\r\n>>"));
    EXPECT_TRUE(doc.body(25).contains("/Contents 2 0 R\r\n/Resources 22 0 R"));
    EXPECT_TRUE(doc.body(26).contains("/Contents 4 0 R\r\n/Resources 22 0 R"));
    // Uncompressed, the image data is the plain rows followed by the line end that comes before
    // endstream.
    EXPECT_EQ(doc.streamData(23), rgbRows(first) + "\r\n");
    EXPECT_EQ(doc.streamData(24), rgbRows(second) + "\r\n");
    // 600 = 20 * 10 * 3 bytes of uncompressed RGB.
    EXPECT_TRUE(doc.body(24).contains("/Length 600\r\n/Name /Im2\r\n>>\r\nstream\r\n"));
}

TEST(PdfWriter, InfoValuesAreWrittenSoThatTheStringsStayIntact)
{
    struct Case {
        QString title;
        QByteArray written;
    };
    // Balanced parentheses are kept as they are, a backslash is doubled, a lone ")" is escaped,
    // "é" becomes one Latin-1 byte, and a character outside Latin-1 turns the whole string into
    // UTF-16 big-endian after the two-byte FE FF mark, with "(" still escaped before its own byte.
    const Case cases[] = {
        {QStringLiteral("Report (final) (v2).pdf"), "(Report (final) (v2).pdf)"},
        {QStringLiteral("a\\b.pdf"), "(a\\\\b.pdf)"},
        {QStringLiteral("smile :).pdf"), "(smile :\\).pdf)"},
        {QStringLiteral("Caf\u00e9.pdf"), "(Caf\xe9.pdf)"},
        {QStringLiteral("\u0416(.pdf"), QByteArray("(\xfe\xff\x04\x16\x00\\(\x00.\x00p\x00" "d\x00" "f)", 17)},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("info.pdf"));
    for (const Case& c : cases) {
        // A fresh writer for each case, all writing the same path.
        PdfWriter pdf;
        configureAsExport(pdf, path);
        pdf.title = c.title;
        pdf.beginDoc();
        pdf.endDoc();
        const PdfStructure doc(test::readFile(path));
        // /ModDate () right after the title shows where the string closes, so an escape that ends
        // it early fails the check.
        EXPECT_TRUE(doc.body(1).contains("/Title " + c.written + "\r\n/ModDate ()\r\n>>\r\n")) << doc.body(1).toPercentEncoding().constData();
    }
}

TEST(PdfWriter, TemporaryImageFilesAreRemovedOnEveryPath)
{
    QTemporaryDir dir;
    PrivateTempFolder temp;
    const QImage page = test::patternImage(50, 60);
    {
        PdfWriter pdf;
        configureAsExport(pdf, dir.filePath(QStringLiteral("ok.pdf")));
        pdf.beginDoc();
        pdf.drawBitmap(0, 0, page);
        // The next image waits until the one before it is encoded.
        pdf.drawBitmap(0, 0, page);
        EXPECT_FALSE(temp.entries().isEmpty()) << "the placed image is parked on disk";
        pdf.endDoc();
        // After a finished document no parked picture remains.
        EXPECT_TRUE(temp.entries().isEmpty()) << temp.entries().join(" ").toStdString();
    }
    {
        PdfWriter pdf;
        const QString missing = dir.filePath(QStringLiteral("no/such/folder/out.pdf"));
        configureAsExport(pdf, missing);
        pdf.beginDoc();
        pdf.drawBitmap(0, 0, page);
        EXPECT_THROW(pdf.endDoc(), ExportError);
        // A failed endDoc must also remove the parked pictures and leave no output file.
        EXPECT_TRUE(temp.entries().isEmpty()) << temp.entries().join(" ").toStdString();
        EXPECT_FALSE(QFile::exists(missing));
    }
    {
        PdfWriter abandoned;
        configureAsExport(abandoned, dir.filePath(QStringLiteral("never.pdf")));
        abandoned.beginDoc();
        abandoned.drawBitmap(0, 0, page);
    }
    EXPECT_TRUE(temp.entries().isEmpty()) << temp.entries().join(" ").toStdString();
}

TEST(PdfWriter, TwoDocumentsWrittenAtOnceKeepTheirImages)
{
    QTemporaryDir dir;
    // An 8 by 8 picture never filled; a and b share it until fill() gives each its own pixels.
    const QImage red(8, 8, QImage::Format_RGB32);
    QImage a = red, b = red;
    a.fill(Qt::red);
    b.fill(Qt::blue);
    PdfWriter first, second;
    configureAsExport(first, dir.filePath(QStringLiteral("a.pdf")));
    configureAsExport(second, dir.filePath(QStringLiteral("b.pdf")));
    first.compress = second.compress = false;
    first.beginDoc();
    second.beginDoc();
    first.drawBitmap(0, 0, a);
    second.drawBitmap(0, 0, b);
    first.endDoc();
    second.endDoc();
    // Object 21 is each one-page document's image; each file must hold its own colour, not the
    // other writer's.
    EXPECT_EQ(PdfStructure(test::readFile(first.fileName)).streamData(21), rgbRows(a) + "\r\n");
    EXPECT_EQ(PdfStructure(test::readFile(second.fileName)).streamData(21), rgbRows(b) + "\r\n");
}

// Every page writer on a full disk and past a file-size limit: the export fails with the
// system's reason and the earlier file of that name stays as it was.
TEST(PageWriters, AFailedWriteThrowsAndKeepsTheEarlierFile)
{
    const QImage page = test::patternImage(300, 200);
    const struct {
        const char* name;
        // A plain function pointer, so each entry is a lambda that captures nothing.
        void (*save)(const QString&, const QImage&);
    } writers[] = {
        {"page.bmp", [](const QString& f, const QImage& i) { saveBitmapAsBmp(f, i); }},
        {"page.jpg", [](const QString& f, const QImage& i) { saveBitmapAsJpeg(f, i); }},
        {"page.png", [](const QString& f, const QImage& i) { saveBitmapAsPng(f, i, pngNoTransparentColor); }},
        {"page.tif", [](const QString& f, const QImage& i) { saveBitmapAsTiff(f, PageBitmap(i)); }},
        {"page.pdf",
         [](const QString& f, const QImage& i) {
             PdfWriter pdf;
             configureAsExport(pdf, f);
             pdf.beginDoc();
             pdf.drawBitmap(0, 0, i);
             pdf.endDoc();
         }},
    };
    // Each writer must throw ExportError naming the system's reason, and the file it tried to
    // replace must still read "earlier".
    const auto saveAll = [&](const auto& filePath, const char* reason) {
        for (const auto& writer : writers) {
            const QString path = filePath(QLatin1String(writer.name));
            try {
                writer.save(path, page);
                ADD_FAILURE() << writer.name << " was written";
            } catch (const ExportError& error) {
                // The PNG writer's own message names no reason.
                EXPECT_TRUE(error.message().contains(QLatin1String(reason)) || QByteArray(writer.name) == "page.png")
                    << writer.name << ": " << error.message().toStdString();
            }
            // A writer that truncated the old file before failing would leave something other than
            // "earlier" here.
            EXPECT_EQ(test::readFile(path), QByteArray("earlier")) << writer.name;
        }
    };
    test::FullDisk disk;
    QTemporaryDir dir;
    const PrivateTempFolder temp;
    // The full-disk half runs only where a small file system can be mounted; the file-size half
    // always runs.
    if (disk.mounted()) {
        const auto filePath = [&disk](const QString& name) { return disk.filePath(name); };
        for (const auto& writer : writers)
            ASSERT_TRUE(test::writeFile(filePath(QLatin1String(writer.name)), "earlier"));
        // The old files are written first, while there is still room, then the disk is filled.
        disk.fill();
        saveAll(filePath, "No space left on device");
        // One file per writer and no others: no writer left a half-written or temporary file on
        // the disk.
        EXPECT_EQ(disk.entries().size(), qsizetype(std::size(writers)));
    }
    const auto filePath = [&dir](const QString& name) { return dir.filePath(name); };
    for (const auto& writer : writers)
        ASSERT_TRUE(test::writeFile(filePath(QLatin1String(writer.name)), "earlier"));
    {
        // The limit of 1000 lasts until the end of this block and so covers each write in saveAll.
        const test::FileSizeLimit limit(1000);
        saveAll(filePath, "File too large");
    }
    // Once again one file per writer, and the private temporary folder must be empty.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), qsizetype(std::size(writers)));
    EXPECT_TRUE(temp.entries().isEmpty());
}

// The PDF writer parks each picture in the temporary folder: when that folder is full,
// the export fails instead of writing a PDF with cut pictures.
TEST(PdfWriter, AFullTemporaryFolderFailsTheExport)
{
    test::FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here";
    disk.fill();
    QTemporaryDir dir;
    const QByteArray saved = qgetenv("TMPDIR");
    // The PDF writer's parked pictures now go to the full disk, while the output file goes to a
    // folder that still has room.
    qputenv("TMPDIR", QFile::encodeName(disk.filePath(QString())));
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    try {
        PdfWriter pdf;
        configureAsExport(pdf, out);
        pdf.beginDoc();
        // Small enough to sit in a write buffer until the file is closed.
        pdf.drawBitmap(0, 0, test::patternImage(4, 3));
        pdf.endDoc();
        ADD_FAILURE() << "the PDF was written";
    } catch (const ExportError& error) {
        EXPECT_TRUE(error.message().contains(QLatin1String("No space left on device")))
            << error.message().toStdString();
    }
    // Restored by hand, as this test has no PrivateTempFolder.
    qputenv("TMPDIR", saved);
    EXPECT_FALSE(QFile::exists(out));
    // The failed export must not leave a parked picture on the full disk.
    EXPECT_TRUE(disk.entries().isEmpty()) << disk.entries().join(' ').toStdString();
}
