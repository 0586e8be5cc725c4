// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "formats/RtcFormat.h"

#include "platform/RegularFile.h"

#include <QBuffer>
#include <QFile>

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace scrivolt {

namespace {

constexpr int kCompressionLevel = 1;
constexpr int kWindowBits = 15; // positive: the zlib wrapper, neither raw nor gzip
constexpr int kMemoryLevel = 8;

[[noreturn]] void damaged(const QString& reason)
{
    throw StreamError(QStringLiteral("The compressed document is damaged: %1.").arg(reason));
}

// Ends the zlib stream on every path out of a function.
template <int (*End)(z_streamp)>
struct StreamGuard {
    z_stream* stream;
    ~StreamGuard() { End(stream); }
};

} // namespace

QByteArray compressRtc(const QByteArray& data)
{
    if (quint64(data.size()) > std::numeric_limits<uInt>::max())
        throw StreamError(QStringLiteral("The document is too large to compress."));
    z_stream zs{};
    if (deflateInit2(&zs, kCompressionLevel, Z_DEFLATED, kWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw StreamError(QStringLiteral("Cannot start compression."));
    StreamGuard<deflateEnd> guard{&zs};
    QByteArray out(qsizetype(deflateBound(&zs, uLong(data.size()))), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    if (deflate(&zs, Z_FINISH) != Z_STREAM_END)
        throw StreamError(QStringLiteral("Compression failed: %1.")
                              .arg(QString::fromLatin1(zs.msg ? zs.msg : "no room for the output")));
    out.truncate(qsizetype(zs.total_out));
    return out;
}

namespace {

constexpr qint64 kInputChunk = 64 * 1024;
constexpr qint64 kCountingChunk = 256 * 1024;

// Runs the device's zlib stream through inflate, reading it a chunk at a time. With no
// sink the output is only counted; otherwise it goes to sink, which has room for limit
// + 1 bytes: the extra byte proves an excess. Returns the size of the output.
qint64 inflateStream(QIODevice& in, qint64 limit, char* sink)
{
    z_stream zs{};
    if (inflateInit2(&zs, kWindowBits) != Z_OK)
        throw StreamError(QStringLiteral("Cannot start decompression."));
    StreamGuard<inflateEnd> guard{&zs};
    QByteArray input(kInputChunk, Qt::Uninitialized);
    QByteArray counting(sink ? 0 : kCountingChunk, Qt::Uninitialized);
    qint64 consumed = 0;
    qint64 total = 0;
    for (int result = Z_OK; result != Z_STREAM_END;) {
        if (zs.avail_in == 0) {
            const qint64 got = in.read(input.data(), kInputChunk);
            if (got < 0)
                throw StreamError(QStringLiteral("Cannot read the compressed document: %1").arg(in.errorString()));
            if (got == 0)
                damaged(consumed == 0 ? QStringLiteral("the file is empty") : QStringLiteral("the data ends early"));
            consumed += got;
            zs.next_in = reinterpret_cast<Bytef*>(input.data());
            zs.avail_in = uInt(got);
        }
        const qint64 room = std::min(limit - total + 1, sink ? kInputChunk * 256 : kCountingChunk);
        zs.next_out = reinterpret_cast<Bytef*>(sink ? sink + total : counting.data());
        zs.avail_out = uInt(room);
        result = inflate(&zs, Z_NO_FLUSH);
        total += room - qint64(zs.avail_out);
        if (total > limit)
            damaged(QStringLiteral("it expands beyond %1 bytes").arg(limit));
        if (result == Z_NEED_DICT)
            damaged(QStringLiteral("it asks for a preset dictionary"));
        if (result == Z_DATA_ERROR)
            damaged(QString::fromLatin1(zs.msg ? zs.msg : "invalid data"));
        if (result == Z_MEM_ERROR)
            throw StreamError(QStringLiteral("Out of memory while decompressing."));
    }
    char extra = 0;
    if (zs.avail_in != 0 || in.read(&extra, 1) > 0)
        damaged(QStringLiteral("there are bytes after the end of the compressed data"));
    return total;
}

// Two passes over the compressed bytes: the first checks the whole stream and measures
// it without keeping anything, so a damaged file or one that expands beyond the limit is
// refused in constant memory; the second fills one buffer of exactly the right size.
QByteArray inflateRtc(QIODevice& in, qint64 maxSize)
{
    const qint64 size = inflateStream(in, maxSize, nullptr);
    if (!in.seek(0))
        throw StreamError(QStringLiteral("Cannot read the compressed document: %1").arg(in.errorString()));
    QByteArray out(size + 1, Qt::Uninitialized);
    // The file may change between the passes; the second is held to the first's size.
    if (inflateStream(in, size, out.data()) != size)
        damaged(QStringLiteral("it changed while it was read"));
    out.truncate(size);
    return out;
}

} // namespace

QByteArray decompressRtc(const QByteArray& data, qint64 maxSize)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return inflateRtc(buffer, maxSize);
}

QByteArray readRtcFile(const QString& fileName, qint64 maxSize)
{
    QFile file(fileName);
    QString reason;
    if (!openRegularFile(file, reason))
        throw StreamError(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, reason));
    return inflateRtc(file, maxSize);
}

void loadRtcFile(QTextCursor& cursor, const QString& fileName, const StreamSettings& settings)
{
    loadFromBytes(cursor, readRtcFile(fileName), settings);
}

void saveRtcFile(const QTextCursor& cursor, const QString& fileName, const StreamSettings& settings)
{
    checkSaveTarget(fileName);
    writeFileAtomically(fileName, compressRtc(documentBytes(cursor, settings)));
}

} // namespace scrivolt
