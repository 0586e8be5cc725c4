// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// The print preview window on the benchmark book:
//   bench_preview_window
// opens the window on the 2,000-page book and prints the time until the first page is on
// screen; the time a paper size change takes until the new first page is on screen; and
// the longest single pass of the event loop while the thumbnails fill in, at the top of
// the strip and after jumping to the middle of the book.
//   bench_preview_window --grab OUTDIR [FILE.rtf]
// instead saves pictures of the window (on FILE, or on the book's first 300 paragraphs),
// of two and four pages per sheet, and of both dialogs into OUTDIR, for looking at.

#include "generated_book.h"

#include "desktop/QtPrinting.h"
#include "platform/Services.h"
#include "preview/PaperSize.h"
#include "previewui/HeaderFooterDialog.h"
#include "previewui/PageMarginsDialog.h"
#include "previewui/PreviewWidget.h"
#include "previewui/PrintPreviewWindow.h"
#include "previewui/PropertyComboBox.h"
#include "previewui/PropertyGraphic.h"
#include "previewui/Thumbnails.h"
#include "support/ScopedService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTextCursor>
#include <QToolButton>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <memory>

namespace {

using namespace scrivolt;

double millisecondsSince(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Processor time of this process, which a machine shared with other work inflates less.
double processorMilliseconds()
{
    return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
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

void settle()
{
    for (int pass = 0; pass < 200; ++pass)
        QCoreApplication::processEvents();
}

void grab(QWidget& widget, const QString& path)
{
    settle();
    if (!widget.grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

int grabPictures(const QString& folder, const QString& file)
{
    std::unique_ptr<QTextDocument> document;
    if (file.isEmpty()) {
        document = bench::readGeneratedBook(300);
    } else {
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly))
            return 1;
        document = std::make_unique<QTextDocument>();
        QTextCursor cursor(document.get());
        readRtf(source.readAll(), cursor);
    }
    PrintMargins margins;
    const QString lastFile = file;
    PrintPreviewWindow window([&]() -> const QTextDocument& { return *document; }, margins, lastFile);
    window.resize(1280, 960);
    window.show();
    settle();
    window.preview()->nextPage();
    grab(window, folder + QStringLiteral("/window.png"));
    window.orientationPicker().buttons()[1]->click();
    window.multipagePicker().buttons()[1]->click();
    grab(window, folder + QStringLiteral("/landscape-two-per-sheet.png"));
    window.orientationPicker().buttons()[0]->click();
    window.multipagePicker().buttons()[2]->click();
    grab(window.multipagePicker(), folder + QStringLiteral("/four-per-sheet.png"));
    PageMarginsDialog& marginsDialog = window.marginsDialog();
    marginsDialog.setMargin(MarginSide::Top, 26);
    marginsDialog.show();
    grab(marginsDialog, folder + QStringLiteral("/margins-dialog.png"));
    marginsDialog.hide();
    HeaderFooterDialog& headerFooter = window.headerFooterDialog();
    headerFooter.headerEdit(2).setText(QStringLiteral("Page {PAGE} of {NUMPAGES}"));
    headerFooter.footerEdit(1).setText(QStringLiteral("{DATE}"));
    headerFooter.show();
    grab(headerFooter, folder + QStringLiteral("/header-footer-dialog.png"));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QtPrinting printing;
    ScopedService<Printing> guard(&Services::printing, &printing);

    if (argc >= 3 && QByteArray(argv[1]) == "--grab")
        return grabPictures(QString::fromLocal8Bit(argv[2]), argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString());

    const std::unique_ptr<QTextDocument> book = bench::readGeneratedBook(27800);
    PrintMargins margins;
    const QString lastFile = QStringLiteral("book.rtf");
    PrintPreviewWindow window([&]() -> const QTextDocument& { return *book; }, margins, lastFile);
    window.resize(1280, 1000);

    QElapsedTimer timer;
    timer.start();
    double processor = processorMilliseconds();
    window.show();
    PreviewWidget& preview = *window.preview();
    while (preview.numPages() < 2)
        QCoreApplication::processEvents();
    preview.viewport()->repaint();
    std::printf("opening: %d pages, first page on screen after %.0f ms wall, %.0f ms processor (limit 2500)\n",
                preview.numPages(), millisecondsSince(timer), processorMilliseconds() - processor);

    double longest = longestPass(1500);
    std::printf("thumbnails filling in at the top: longest event-loop pass %.1f ms (limit 100), %d pictures\n",
                longest, window.thumbnails()->renderedCount());

    PropertyComboBox& paper = window.paperList();
    timer.restart();
    processor = processorMilliseconds();
    paper.choose(paper.findText(paperSizeName(PaperSize::Letter)));
    preview.viewport()->repaint();
    std::printf("paper size to Letter: %d pages, first page on screen after %.0f ms wall, %.0f ms processor "
                "(limit 2500)\n",
                preview.numPages(), millisecondsSince(timer), processorMilliseconds() - processor);

    preview.setCurrentPage(preview.numPages() / 2);
    longest = longestPass(1500);
    std::printf("thumbnails filling in mid-book: longest event-loop pass %.1f ms (limit 100), %d pictures\n",
                longest, window.thumbnails()->renderedCount());
    return 0;
}
