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

// Windows Metafile records onto a MetafileCanvas. The picture's frame is the
// placeable header's box or else the window the metafile sets; the window maps onto
// the frame as it changes, the way a program plays a metafile into a rectangle.
class WmfPlayer {
public:
    struct Header {
        qsizetype recordsStart = 0;
        QRectF frame; // logical units; empty when neither header nor window says
        QSizeF sizeHundredthsMm;
        quint16 objects = 0;
    };

    static std::optional<Header> readHeader(const QByteArray& data);
    static void play(const QByteArray& data, const Header& header, QPainter& painter, const QRectF& target,
                     double hairline);

private:
    static bool playRecord(quint16 function, RecordReader& record, MetafileCanvas& canvas);
};

} // namespace scrivolt
