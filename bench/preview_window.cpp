// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// The print preview window on the benchmark book:
//   bench_preview_window
// opens the window on the 2,000-page book and prints the time until the first page is on
// screen; the time a paper size change takes until the new first page is on screen; and
// the longest single pass of the event loop while the thumbnails fill in, at the top of
// the strip and after jumping to the middle of the book.

#include "generated_book.h"

#include "desktop/QtPrinting.h"
#include "platform/Services.h"
#include "preview/PaperSize.h"
#include "previewui/PreviewWidget.h"
#include "previewui/PrintPreviewWindow.h"
#include "previewui/PropertyComboBox.h"
#include "previewui/Thumbnails.h"
#include "support/ScopedService.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using namespace scrivolt;

double millisecondsSince(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Runs the event loop pass by pass for `milliseconds`, answering the longest pass.
double longestPass(int milliseconds)
{
    QElapsedTimer total;
    total.start();
    double longest = 0;
    while (total.elapsed() < milliseconds) {
        QElapsedTimer pass;
        pass.start();
        QCoreApplication::processEvents();
        longest = std::max(longest, millisecondsSince(pass));
    }
    return longest;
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
    PrintMargins margins;
    const QString lastFile = QStringLiteral("book.rtf");
    PrintPreviewWindow window([&]() -> const QTextDocument& { return *book; }, margins, lastFile);
    window.resize(1280, 1000);

    QElapsedTimer timer;
    timer.start();
    window.show();
    PreviewWidget& preview = *window.preview();
    while (preview.numPages() < 2)
        QCoreApplication::processEvents();
    preview.viewport()->repaint();
    std::printf("opening: %d pages, first page on screen after %.0f ms (limit 2500)\n", preview.numPages(),
                millisecondsSince(timer));

    std::printf("thumbnails filling in at the top: longest event-loop pass %.1f ms (limit 100), %d pictures\n",
                longestPass(1500), window.thumbnails()->renderedCount());

    PropertyComboBox& paper = window.paperList();
    timer.restart();
    paper.choose(paper.findText(paperSizeName(PaperSize::Letter)));
    preview.viewport()->repaint();
    std::printf("paper size to Letter: %d pages, first page on screen after %.0f ms (limit 2500)\n",
                preview.numPages(), millisecondsSince(timer));

    preview.setCurrentPage(preview.numPages() / 2);
    std::printf("thumbnails filling in mid-book: longest event-loop pass %.1f ms (limit 100), %d pictures\n",
                longestPass(1500), window.thumbnails()->renderedCount());
    return 0;
}
