// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "protect/CryptCipher.h"

#include <QList>
#include <QStringEncoder>

namespace scrivolt {

QByteArray passwordBytes(const QString& password)
{
    QByteArray bytes;
    for (const char32_t codePoint : password.toUcs4()) {
        // A fresh encoder per character: an unmappable one leaves the error flag set.
        QStringEncoder encoder("windows-1252");
        const QString one = QString::fromUcs4(&codePoint, 1);
        const QByteArray encoded = encoder.isValid() ? QByteArray(encoder.encode(one)) : one.toLatin1();
        // The converter marks what it cannot map with the substitute character.
        const bool mapped = encoded.size() == 1 && !encoder.hasError()
            && (encoded.at(0) != '\x1a' || codePoint == 0x1a);
        bytes.append(mapped ? encoded.at(0) : '?');
    }
    return bytes;
}

std::uint32_t passwordSeed(const QString& password)
{
    const QByteArray bytes = passwordBytes(password).left(kMaxPasswordLength);
    std::uint32_t seed = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        seed |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(i))) << (8 * i);
    return seed;
}

std::uint32_t checkValue(std::uint32_t seed, std::int32_t intKey)
{
    return seed + static_cast<std::uint32_t>(intKey);
}

namespace {

constexpr int kLanes = 4;

constexpr std::uint32_t advance(std::uint32_t state, int steps)
{
    for (int i = 0; i < steps; ++i)
        state = CryptCipher::next(state);
    return state;
}

// Stepping kLanes times is itself one linear step, state * multiplier + increment.
constexpr std::uint32_t kLaneIncrement = advance(0, kLanes);
constexpr std::uint32_t kLaneMultiplier = advance(1, kLanes) - kLaneIncrement;

} // namespace

// Each step depends on the one before, so one stream runs at the latency of a multiply.
// Four interleaved streams, each jumping four steps at a time, give the same draws in
// the same order at the multiplier's throughput instead. The state lives in locals: the
// data is char, which may alias the member, and would force a store per byte.
template <int Sign>
void CryptCipher::apply(char* data, std::size_t size)
{
    const auto add = [](char& byte, std::uint32_t state) {
        byte = static_cast<char>(static_cast<unsigned char>(byte) + Sign * drawFrom(state));
    };
    std::uint32_t state = m_state;
    std::size_t i = 0;
    if (size >= kLanes) {
        std::uint32_t s0 = next(state);
        std::uint32_t s1 = next(s0);
        std::uint32_t s2 = next(s1);
        std::uint32_t s3 = next(s2);
        for (; i + kLanes <= size; i += kLanes) {
            add(data[i], s0);
            add(data[i + 1], s1);
            add(data[i + 2], s2);
            add(data[i + 3], s3);
            state = s3;
            s0 = s0 * kLaneMultiplier + kLaneIncrement;
            s1 = s1 * kLaneMultiplier + kLaneIncrement;
            s2 = s2 * kLaneMultiplier + kLaneIncrement;
            s3 = s3 * kLaneMultiplier + kLaneIncrement;
        }
    }
    for (; i < size; ++i) {
        state = next(state);
        add(data[i], state);
    }
    m_state = state;
}

void CryptCipher::encipher(char* data, std::size_t size)
{
    apply<1>(data, size);
}

void CryptCipher::decipher(char* data, std::size_t size)
{
    apply<-1>(data, size);
}

} // namespace scrivolt
