// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

namespace scrivolt {

// The toolkit's no-colour value: a PNG without transparency.
inline constexpr std::uint32_t pngNoTransparentColor = 0x1FFFFFFFu;

// Saves the bitmap as an 8-bit RGB PNG (colour type 2) when transparentColor is
// pngNoTransparentColor, else as RGBA (colour type 6) in which the pixels of exactly
// that colour (0x00BBGGRR) are fully transparent and all others opaque.
// Throws ExportError "Error Opening File <name>!" when the file cannot be created and
// "Error Writing PNG File!" when writing fails; a failed write leaves the file as it was.
void saveBitmapAsPng(const QString& fileName, const QImage& bitmap, std::uint32_t transparentColor);

} // namespace scrivolt
