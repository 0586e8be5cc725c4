// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// The preview control on the benchmark book:
//   bench_preview_widget
// lays the 2,000-page book out into the preview's page list (A4, half-inch margins,
// header and footer) and prints: the time until the first page is on screen at whole-page
// zoom; repainting one page at 100 % (rendered afresh, and from the kept rendering); and
// scrolling down a page at 800 % in 40-pixel steps, each step's paint timed, first back to
// back and then with the event loop's idle pass (rendering ahead) between steps. Qt draws
// glyphs taller than 64 pixels as outlines; compare with QT_MAX_CACHED_GLYPH_SIZE=160.

#include "generated_book.h"

#include "desktop/QtPrinting.h"
#include "formats/rtf/RtfReader.h"
#include "platform/Services.h"
#include "preview/RtfPagination.h"
#include "preview/Measurement.h"
#include "previewui/PreviewWidget.h"
#include "support/ScopedService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace scrivolt;

// One range per page between the margins, the header and the footer, in one batch.
void layOut(PreviewWidget& preview, const QTextDocument& source)
{
    RtfPagination pagination;
    pagination.setPageList(&preview.pageList());
    preview.beginUpdate();
    pagination.loadRichEdit(source);
    preview.firstPage();
    preview.fitWholePage();
    preview.endUpdate();
}

// Milliseconds of the paint that the pending updates cause.
double timePaint(QWidget& viewport, bool whole)
{
    QElapsedTimer timer;
    timer.start();
    if (whole)
        viewport.repaint();
    else
        QCoreApplication::sendPostedEvents(); // the strip a scroll exposed
    return timer.nsecsElapsed() / 1e6;
}

void printSpread(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    std::printf("%s: mean %.2f ms, median %.2f ms, max %.2f ms over %zu paints\n", what,
                sum / times.size(), times[times.size() / 2], times.back(), times.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QtPrinting printing;
    ScopedService<Printing> guard(&Services::printing, &printing);

    const std::unique_ptr<QTextDocument> book = bench::readGeneratedBook(27800);
    PreviewWidget preview;
    preview.setMaxZoom(800);
    preview.setGutter(20);
    preview.margins().setVisible(true);
    preview.header().setVisible(true);
    preview.header().captionRight().setCaption(QStringLiteral("Page {PAGE} of {NUMPAGES}"));
    preview.footer().setVisible(true);
    preview.footer().captionCenter().setCaption(QStringLiteral("Scrivolt benchmark book"));
    preview.resize(1000, 700);
    preview.show();
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    layOut(preview, *book);
    const double laidOut = timer.nsecsElapsed() / 1e6;
    timePaint(*preview.viewport(), true);
    std::printf("%d pages laid out in %.0f ms, first page on screen after %.0f ms\n",
                preview.numPages(), laidOut, timer.nsecsElapsed() / 1e6);

    preview.actualSize();
    std::vector<double> fresh;
    std::vector<double> kept;
    for (int n = 100; n < 120; ++n) {
        preview.setCurrentPage(n);
        fresh.push_back(timePaint(*preview.viewport(), true));
        kept.push_back(timePaint(*preview.viewport(), true));
    }
    printSpread("one page at 100 %, rendered", fresh);
    printSpread("one page at 100 %, kept", kept);
    // Paging forward with the idle pass between pages, which renders the next one ahead.
    std::vector<double> paging;
    for (int n = 200; n < 220; ++n) {
        preview.setCurrentPage(n);
        paging.push_back(timePaint(*preview.viewport(), true));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    printSpread("paging forward at 100 %, idle between pages", paging);

    preview.setCurrentPage(500);
    preview.setZoom(800);
    QCoreApplication::processEvents();
    QScrollBar& bar = *preview.verticalScrollBar();
    QScrollBar& across = *preview.horizontalScrollBar();
    across.setValue(across.maximum() / 4);
    bar.setValue(0);
    QCoreApplication::processEvents();
    std::vector<double> scrolling;
    for (int y = 40; y <= bar.maximum(); y += 40) {
        bar.setValue(y);
        scrolling.push_back(timePaint(*preview.viewport(), false));
    }
    printSpread("scrolling at 800 % in 40-pixel steps, no idle time", scrolling);

    // With the idle time between frames that rendering ahead uses.
    preview.setCurrentPage(600);
    bar.setValue(0);
    QCoreApplication::processEvents();
    scrolling.clear();
    double longestIdle = 0;
    for (int y = 40; y <= bar.maximum(); y += 40) {
        bar.setValue(y);
        scrolling.push_back(timePaint(*preview.viewport(), false));
        QElapsedTimer idle;
        idle.start();
        QCoreApplication::processEvents(); // one tile ahead per pass
        longestIdle = std::max(longestIdle, idle.nsecsElapsed() / 1e6);
    }
    printSpread("scrolling at 800 % in 40-pixel steps, idle between frames", scrolling);
    std::printf("longest pass rendering ahead: %.2f ms\n", longestIdle);
    return 0;
}
