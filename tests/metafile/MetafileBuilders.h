// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Small EMF and WMF files put together record by record, so that a test states exactly
// the records it plays.

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <initializer_list>

namespace scrivolt::test {

inline void put32(QByteArray& out, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

inline void put16(QByteArray& out, quint16 v)
{
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

// COLORREF of r, g, b.
constexpr quint32 rgb(int r, int g, int b)
{
    return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16);
}

// 100 x 100 device pixels on 100 x 100 mm: one logical unit is one pixel and one mm.
class EmfBuilder {
public:
    EmfBuilder& record(quint32 type, std::initializer_list<qint64> params)
    {
        QByteArray body;
        for (qint64 p : params)
            put32(body, quint32(p));
        return raw(type, body);
    }
    EmfBuilder& raw(quint32 type, const QByteArray& body)
    {
        put32(m_records, type);
        put32(m_records, quint32(body.size() + 8));
        m_records += body;
        ++m_count;
        return *this;
    }
    // A record whose stated size is not its real one.
    EmfBuilder& lying(quint32 type, quint32 statedSize, const QByteArray& body)
    {
        put32(m_records, type);
        put32(m_records, statedSize);
        m_records += body;
        return *this;
    }
    QByteArray bytes(int frameMm = 100) const
    {
        QByteArray out;
        put32(out, 1);
        put32(out, 88);
        for (int v : {0, 0, 99, 99, 0, 0, frameMm * 100, frameMm * 100})
            put32(out, quint32(v));
        put32(out, 0x464D4520);
        put32(out, 0x10000);
        put32(out, quint32(88 + m_records.size() + 20));
        put32(out, quint32(m_count + 2));
        put16(out, 16);
        put16(out, 0);
        put32(out, 0);
        put32(out, 0);
        put32(out, 0);
        for (int v : {100, 100, 100, 100})
            put32(out, quint32(v));
        out += m_records;
        for (quint32 v : {14u, 20u, 0u, 16u, 20u})
            put32(out, v);
        return out;
    }

private:
    QByteArray m_records;
    int m_count = 0;
};

// Placeable WMF whose box runs from 0 to `box` logical units each way.
class WmfBuilder {
public:
    explicit WmfBuilder(int box = 1000, bool placeable = true)
        : m_box(box)
        , m_placeable(placeable)
    {
    }
    WmfBuilder& record(quint16 function, std::initializer_list<qint32> words)
    {
        QByteArray body;
        for (qint32 w : words)
            put16(body, quint16(w));
        return raw(function, body);
    }
    WmfBuilder& raw(quint16 function, QByteArray body)
    {
        if (body.size() % 2)
            body.append('\0');
        put32(m_records, quint32(3 + body.size() / 2));
        put16(m_records, function);
        m_records += body;
        return *this;
    }
    QByteArray bytes() const
    {
        QByteArray out;
        if (m_placeable) {
            put32(out, 0x9AC6CDD7);
            put16(out, 0);
            for (int v : {0, 0, m_box, m_box})
                put16(out, quint16(v));
            put16(out, quint16(m_box)); // units per inch
            put32(out, 0);
            put16(out, 0);
        }
        for (int v : {1, 9, 0x300})
            put16(out, quint16(v));
        put32(out, quint32(9 + m_records.size() / 2 + 3));
        put16(out, 8);
        put32(out, 0);
        put16(out, 0);
        out += m_records;
        put32(out, 3);
        put16(out, 0);
        return out;
    }

private:
    QByteArray m_records;
    int m_box;
    bool m_placeable;
};

// A bottom-up 24-bit DIB of 2 x 2 pixels: top row red, green; bottom row blue, white.
inline QByteArray dib2x2(QByteArray* bits = nullptr)
{
    QByteArray header;
    for (quint32 v : {40u, 2u, 2u})
        put32(header, v);
    put16(header, 1);
    put16(header, 24);
    for (int i = 0; i < 6; ++i)
        put32(header, 0);
    const QByteArray pixels = QByteArray::fromHex("ff0000ffffff0000" "0000ff00ff000000"); // BGR rows, padded
    if (bits)
        *bits = pixels;
    return header;
}

} // namespace scrivolt::test
