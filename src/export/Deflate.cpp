// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/Deflate.h"

#include "export/ExportError.h"

#include <zlib.h>

namespace scrivolt {

void appendDeflated(QByteArray& out, const char* data, qsizetype size)
{
    const uLong bound = compressBound(uLong(size));
    const qsizetype start = out.size();
    out.resize(start + qsizetype(bound));
    uLongf stored = bound;
    const int result = compress2(reinterpret_cast<Bytef*>(out.data() + start), &stored,
                                 reinterpret_cast<const Bytef*>(data), uLong(size), Z_DEFAULT_COMPRESSION);
    if (result != Z_OK) {
        out.resize(start);
        throw ExportError(QStringLiteral("Compression error %1").arg(result));
    }
    out.resize(start + qsizetype(stored));
}

} // namespace scrivolt
