// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// The export's page loop on the benchmark book (rtf_generate.h, about 2,000 pages):
//   bench_export_document [FILE.rtf]
// exports the whole document to PDF, then the first 700 paragraphs (about 50 pages) to
// each picture format, and prints wall time, pages and the time per page of each.
// bench/compare_export_peers.sh sets the PDF figure beside LibreOffice's and AbiWord's.

#include "rtf_generate.h"

#include "export/DocumentExport.h"
#include "formats/DocumentStream.h"
#include "layout/RangeFormatter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

using namespace scrivolt;

bool writeBook(const QString& path, std::size_t paragraphs)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
           && file.write(QByteArray::fromStdString(bench::RtfGenerator().generate(paragraphs))) >= 0;
}

void measure(const QTextDocument& document, ExportFormat format, const QTemporaryDir& dir)
{
    RangeFormatter formatter(document);
    RangeFormatterPages pages(formatter);
    DocumentExport exporter(pages, format, dir.filePath(QStringLiteral("out") + exportExtension(format)));
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpuStart = std::clock();
    const ExportOutcome outcome = exporter.run();
    const double seconds = timer.nsecsElapsed() / 1e9;
    // Processor time as well: on a busy machine it is the steadier figure.
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    qint64 bytes = 0;
    for (const QString& file : outcome.writtenFiles)
        bytes += QFileInfo(file).size();
    std::printf("%-6s %5d pages %8.2f s %8.1f ms/page %8.1f ms/page CPU %8.1f MB%s\n",
                qPrintable(exportExtension(format)), outcome.pages, seconds, seconds * 1000 / std::max(1, outcome.pages),
                cpuSeconds * 1000 / std::max(1, outcome.pages), double(bytes) / 1e6,
                outcome.complete ? "" : qPrintable(QStringLiteral("  FAILED: ") + outcome.error));
    for (const QString& file : outcome.writtenFiles)
        QFile::remove(file);
}

void readDocument(const QString& path, QTextDocument& document)
{
    QElapsedTimer timer;
    timer.start();
    QTextCursor cursor(&document);
    openDocumentFile(cursor, path, StreamSettings{});
    std::printf("read %-40s %8.2f s\n", qPrintable(path.section(QLatin1Char('/'), -1)), timer.nsecsElapsed() / 1e9);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QString book = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (book.isEmpty()) {
        book = dir.filePath(QStringLiteral("book.rtf"));
        if (!writeBook(book, 27800))
            return 1;
    }
    const QString chapter = dir.filePath(QStringLiteral("chapter.rtf"));
    if (!writeBook(chapter, 700))
        return 1;

    {
        QTextDocument document;
        readDocument(book, document);
        measure(document, ExportFormat::Pdf, dir);
    }
    QTextDocument document;
    readDocument(chapter, document);
    for (const ExportFormat format : {ExportFormat::Pdf, ExportFormat::Bitmap, ExportFormat::Metafile,
                                      ExportFormat::Png, ExportFormat::Jpeg, ExportFormat::Tiff})
        measure(document, format, dir);
    return 0;
}
