// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// The spelling check of the main window over the benchmark book's first 6,950 paragraphs
// (about 500 pages) with the en_US dictionary, every word known: the words the dictionary
// lacks are put in the personal word list first, so the correction dialog never opens and
// the figure is the pass itself (selection, checker, message pump per word).

#include "rtf_generate.h"

#include "app/CommandRegistry.h"
#include "app/MainWindow.h"
#include "editor/EditorLines.h"
#include "editor/RichTextEdit.h"
#include "spelling/PersonalWordList.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellingPass.h"
#include "support/ScopedService.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace scrivolt;

namespace {

QSet<QString> wordsOf(const QString& text)
{
    QSet<QString> words;
    for (qsizetype i = 0; i < text.size();) {
        if (!SpellingPass::isLetter(text.at(i))) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < text.size() && (SpellingPass::isLetter(text.at(end)) || text.at(end) == QLatin1Char('\'')))
            ++end;
        QString word = text.mid(i, end - i);
        if (word.endsWith(QLatin1Char('\'')))
            word.chop(1);
        words.insert(word);
        i = end;
    }
    return words;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A smaller book for a quick look: bench_spelling PARAGRAPHS.
    const std::size_t paragraphs = argc > 1 ? std::size_t(std::atoi(argv[1])) : 6950;
    QTemporaryDir home;
    qputenv("SCRIVOLT_HOME", home.path().toUtf8());
    for (const char* name : {"WordHelp.dat", "FileList.dat"}) {
        QFile file(home.filePath(QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(QByteArray(name) == "WordHelp.dat" ? "WordEng.hlp\r\n" : "");
    }
    ScriptedPrompts prompts;
    ScopedService<Prompts> promptsGuard(&Services::prompts, &prompts);

    MainWindow form;
    form.resize(1000, 800);
    form.show();
    QApplication::processEvents();
    QByteArray bytes = QByteArray::fromStdString(bench::RtfGenerator().generate(paragraphs));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    form.editor().lines().loadFromStream(buffer);
    const QString text = form.editor().text();

    SpellChecker checker;
    if (!checker.load(QStringLiteral("en_US"))) {
        std::fprintf(stderr, "the en_US dictionary is not installed\n");
        return 1;
    }
    PersonalWordList personal;
    int added = 0;
    for (const QString& word : wordsOf(text)) {
        if (!checker.isCorrect(word)) {
            personal.add(word);
            ++added;
        }
    }

    prompts.expectMessage(MessageResult::Ok);
    QElapsedTimer timer;
    timer.start();
    form.commands().action(CommandId::CheckSpelling)->trigger();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const QString summary = prompts.records().isEmpty() ? QString() : prompts.records().last().text;
    std::printf("%lld characters, %d words added to the personal list\n%s\nspelling pass: %.2f s\n",
                static_cast<long long>(text.size()), added, qPrintable(summary.simplified()), seconds);
    return prompts.problems().empty() ? 0 : 1;
}
