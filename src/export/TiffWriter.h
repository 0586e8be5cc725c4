// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "export/PageBitmap.h"

#include <QString>

class QIODevice;

namespace scrivolt {

// Uncompressed, single-strip, little-endian TIFF 6.0 files. 24- and 32-bit bitmaps
// become 24-bit RGB, 4- and 8-bit bitmaps palette images, 1-bit bitmaps bilevel
// images; the image data comes before the directory. A bitmap without an image, or of
// another depth (16 bits among them), gives an empty file and no error.

// Creates or replaces the file; a failure of the file layer throws ExportError and
// leaves any earlier file of that name as it was.
void saveBitmapAsTiff(const QString& fileName, const PageBitmap& bitmap);

// Writes the TIFF at the start of a seekable stream; throws ExportError when the
// stream refuses the bytes or the bitmap is wider or higher than 65535 pixels.
void writeBitmapAsTiff(QIODevice& stream, const PageBitmap& bitmap);

} // namespace scrivolt
