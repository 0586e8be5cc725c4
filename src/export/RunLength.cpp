// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/RunLength.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace scrivolt {

namespace {

constexpr qsizetype maxRun = 128;
constexpr unsigned char endOfData = 128;

} // namespace

void appendRunLength(QByteArray& out, const char* data, qsizetype size)
{
    // At worst a count before every 128 literal bytes, and the end mark.
    const qsizetype start = out.size();
    out.resize(start + size + size / maxRun + 2);
    auto* to = reinterpret_cast<unsigned char*>(out.data() + start);
    const auto* from = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* const end = from + size;
    const unsigned char* literal = from;
    const auto writeLiterals = [&](const unsigned char* upTo) {
        while (literal < upTo) {
            const qsizetype count = std::min(maxRun, qsizetype(upTo - literal));
            *to++ = static_cast<unsigned char>(count - 1);
            std::memcpy(to, literal, std::size_t(count));
            to += count;
            literal += count;
        }
    };
    while (from < end) {
        const unsigned char value = *from;
        const unsigned char* next = from + 1;
        const unsigned char* const limit = std::min(end, from + maxRun);
        // Eight bytes at a time through the long runs of white a page is made of.
        const std::uint64_t eight = 0x0101010101010101ULL * value;
        for (std::uint64_t word = 0; next + 8 <= limit; next += 8) {
            std::memcpy(&word, next, 8);
            if (word != eight)
                break;
        }
        while (next < limit && *next == value)
            ++next;
        // A run of two costs as much as two literal bytes; shorter runs stay literal.
        if (next - from >= 3) {
            writeLiterals(from);
            *to++ = static_cast<unsigned char>(257 - (next - from));
            *to++ = value;
            literal = next;
        }
        from = next;
    }
    writeLiterals(end);
    *to++ = endOfData;
    out.resize(qsizetype(reinterpret_cast<char*>(to) - out.data()));
}

} // namespace scrivolt
