// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/Deflate.h"

#include "export/ExportError.h"

#include <algorithm>
#include <memory>

#ifdef SCRIVOLT_HAVE_ISAL
#include <isa-l/igzip_lib.h>
#endif

namespace scrivolt {

void appendDeflated(QByteArray& out, const char* data, qsizetype size)
{
    Deflater deflater(out);
    deflater.add(data, size);
    deflater.finish();
}

void appendDeflatedFast(QByteArray& out, const char* data, qsizetype size)
{
#ifdef SCRIVOLT_HAVE_ISAL
    // About four times zlib's fastest level on drawn pages, for a fifth more bytes.
    isal_zstream stream{};
    isal_deflate_init(&stream);
    // Reused by each thread from call to call; the compressor sets it up itself.
    thread_local const auto work = std::make_unique<std::uint8_t[]>(ISAL_DEF_LVL2_DEFAULT);
    stream.level = 2;
    stream.level_buf = work.get();
    stream.level_buf_size = ISAL_DEF_LVL2_DEFAULT;
    stream.gzip_flag = IGZIP_ZLIB;
    stream.flush = NO_FLUSH;
    stream.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(data));
    // Initialisation leaves the input count alone.
    stream.avail_in = 0;
    // Its counters are 32 bits wide: larger inputs go in several steps.
    constexpr qsizetype maxStep = qsizetype(1) << 30;
    qsizetype remaining = size;
    constexpr qsizetype chunk = 256 * 1024;
    for (;;) {
        if (stream.avail_in == 0) {
            const qsizetype step = std::min(remaining, maxStep);
            stream.avail_in = std::uint32_t(step);
            remaining -= step;
            stream.end_of_stream = remaining == 0 ? 1 : 0;
        }
        const qsizetype start = out.size();
        out.resize(start + chunk);
        stream.next_out = reinterpret_cast<std::uint8_t*>(out.data() + start);
        stream.avail_out = std::uint32_t(chunk);
        const int result = isal_deflate(&stream);
        out.resize(start + chunk - qsizetype(stream.avail_out));
        if (result != COMP_OK)
            throw ExportError(QStringLiteral("Compression error %1").arg(result));
        if (stream.internal_state.state == ZSTATE_END)
            return;
    }
#else
    Deflater deflater(out, Z_BEST_SPEED);
    deflater.add(data, size);
    deflater.finish();
#endif
}

Deflater::Deflater(QByteArray& out, int level) : m_out(out)
{
    const int result = deflateInit(&m_stream, level);
    if (result != Z_OK)
        throw ExportError(QStringLiteral("Compression error %1").arg(result));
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
        const auto step = uInt(std::min<qsizetype>(size, 1 << 30));
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        m_stream.avail_in = step;
        run(Z_NO_FLUSH);
        data += step;
        size -= step;
    }
}

void Deflater::finish()
{
    m_stream.next_in = nullptr;
    m_stream.avail_in = 0;
    run(Z_FINISH);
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
        m_out.resize(start + chunk);
        m_stream.next_out = reinterpret_cast<Bytef*>(m_out.data() + start);
        m_stream.avail_out = uInt(chunk);
        const int result = deflate(&m_stream, flush);
        m_out.resize(start + chunk - qsizetype(m_stream.avail_out));
        if (result == Z_STREAM_END)
            return;
        if (result != Z_OK && result != Z_BUF_ERROR)
            throw ExportError(QStringLiteral("Compression error %1").arg(result));
        // Done with this input once zlib left room in the output and took every byte.
        if (m_stream.avail_out > 0 && m_stream.avail_in == 0 && flush == Z_NO_FLUSH)
            return;
    }
}

} // namespace scrivolt
