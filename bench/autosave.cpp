// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
//
// How long an autosave of the generated 2,000-page book holds up the window's event loop.
// A 1 ms timer ticks while the autosave copies the document (in slices, between events)
// and writes it (on a worker thread); the longest gap between two ticks is the longest
// time a keystroke would have waited. The same watch without an autosave gives the floor.
//
//   bench_autosave [PARAGRAPHS] [RUNS]     (27,800 paragraphs, 3 runs; offscreen by default)

#include "rtf_generate.h"

#include "app/Autosave.h"
#include "app/MainWindow.h"
#include "editor/EditorLines.h"
#include "editor/RichTextEdit.h"
#include "support/TestDoubles.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

struct Watch {
    double longestGapMs = 0;
    double elapsedMs = 0;
};

// Runs the event loop until `done` says so, measuring the gaps between 1 ms ticks.
template <typename Done>
Watch watchEventLoop(Done done)
{
    Watch watch;
    QElapsedTimer total;
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QEventLoop loop;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        watch.longestGapMs = std::max(watch.longestGapMs, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
        if (done())
            loop.quit();
    });
    total.start();
    sinceTick.start();
    tick.start();
    loop.exec();
    watch.elapsedMs = double(total.nsecsElapsed()) / 1e6;
    return watch;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace scrivolt;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::size_t paragraphs = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 27'800;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;

    QTemporaryDir home;
    qputenv("SCRIVOLT_HOME", home.path().toUtf8());
    TestDoubles doubles;
    MainWindow window;
    window.resize(1000, 800);
    window.show();
    QApplication::processEvents();

    QByteArray rtf = QByteArray::fromStdString(bench::RtfGenerator().generate(paragraphs));
    QBuffer stream(&rtf);
    stream.open(QIODevice::ReadOnly);
    RichTextEdit& editor = window.editor();
    editor.lines().loadFromStream(stream);
    // The editor lays the rest out in the background; that is not the autosave's doing.
    QTextDocument& document = *editor.document();
    document.documentLayout()->blockBoundingRect(document.lastBlock());
    QApplication::processEvents();
    editor.setModified(true);
    std::printf("document: %zu paragraphs, %d characters, %d blocks\n", paragraphs, document.characterCount(),
                document.blockCount());

    Autosave& autosave = window.autosave();
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer floorTime;
        floorTime.start();
        const Watch floor = watchEventLoop([&] { return floorTime.elapsed() >= 500; });

        bool written = false;
        const auto connection = QObject::connect(&autosave, &Autosave::recoveryWritten, [&] { written = true; });
        autosave.saveNow();
        const Watch save = watchEventLoop([&] { return written; });
        QObject::disconnect(connection);
        std::printf("run %d: longest event-loop stall %.1f ms during the autosave (%.1f ms without one); "
                    "recovery file written after %.0f ms, %lld bytes\n",
                    run + 1, save.longestGapMs, floor.longestGapMs, save.elapsedMs,
                    QFileInfo(autosave.store().file()).size());
    }
    autosave.finish();
    return 0;
}
