// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/Deflate.h"

#include "export/ExportError.h"

#include <algorithm>
#include <memory>

namespace scrivolt {

void appendDeflated(QByteArray& out, const char* data, qsizetype size)
{
    // Each helper creates a Deflater on `out`, feeds all the data and finishes, so the stream is
    // complete on return. The three differ only in level and strategy.
    Deflater deflater(out);
    deflater.add(data, size);
    deflater.finish();
}

void appendDeflatedFast(QByteArray& out, const char* data, qsizetype size)
{
    Deflater deflater(out, Z_BEST_SPEED);
    deflater.add(data, size);
    deflater.finish();
}

void appendHuffmanCoded(QByteArray& out, const char* data, qsizetype size)
{
    Deflater deflater(out, Z_BEST_SPEED, Z_HUFFMAN_ONLY);
    deflater.add(data, size);
    deflater.finish();
}

Deflater::Deflater(QByteArray& out, int level, int strategy) : m_out(out)
{
    // zlib's own window and memory for deflateInit, with a choice of strategy.
    constexpr int memoryLevel = 8;
    // A positive MAX_WBITS asks zlib for the zlib wrapper, not raw deflate or gzip.
    const int result = deflateInit2(&m_stream, level, Z_DEFLATED, MAX_WBITS, memoryLevel, strategy);
    if (result != Z_OK)
        throw ExportError(QStringLiteral("Compression error %1").arg(result));
    // Set only after a successful init, so the destructor never calls deflateEnd on an
    // uninitialised stream.
    m_open = true;
}

Deflater::~Deflater()
{
    if (m_open)
        deflateEnd(&m_stream);
}

void Deflater::add(const char* data, qsizetype size)
{
    // zlib counts in 32 bits: larger pieces go in several steps.
    while (size > 0) {
        // Each step is at most 2^30 bytes, which fits uInt. For example, 3 GiB goes in as three 1
        // GiB steps.
        const auto step = uInt(std::min<qsizetype>(size, 1 << 30));
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        m_stream.avail_in = step;
        // run returns only once zlib has taken the whole piece, so `data` can advance by the full
        // step.
        run(Z_NO_FLUSH);
        data += step;
        size -= step;
    }
}

void Deflater::finish()
{
    // With no more input, Z_FINISH flushes whatever zlib holds and writes the trailer.
    m_stream.next_in = nullptr;
    m_stream.avail_in = 0;
    run(Z_FINISH);
    // After this, add() or finish() throws through run's m_open check, and the destructor does
    // nothing.
    deflateEnd(&m_stream);
    m_open = false;
}

void Deflater::run(int flush)
{
    if (!m_open)
        throw ExportError(QStringLiteral("Compression error %1").arg(Z_STREAM_ERROR));
    constexpr qsizetype chunk = 64 * 1024;
    for (;;) {
        const qsizetype start = m_out.size();
        // Output grows 64 KiB at a time and is trimmed back by what zlib left unused, so `out`
        // keeps no slack bytes.
        m_out.resize(start + chunk);
        m_stream.next_out = reinterpret_cast<Bytef*>(m_out.data() + start);
        m_stream.avail_out = uInt(chunk);
        const int result = deflate(&m_stream, flush);
        m_out.resize(start + chunk - qsizetype(m_stream.avail_out));
        // With Z_FINISH the loop keeps going until the end of the stream, however many chunks that
        // takes.
        if (result == Z_STREAM_END)
            return;
        // Z_BUF_ERROR only means no progress was possible this round; it is not treated as a
        // failure.
        if (result != Z_OK && result != Z_BUF_ERROR)
            throw ExportError(QStringLiteral("Compression error %1").arg(result));
        // Done with this input once zlib left room in the output and took every byte.
        if (m_stream.avail_out > 0 && m_stream.avail_in == 0 && flush == Z_NO_FLUSH)
            return;
    }
}

} // namespace scrivolt
