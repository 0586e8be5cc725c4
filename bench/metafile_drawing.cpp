// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Drawing metafile pictures onto an image as the document does:
//   bench_metafile_drawing
// times a page of text and shapes written by our EMF writer (over 200 KB) drawn at
// 96 and 192 dots per inch, and each WMF picture of the corpus documents.

#include "document/TextModel.h"
#include "export/EnhancedMetafile.h"
#include "formats/rtf/RtfReader.h"
#include "metafile/MetafilePlayer.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace scrivolt;

const QByteArray& emfPage()
{
    static const QByteArray data = [] {
        // The page is 816 x 1056 pixels, which is 8.5 x 11 inches at 96 dots per inch; the static
        // lambda builds it on the first call only, so later benchmark runs reuse the same bytes.
        EnhancedMetafile emf(816, 1056, QStringLiteral("Scrivolt"), QStringLiteral("bench"));
        QPainter painter(&emf);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(8);
        painter.setFont(font);
        // 110 text lines at a 9-pixel pitch put the last baseline at 30 + 109 * 9 = 1011, inside
        // the 1056-pixel height.
        for (int line = 0; line < 110; ++line) {
            const int y = 30 + line * 9;
            painter.setPen(line % 7 ? Qt::black : Qt::darkBlue);
            for (int word = 0; word < 15; ++word)
                painter.drawText(QPoint(60 + word * 48, y), QStringLiteral("metafile%1").arg(word));
            // The red part, line * 2, runs from 0 to 218, so it stays within the 0 to 255 colour
            // range.
            painter.fillRect(QRect(20, y - 8, 8, 8), QColor(line * 2, 100, 200));
            painter.drawLine(QPoint(40, y), QPoint(50, y - 8));
        }
        painter.end();
        return emf.data();
    }();
    return data;
}

std::vector<QByteArray> corpusWmfPictures()
{
    std::vector<QByteArray> pictures;
    for (const char* name : {"/richedit/pictures.rtf", "/libreoffice/pictures.rtf",
                             "/public/rtfjs/test_rtf-test-files_wmf_source.rtf"}) {
        QFile file(QStringLiteral(SCRIVOLT_CORPUS_DIR) + QLatin1String(name));
        // A corpus file that cannot be opened is skipped, so the list can be empty.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QTextDocument document;
        QTextCursor cursor(&document);
        readRtf(file.readAll(), cursor);
        // Every fragment of every block is checked, and only pictures read as WMF are kept.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (isPicture(format) && readPicture(format.toImageFormat()).type == PictureType::Wmf)
                    pictures.push_back(format.property(ObjectProp::PictureData).toByteArray());
            }
    }
    return pictures;
}

void drawOnce(const QByteArray& data, QSize size)
{
    // A new image is allocated and cleared on each call, so that cost is part of the measured
    // time.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    MetafilePlayer(data).play(painter, QRectF(QPointF(0, 0), QSizeF(size)));
}

void bmEmfPage(benchmark::State& state)
{
    const QByteArray& data = emfPage();
    // For example, range 192 gives 816 * 192 / 96 = 1632 by 1056 * 192 / 96 = 2112 pixels.
    const QSize size(int(816 * state.range(0) / 96), int(1056 * state.range(0) / 96));
    for (auto _ : state)
        drawOnce(data, size);
    state.counters["emf_KB"] = double(data.size()) / 1024;
}

void bmCorpusWmf(benchmark::State& state)
{
    // Being static, the corpus is parsed only on the first run, and always before the timed loop.
    static const std::vector<QByteArray> pictures = corpusWmfPictures();
    for (auto _ : state)
        for (const QByteArray& picture : pictures)
            drawOnce(picture, QSize(384, 288));
    // For example, 10 pictures at 5 ms per iteration give a rate of 2000 per second, which the
    // inversion turns into 0.5 ms per picture.
    state.counters["pictures"] = double(pictures.size());
    // Seconds per picture, shown with its SI prefix (m, u).
    state.counters["per_picture"] = benchmark::Counter(
        double(pictures.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

// Each argument is a separate run at that dots-per-inch value.
BENCHMARK(bmEmfPage)->Arg(96)->Arg(192)->Unit(benchmark::kMillisecond);
BENCHMARK(bmCorpusWmf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return scrivolt::bench::runQtBenchmarks(argc, argv);
}
