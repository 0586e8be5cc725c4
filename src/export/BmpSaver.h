// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace scrivolt {

// An uncompressed Windows bitmap file at 32 bits per pixel: file header, 40-byte info
// header, rows bottom first in blue, green, red and a reserved zero byte.
QByteArray bmpFileBytes(const QImage& bitmap);

// Creates or replaces the file; throws ExportError when the bitmap is empty or the file
// cannot be written, leaving any earlier file of that name as it was.
void saveBitmapAsBmp(const QString& fileName, const QImage& bitmap);

} // namespace scrivolt
