// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The compressed document format ".rtc": exactly one zlib stream (RFC 1950) of the
// document's RTF and nothing else: header 0x78 0x01, deflate data made at level 1 with
// a 15-bit window, memory level 8 and the default strategy, then the Adler-32 checksum.

#include "editor/DocumentStream.h"

#include <QByteArray>
#include <QString>

class QTextCursor;

namespace scrivolt {

// Decompressed documents larger than this are refused rather than exhausting memory.
inline constexpr qint64 kMaxRtcExpansion = 1ll << 30;

QByteArray compressRtc(const QByteArray& data);

// Throws StreamError with a message saying how the data is damaged: truncated, a bad
// header or checksum, bytes after the stream, or more than maxSize bytes of output.
QByteArray decompressRtc(const QByteArray& data, qint64 maxSize = kMaxRtcExpansion);

// Open of a ".rtc" file: decompress, then load as RTF with the plain-text fallback.
void loadRtcFile(QTextCursor& cursor, const QString& fileName, const StreamSettings& settings);

// Save of a ".rtc" file: the document (or the selection under smSelection) as the
// settings stream it, compressed, written through a temporary file in the target's
// folder that replaces the target only once complete; the temporary file is removed
// on every failure.
void saveRtcFile(const QTextCursor& cursor, const QString& fileName, const StreamSettings& settings);

} // namespace scrivolt
