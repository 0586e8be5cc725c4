// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Editor figures: what one caret move costs in a 1,000,000-character document (the
// caret position and the reads the window makes on a selection change), and how long
// typing one character takes near the start and in the middle of a 2,000-page one.

#include "rtf_generate.h"

#include "editor/EditorLines.h"
#include "editor/ParagraphAttributes.h"
#include "editor/RichTextEdit.h"
#include "editor/TextAttributes.h"
#include "formats/rtf/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <string>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace scrivolt;

namespace {

// The benchmark document of `paragraphs` paragraphs, read in one edit block with undo off.
void load(RichTextEdit& editor, std::size_t paragraphs)
{
    QTextDocument* doc = editor.document();
    const std::string rtf = bench::RtfGenerator().generate(paragraphs);
    doc->setUndoRedoEnabled(false);
    QTextCursor c(doc);
    readRtf(QByteArray::fromRawData(rtf.data(), qsizetype(rtf.size())), c);
    doc->setUndoRedoEnabled(true);
    editor.clearUndoHistory();
    // Lay everything out now, as the view would in the background.
    doc->documentLayout()->blockBoundingRect(doc->lastBlock());
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void caretMoves()
{
    RichTextEdit editor;
    editor.resize(900, 700);
    editor.show();
    load(editor, 4700); // about 1,000,000 characters
    std::mt19937 random(7);
    std::uniform_int_distribution<int> position(0, editor.textLength());
    volatile int sink = 0;
    editor.caretPosition(); // the first call indexes the lines once
    std::vector<double> times;
    for (int i = 0; i < 2000; ++i) {
        const int at = position(random);
        QElapsedTimer t;
        t.start();
        editor.setSelection(at, at, false);
        const QPoint caret = editor.caretPosition();
        TextAttributes& a = editor.selectionAttributes();
        ParagraphAttributes& p = editor.paragraphAttributes();
        sink = sink + caret.x() + caret.y() + int(a.name().size()) + a.size() + int(a.style())
            + int(a.color()) + int(a.backColor()) + int(p.alignment()) + p.firstIndent()
            + p.leftIndent() + p.rightIndent() + int(p.numbering());
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("caret move + selection-change reads, one million characters: median %.3f ms, "
                "99th percentile %.3f ms (%d characters, %d lines)\n",
                times[times.size() / 2], times[times.size() * 99 / 100], editor.textLength(),
                editor.lines().count());
}

void typing()
{
    RichTextEdit editor;
    editor.resize(900, 700);
    editor.show();
    QElapsedTimer built;
    built.start();
    load(editor, 27800); // 2,000 pages
    std::printf("2,000-page document: %d characters built and laid out in %.2f s\n", editor.textLength(),
                double(built.elapsed()) / 1000.0);
    for (const auto& [name, fraction] : {std::pair{"near the start", 0.001}, std::pair{"in the middle", 0.5}}) {
        std::vector<double> times;
        std::vector<double> painted;
        const int at = int(editor.textLength() * fraction);
        editor.setSelection(at, at, true);
        QApplication::processEvents();
        for (int i = 0; i < 15; ++i) {
            QElapsedTimer t;
            t.start();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QApplication::sendEvent(&editor, &press);
            QApplication::processEvents();
            times.push_back(double(t.nsecsElapsed()) / 1e6);
            editor.viewport()->repaint();
            painted.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::printf("typing one character %s: median %.1f ms edit and layout, %.1f ms with the repaint\n",
                    name, median(times), median(painted));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    caretMoves();
    typing();
    return 0;
}
