// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/EnhancedMetafile.h"

#include "export/EmfPaintEngine.h"
#include "export/OutputFile.h"

#include <QtEndian>

#include <climits>
#include <cmath>

namespace scrivolt {

namespace {

// The header and end-of-file record types; kHeaderSize is the fixed header's length and so where
// the description begins.
constexpr quint32 emrHeader = 1;
constexpr quint32 emrEof = 14;
constexpr quint32 kSignature = 0x464D4520; // " EMF"
constexpr quint32 kVersion = 0x00010000;
constexpr quint32 kHeaderSize = 108;       // with both header extensions

// Fields are written little-endian, as in the engine's records.
void put32(QByteArray& out, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

void put16(QByteArray& out, quint16 v)
{
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

} // namespace

// The engine gets this device so text sizing can read its logical resolution.
EnhancedMetafile::EnhancedMetafile(int width, int height, const QString& creator, const QString& title, int dpi)
    : m_width(width)
    , m_height(height)
    , m_dpi(dpi)
    , m_creator(creator)
    , m_title(title)
    , m_engine(std::make_unique<EmfPaintEngine>(this))
{
}

EnhancedMetafile::~EnhancedMetafile() = default;

QPaintEngine* EnhancedMetafile::paintEngine() const
{
    return m_engine.get();
}

int EnhancedMetafile::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_width;
    case PdmHeight:
        return m_height;
    case PdmWidthMM:
        // Millimetres follow from the pixel size: 693 pixels at 96 dpi are 183.35 mm, written as
        // 183.
        return qRound(m_width * 25.4 / m_dpi);
    case PdmHeightMM:
        return qRound(m_height * 25.4 / m_dpi);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return QPaintDevice::metric(metric);
}

QByteArray EnhancedMetafile::data() const
{
    // Creator and title each end in a zero unit, with one more zero after both; "Ab" and "C" give
    // six units, 12 bytes, needing no padding.
    QByteArray description;
    for (const QString& text : {m_creator, m_title}) {
        for (QChar c : text)
            put16(description, c.unicode());
        put16(description, 0);
    }
    put16(description, 0);
    const quint32 descriptionChars = quint32(description.size() / 2);
    while (description.size() % 4 != 0)
        description.append('\0');

    const QByteArray records = m_engine->records();
    // The header's size includes the description, and the file size adds the records and the
    // 20-byte end record.
    const quint32 headerSize = kHeaderSize + quint32(description.size());
    constexpr quint32 eofSize = 20;
    const quint32 fileSize = headerSize + quint32(records.size()) + eofSize;
    const QRect b = m_engine->bounds();
    const double micrometresPerPixel = 25400.0 / m_dpi;

    QByteArray out;
    out.reserve(qsizetype(fileSize));
    put32(out, emrHeader);
    put32(out, headerSize);
    // Bounds of what was drawn (inclusive device pixels); by convention (0, 0, -1, -1) when nothing was.
    const QRect bounds = b.isEmpty() ? QRect(QPoint(0, 0), QPoint(-1, -1)) : b;
    for (int v : {bounds.left(), bounds.top(), bounds.right(), bounds.bottom()})
        put32(out, quint32(v));
    // Frame: the whole page in hundredths of a millimetre.
    put32(out, 0);
    put32(out, 0);
    // 693 pixels at 96 dpi are 1833.56 hundredths of a millimetre, rounded to 1834 and written as
    // the inclusive edge 1833.
    put32(out, quint32(std::lround(m_width * micrometresPerPixel / 10)) - 1);
    put32(out, quint32(std::lround(m_height * micrometresPerPixel / 10)) - 1);
    put32(out, kSignature);
    put32(out, kVersion);
    put32(out, fileSize);
    // The record count includes the header and end-of-file records themselves.
    put32(out, quint32(m_engine->recordCount() + 2));
    put16(out, EmfPaintEngine::handleCount);
    put16(out, 0);
    put32(out, descriptionChars);
    // The description starts right after the fixed header.
    put32(out, kHeaderSize);
    put32(out, 0); // palette entries
    put32(out, quint32(m_width));
    put32(out, quint32(m_height));
    put32(out, quint32(metric(PdmWidthMM)));
    put32(out, quint32(metric(PdmHeightMM)));
    put32(out, 0); // no pixel format
    put32(out, 0);
    put32(out, 0); // not OpenGL
    // The reference size in micrometres: 693 pixels at 96 dpi give 18336.
    put32(out, quint32(std::lround(m_width * micrometresPerPixel)));
    put32(out, quint32(std::lround(m_height * micrometresPerPixel)));
    out += description;
    out += records;
    // The end record carries no palette, and repeats its own size as its last field.
    put32(out, emrEof);
    put32(out, eofSize);
    put32(out, 0);  // no palette
    put32(out, 16); // where a palette would start
    put32(out, eofSize);
    return out;
}

void EnhancedMetafile::saveToFile(const QString& fileName) const
{
    // The whole file is built in memory before the output file is opened, then written in one call
    // before commit().
    const QByteArray bytes = data();
    OutputFile file(fileName);
    file.openOrThrow();
    writeAll(file.device(), bytes);
    file.commit();
}

} // namespace scrivolt
