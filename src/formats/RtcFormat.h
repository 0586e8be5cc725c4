// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The compressed document format ".rtc": exactly one zlib stream (RFC 1950) of the
// document's RTF and nothing else: header 0x78 0x01, deflate data made at level 1 with
// a 15-bit window, memory level 8 and the default strategy, then the Adler-32 checksum.

#include "formats/DocumentStream.h"

#include <QByteArray>
#include <QString>

class QTextCursor;

namespace scrivolt {

// A ".rtc" file that inflates to more RTF than this is refused as damaged: 256 MB is far
// beyond the RTF of any real document (a 2,000-page book of text takes under 10 MB),
// while a few megabytes of crafted zlib could otherwise expand to gigabytes.
inline constexpr qint64 kMaxRtcExpansion = 256ll << 20;

QByteArray compressRtc(const QByteArray& data);

// Throws StreamError with a message saying how the data is damaged: truncated, a bad
// header or checksum, bytes after the stream, or more than maxSize bytes of output.
// The whole stream is checked before the output is allocated, so a refusal costs no
// more memory than a few buffers.
QByteArray decompressRtc(const QByteArray& data, qint64 maxSize = kMaxRtcExpansion);

// The RTF of a ".rtc" file, read from the file a chunk at a time (the compressed bytes
// are never held whole) with the checks of decompressRtc. Throws StreamError naming the
// file when it cannot be opened or is not a regular file.
QByteArray readRtcFile(const QString& fileName, qint64 maxSize = kMaxRtcExpansion);

// Open of a ".rtc" file: decompress, then load as RTF with the plain-text fallback.
void loadRtcFile(QTextCursor& cursor, const QString& fileName, const StreamSettings& settings);

// Save of a ".rtc" file: the document (or the selection under smSelection) as the
// settings stream it, compressed, written through a temporary file in the target's
// folder that replaces the target only once complete; the temporary file is removed
// on every failure.
void saveRtcFile(const QTextCursor& cursor, const QString& fileName, const StreamSettings& settings);

} // namespace scrivolt
