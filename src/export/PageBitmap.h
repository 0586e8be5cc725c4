// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace scrivolt {

// A bitmap handed to the savers: the picture and the pixel depth the bitmap has.
// QImage has no 4-bit format and several of its formats share a depth, so the depth is
// kept beside the image; by default it follows the image's format (1 for mono, 8 for
// indexed, 16, 24 or 32 for direct colour, 32 for deeper formats).
struct PageBitmap {
    PageBitmap(const QImage& image); // NOLINT: every QImage is a bitmap of its own depth
    // An explicit depth, e.g. 4 for an indexed image of at most 16 colours.
    PageBitmap(const QImage& image, int bitsPerPixel);

    QImage image;
    int bitsPerPixel;
};

} // namespace scrivolt
