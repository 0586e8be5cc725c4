// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

#include <zlib.h>

namespace scrivolt::test {

// Reads a PDF through its own cross-reference table, the way a reader finds objects,
// so that every check below also proves the table right.
struct PdfStructure {
    QByteArray bytes;
    qint64 startxref = -1;
    int size = -1;                // from the xref subsection line "0 S"
    QList<qint64> offsets;        // offsets[n] of object n (offsets[0] unused)
    QList<int> entryLengths;      // byte length of every xref entry with its line end
    QByteArray trailer;

    explicit PdfStructure(const QByteArray& pdf)
        : bytes(pdf)
    {
        const qsizetype at = pdf.lastIndexOf("startxref\r\n");
        if (at < 0)
            return;
        const qsizetype end = pdf.indexOf("\r\n", at + 11);
        startxref = pdf.mid(at + 11, end - at - 11).toLongLong();
        if (pdf.mid(startxref, 6) != "xref\r\n")
            return;
        qsizetype pos = startxref + 6;
        const qsizetype lineEnd = pdf.indexOf("\r\n", pos);
        const QList<QByteArray> section = pdf.mid(pos, lineEnd - pos).split(' ');
        size = section.value(1).toInt();
        pos = lineEnd + 2;
        for (int n = 0; n < size; ++n) {
            const qsizetype next = pdf.indexOf("\r\n", pos) + 2;
            entryLengths.append(int(next - pos));
            offsets.append(pdf.mid(pos, 10).toLongLong());
            pos = next;
        }
        trailer = pdf.mid(pos, at - pos);
    }

    // Everything between "n 0 obj" CR LF and the "endobj" CR LF that closes it.
    QByteArray body(int n) const
    {
        const QByteArray head = QByteArray::number(n) + " 0 obj\r\n";
        if (n <= 0 || n >= offsets.size() || bytes.mid(offsets[n], head.size()) != head)
            return {};
        const qsizetype start = offsets[n] + head.size();
        const qsizetype end = n + 1 < offsets.size() ? offsets[n + 1] : startxref;
        const QByteArray whole = bytes.mid(start, end - start);
        if (!whole.endsWith("endobj\r\n"))
            return {};
        return whole.chopped(8);
    }

    // The raw data of a stream object: after "stream" CR LF, up to "endstream".
    QByteArray streamData(int n) const
    {
        const QByteArray b = body(n);
        const qsizetype start = b.indexOf("stream\r\n");
        const qsizetype end = b.lastIndexOf("endstream");
        if (start < 0 || end < start)
            return {};
        return b.mid(start + 8, end - start - 8);
    }
};

inline QByteArray inflate(const QByteArray& data, qsizetype expected)
{
    QByteArray out(expected + 1, '\0');
    uLongf size = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                   uLong(data.size())) != Z_OK)
        return "<inflate failed>";
    out.resize(qsizetype(size));
    return out;
}

// What a reader's /RunLengthDecode filter makes of `data`: a count byte n below 128 is
// followed by n + 1 literal bytes, one above 128 by a byte repeated 257 - n times, and
// 128 ends the data. Anything malformed answers a marker no picture equals.
inline QByteArray runLengthDecode(const QByteArray& data)
{
    QByteArray out;
    for (qsizetype i = 0; i < data.size();) {
        const int count = uchar(data[i++]);
        if (count == 128)
            return i == data.size() ? out : QByteArray("<data after the end mark>");
        if (count < 128) {
            if (i + count + 1 > data.size())
                return "<literal cut short>";
            out += data.mid(i, count + 1);
            i += count + 1;
        } else {
            if (i >= data.size())
                return "<run cut short>";
            out += QByteArray(257 - count, data[i++]);
        }
    }
    return "<no end mark>";
}

} // namespace scrivolt::test
