// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <zlib.h>

namespace scrivolt {

// Appends `data` to `out` as one zlib stream (two-byte header, deflate data, Adler-32
// trailer), as a /FlateDecode filter reads it. Throws ExportError when zlib fails.
void appendDeflated(QByteArray& out, const char* data, qsizetype size);

// The same kind of stream at zlib's fastest level: for large pictures such as drawn
// pages, where the default level spends most of an export's time.
void appendDeflatedFast(QByteArray& out, const char* data, qsizetype size);

// The same kind of stream with no search for repeats, only the bytes' Huffman codes: for
// data whose repeats are already gone, such as run-length coded pictures, at a fraction of
// deflate's time.
void appendHuffmanCoded(QByteArray& out, const char* data, qsizetype size);

// The same stream fed in pieces, so that a page picture can be compressed row by row
// without first being gathered into one buffer.
class Deflater {
public:
    explicit Deflater(QByteArray& out, int level = Z_DEFAULT_COMPRESSION,
                      int strategy = Z_DEFAULT_STRATEGY);
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void add(const char* data, qsizetype size);
    void finish();

private:
    void run(int flush);

    QByteArray& m_out;
    z_stream m_stream{};
    bool m_open = false;
};

} // namespace scrivolt
