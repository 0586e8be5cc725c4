// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "metafile/MetafilePlayer.h"

#include "metafile/EmfPlayer.h"
#include "metafile/WmfPlayer.h"

#include <QPainter>

#include <cmath>

namespace scrivolt {

MetafilePlayer::MetafilePlayer(QByteArray data)
    : m_data(std::move(data))
{
    // EMF is tried first. When neither header parses, the format stays None, so isValid is false
    // and play and render draw nothing.
    if (const auto emf = EmfPlayer::readHeader(m_data)) {
        m_format = MetafileFormat::Emf;
        m_naturalSize = emf->sizeHundredthsMm;
    } else if (const auto wmf = WmfPlayer::readHeader(m_data)) {
        m_format = MetafileFormat::Wmf;
        m_naturalSize = wmf->sizeHundredthsMm;
    }
}

bool MetafilePlayer::play(QPainter& painter, const QRectF& target, double hairline) const
{
    // A zero, negative or infinite target is refused, which keeps the frame-to-target scale
    // finite.
    if (!isValid() || !target.isValid() || !std::isfinite(target.width()) || !std::isfinite(target.height()))
        return false;
    if (m_format == MetafileFormat::Emf) {
        // The header is parsed again on each call rather than kept. An EMF whose device frame has
        // no positive width or height draws nothing and reports false.
        const auto header = EmfPlayer::readHeader(m_data);
        if (!header || header->frameDevice.width() <= 0 || header->frameDevice.height() <= 0)
            return false;
        EmfPlayer::play(m_data, *header, painter, target, hairline);
    } else {
        WmfPlayer::play(m_data, *WmfPlayer::readHeader(m_data), painter, target, hairline);
    }
    return true;
}

QImage MetafilePlayer::render(QSize size, double hairline) const
{
    if (!isValid() || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A null image here means the image could not be allocated at this size.
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The image is filled with transparency first, so whatever the records leave undrawn stays
    // clear.
    if (!play(painter, QRectF(QPointF(0, 0), QSizeF(size)), hairline))
        return {};
    return image;
}

} // namespace scrivolt
