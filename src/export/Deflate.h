// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace scrivolt {

// Appends `data` to `out` as one zlib stream (two-byte header, deflate data, Adler-32
// trailer) at zlib's default level, as a /FlateDecode filter reads it.
// Throws ExportError when zlib fails.
void appendDeflated(QByteArray& out, const char* data, qsizetype size);

} // namespace scrivolt
