// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace scrivolt {

enum class MetafileFormat { None, Emf, Wmf };

// Draws an Enhanced Metafile or a Windows Metafile (with or without its placeable
// header) onto a QPainter, scaled into a target rectangle. Unknown records are skipped;
// a record whose sizes overrun the record or the file ends the picture there.
class MetafilePlayer {
public:
    explicit MetafilePlayer(QByteArray data);

    MetafileFormat format() const { return m_format; }
    bool isValid() const { return m_format != MetafileFormat::None; }
    // The picture's own size in hundredths of a millimetre; empty when it states none.
    QSizeF naturalSize() const { return m_naturalSize; }

    // Returns false, drawing nothing, when the bytes are not a metafile.
    // hairline: the width in target units of the thinnest lines, one pixel of the device
    // the metafile was made for (more when the target has more pixels than a screen).
    bool play(QPainter& painter, const QRectF& target, double hairline = 1) const;
    // The picture drawn on a transparent image of the given size; null when invalid.
    QImage render(QSize size, double hairline = 1) const;

private:
    QByteArray m_data;
    MetafileFormat m_format = MetafileFormat::None;
    QSizeF m_naturalSize;
};

} // namespace scrivolt
