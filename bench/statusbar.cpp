// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// What the main window's status bar update costs on a caret move in a 1,000,000-character
// document: caret line and column, word and character counts and the selection-dependent
// commands, through the window itself.

#include "bench_window.h"

#include "app/widgets/DocumentStatusBar.h"
#include "document/WordCount.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace scrivolt;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::BenchWindow bench;
    MainWindow& form = bench.window();
    QTextDocument& document = *form.editor().document();
    const int length = form.editor().textLength();

    std::mt19937 random(7);
    std::uniform_int_distribution<int> position(0, length);
    std::vector<double> ms;
    for (int i = 0; i < 200; ++i) {
        const int at = position(random);
        form.editor().setSelection(at, at, false);
        QElapsedTimer timer;
        timer.start();
        form.updateStatusBar();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("document: %d characters, %d paragraphs\n", length, document.blockCount());
    // The panels must show what a full recount of the text gives.
    const TextCounts full = countWords(form.editor().text());
    std::printf("panels: \"%s\", \"%s\"; full recount: %d words, %d characters\n",
                qPrintable(form.documentStatusBar().panelText(3)), qPrintable(form.documentStatusBar().panelText(4)), full.words,
                full.characters());
    std::printf("status bar update on a caret move: median %.3f ms, 90th percentile %.3f ms, max %.3f ms\n",
                ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back());
    return 0;
}
