// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// The preview's layout of the benchmark book (rtf_generate.h) onto a page list: A4, the
// page list's default margins, header and footer, measured for the no-printer sheet at
// 300 dpi, as the preview does without a printer:
//   bench_rtf_pagination [--write BOOK.rtf]
// prints the time to lay out a fifth of the book and the whole of it (targets: under 2 s
// for the whole book, at most 5.5 times the fifth). With --write it only writes the book,
// for timing `scrivolt --print BOOK.rtf --to OUT.pdf` under /usr/bin/time.

#include "clocks.h"
#include "generated_book.h"

#include "formats/rtf/RtfReader.h"
#include "preview/EditorCopyList.h"
#include "preview/PageList.h"
#include "preview/RtfPagination.h"
#include "support/FakePrinting.h"
#include "support/ScopedService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

using namespace scrivolt;

double threadCpuSeconds()
{
    return bench::clockSeconds(CLOCK_THREAD_CPUTIME_ID);
}

// Pagination lays parts out on a second thread too: on an idle machine with a core to
// spare, the wall time follows the busier of the two.
double processCpuSeconds()
{
    return bench::clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

struct Layout {
    int pages = 0;
    double seconds = 1e9;
    double cpuSeconds = 1e9;
    double allThreadsSeconds = 1e9;
};

Layout layOut(const QTextDocument& document)
{
    PageList list;
    RtfPagination pagination;
    pagination.setPageList(&list);
    list.clear();
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = threadCpuSeconds();
    const double allStart = processCpuSeconds();
    pagination.loadRichEdit(document);
    return {list.numPages(), timer.nsecsElapsed() / 1e9, threadCpuSeconds() - cpuStart,
            processCpuSeconds() - allStart};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && QByteArrayView(argv[1]) == "--write") {
        QFile file(QString::fromLocal8Bit(argv[2]));
        const bool written = file.open(QIODevice::WriteOnly)
                             && file.write(QByteArray::fromStdString(bench::RtfGenerator().generate())) >= 0;
        return written ? 0 : 1;
    }

    FakePrinting printing(noPrinterMetrics());
    ScopedService<Printing> guard(&Services::printing, &printing);
    const std::unique_ptr<QTextDocument> fifth = bench::readGeneratedBook(27800 / 5);
    const std::unique_ptr<QTextDocument> book = bench::readGeneratedBook(27800);

    // Best of five: single runs on a shared machine swing by a quarter either way.
    Layout a, b;
    for (int i = 0; i < 5; ++i) {
        const Layout x = layOut(*fifth);
        const Layout y = layOut(*book);
        if (x.cpuSeconds < a.cpuSeconds)
            a = x;
        if (y.cpuSeconds < b.cpuSeconds)
            b = y;
    }
    {
        EditorCopyList copies;
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuSeconds();
        const QTextDocument* copy = copies.addMemo(*book);
        std::printf("the hidden copy of the book alone (made on another core meanwhile): %.3f s wall, %.3f s processor\n",
                    timer.nsecsElapsed() / 1e9, threadCpuSeconds() - cpuStart);
        copies.releaseMemo(copy);
    }
    for (const Layout& l : {a, b})
        std::printf("loadRichEdit %d pages: %.3f s wall, %.3f s processor on this thread, %.3f s "
                    "in all (limit 2 s for the book)\n",
                    l.pages, l.seconds, l.cpuSeconds, l.allThreadsSeconds);
    std::printf("ratio %.2f (processor time; %.2f wall, %.2f all threads) for %.2f times the "
                "pages (limit 5.5)\n",
                b.cpuSeconds / a.cpuSeconds, b.seconds / a.seconds,
                b.allThreadsSeconds / a.allThreadsSeconds, double(b.pages) / a.pages);
    return 0;
}
