// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Figures of the RTF engine on the 2,000-page benchmark document:
//   bench_rtf_engine [FILE.rtf]      tokenizer MB/s, read, write RTF and ".rtc", peak RSS
//   bench_rtf_engine --read FILE.rtf reads once and exits: the process whose peak memory
//                                    bench/compare_peers.sh sets against the peers'
// Without FILE the document is generated in memory.

#include "rtf_generate.h"

#include "formats/DocumentStream.h"
#include "formats/RtcFormat.h"
#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfTokenizer.h"
#include "formats/rtf/RtfWriter.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// The best of several runs: the figure least disturbed by the rest of the machine.
double bestSeconds(int runs, const std::function<void()>& work)
{
    // Starts above any real timing so the first run always replaces it, and the smallest run is
    // kept; each run's result reaches the caller only through what the lambda captures by
    // reference.
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// ru_maxrss is the process's high-water mark, so it never falls between calls; it is printed here
// as KiB, the unit Linux uses for it.
long peakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Undo is off so the read records no history; a document that fails to parse is still returned
// after the message.
std::unique_ptr<QTextDocument> read(const QByteArray& rtf)
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document.get());
    if (!scrivolt::readRtf(rtf, cursor))
        std::fprintf(stderr, "not RTF\n");
    return document;
}

std::size_t countTokens(const QByteArray& rtf)
{
    scrivolt::RtfTokenizer tokenizer(std::string_view(rtf.constData(), std::size_t(rtf.size())));
    std::size_t tokens = 0;
    // The End token itself is not counted.
    while (tokenizer.next().type != scrivolt::RtfToken::Type::End)
        ++tokens;
    return tokens;
}

} // namespace

int main(int argc, char** argv)
{
    // Unlike the other benchmarks this tests IsSet, so a variable set to an empty value is left as
    // it is.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // Both words are needed: with "--read" alone argc is 2, so readOnly is false and "--read"
    // itself is opened as the file.
    const bool readOnly = argc > 2 && std::strcmp(argv[1], "--read") == 0;
    const char* path = readOnly ? argv[2] : argc > 1 ? argv[1] : nullptr;
    QByteArray rtf;
    if (path) {
        QFile file(QString::fromLocal8Bit(path));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", path);
            return 1;
        }
        rtf = file.readAll();
    } else {
        // generate() with no argument builds 27,800 paragraphs, the 2,000-page document.
        scrivolt::bench::RtfGenerator generator;
        const std::string generated = generator.generate();
        rtf = QByteArray(generated.data(), qsizetype(generated.size()));
    }

    // One read and nothing else, so the peak memory printed belongs to the file bytes and a single
    // document.
    if (readOnly) {
        const auto start = Clock::now();
        const auto document = read(rtf);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("read %d characters in %.3f s, peak RSS %ld KiB\n", document->characterCount(),
                    seconds, peakRssKiB());
        return 0;
    }

    const double megabytes = double(rtf.size()) / 1e6;
    std::size_t tokens = 0;
    // Every run counts the same input, so the count kept from the last run stands for all five.
    const double tokenize = bestSeconds(5, [&] { tokens = countTokens(rtf); });
    std::printf("input             %.1f MB\n", megabytes);
    std::printf("tokenizer         %.0f MB/s (%zu tokens in %.3f s)\n", megabytes / tokenize, tokens,
                tokenize);

    std::unique_ptr<QTextDocument> document;
    // The new document is built before the assignment frees the previous one, so from the second
    // run two documents briefly coexist in memory.
    const double reading = bestSeconds(3, [&] { document = read(rtf); });
    std::printf("read              %.3f s (%d characters, %d paragraphs)\n", reading,
                document->characterCount(), document->blockCount());
    // Taken before writing and saving, so it separates the reader's peak from the writers'
    // buffers.
    const long rssAfterRead = peakRssKiB();

    QByteArray written;
    const double writing = bestSeconds(3, [&] { written = scrivolt::writeRtf(*document); });
    std::printf("write RTF         %.3f s (%.1f MB)\n", writing, double(written.size()) / 1e6);

    QTemporaryDir folder;
    // One cursor at the start of the document serves both saves, each with default settings.
    const QTextCursor cursor(document.get());
    const double savingRtf = bestSeconds(3, [&] {
        scrivolt::saveToFile(cursor, folder.filePath(QStringLiteral("book.rtf")), {});
    });
    std::printf("save .rtf file    %.3f s\n", savingRtf);
    const double savingRtc = bestSeconds(3, [&] {
        scrivolt::saveRtcFile(cursor, folder.filePath(QStringLiteral("book.rtc")), {});
    });
    // Each run rewrote the same path, so the size is that of the last save.
    std::printf("save .rtc file    %.3f s (%.1f MB)\n", savingRtc,
                double(QFile(folder.filePath(QStringLiteral("book.rtc"))).size()) / 1e6);
    std::printf("peak RSS          %ld KiB after reading, %ld KiB at the end\n", rssAfterRead,
                peakRssKiB());
    return 0;
}
