// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
//
// Start-up time from launch to the main window shown. Each run starts this executable
// again as a child that goes through the program's own start-up (splash included) and
// reports, on the system-wide monotonic clock, when the main window first paints; the
// parent takes the launch time just before starting it. The child also reports its
// phases, so the figures show what the half-second splash leaves for the rest.
//
//   bench_startup [RUNS]      (offscreen unless QT_QPA_PLATFORM says otherwise)

#include "clocks.h"
#include "rtf_generate.h"
#include "app/MainWindowStartup.h"
#include "app/ScrivoltApplication.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double monotonicMs()
{
    return scrivolt::bench::clockMs(CLOCK_MONOTONIC);
}

// Watches for the main window's first paint, then closes it.
class ShownProbe : public QObject {
public:
    double shownAt = 0;
    double applicationAt = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (shownAt == 0 && event->type() == QEvent::Paint && watched->objectName() == QLatin1String("MainWindow")) {
            shownAt = monotonicMs();
            auto* window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, window, &QWidget::close);
        }
        return false;
    }
};

int runChild(int argc, char** argv, double mainAt)
{
    scrivolt::ScrivoltApplication app(argc, argv);
    const double applicationAt = monotonicMs();
    ShownProbe probe;
    app.installEventFilter(&probe);
    // The program's arguments: our name, then the document when there is one.
    QStringList arguments{QCoreApplication::applicationFilePath()};
    if (argc > 2)
        arguments << QString::fromLocal8Bit(argv[2]);
    scrivolt::runMainWindow(arguments);
    std::printf("%.3f %.3f %.3f\n", mainAt, applicationAt, probe.shownAt);
    std::fflush(stdout);
    return 0;
}

struct Figures {
    double launchToShown = 0;
    double launchToMain = 0;
    double applicationObject = 0;
    double applicationToShown = 0;
};

Figures launchOnce(const QString& home, const QString& document)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SCRIVOLT_HOME"), home);
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    QStringList arguments{QStringLiteral("--child")};
    if (!document.isEmpty())
        arguments << document;
    const double launchedAt = monotonicMs();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(60000);
    double mainAt = 0, applicationAt = 0, shownAt = 0;
    if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf", &mainAt, &applicationAt, &shownAt) != 3
        || shownAt == 0) {
        std::fprintf(stderr, "child failed with exit code %d\n", child.exitCode());
        return {};
    }
    return {shownAt - launchedAt, mainAt - launchedAt, applicationAt - mainAt, shownAt - applicationAt};
}

void report(const char* label, std::vector<Figures> runs)
{
    std::sort(runs.begin(), runs.end(),
              [](const Figures& a, const Figures& b) { return a.launchToShown < b.launchToShown; });
    const Figures& median = runs[runs.size() / 2];
    std::printf("%-28s launch->shown %7.1f ms (min %.1f, max %.1f) | launch->main %.1f, "
                "QApplication %.1f, app->shown %.1f (of which splash 500), without splash %.1f ms\n",
                label, median.launchToShown, runs.front().launchToShown, runs.back().launchToShown,
                median.launchToMain, median.applicationObject, median.applicationToShown,
                median.launchToShown - 500.0);
}

void writeFile(const QString& path, const std::string& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes.data(), qint64(bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    const double mainAt = monotonicMs();
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, mainAt);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir home;
    writeFile(home.filePath(QStringLiteral("WordHelp.dat")), "WordEng.hlp\r\n");
    writeFile(home.filePath(QStringLiteral("FileList.dat")), "");
    scrivolt::bench::RtfGenerator generator;
    const QString letter = home.filePath(QStringLiteral("letter.rtf"));
    writeFile(letter, generator.generate(140));
    const QString book = home.filePath(QStringLiteral("book.rtf"));
    writeFile(book, generator.generate());

    const std::pair<const char*, QString> cases[] = {
        {"no document", QString()},
        {"10-page document", letter},
        {"2,000-page document", book},
    };
    for (const auto& [label, document] : cases) {
        std::vector<Figures> figures;
        for (int i = 0; i < runs; ++i)
            figures.push_back(launchOnce(home.path(), document));
        report(label, figures);
    }
    return 0;
}
