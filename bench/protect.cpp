// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Protecting and unprotecting large files: throughput of the cipher alone and of whole
// file operations (separate output and in place, each synced to disk, timed by the wall
// clock), and the peak resident memory after each, which must not grow with the size.

#include "protect/CryptCipher.h"
#include "protect/CryptFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

#include <sys/resource.h>

namespace {

using scrivolt::CryptOutcome;
using scrivolt::CryptFile;

constexpr std::int64_t kMegabyte = 1024 * 1024;

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Writes a file of the given size a megabyte at a time, so that making it costs no memory.
bool makeFile(const QString& path, std::int64_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk(kMegabyte, Qt::Uninitialized);
    for (qsizetype i = 0; i < chunk.size(); ++i)
        chunk[i] = static_cast<char>(i * 31 + 7);
    for (std::int64_t written = 0; written < size; written += kMegabyte)
        if (file.write(chunk.constData(), std::min(kMegabyte, size - written)) < 0)
            return false;
    return true;
}

void bmCipher(benchmark::State& state)
{
    std::vector<char> block(16384, 'x');
    scrivolt::CryptCipher cipher(0x4B263725);
    for (auto _ : state) {
        cipher.encipher(block.data(), block.size());
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(block.size()));
}
BENCHMARK(bmCipher);

// Arguments: size in megabytes, 1 for in place; each iteration protects then unprotects.
void bmProtectAndUnprotect(benchmark::State& state)
{
    const std::int64_t size = state.range(0) * kMegabyte;
    const bool inPlace = state.range(1) != 0;
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.rtf"));
    const QString secured = inPlace ? plain : dir.filePath(QStringLiteral("secured.rtf"));
    if (!makeFile(plain, size)) {
        state.SkipWithError("cannot write the input file");
        return;
    }
    CryptFile crypt;
    crypt.setPassword(QStringLiteral("%7&K"));
    crypt.onQueryOverwrite = [](const QString&) { return true; };
    for (auto _ : state) {
        crypt.setInfile(plain);
        crypt.setOutfile(secured);
        const bool encrypted = crypt.encryptFile() == CryptOutcome::Done;
        crypt.setInfile(secured);
        if (!encrypted || crypt.decryptFile() != CryptOutcome::Done) {
            state.SkipWithError("the operation failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * 2 * size);
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
BENCHMARK(bmProtectAndUnprotect)
    ->ArgNames({"MB", "in_place"})
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
