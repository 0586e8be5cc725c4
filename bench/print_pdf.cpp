// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// `scrivolt --print BOOK --to OUT.pdf` on the benchmark book (rtf_generate.h, about 2,000
// pages), or on the RTF file given:
//   bench_print_pdf [FILE.rtf]
// prints the time to read the document, to paginate it with the range formatter alone
// (A4, the settings' default margins, 300 dpi), and the whole command, which lays the
// pages out through the page model, in wall and processor time,
// with the PDF's page count. The command's own figure is the one to watch (target: under
// 4 s for the book on an idle machine). bench/print_inputs.py writes the other large inputs
// (a long table, one paragraph of a million words, a million empty paragraphs).

#include "clocks.h"
#include "rtf_generate.h"

#include "app/PrintCommand.h"
#include "desktop/QtPrinting.h"
#include "formats/DocumentStream.h"
#include "layout/DocumentPrinter.h"
#include "layout/RangeFormatter.h"
#include "platform/Services.h"
#include "support/ScopedService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <ctime>

namespace {

using namespace scrivolt;

double processorSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID)
{
    return bench::clockSeconds(clock);
}

// Wall and processor time of one step, and the processor time of this thread alone: a
// print job lays text out on a thread of its own meanwhile, so on an idle machine with a
// core to spare the calling thread's time is what the step takes.
class Stopwatch {
public:
    Stopwatch() : m_cpu(processorSeconds()), m_thread(processorSeconds(CLOCK_THREAD_CPUTIME_ID))
    {
        m_timer.start();
    }
    void report(const char* what) const
    {
        std::printf("%-28s %7.2f s wall %7.2f s processor (%.2f s on this thread)\n", what,
                    m_timer.nsecsElapsed() / 1e9, processorSeconds() - m_cpu,
                    processorSeconds(CLOCK_THREAD_CPUTIME_ID) - m_thread);
    }

private:
    QElapsedTimer m_timer;
    double m_cpu;
    double m_thread;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // A program folder without a settings file: the default print margins.
    qputenv("SCRIVOLT_HOME", dir.path().toUtf8());

    QString input = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (input.isEmpty()) {
        input = dir.filePath(QStringLiteral("book.rtf"));
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(QByteArray::fromStdString(bench::RtfGenerator().generate()))
                   < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(input));
            return 1;
        }
    }
    const QString output = dir.filePath(QStringLiteral("out.pdf"));

    QtPrinting printing;
    ScopedService<Printing> guard(&Services::printing, &printing);
    PrintJobSettings settings;
    settings.outputFile = output;
    printing.setSettings(settings);

    QTextDocument document;
    {
        const Stopwatch watch;
        QTextCursor cursor(&document);
        openDocumentFile(cursor, input, StreamSettings{});
        watch.report("read");
    }
    {
        const Stopwatch watch;
        const PrinterMetrics metrics = printing.metrics();
        const QRect area = printAreaTwips(marginPrintPageRect(metrics, PrintMargins{}), printing);
        RangeFormatter formatter(document);
        int pages = 0;
        for (int position = 0; position < formatter.textLength(); ++pages)
            position = formatter.formatRange(nullptr, metrics.dpiX, area, area, position, -1,
                                             false);
        watch.report(qPrintable(QStringLiteral("paginate (%1 pages)").arg(pages)));
    }
    {
        // The job as printRange runs it, and the same job with every part laid out in turn
        // on this thread, as before parts were laid out ahead: the difference is the gain.
        const PrinterMetrics metrics = printing.metrics();
        const QRect area = printAreaTwips(marginPrintPageRect(metrics, PrintMargins{}), printing);
        RangeFormatter formatter(document);
        {
            const Stopwatch watch;
            printRange(formatter, QStringLiteral("bench"), marginPrintPageRect(metrics, PrintMargins{}),
                       0, -1, printing);
            watch.report("print, laying ahead");
        }
        {
            const Stopwatch watch;
            QPainter* painter = printing.beginJob(QStringLiteral("bench"));
            for (int position = 0;;) {
                const int next = formatter.formatRange(painter, metrics.dpiX, area, area,
                                                       position, -1, true);
                if (next >= formatter.textLength() || next <= position)
                    break;
                printing.newPage();
                position = next;
            }
            formatter.release();
            printing.endJob();
            watch.report("print, laying out in turn");
        }
    }
    printing.setSettings(PrintJobSettings{});
    {
        const Stopwatch watch;
        const int status = runPrintCommand({QStringLiteral("--print"), input,
                                            QStringLiteral("--to"), output});
        QFile pdf(output);
        const QByteArray bytes = pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
        watch.report(qPrintable(QStringLiteral("--print (exit %1, %2 pages, %3 MB)")
                                    .arg(status)
                                    .arg(bytes.count("/Type /Page\n"))
                                    .arg(bytes.size() / 1e6, 0, 'f', 1)));
    }
    return 0;
}
