// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "protect/CryptCipher.h"

#include <gtest/gtest.h>

#include <vector>

namespace scrivolt {
namespace {

TEST(CryptCipher, FirstDrawsFromKnownStates)
{
    const struct {
        std::uint32_t seed;
        std::vector<int> draws;
    } cases[] = {
        {0, {0, 0, 8, 2, 2, 6, 3, 1}},
        {1, {0, 8, 2, 2, 6, 3, 1, 3}},
    };
    for (const auto& c : cases) {
        CryptCipher cipher(c.seed);
        std::vector<int> got;
        for (std::size_t i = 0; i < c.draws.size(); ++i)
            got.push_back(cipher.draw());
        EXPECT_EQ(got, c.draws) << "seed " << c.seed;
    }
}

TEST(CryptCipher, SeedIsThePasswordBytesLittleEndian)
{
    const struct {
        QString password;
        std::uint32_t seed;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral("A"), 0x41},
        {QStringLiteral("%7&K"), 0x4B263725},
        {QStringLiteral("abcdef"), 0x64636261}, // only four bytes count
        {QStringLiteral("\u00e9"), 0xE9},         // Latin-1 range keeps its byte
        {QStringLiteral("\u20ac1"), 0x3180},      // the euro sign is 0x80 in Windows-1252
        {QStringLiteral("\u0416x"), 0x783F},      // outside the code page: '?'
        {QString::fromUtf8("\xF0\x9F\x98\x80" "b"), 0x623F}, // one character, one byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(passwordSeed(c.password), c.seed) << c.password.toStdString();
}

TEST(CryptCipher, CheckValueWrapsModulo32Bits)
{
    EXPECT_EQ(checkValue(0x41, kDefaultIntKey), 0x41u + 48273615u);
    EXPECT_EQ(checkValue(0x41, -1), 0x40u);
    EXPECT_EQ(checkValue(0xFFFFFFFFu, 2), 1u);
}

TEST(CryptCipher, BytesWrapModulo256BothWays)
{
    // Draws from seed 'A' are 0, 9, 0, 7.
    char data[] = {'\xff', '\xff', '\x00', '\x03'};
    CryptCipher(0x41).encipher(data, sizeof data);
    EXPECT_EQ(QByteArray(data, sizeof data), QByteArray("\xff\x08\x00\x0a", 4));
    CryptCipher(0x41).decipher(data, sizeof data);
    EXPECT_EQ(QByteArray(data, sizeof data), QByteArray("\xff\xff\x00\x03", 4));
}

} // namespace
} // namespace scrivolt
