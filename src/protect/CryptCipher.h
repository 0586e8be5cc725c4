// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The byte-level format of protected files. Every constant here is fixed by the files
// already written: a protected file is the 4-byte check value (seed + key, little-endian)
// followed by each plain byte plus a draw of 0..9 from a linear congruential generator
// seeded with the password. It keeps casual readers out; it is not encryption.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace scrivolt {

inline constexpr int kMaxPasswordLength = 4;
inline constexpr std::int32_t kDefaultIntKey = 48273615;

// The password as the single bytes the seed is made of: one byte per character in the
// Windows-1252 code page the format was born with; a character that code page lacks
// becomes '?', as it did when typed into the original program.
QByteArray passwordBytes(const QString& password);

// The first four bytes of the password, padded with zeros, read little-endian.
std::uint32_t passwordSeed(const QString& password);

// What a protected file carries in front: (seed + key) modulo 2^32.
std::uint32_t checkValue(std::uint32_t seed, std::int32_t intKey);

// The number stream added to the plain bytes, one draw per byte, across the whole file.
class CryptCipher {
public:
    explicit CryptCipher(std::uint32_t seed) : m_state(seed) {}

    // One step of the generator, and the number from 0 to 9 that a state stands for.
    static constexpr std::uint32_t next(std::uint32_t state) { return state * 134775813u + 1u; }
    static constexpr int drawFrom(std::uint32_t state)
    {
        return static_cast<int>((static_cast<std::uint64_t>(state) * 10u) >> 32);
    }

    int draw()
    {
        m_state = next(m_state);
        return drawFrom(m_state);
    }

    void encipher(char* data, std::size_t size);
    void decipher(char* data, std::size_t size);

private:
    template <int Sign>
    void apply(char* data, std::size_t size);

    std::uint32_t m_state;
};

} // namespace scrivolt
