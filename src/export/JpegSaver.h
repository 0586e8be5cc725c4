// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

namespace scrivolt {

// Saves the bitmap as a colour baseline JPEG through libjpeg: the library's defaults,
// quality 100 with baseline quantisation tables forced, the floating-point DCT, not
// progressive. Throws ExportError when libjpeg fails or the file cannot be written,
// leaving any earlier file of that name as it was.
void saveBitmapAsJpeg(const QString& fileName, const QImage& bitmap);

} // namespace scrivolt
