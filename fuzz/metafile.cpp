// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
// Playing arbitrary bytes as an EMF or WMF picture onto an image, at a small size and at
// a stretched one: any input must draw without a crash, a hang or a read past its end.

#include "OffscreenApplication.h"
#include "metafile/MetafilePlayer.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the input, so that the sanitizer sees any read beyond it.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const scrivolt::MetafilePlayer player(bytes);
    if (!player.isValid())
        return 0;
    player.render(QSize(96, 64));
    QImage wide(300, 20, QImage::Format_RGB32);
    wide.fill(Qt::white);
    QPainter painter(&wide);
    painter.translate(5, 3);
    player.play(painter, QRectF(-10, 0, 320, 17));
    return 0;
}
