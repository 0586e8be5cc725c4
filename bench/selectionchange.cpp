// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// What the window's synchronisation with the selection costs in a 1,000,000-character
// document: every read of the format bar, the menus, the ruler and the status bar, for a
// caret (the word at it) and for a selection of a few hundred characters.

#include "bench_window.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace scrivolt;

namespace {

void report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%s: median %.3f ms, 90th percentile %.3f ms, max %.3f ms\n", what, ms[ms.size() / 2],
                ms[ms.size() * 9 / 10], ms.back());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::BenchWindow bench;
    MainWindow& form = bench.window();
    const int length = form.editor().textLength();
    std::printf("document: %d characters, %d paragraphs\n", length, form.editor().document()->blockCount());

    std::mt19937 random(11);
    std::uniform_int_distribution<int> position(0, length - 400);
    for (int selected : {0, 300}) {
        std::vector<double> ms;
        for (int i = 0; i < 300; ++i) {
            const int at = position(random);
            // The editor reports the move itself; the timed call is the window's answer to it.
            QObject::disconnect(&form.editor(), &RichTextEdit::selectionMoved, &form, &MainWindow::showSelectionState);
            form.editor().setSelection(at, at + selected, false);
            QElapsedTimer timer;
            timer.start();
            form.showSelectionState();
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        report(selected == 0 ? "SelectionChange, caret" : "SelectionChange, 300 characters selected", ms);
    }
    return 0;
}
