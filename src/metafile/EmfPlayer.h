// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QRectF>

#include <optional>

class QPainter;

namespace scrivolt {

class MetafileCanvas;
class RecordReader;

// Enhanced Metafile records onto a MetafileCanvas.
class EmfPlayer {
public:
    struct Header {
        QRectF frameDevice; // the picture's frame in device units
        QSizeF sizeHundredthsMm;
        double deviceUnitsPerMm = 0;
        quint32 handles = 0;
    };

    static std::optional<Header> readHeader(const QByteArray& data);
    static void play(const QByteArray& data, const Header& header, QPainter& painter, const QRectF& target,
                     double hairline);

private:
    // False when the record lies about its contents: playing stops there.
    static bool playRecord(quint32 type, RecordReader& record, MetafileCanvas& canvas);
};

} // namespace scrivolt
