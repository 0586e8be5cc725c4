// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
//
// What one typed character costs Qt's document layout and the editor's own layout on the
// generated 2,000-page book, at its start, middle and end (CPU time of the edit and the
// layout it triggers, median and 90th percentile of 36), what the last block's rectangle
// costs straight after opening, and what laying the whole book out costs each.
//
//   bench_editor_layout [PARAGRAPHS]   (default 27,800: about 2,000 pages)

#include "clocks.h"
#include "generated_book.h"
#include "editor/EditorLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

using namespace scrivolt;

namespace {

constexpr int repeats = 36;

double threadCpuMs()
{
    return bench::clockMs(CLOCK_THREAD_CPUTIME_ID);
}

void measure(const char* name, QTextDocument& document)
{
    document.setTextWidth(794);
    double start = threadCpuMs();
    // The last block's rectangle first, as a jump to the end asks for it.
    document.documentLayout()->blockBoundingRect(document.lastBlock());
    std::printf("%-6s last block first %8.1f ms\n", name, threadCpuMs() - start);
    start = threadCpuMs();
    // Everything: the editor's layout lays out only what is asked for unless told so.
    if (auto* own = qobject_cast<EditorLayout*>(document.documentLayout()))
        own->layOutThrough(document.lastBlock());
    else
        document.documentLayout()->blockBoundingRect(document.lastBlock());
    std::printf("%-6s whole layout %8.1f ms\n", name, threadCpuMs() - start);
    for (const auto& [where, fraction] : {std::pair{"start", 0.0005}, std::pair{"middle", 0.5}, std::pair{"end", 1.0}}) {
        QTextCursor cursor(&document);
        cursor.setPosition(std::max(1, int((document.characterCount() - 1) * fraction)));
        std::vector<double> cpu;
        for (int i = 0; i < repeats; ++i) {
            start = threadCpuMs();
            cursor.insertText(QStringLiteral("x"));
            cpu.push_back(threadCpuMs() - start);
        }
        std::sort(cpu.begin(), cpu.end());
        std::printf("%-6s %-6s keystroke cpu median %6.3f p90 %6.3f ms\n", name, where, cpu[cpu.size() / 2],
                    cpu[cpu.size() * 9 / 10]);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const std::size_t paragraphs = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 27800;
    auto qt = bench::readGeneratedBook(paragraphs);
    std::unique_ptr<QTextDocument> ours(qt->clone());
    ours->setDocumentLayout(new EditorLayout(ours.get()));
    std::printf("%d paragraphs, %d characters\n", qt->blockCount(), qt->characterCount());
    measure("qt", *qt);
    measure("editor", *ours);
    return 0;
}
