// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Prints 500 text pages four to a sheet into a PDF file through the printer wrapper:
//   bench_print_sheets [PAGES [OUT.pdf]]
// The pages are the first 500 (or PAGES) A4 pages of the benchmark book (rtf_generate.h),
// laid out once at 300 dpi with half-inch margins by the range formatter and drawn page
// by page from that layout, as the page model draws them. Prints the time of the print
// alone (wall and processor) and the process's peak memory before and after it, with the
// PDF's sheet count and size. Targets: under 20 s and under 200 MB.

#include "rtf_generate.h"

#include "desktop/QtPrinting.h"
#include "formats/DocumentStream.h"
#include "layout/RangeFormatter.h"
#include "platform/Services.h"
#include "preview/Printer.h"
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
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace {

using namespace scrivolt;

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

constexpr int dpi = 300;
constexpr int twipsPerInch = 1440;

// A4 portrait pages of a document, broken once by the range formatter.
class FormattedPages : public PageSource {
public:
    FormattedPages(const QTextDocument& document, int maxPages) : m_formatter(document)
    {
        for (int position = 0; position < m_formatter.textLength() && int(m_ranges.size()) < maxPages;) {
            const int next = m_formatter.formatRange(nullptr, dpi, area(), page(), position, -1, false);
            m_ranges.emplace_back(position, next);
            if (next <= position)
                break;
            position = next;
        }
    }

    int pageCount() const override { return int(m_ranges.size()); }
    int currentPage() const override { return 1; }
    Orientation pageOrientation(int) const override { return Orientation::Portrait; }
    QSizeF pageSizeInches(int) const override { return paperInches; }
    void drawPage(int number, QPainter& painter, int, int) override
    {
        const auto [from, to] = m_ranges[std::size_t(number - 1)];
        m_formatter.formatRange(&painter, dpi, area(), page(), from, to, true);
    }
    bool clipMargins() const override { return false; }
    QMarginsF marginsInches() const override { return {0.5, 0.5, 0.5, 0.5}; }
    PagesPerSheet pagesPerSheet() const override { return PagesPerSheet::Four; }
    int paperSize() const override { return 1; } // A4
    void beginUpdate() override {}
    void endUpdate() override {}
    void printProgress(int, int) override {}

private:
    static constexpr QSizeF paperInches{210 / 25.4, 297 / 25.4};

    static QRect page()
    {
        return {0, 0, int(paperInches.width() * twipsPerInch), int(paperInches.height() * twipsPerInch)};
    }
    static QRect area() { return page().adjusted(720, 720, -720, -720); }

    RangeFormatter m_formatter;
    std::vector<std::pair<int, int>> m_ranges;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int wanted = argc > 1 ? std::atoi(argv[1]) : 500;
    QTemporaryDir dir;

    const QString input = dir.filePath(QStringLiteral("book.rtf"));
    {
        QFile file(input);
        // The book runs about 14 paragraphs to a page; a margin for tables and lists.
        const std::string rtf = bench::RtfGenerator().generate(std::size_t(wanted) * 18);
        if (!file.open(QIODevice::WriteOnly) || file.write(rtf.data(), qint64(rtf.size())) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(input));
            return 1;
        }
    }
    QTextDocument document;
    {
        QTextCursor cursor(&document);
        openDocumentFile(cursor, input, StreamSettings{});
    }
    FormattedPages pages(document, wanted);
    std::printf("%d pages laid out, peak memory so far %.0f MB\n", pages.pageCount(),
                peakMegabytes());

    const QString output =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("sheets.pdf"));
    QtPrinting printing;
    ScopedService<Printing> guard(&Services::printing, &printing);
    PrintJobSettings settings;
    settings.outputFile = output;
    printing.setSettings(settings);

    Printer printer;
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpu = std::clock();
    const bool printed = printer.print(pages);
    const double wall = timer.nsecsElapsed() / 1e9;
    QFile pdf(output);
    const QByteArray bytes = pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
    std::printf("print four to a sheet: %s, %.2f s wall, %.2f s processor, %lld sheets, %.1f MB PDF\n",
                printed ? "printed" : "NOT printed", wall, double(std::clock() - cpu) / CLOCKS_PER_SEC,
                static_cast<long long>(bytes.count("/Type /Page\n")), bytes.size() / 1e6);
    std::printf("peak memory %.0f MB\n", peakMegabytes());
    return printed ? 0 : 1;
}
