// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QTextDocument;

namespace scrivolt {

struct RtfWriteOptions {
    int from = 0;          // first document position
    int to = -1;           // end position (exclusive); -1 for the end of the document
    bool plainRtf = false; // smPlainRtf: no language-specific parts
    bool noObjects = false; // smNoObjects: embedded objects left out
};

// Writes the range as rich-edit-style RTF that Word, LibreOffice and AbiWord read.
QByteArray writeRtf(const QTextDocument& document, const RtfWriteOptions& options = {});

} // namespace scrivolt
