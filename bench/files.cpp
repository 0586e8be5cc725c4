// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// File command figures on the 2,000-page book: the Open command until the window takes
// input again, and Save As into ".rtc" and into RTF. Prompts are scripted; everything else
// is the program's own path. Processor time is shown beside wall time because the machine
// is shared.

#include "rtf_generate.h"

#include "app/commands/FileCommands.h"
#include "app/MainWindow.h"
#include "editor/RichTextEdit.h"
#include "support/TestDoubles.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>

using namespace scrivolt;

namespace {

struct Figure {
    double wallMs;
    double cpuMs;
};

// Runs the work synchronously and returns both figures in milliseconds. std::clock counts
// processor time of the whole process, so any worker threads the work starts count too. With
// CLOCKS_PER_SEC at 1,000,000, a difference of 250,000 ticks reports 250 ms.
Figure measure(const std::function<void()>& work)
{
    QElapsedTimer wall;
    const std::clock_t cpu = std::clock();
    wall.start();
    work();
    return {double(wall.nsecsElapsed()) / 1e6, double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC};
}

// Runs the event loop until a queued timer fires: the moment the window answers input.
void untilResponsive()
{
    // A zero-delay single shot is queued behind the events already pending, so it fires only after
    // the loop has worked through what the command posted. One processEvents call may not get that
    // far, hence the loop.
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    while (!fired)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The size column appears only when a file is given (the Save As rows), in decimal megabytes.
void report(const char* what, const Figure& f, const QString& file = {})
{
    std::printf("%-48s %9.0f ms wall %9.0f ms cpu", what, f.wallMs, f.cpuMs);
    if (!file.isEmpty())
        std::printf("   %6.1f MB", double(QFileInfo(file).size()) / 1e6);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    // Both environment settings come before QApplication is built, so the platform and the program
    // folder are already in place when it starts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("SCRIVOLT_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    TestDoubles doubles;
    // Both program-folder files are written before the window exists. A file that cannot be opened
    // is skipped silently.
    for (const char* name : {"WordHelp.dat", "FileList.dat"}) {
        QFile file(home.filePath(QLatin1String(name)));
        if (file.open(QIODevice::WriteOnly))
            file.write("WordEng.hlp\r\n");
    }

    QTemporaryDir folder;
    const QString book = folder.filePath(QStringLiteral("book.rtf"));
    {
        bench::RtfGenerator generator;
        const std::string rtf = generator.generate();
        QFile file(book);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(rtf.data(), qint64(rtf.size()));
        std::printf("2,000-page book: %.1f MB of RTF, %zu characters, %zu paragraphs, %zu runs\n",
                    double(rtf.size()) / 1e6, generator.stats().characters,
                    generator.stats().paragraphs, generator.stats().runs);
    }

    MainWindow form;
    form.resize(1024, 768);
    form.show();
    // Waiting here keeps the window's own start-up work out of the first Open figure.
    FileCommands commands(form, form.session());
    untilResponsive();

    // Each expectation scripts the answer to the next file dialog. Anything unexpected is
    // collected and printed at the end.
    doubles.prompts.expectOpenFile(book);
    report("Open command until the window responds", measure([&] {
               commands.openChosenDocument();
               // Painting straight away puts the first visible page into the figure.
               form.repaint();
               untilResponsive();
           }));
    QTextDocument* document = form.editor().document();
    // Asking for the last block's rectangle makes the layout finish what it would otherwise do in
    // the background.
    report("  then the rest laid out in the background", measure([&] {
               document->documentLayout()->blockBoundingRect(document->lastBlock());
           }));

    // Set before each Save As, so that both saves start from a document marked as modified.
    form.editor().setModified(true);
    const QString compressed = folder.filePath(QStringLiteral("book.rtc"));
    doubles.prompts.expectSaveFile(compressed);
    report("Save As .rtc", measure([&] { commands.saveDocumentAs(); }), compressed);

    form.editor().setModified(true);
    const QString rich = folder.filePath(QStringLiteral("copy.rtf"));
    doubles.prompts.expectSaveFile(rich);
    report("Save As .rtf", measure([&] { commands.saveDocumentAs(); }), rich);

    // Opens the .rtc written above, so this figure covers reading the compressed form.
    doubles.prompts.expectOpenFile(compressed);
    report("Open command of the .rtc until the window responds", measure([&] {
               commands.openChosenDocument();
               form.repaint();
               untilResponsive();
           }));
    for (const std::string& problem : doubles.prompts.problems())
        std::printf("unexpected: %s\n", problem.c_str());
    return 0;
}
