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

void CryptCipher::encipher(char* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>(static_cast<unsigned char>(data[i]) + draw());
}

void CryptCipher::decipher(char* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>(static_cast<unsigned char>(data[i]) - draw());
}

} // namespace scrivolt
