// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// The page writers on the export page surface (693 x 950 pixels of text):
//   bench_export_writers
// times writing one page as PNG, TIFF, BMP, JPEG, EMF and as a one-page PDF, and a
// 500-page PDF end to end, whose peak resident memory is reported as peak_MB (the
// writer holds one raw page at a time; the rest is the growing compressed file).

#include "export/BmpSaver.h"
#include "export/EnhancedMetafile.h"
#include "export/JpegSaver.h"
#include "export/PdfWriter.h"
#include "export/PngWriter.h"
#include "export/TiffWriter.h"
#include "qt_benchmark_main.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using namespace scrivolt;

constexpr int kPageWidth = 693;
constexpr int kPageHeight = 950;

QTextDocument& pageText()
{
    static QTextDocument document;
    if (document.isEmpty()) {
        QString html;
        for (int p = 0; p < 14; ++p) {
            html += QStringLiteral("<p style='font-family:Times New Roman; font-size:12pt'>Paragraph %1 of the page, "
                                   "with <b>bold</b> and <i>italic</i> words and enough ordinary text to fill "
                                   "three or four lines of the page at twelve points, as a letter or a report "
                                   "would.</p>")
                        .arg(p + 1);
        }
        document.setHtml(html);
        document.setTextWidth(kPageWidth - 40);
    }
    return document;
}

void drawPage(QPaintDevice& device, int number)
{
    QPainter painter(&device);
    painter.translate(20, 20);
    pageText().drawContents(&painter, QRectF(0, 0, kPageWidth - 40, kPageHeight - 40));
    painter.drawText(QPoint(300, kPageHeight - 30), QString::number(number));
}

QImage page(int number = 1)
{
    QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    drawPage(image, number);
    return image;
}

QString output(const QTemporaryDir& dir, const char* name)
{
    return dir.filePath(QString::fromLatin1(name));
}

void setFileSize(benchmark::State& state, const QString& path)
{
    state.counters["file_KB"] = double(QFile(path).size()) / 1024.0;
}

// One saver writing the page again and again to the same file.
template <typename Save>
void saveOnePage(benchmark::State& state, const char* name, const QImage& image, Save save)
{
    QTemporaryDir dir;
    const QString path = output(dir, name);
    for (auto _ : state)
        save(path, image);
    setFileSize(state, path);
}

void bmPng(benchmark::State& state)
{
    saveOnePage(state, "page.png", page(),
                [](const QString& path, const QImage& image) { saveBitmapAsPng(path, image, 16250871); });
}

void bmTiff(benchmark::State& state)
{
    saveOnePage(state, "page.tiff", page(), [](const QString& path, const QImage& image) { saveBitmapAsTiff(path, image); });
}

void bmBmp(benchmark::State& state)
{
    saveOnePage(state, "page.bmp", page(), saveBitmapAsBmp);
}

void bmJpeg(benchmark::State& state)
{
    saveOnePage(state, "page.jpg", page().convertToFormat(QImage::Format_RGB888), saveBitmapAsJpeg);
}

// Recording the page's drawing and saving the metafile.
void bmEmf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = output(dir, "page.emf");
    for (auto _ : state) {
        EnhancedMetafile metafile(kPageWidth, kPageHeight, QStringLiteral("creator"), QStringLiteral("title"));
        drawPage(metafile, 1);
        metafile.saveToFile(path);
    }
    setFileSize(state, path);
}

void writePdf(const QString& path, int pages)
{
    PdfWriter pdf;
    pdf.fileName = path;
    pdf.pageWidth = 596;
    pdf.pageHeight = 842;
    pdf.beginDoc();
    for (int i = 1; i <= pages; ++i) {
        if (i > 1)
            pdf.newPage();
        pdf.drawBitmap(25, 20, page(i));
    }
    pdf.endDoc();
}

// One page of the PDF, including drawing the page image, as the export does per page.
void bmPdfOnePage(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = output(dir, "one.pdf");
    for (auto _ : state)
        writePdf(path, 1);
    setFileSize(state, path);
}

double peakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

void bmPdf500Pages(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = output(dir, "book.pdf");
    // Start the high-water mark afresh so that it measures this document alone.
    std::ofstream("/proc/self/clear_refs") << "5";
    for (auto _ : state)
        writePdf(path, 500);
    state.counters["peak_MB"] = peakResidentMegabytes();
    setFileSize(state, path);
}

} // namespace

BENCHMARK(bmPdf500Pages)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(bmPdfOnePage)->Unit(benchmark::kMillisecond);
BENCHMARK(bmPng)->Unit(benchmark::kMillisecond);
BENCHMARK(bmTiff)->Unit(benchmark::kMillisecond);
BENCHMARK(bmBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(bmJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(bmEmf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return scrivolt::bench::runQtBenchmarks(argc, argv);
}
