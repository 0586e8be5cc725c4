// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QTextCursor;

namespace scrivolt {

// True when the bytes start like RTF: "{\rtf", after an optional byte-order mark and
// white space.
bool looksLikeRtf(const QByteArray& data);

// Reads RTF into the document at the cursor, replacing the cursor's selection, in one
// edit block. Returns false only when the data is not RTF at all (then nothing
// changed); damaged or truncated RTF loads what could be read. Never crashes, hangs or
// allocates without bound on any input.
bool readRtf(const QByteArray& data, QTextCursor& cursor);

} // namespace scrivolt
