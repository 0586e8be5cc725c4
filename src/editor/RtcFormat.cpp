// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/RtcFormat.h"

#include <QBuffer>
#include <QFile>

#include <zlib.h>

#include <limits>

namespace scrivolt {

namespace {

// Level and window size are recorded in the zlib header, so changing either changes the bytes
// every saved file starts with; decompression reads the window size from the data itself.
constexpr int kCompressionLevel = 1;
constexpr int kWindowBits = 15; // positive: the zlib wrapper, neither raw nor gzip
constexpr int kMemoryLevel = 8;
// Output grows by at most this much per inflate call, so a small file never allocates the whole
// expansion limit at once.
constexpr qsizetype kInflateChunk = 256 * 1024;

// [[noreturn]] lets callers use it wherever a throw would go; every message starts with the same
// "damaged" prefix.
[[noreturn]] void damaged(const QString& reason)
{
    throw StreamError(QStringLiteral("The compressed document is damaged: %1.").arg(reason));
}

// Ends the zlib stream on every path out of a function.
template <int (*End)(z_streamp)>
struct StreamGuard {
    // The stream the guard ends; it must already be initialised, because End is called on it
    // unconditionally.
    z_stream* stream;
    ~StreamGuard() { End(stream); }
};

} // namespace

QByteArray compressRtc(const QByteArray& data)
{
    // zlib's avail_in is a uInt, so a larger input could not be handed over in one call.
    if (quint64(data.size()) > std::numeric_limits<uInt>::max())
        throw StreamError(QStringLiteral("The document is too large to compress."));
    z_stream zs{};
    if (deflateInit2(&zs, kCompressionLevel, Z_DEFLATED, kWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw StreamError(QStringLiteral("Cannot start compression."));
    // The guard is created only after a successful init, so deflateEnd never runs on a stream that
    // was never set up.
    StreamGuard<deflateEnd> guard{&zs};
    // deflateBound is the worst-case output for this input, so a single deflate call with Z_FINISH
    // has room to finish; anything but Z_STREAM_END is an error.
    QByteArray out(qsizetype(deflateBound(&zs, uLong(data.size()))), Qt::Uninitialized);
    // zlib only reads through next_in; the cast just satisfies its non-const pointer type.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    if (deflate(&zs, Z_FINISH) != Z_STREAM_END)
        throw StreamError(QStringLiteral("Compression failed: %1.")
                              .arg(QString::fromLatin1(zs.msg ? zs.msg : "no room for the output")));
    // Shrinks the worst-case buffer to what was actually written.
    out.truncate(qsizetype(zs.total_out));
    return out;
}

QByteArray decompressRtc(const QByteArray& data, qint64 maxSize)
{
    // An empty file is refused before zlib sees it, as no valid stream is zero bytes long.
    if (data.isEmpty())
        damaged(QStringLiteral("the file is empty"));
    if (quint64(data.size()) > std::numeric_limits<uInt>::max())
        damaged(QStringLiteral("the file is too large"));
    // Zero-initialising leaves zalloc, zfree and opaque null, so zlib uses its default allocator.
    z_stream zs{};
    if (inflateInit2(&zs, kWindowBits) != Z_OK)
        throw StreamError(QStringLiteral("Cannot start decompression."));
    StreamGuard<inflateEnd> guard{&zs};
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());

    QByteArray out;
    for (;;) {
        const qsizetype used = out.size();
        if (used > maxSize)
            damaged(QStringLiteral("it expands beyond %1 bytes").arg(maxSize));
        // Never grow past the limit by more than one byte: that byte proves the excess.
        const qsizetype chunk = qsizetype(std::min<qint64>(kInflateChunk, maxSize - used + 1));
        // Grows the buffer, lets inflate write into the new tail, then trims back to total_out,
        // which counts every byte produced so far. Example with maxSize 1000: the first chunk is
        // min(262144, 1001) = 1001; if all of it fills, the next pass sees 1001 > 1000 and stops.
        out.resize(used + chunk);
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        zs.avail_out = uInt(chunk);
        const int result = inflate(&zs, Z_NO_FLUSH);
        out.resize(qsizetype(zs.total_out));
        if (result == Z_STREAM_END)
            break;
        if (result == Z_NEED_DICT)
            damaged(QStringLiteral("it asks for a preset dictionary"));
        if (result == Z_DATA_ERROR)
            damaged(QString::fromLatin1(zs.msg ? zs.msg : "invalid data"));
        if (result == Z_MEM_ERROR)
            throw StreamError(QStringLiteral("Out of memory while decompressing."));
        // Z_BUF_ERROR with input left only means the output was full, and the loop gives it more
        // room; with no input left the stream is cut short.
        if (result == Z_BUF_ERROR && zs.avail_in == 0)
            damaged(QStringLiteral("the data ends early"));
    }
    // Catches a stream that ends exactly on the extra byte the last chunk allowed.
    if (qint64(out.size()) > maxSize)
        damaged(QStringLiteral("it expands beyond %1 bytes").arg(maxSize));
    if (zs.avail_in != 0)
        damaged(QStringLiteral("there are bytes after the end of the compressed data"));
    return out;
}

void loadRtcFile(QTextCursor& cursor, const QString& fileName, const StreamSettings& settings)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw StreamError(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, file.errorString()));
    // The whole file is read into memory and expanded under the default limit before any RTF is
    // parsed.
    QByteArray rtf = decompressRtc(file.readAll());
    // The buffer reads rtf in place, so rtf is declared first and outlives it.
    QBuffer buffer(&rtf);
    buffer.open(QIODevice::ReadOnly);
    loadFromStream(cursor, buffer, settings);
}

void saveRtcFile(const QTextCursor& cursor, const QString& fileName, const StreamSettings& settings)
{
    QByteArray rtf;
    QBuffer buffer(&rtf);
    buffer.open(QIODevice::WriteOnly);
    // The RTF is built entirely in memory, because compressRtc needs all of it for its single
    // deflate call.
    saveToStream(cursor, buffer, settings);
    writeFileAtomically(fileName, compressRtc(rtf));
}

} // namespace scrivolt
