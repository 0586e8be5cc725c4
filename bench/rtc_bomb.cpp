// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Writes a ".rtc" file whose RTF is far larger than the file: each megabyte of RTF is
// some random hex digits, which deflate keeps, and then blanks, which it squeezes, so the
// ratio lands near that of a real attack (a few megabytes that inflate to hundreds).
// Usage: bench_rtc_bomb OUT.rtc [MEGABYTES_OF_RTF] [RANDOM_DIGITS_PER_MEGABYTE]
// bench/rtc_bomb.sh measures the program on the result.

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>

#include <zlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.rtc [MEGABYTES_OF_RTF] [RANDOM_DIGITS_PER_MEGABYTE]\n", argv[0]);
        return 2;
    }
    const int megabytes = argc > 2 ? std::atoi(argv[2]) : 572;
    const int digits = argc > 3 ? std::atoi(argv[3]) : 2000;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    z_stream zs{};
    deflateInit2(&zs, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(1 << 20, Qt::Uninitialized);
    QRandomGenerator random(42);
    qint64 total = 0;
    const auto put = [&](QByteArray data, int flush) {
        zs.next_in = reinterpret_cast<Bytef*>(data.data());
        zs.avail_in = uInt(data.size());
        total += data.size();
        do {
            zs.next_out = reinterpret_cast<Bytef*>(out.data());
            zs.avail_out = uInt(out.size());
            deflate(&zs, flush);
            file.write(out.constData(), out.size() - qsizetype(zs.avail_out));
        } while (zs.avail_out == 0);
    };
    put("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 ", Z_NO_FLUSH);
    for (int m = 0; m < megabytes; ++m) {
        QByteArray chunk;
        chunk.reserve(1 << 20);
        for (int i = 0; i < digits; ++i)
            chunk += "0123456789abcdef"[random.bounded(16)];
        chunk += "\\par\n";
        chunk += QByteArray((1 << 20) - chunk.size(), ' ');
        put(chunk, Z_NO_FLUSH);
    }
    put("}", Z_FINISH);
    deflateEnd(&zs);
    std::printf("%s: %.1f MB of zlib that inflates to %.1f MB of RTF\n", argv[1], double(file.size()) / 1e6,
                double(total) / 1e6);
    return file.flush() ? 0 : 1;
}
