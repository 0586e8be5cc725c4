// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "protect/ProtectedHead.h"

#include "protect/CryptCipher.h"

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

// Builds the bytes the tests treat as protected: the seed's check value, least significant byte
// first, followed by the plain text enciphered with that seed.
QByteArray protectedBytes(const QByteArray& plain, std::uint32_t seed)
{
    const std::uint32_t check = checkValue(seed, kDefaultIntKey);
    QByteArray out;
    // Byte i takes bits 8*i to 8*i+7, so a check of 0x11223344 is written as 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>(check >> (8 * i)));
    QByteArray body = plain;
    // The cipher works in place on a copy, so the caller's plain bytes are unchanged and the body
    // keeps its length.
    CryptCipher(seed).encipher(body.data(), std::size_t(body.size()));
    return out + body;
}

// A seed whose first five draws are all zero: its protected RTF starts with "{\rtf"
// unchanged after the check value.
std::uint32_t seedDrawingFiveZeros()
{
    // Seeds are tried upward from zero, and the loop ends only when a seed with five leading zero
    // draws is found.
    for (std::uint32_t seed = 0;; ++seed) {
        CryptCipher cipher(seed);
        int zeros = 0;
        // Counting stops at the first nonzero draw, so zeros counts only leading zero draws.
        while (zeros < 5 && cipher.draw() == 0)
            ++zeros;
        if (zeros == 5)
            return seed;
    }
}

TEST(ProtectedHead, RecognisesProtectedRtfByItsShape)
{
    const QByteArray rtf = "{\\rtf1\\ansi Dear reader\\par}";
    // "just long enough" and "too short" fix the minimum input at kProtectedHeadLength bytes. In
    // "abcd{\rtf", index 6 'r' becomes '|', ten above it, and index 8 'f' becomes 'e', one below.
    // Neither shifted text, nor a correct head over enciphered plain text, is accepted.
    const struct {
        const char* name;
        QByteArray head;
        bool expected;
    } cases[] = {
        {"the example password", protectedBytes(rtf, passwordSeed(QStringLiteral("%7&K"))), true},
        {"one letter", protectedBytes(rtf, passwordSeed(QStringLiteral("a"))), true},
        {"four high bytes", protectedBytes(rtf, passwordSeed(QStringLiteral("\u00ff\u00fe\u00fd\u00fc"))), true},
        {"five zero draws", protectedBytes(rtf, seedDrawingFiveZeros()), true},
        {"just long enough", protectedBytes(rtf, 12345).left(kProtectedHeadLength), true},
        {"plain RTF", rtf, false},
        {"blank lines before plain RTF", "\r\n\r\n" + rtf, false},
        {"four spaces before plain RTF", "    " + rtf, false},
        {"a byte shifted by ten", QByteArray("abcd{\\rtf").replace(6, 1, "|"), false},
        {"a byte shifted below", QByteArray("abcd{\\rtf").replace(8, 1, "e"), false},
        {"protected plain text", protectedBytes("Hello there, reader", 777), false},
        {"too short", protectedBytes(rtf, 12345).left(kProtectedHeadLength - 1), false},
        {"empty", QByteArray(), false},
    };
    // The case name is streamed with each failure to show which input went wrong.
    for (const auto& c : cases)
        EXPECT_EQ(looksProtected(c.head), c.expected) << c.name;
}

} // namespace
} // namespace scrivolt
