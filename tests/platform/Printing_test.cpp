// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "desktop/QtPrinting.h"
#include "platform/Printing.h"
#include "support/FakePrinting.h"
#include "support/ScopedService.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

namespace scrivolt {
namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The back end set to print into `path`.
void printInto(QtPrinting& printing, const QString& path)
{
    PrintJobSettings settings;
    settings.outputFile = path;
    printing.setSettings(settings);
}

TEST(PrintingTest, PdfOutputPrintsPageByPageWithoutAnyPrinter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QtPrinting printing;
    printInto(printing, path);

    // The file gets the sheet that stands in for a missing printer.
    const PrinterMetrics m = printing.metrics();
    EXPECT_EQ(m.dpiX, 300);
    EXPECT_EQ(m.dpiY, 300);
    EXPECT_NEAR(m.physical.width(), 2481, 2);
    EXPECT_NEAR(m.physical.height(), 3507, 2);
    // Margins pass through millimetres and points on their way to the PDF page.
    EXPECT_NEAR(m.printable.width(), 2358, 5);
    EXPECT_NEAR(m.printable.height(), 3407, 5);

    QPainter* painter = printing.beginJob(QStringLiteral("Three pages"));
    ASSERT_NE(painter, nullptr);
    EXPECT_TRUE(printing.printing());
    for (int page = 0; page < 3; ++page) {
        if (page > 0)
            printing.newPage();
        painter->drawText(200, 200, QStringLiteral("Page %1").arg(page + 1));
    }
    printing.endJob();
    EXPECT_FALSE(printing.printing());

    const QByteArray pdf = readAll(path);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              3);
    // The job title is the document's title, in UTF-16 with its byte-order mark.
    QByteArray title("\xfe\xff", 2);
    title += QStringEncoder(QStringEncoder::Utf16BE).encode(QStringLiteral("Three pages"));
    EXPECT_TRUE(pdf.contains(title));
}

// The second byte of a zlib stream says how hard its writer compressed: 0x01 at the fastest
// level, 0x9c at the default one.
unsigned char levelByteOfDefaultDeflate()
{
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return 0;
    QByteArray input(1000, 'a');
    unsigned char output[64];
    stream.next_in = reinterpret_cast<Bytef*>(input.data());
    stream.avail_in = uInt(input.size());
    stream.next_out = output;
    stream.avail_out = sizeof output;
    deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    return output[1];
}

// Qt's PDF engine asks for zlib's default level, which costs a long document a quarter of
// its printing time: while a job runs it gets the fastest level instead, and only then.
TEST(PrintingTest, JobsCompressTheirPagesAtTheFastestLevelAndNothingElseChanges)
{
    EXPECT_EQ(levelByteOfDefaultDeflate(), 0x9c);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QtPrinting printing;
    printInto(printing, path);
    QPainter* painter = printing.beginJob(QStringLiteral("Fast"));
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(levelByteOfDefaultDeflate(), 0x01);
    painter->drawText(200, 200, QStringLiteral("A page of text"));
    printing.endJob();
    EXPECT_EQ(levelByteOfDefaultDeflate(), 0x9c);

    const QByteArray pdf = readAll(path);
    const qsizetype content = pdf.indexOf("stream\n");
    ASSERT_GT(content, 0);
    EXPECT_EQ(pdf.mid(content + 7, 2), QByteArray("\x78\x01", 2));
}

TEST(PrintingTest, UnwritableOutputFileFailsToStartTheJob)
{
    QtPrinting printing;
    printInto(printing, QStringLiteral("/nonexistent-folder/out.pdf"));
    EXPECT_THROW(printing.beginJob(QStringLiteral("x")), PrintError);
    EXPECT_FALSE(printing.printing());
}

TEST(PrintingTest, PdfReplacesTheOutputOnlyWhenTheJobEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the previous PDF");
    old.close();
    QtPrinting printing;
    printInto(printing, path);

    // An aborted job, and a job still running, leave the previous file as it was.
    for (const bool finish : {false, true}) {
        QPainter* painter = printing.beginJob(QStringLiteral("job"));
        painter->drawText(200, 200, QStringLiteral("New page"));
        printing.newPage();
        EXPECT_EQ(readAll(path), QByteArray("the previous PDF"));
        if (finish)
            printing.endJob();
        else
            printing.abortJob();
        EXPECT_FALSE(printing.printing());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.pdf")});
    }
    EXPECT_TRUE(readAll(path).startsWith("%PDF-"));
}

TEST(PrintingTest, WithoutPrintersMeasurementsAreTheFixedSheetAndJobsFail)
{
    QtPrinting printing;
    if (!printing.printerNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    const PrinterMetrics m = printing.metrics();
    EXPECT_TRUE(m.noPrinter);
    EXPECT_EQ(m.physical, QSize(2481, 3507));
    EXPECT_EQ(m.dpiX, 300);
    try {
        printing.beginJob(QStringLiteral("x"));
        FAIL() << "a job started without a printer";
    } catch (const PrintError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable to print... No Printer available."));
    }

    PrintJobSettings named;
    named.printerName = QStringLiteral("No Such Printer");
    printing.setSettings(named);
    EXPECT_THROW(printing.beginJob(QStringLiteral("x")), PrintError);
}

TEST(PrintingTest, FakePrinterRecordsEachPageAtItsResolution)
{
    FakePrinting printer(FakePrinting::sheet(QSize(300, 400), 600));
    QPainter* painter = printer.beginJob(QStringLiteral("job"));
    painter->fillRect(QRect(0, 0, 10, 10), Qt::black);
    printer.newPage();
    painter->fillRect(QRect(20, 20, 10, 10), Qt::black);
    printer.endJob();
    ASSERT_EQ(printer.pages().size(), 2u);
    EXPECT_EQ(printer.pages()[0].logicalDpiX(), 600);
    EXPECT_EQ(printer.pages()[0].size(), QSize(300, 400));
    EXPECT_EQ(printer.pages()[0].pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(printer.pages()[1].pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(printer.pages()[1].pixel(25, 25), qRgb(0, 0, 0));
}

TEST(PrintingTest, ServiceIsTheInstalledBackEndOrTheSystemOne)
{
    FakePrinting fake(FakePrinting::sheet(QSize(10, 10), 96));
    {
        ScopedService<Printing> guard(&Services::printing, &fake);
        EXPECT_EQ(&printingService(), &fake);
    }
    ScopedService<Printing> none(&Services::printing, nullptr);
    EXPECT_NE(dynamic_cast<QtPrinting*>(&printingService()), nullptr);
}

} // namespace
} // namespace scrivolt
