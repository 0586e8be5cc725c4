// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Pagination and page rendering through the range formatter, on the benchmark book:
//   bench_pagination
// prints the time to paginate 400 and 2,000 pages (Letter, one-inch margins, measured
// at 300 dpi, layout included), their ratio, and the time to render one page onto a
// 693 x 950 image as the export commands do.

#include "clocks.h"
#include "generated_book.h"

#include "formats/rtf/RtfReader.h"
#include "layout/RangeFormatter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

using namespace scrivolt;

const QRect kLetter(0, 0, 12240, 15840);
const QRect kLetterArea(1440, 1440, 12240 - 2 * 1440, 15840 - 2 * 1440);

struct Pagination {
    int pages = 0;
    double seconds = 0;
    double cpuSeconds = 0;
};

// The machine is shared: processor time of this thread shows the cost without the
// waits for a core.
double threadCpuSeconds()
{
    return bench::clockSeconds(CLOCK_THREAD_CPUTIME_ID);
}

Pagination paginate(const QTextDocument& document)
{
    RangeFormatter formatter(document);
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = threadCpuSeconds();
    Pagination result;
    const int length = formatter.textLength();
    for (int position = 0;;) {
        ++result.pages;
        position = formatter.formatRange(nullptr, 300, kLetterArea, kLetter, position, -1, false);
        if (position >= length)
            break;
    }
    formatter.release();
    result.seconds = timer.nsecsElapsed() / 1e9;
    result.cpuSeconds = threadCpuSeconds() - cpuStart;
    return result;
}

// The page surface and text rectangle of the image exports at 96 dpi.
void renderPages(const QTextDocument& document)
{
    const QRect area(28800 / 96, 28800 / 96, 969120 / 96 - 28800 / 96,
                     1339200 / 96 - 28800 / 96);
    RangeFormatter formatter(document);
    std::vector<int> starts{0};
    for (int i = 0; i < 40; ++i)
        starts.push_back(formatter.formatRange(nullptr, 96, area, area, starts.back(), -1, false));

    QImage page(693, 950, QImage::Format_RGB32);
    QElapsedTimer timer;
    timer.start();
    const int rounds = 5;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
            page.fill(Qt::white);
            QPainter painter(&page);
            formatter.formatRange(&painter, 96, area, area, starts[i], -1, true);
        }
    }
    const double perPage = timer.nsecsElapsed() / 1e6 / (rounds * double(starts.size() - 1));
    std::printf("render one page onto 693 x 950 at 96 dpi: %.2f ms (limit 20 ms)\n", perPage);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const std::unique_ptr<QTextDocument> fifth = bench::readGeneratedBook(27800 / 5);
    const std::unique_ptr<QTextDocument> book = bench::readGeneratedBook(27800);
    std::printf("documents: %d and %d characters\n", fifth->characterCount(),
                book->characterCount());

    // Best of three, so a stray pause of the machine does not count.
    Pagination a{0, 1e9, 1e9}, b{0, 1e9, 1e9};
    for (int i = 0; i < 3; ++i) {
        const Pagination x = paginate(*fifth);
        const Pagination y = paginate(*book);
        if (x.cpuSeconds < a.cpuSeconds)
            a = x;
        if (y.cpuSeconds < b.cpuSeconds)
            b = y;
    }
    for (const Pagination& p : {a, b})
        std::printf("paginate %d pages: %.3f s wall, %.3f s processor (%.3f s per 1,000 "
                    "pages; limit 1 s)\n",
                    p.pages, p.seconds, p.cpuSeconds, p.cpuSeconds * 1000 / p.pages);
    std::printf("ratio %.2f (processor time) for %.2f times the pages (limit 5.5)\n",
                b.cpuSeconds / a.cpuSeconds, double(b.pages) / a.pages);
    renderPages(*book);
    return 0;
}
