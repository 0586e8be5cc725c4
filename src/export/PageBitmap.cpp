// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/PageBitmap.h"

#include <algorithm>

namespace scrivolt {

PageBitmap::PageBitmap(const QImage& image)
    : Image(image)
    , BitsPerPixel(std::min(image.depth(), 32))
{
}

PageBitmap::PageBitmap(const QImage& image, int bitsPerPixel)
    : Image(image)
    , BitsPerPixel(bitsPerPixel)
{
}

} // namespace scrivolt
