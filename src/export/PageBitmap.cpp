// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/PageBitmap.h"

#include <algorithm>

namespace scrivolt {

PageBitmap::PageBitmap(const QImage& image)
    : image(image)
    , bitsPerPixel(std::min(image.depth(), 32))
{
}

PageBitmap::PageBitmap(const QImage& image, int bitsPerPixel)
    : image(image)
    , bitsPerPixel(bitsPerPixel)
{
}

} // namespace scrivolt
