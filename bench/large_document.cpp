// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
//
// A large document in the real program: each run starts this executable again as a child
// that goes through the program's own start-up (splash included) with the document on
// its command line, and reports when the editor first paints the document and when it
// has taken a first keystroke, then what keystrokes, caret moves, selections and scrolls
// cost at the start, in the middle and at the end of the document (wall and CPU time of
// the program's thread, median, 90th percentile and worst of 30+ each), first right after
// opening (Ctrl+End, then typing, caret moves and scroll-bar drags before the idle layout
// is done) and then with the whole document laid out.
//
//   bench_large_document [DOCUMENT...]   (default: the generated 2,000-page and 500-page
//                                          books and the 2,000-page book with a link in
//                                          every paragraph; offscreen unless
//                                          QT_QPA_PLATFORM says otherwise)

#include "clocks.h"
#include "rtf_generate.h"
#include "app/MainWindowStartup.h"
#include "app/ScrivoltApplication.h"
#include "editor/EditorLayout.h"
#include "editor/RichTextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace scrivolt;

namespace {

constexpr int kRepeats = 36;

double monotonicMs()
{
    return bench::clockMs(CLOCK_MONOTONIC);
}

double threadCpuMs()
{
    return bench::clockMs(CLOCK_THREAD_CPUTIME_ID);
}

double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

struct Spread {
    double median = 0;
    double p90 = 0;
    double worst = 0;
};

Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values[values.size() * 9 / 10], values.back()};
}

void send(QWidget& target, int key, Qt::KeyboardModifiers modifiers, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&target, &release);
}

// One user action and its repaint, as the user waits for it: wall and CPU time.
std::pair<double, double> timed(RichTextEdit& editor, const std::function<void()>& action)
{
    const double wall = monotonicMs();
    const double cpu = threadCpuMs();
    action();
    QApplication::processEvents();
    editor.viewport()->repaint();
    return {monotonicMs() - wall, threadCpuMs() - cpu};
}

using Action = std::pair<const char*, std::function<void(int)>>;

// Each action kRepeats times; it is told which repeat it is.
void measureEach(RichTextEdit& editor, const char* where, const std::vector<Action>& actions)
{
    for (const Action& entry : actions) {
        const char* name = entry.first;
        std::vector<double> wall, cpu;
        for (int i = 0; i < kRepeats; ++i) {
            const auto [w, c] = timed(editor, [&entry, i] { entry.second(i); });
            wall.push_back(w);
            cpu.push_back(c);
        }
        const Spread w = spread(wall);
        const Spread c = spread(cpu);
        std::printf("  %-6s %-12s wall median %6.2f p90 %6.2f worst %6.2f ms | cpu median %6.2f p90 %6.2f ms\n", where,
                    name, w.median, w.p90, w.worst, c.median, c.p90);
    }
}

