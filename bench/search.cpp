// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Search and count figures in a 1,000,000-character document: what the status bar's
// counts cost on a caret move (kept per paragraph, against a full recount of Text), and
// Replace All of 10,000 matches through the replace dialog, which must stay one undo step.

#include "rtf_generate.h"

#include "document/WordCount.h"
#include "editor/EditorLines.h"
#include "editor/FindDialog.h"
#include "editor/RichTextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace scrivolt;

namespace {

// The document read through the editor's own load path, as a file would be, then laid
// out in full as the view would in the background.
void load(RichTextEdit& editor)
{
    std::string rtf = bench::RtfGenerator().generate(4700); // about 1,000,000 characters
    QByteArray bytes = QByteArray::fromStdString(rtf);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    editor.lines().loadFromStream(buffer);
    editor.document()->documentLayout()->blockBoundingRect(editor.document()->lastBlock());
}

// The value below which `share` of the values lie.
double quantile(std::vector<double> values, double share)
{
    const auto at = values.begin() + std::ptrdiff_t(double(values.size() - 1) * share);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

double median(const std::vector<double>& values)
{
    return quantile(values, 0.5);
}

// One character typed at a random place, `read` run after it; the median in ms.
template <class Read>
double typingMedian(RichTextEdit& editor, std::mt19937& random, Read read)
{
    std::uniform_int_distribution<int> position(0, editor.textLength() - 1);
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
        QTextCursor c(editor.document());
        c.setPosition(position(random));
        QElapsedTimer t;
        t.start();
        c.insertText(QStringLiteral("x"));
        read();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

void statusBarCounts()
{
    RichTextEdit editor;
    editor.resize(900, 700);
    editor.show();
    load(editor);
    std::mt19937 random(11);
    volatile int sink = 0;
    const double uncounted = typingMedian(editor, random, [] {});
    WordCounter counter(*editor.document());
    std::uniform_int_distribution<int> position(0, editor.textLength());
    editor.caretPosition(); // the first call indexes the lines once
    std::vector<double> incremental;
    std::vector<double> full;
    for (int i = 0; i < 1000; ++i) {
        const int at = position(random);
        QElapsedTimer t;
        t.start();
        editor.setSelection(at, at, false);
        const QPoint caret = editor.caretPosition();
        const TextCounts counts = counter.counts();
        sink = sink + caret.x() + caret.y() + counts.words + counts.characters();
        incremental.push_back(double(t.nsecsElapsed()) / 1e6);
        if (i % 10 == 0) {
            t.restart();
            sink = sink + countWords(editor.text()).words;
            full.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }
    const double counted = typingMedian(editor, random, [&] { sink = sink + counter.counts().words; });
    const bool agrees = counter.counts() == countWords(editor.text());
    std::printf("status bar on a caret move, %d characters: caret line/column and counts median %.3f ms "
                "(99th percentile %.3f ms); a full recount of Text alone: median %.2f ms\n",
                editor.textLength(), median(incremental), quantile(incremental, 0.99), median(full));
    std::printf("one typed character: median %.3f ms with the counts kept current, %.3f ms without; "
                "counts equal a full recount afterwards: %s\n",
                counted, uncounted, agrees ? "yes" : "NO");
}

void loading()
{
    for (const bool detect : {false, true}) {
        RichTextEdit editor;
        editor.setAutoUrlDetect(detect);
        QElapsedTimer t;
        t.start();
        load(editor);
        std::printf("loading and laying out the document %s link detection: %.3f s\n", detect ? "with" : "without",
                    double(t.nsecsElapsed()) / 1e9);
    }
}

int countOf(RichTextEdit& editor, const QString& text)
{
    int count = 0;
    for (int at = editor.findText(text, 0, editor.textLength(), 0); at >= 0;
         at = editor.findText(text, at + int(text.size()), editor.textLength(), 0))
        ++count;
    return count;
}

void replaceAll()
{
    RichTextEdit editor;
    editor.resize(900, 700);
    editor.show();
    load(editor);
    const QString pattern = QStringLiteral("in");
    const QString replacement = QStringLiteral("[in]");
    // Select the match that leaves exactly 10,000 after it: Replace All replaces the
    // selection first and counts only the matches after it.
    std::vector<int> matches;
    for (int at = editor.findText(pattern, 0, editor.textLength(), 0); at >= 0;
         at = editor.findText(pattern, at + 2, editor.textLength(), 0))
        matches.push_back(at);
    if (matches.size() < 10001) {
        std::printf("replace all: only %zu matches of \"in\"\n", matches.size());
        return;
    }
    const int first = matches[matches.size() - 10001];
    editor.setSelection(first, first + 2, false);
    const QString before = editor.text();
    FindDialog* dialog = editor.showReplaceDialog(pattern, replacement);
    dialog->setDown(true);
    int changes = 0;
    QObject::connect(&editor, &RichTextEdit::changed, &editor, [&changes] { ++changes; });
    QElapsedTimer t;
    t.start();
    dialog->replaceAllButton->click();
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    const int changesRaised = changes;
    t.restart();
    QApplication::processEvents(); // the view catches up with the change
    const double view = double(t.nsecsElapsed()) / 1e9;
    const int replaced = countOf(editor, replacement);
    editor.undoEdit();
    const bool oneStep = editor.text() == before && !editor.canUndo();
    std::printf("replace all: %d matches replaced in %.3f s (the view then %.3f s), changed() raised %d "
                "time(s), one undo step restores the text: %s\n",
                replaced - 1, seconds, view, changesRaised, oneStep ? "yes" : "NO");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    loading();
    statusBarCounts();
    replaceAll();
    return 0;
}
