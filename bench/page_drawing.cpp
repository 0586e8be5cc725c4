// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Drawing preview pages, on the benchmark book:
//   bench_page_drawing
// lays a part of the book out on A4 pages of a page list (half-inch margins, header and
// footer with placeholders and rules, measured at 300 dpi as the printer stand-in does)
// and prints the time DrawPage takes for one text page, averaged over 20 pages: at 96 dpi
// onto an image (a screen page), at 600 dpi into the PDF engine that printer jobs draw
// through, and at 600 dpi onto an image. Qt draws glyphs taller than 64 pixels as
// outlines, so the last is slow unless QT_MAX_CACHED_GLYPH_SIZE is raised (try 160).

#include "generated_book.h"
#include "preview/RtfPagination.h"
#include "support/FakePrinting.h"
#include "support/ScopedService.h"

#include "formats/rtf/RtfReader.h"
#include "preview/PageList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using namespace scrivolt;

// One range per page between the margins, the header and the footer, as the preview lays out.
void layOut(PageList& list, const QTextDocument& source)
{
    RtfPagination pagination;
    pagination.setPageList(&list);
    pagination.loadRichEdit(source);
}

// Milliseconds per page for `pages` pages drawn at `ppi`, the image cleared between
// pages outside the timing.
double drawPages(const PageList& list, int first, int pages, int ppi)
{
    const Page& sample = list.page(first);
    QImage image(int(sample.widthInches() * ppi + 0.5), int(sample.heightInches() * ppi + 0.5),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(ppi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(ppi / 0.0254 + 0.5));
    qint64 nanoseconds = 0;
    for (int n = first; n < first + pages; ++n) {
        image.fill(Qt::white);
        QElapsedTimer timer;
        timer.start();
        QPainter painter(&image);
        list.page(n).drawPage(painter, ppi, ppi);
        painter.end();
        nanoseconds += timer.nsecsElapsed();
    }
    return nanoseconds / 1e6 / pages;
}

// The same into a PDF file at `ppi`, each page drawn and ended as a print job does.
double drawPdfPages(const PageList& list, int first, int pages, int ppi)
{
    QTemporaryDir folder;
    QPdfWriter writer(folder.filePath(QStringLiteral("pages.pdf")));
    writer.setResolution(ppi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QElapsedTimer timer;
    timer.start();
    for (int n = first; n < first + pages; ++n) {
        if (n > first)
            writer.newPage();
        list.page(n).drawPage(painter, ppi, ppi);
    }
    painter.end();
    return timer.nsecsElapsed() / 1e6 / pages;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FakePrinting printing(noPrinterMetrics());
    ScopedService<Printing> guard(&Services::printing, &printing);

    const std::unique_ptr<QTextDocument> book = bench::readGeneratedBook(2000);
    PageList list;
    list.header().setVisible(true);
    list.header().captionLeft().setCaption(QStringLiteral("{DATE} {TIME}"));
    list.header().captionRight().setCaption(QStringLiteral("Page {PAGE} of {NUMPAGES}"));
    list.footer().setVisible(true);
    list.footer().captionCenter().setCaption(QStringLiteral("Scrivolt benchmark book"));

    QElapsedTimer timer;
    timer.start();
    layOut(list, *book);
    std::printf("copy and lay out %d characters on %d pages: %.0f ms\n", book->characterCount(),
                list.numPages(), timer.nsecsElapsed() / 1e6);

    // The first page drawn after the layout, then steady pages further on.
    std::printf("first page at 96 dpi: %.2f ms\n", drawPages(list, 1, 1, 96));
    const int pages = std::min(20, list.numPages() - 2);
    std::printf("one text page at 96 dpi: %.2f ms (limit 20 ms)\n", drawPages(list, 2, pages, 96));
    std::printf("one text page at 600 dpi into PDF: %.2f ms (limit 60 ms)\n",
                drawPdfPages(list, 2, pages, 600));
    std::printf("one text page at 600 dpi onto an image: %.2f ms\n",
                drawPages(list, 2, pages, 600));
    return 0;
}
