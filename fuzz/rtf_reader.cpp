// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
// Reading arbitrary bytes as RTF into a fresh document: any input must load without a
// crash, a hang or unbounded memory.

#include "OffscreenApplication.h"
#include "formats/rtf/RtfReader.h"

#include <QByteArray>
#include <QTextCursor>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument document;
    QTextCursor cursor(&document);
    scrivolt::readRtf(bytes, cursor);
    return 0;
}