void measureActions(RichTextEdit& editor, const char* where, double fraction)
{
    const int at = std::max(1, int(editor.textLength() * fraction));
    editor.setSelection(at, at, true);
    QApplication::processEvents();
    measureEach(editor, where,
                {
                    {"keystroke", [&](int) { send(editor, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")); }},
                    {"caret down", [&](int) { send(editor, Qt::Key_Down, Qt::NoModifier); }},
                    {"shift+right", [&](int) { send(editor, Qt::Key_Right, Qt::ShiftModifier); }},
                    {"scroll page",
                     [&](int) { editor.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); }},
                });
    // Qt's layout alone for a one-character change at the caret, without the event, the
    // edit or the repaint: it lays the changed paragraph out again and then visits every
    // later block to move it, so this is the part of a keystroke that grows with the text
    // after the caret.
    QTextDocument* document = editor.document();
    const int caret = editor.textCursor().position();
    std::vector<double> cpu;
    for (int i = 0; i < kRepeats; ++i) {
        const double start = threadCpuMs();
        document->markContentsDirty(caret, 1);
        cpu.push_back(threadCpuMs() - start);
    }
    QApplication::processEvents();
    const Spread c = spread(cpu);
    std::printf("  %-6s %-12s %52s cpu median %6.2f p90 %6.2f ms\n", where, "layout pass", "|", c.median, c.p90);
}

// Straight after opening, before the idle layout has reached the end: Ctrl+End, typing
// and caret moves there, then the scroll bar dragged to places around the middle.
void measureJump(RichTextEdit& editor)
{
    const auto [wall, cpu] = timed(editor, [&] { send(editor, Qt::Key_End, Qt::ControlModifier); });
    std::printf("  jump   ctrl+end     wall %6.2f ms | cpu %6.2f ms\n", wall, cpu);
    QScrollBar& bar = *editor.verticalScrollBar();
    measureEach(editor, "jump",
                {
                    {"keystroke", [&](int) { send(editor, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")); }},
                    {"caret up", [&](int) { send(editor, Qt::Key_Up, Qt::NoModifier); }},
                    {"shift+left", [&](int) { send(editor, Qt::Key_Left, Qt::ShiftModifier); }},
                    {"scroll up", [&](int) { bar.triggerAction(QAbstractSlider::SliderSingleStepSub); }},
                    // A new place each time, a few screens apart, as a drag passes them.
                    {"drag middle", [&](int i) { bar.setValue(bar.maximum() / 2 + (i - kRepeats / 2) * 2500); }},
                });
    const QTextDocument& document = *editor.document();
    const bool settled = document.findBlockByNumber(document.blockCount() * 3 / 4).layout()->lineCount() > 0;
    std::printf("  jump   idle layout %s\n", settled ? "had reached three quarters by then" : "still running");
}

// Watches for the editor's first paint of a loaded document, then measures in the loop.
class Probe : public QObject {
public:
    explicit Probe(double mainAt) : m_mainAt(mainAt) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_shownAt == 0 && event->type() == QEvent::Paint) {
            auto* editor = qobject_cast<RichTextEdit*>(watched->parent());
            if (editor && editor->viewport() == watched && editor->document()->blockCount() > 1) {
                m_shownAt = monotonicMs();
                m_shownCpu = processCpuMs();
                QTimer::singleShot(0, editor, [this, editor] { measure(*editor); });
            }
        }
        return false;
    }

private:
    void measure(RichTextEdit& editor)
    {
        const auto [firstKey, firstKeyCpu] =
            timed(editor, [&] { send(editor, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")); });
        std::printf("  main->document painted %.0f ms (process CPU %.0f ms); first keystroke done %.0f ms later "
                    "(%.0f ms CPU)\n",
                    m_shownAt - m_mainAt, m_shownCpu, firstKey, firstKeyCpu);
        measureJump(editor);
        // Straight after opening, while the view lays out the rest of the document.
        measureActions(editor, "early", 0.0);
        // Then with the layout complete.
        const double settle = monotonicMs();
        const QTextBlock last = editor.document()->lastBlock();
        if (auto* own = qobject_cast<EditorLayout*>(editor.document()->documentLayout()))
            own->layOutThrough(last);
        else
            editor.document()->documentLayout()->blockBoundingRect(last);
        std::printf("  rest of the layout done %.0f ms later\n", monotonicMs() - settle);
        for (const auto& [where, fraction] : {std::pair{"start", 0.0005}, std::pair{"middle", 0.5}, std::pair{"end", 1.0}})
            measureActions(editor, where, fraction);
        std::fflush(stdout);
        // Typed text is not to be saved: closing asks nothing.
        editor.setModified(false);
        editor.window()->close();
    }

    double m_mainAt;
    double m_shownAt = 0;
    double m_shownCpu = 0;
};

int runChild(int argc, char** argv, double mainAt)
{
    ScrivoltApplication app(argc, argv);
    Probe probe(mainAt);
    app.installEventFilter(&probe);
    runMainWindow({QCoreApplication::applicationFilePath(), QString::fromLocal8Bit(argv[2])});
    return 0;
}

void writeFile(const QString& path, const std::string& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes.data(), qint64(bytes.size()));
}

// Every paragraph of the generated book ends with a link.
std::string withLinks(std::string rtf)
{
    const std::string end = "\\par\r\n";
    std::string out;
    out.reserve(rtf.size() * 11 / 10);
    std::size_t from = 0;
    for (std::size_t at = rtf.find(end); at != std::string::npos; at = rtf.find(end, from)) {
        out.append(rtf, from, at - from);
        out += " http://www.example.com/page";
        out += end;
        from = at + end.size();
    }
    out.append(rtf, from);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    const double mainAt = monotonicMs();
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, mainAt);

    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    writeFile(home.filePath(QStringLiteral("WordHelp.dat")), "WordEng.hlp\r\n");
    writeFile(home.filePath(QStringLiteral("FileList.dat")), "");
    QStringList documents;
    for (int i = 1; i < argc; ++i)
        documents << QString::fromLocal8Bit(argv[i]);
    if (documents.isEmpty()) {
        bench::RtfGenerator generator;
        const std::string book = generator.generate();
        const std::pair<const char*, std::string> generated[] = {
            {"book-2000-pages.rtf", book},
            {"book-500-pages.rtf", generator.generate(6950)},
            {"book-2000-pages-links.rtf", withLinks(book)},
        };
        for (const auto& [name, bytes] : generated) {
            documents << home.filePath(QLatin1String(name));
            writeFile(documents.back(), bytes);
        }
    }
    for (const QString& document : documents) {
        std::printf("%s\n", qPrintable(QFileInfo(document).fileName()));
        std::fflush(stdout);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SCRIVOLT_HOME"), home.path());
        if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), document});
        if (!child.waitForFinished(300000))
            child.kill();
    }
    return 0;
}
