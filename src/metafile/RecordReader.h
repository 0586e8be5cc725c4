// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <cstring>

namespace scrivolt {

// Little-endian reads inside one record. A read past the end yields zero and marks the
// reader failed, so a record whose counts overrun it is recognised, never read past.
class RecordReader {
public:
    RecordReader(const uchar* data, qsizetype size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool ok() const { return m_ok; }
    qsizetype position() const { return m_pos; }
    qsizetype size() const { return m_size; }
    const uchar* data() const { return m_data; }
    bool has(qsizetype bytes) const { return bytes >= 0 && bytes <= m_size - m_pos; }
    void seek(qsizetype pos)
    {
        if (pos < 0 || pos > m_size) {
            m_ok = false;
            m_pos = m_size;
        } else {
            m_pos = pos;
        }
    }
    void skip(qsizetype bytes) { seek(has(bytes) ? m_pos + bytes : -1); }

    quint8 u8() { return quint8(read(1)); }
    quint16 u16() { return quint16(read(2)); }
    qint16 i16() { return qint16(read(2)); }
    quint32 u32() { return quint32(read(4)); }
    qint32 i32() { return qint32(read(4)); }
    float f32()
    {
        const quint32 bits = u32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    quint64 read(int bytes)
    {
        if (!has(bytes)) {
            m_ok = false;
            m_pos = m_size;
            return 0;
        }
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= quint64(m_data[m_pos + i]) << (8 * i);
        m_pos += bytes;
        return value;
    }

    const uchar* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

} // namespace scrivolt
