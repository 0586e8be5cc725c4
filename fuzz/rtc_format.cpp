// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Damaged ".rtc" files: decompression must end in the data or a StreamError, within
// its memory cap, and never crash.

#include "formats/RtcFormat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        scrivolt::decompressRtc(bytes, 64 * 1024 * 1024);
    } catch (const scrivolt::StreamError&) {
    }
    return 0;
}
