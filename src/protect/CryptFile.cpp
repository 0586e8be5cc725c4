// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "protect/CryptFile.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <array>

namespace scrivolt {

namespace {

constexpr qint64 kBlockSize = 16384;
constexpr qint64 kCheckSize = 4;
constexpr auto kTemporaryPrefix = "___.~--";

QString overwriteQuestion(const QString& path)
{
    return QStringLiteral("The target file : ") + QFileInfo(path).fileName()
        + QStringLiteral("\ralready exists.\rAny data will be lost.\r\rProceed ?");
}

QString openFailed(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot open the file [%1]: %2").arg(path, reason);
}

QString readFailed(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot read the file [%1]: %2").arg(path, reason);
}

QString writeFailed(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot write the file [%1]: %2").arg(path, reason);
}

// What the output receives: the check value when protecting, then the rest of the input
// through the cipher, one block at a time.
struct Body {
    QFile& input;
    CryptCipher& cipher;
    bool encrypt;
    QByteArray header;

    // Returns the error message, or an empty string when every byte was written.
    QString writeTo(QIODevice& output, const QString& outputName)
    {
        if (output.write(header) != header.size())
            return writeFailed(outputName, output.errorString());
        std::array<char, kBlockSize> block;
        for (;;) {
            const qint64 got = input.read(block.data(), kBlockSize);
            if (got < 0)
                return readFailed(input.fileName(), input.errorString());
            if (got == 0)
                return {};
            if (encrypt)
                cipher.encipher(block.data(), static_cast<std::size_t>(got));
            else
                cipher.decipher(block.data(), static_cast<std::size_t>(got));
            if (output.write(block.data(), got) != got)
                return writeFailed(outputName, output.errorString());
        }
    }
};

// The new content replaces the target only once it is completely written and on disk, so
// a failure (a full disk) leaves the target as it was. In place, the temporary file's name
// starts with the historical "___.~--" and goes on with characters of its own, so two
// operations in one folder never write into each other's file.
QString writeOutput(const QString& target, bool inPlace, Body& body)
{
    AtomicFile output(target, inPlace ? QString::fromLatin1(kTemporaryPrefix) : QString());
    if (!output.open(QIODevice::WriteOnly))
        return writeFailed(target, output.errorString());
    const QString error = body.writeTo(output, target);
    if (!error.isEmpty())
        return error;
    if (!output.commit())
        return writeFailed(target, output.errorString());
    return {};
}

} // namespace

bool CryptFile::setPassword(const QString& password)
{
    if (passwordBytes(password).size() > kMaxPasswordLength) {
        if (onMessage)
            onMessage(QStringLiteral("Max. length 4 characters"));
        return false;
    }
    m_password = password;
    return true;
}

bool CryptFile::setIntKey(std::int32_t key)
{
    if (key == 0) {
        if (onMessage)
            onMessage(QStringLiteral("Value not allowed"));
        return false;
    }
    m_intKey = key;
    return true;
}

CryptOutcome CryptFile::encryptFile()
{
    return run(true);
}

CryptOutcome CryptFile::decryptFile()
{
    return run(false);
}

CryptOutcome CryptFile::fail(const QString& message)
{
    if (onMessage)
        onMessage(message);
    return CryptOutcome::Failed;
}

CryptOutcome CryptFile::run(bool encrypt)
{
    if (m_infile.isEmpty())
        return fail(openFailed(m_infile, QStringLiteral("No file name specified")));
    QFile input(m_infile);
    QString reason;
    if (!openRegularFile(input, reason))
        return fail(openFailed(m_infile, reason));
    // Refused before the overwrite question, which would otherwise offer to replace it.
    if (reason = notRegularFileReason(m_outfile); !reason.isEmpty())
        return fail(writeFailed(m_outfile, reason));

    const std::uint32_t seed = passwordSeed(m_password);
    std::array<char, kCheckSize> check;
    if (encrypt) {
        qToLittleEndian<quint32>(checkValue(seed, m_intKey), check.data());
    } else {
        const qint64 got = input.read(check.data(), kCheckSize);
        if (got < 0)
            return fail(readFailed(m_infile, input.errorString()));
        if (got < kCheckSize)
            return fail(QStringLiteral("The file [%1] is too short to be a protected file.")
                            .arg(m_infile));
        if (qFromLittleEndian<quint32>(check.data()) - static_cast<std::uint32_t>(m_intKey) != seed) {
            if (onMessage)
                onMessage(QStringLiteral("Bad password !"));
            return CryptOutcome::BadPassword;
        }
    }
    CryptCipher cipher(seed);
    Body body{input, cipher, encrypt,
              encrypt ? QByteArray(check.data(), kCheckSize) : QByteArray()};

    const bool inPlace = m_infile == m_outfile;
    if (!inPlace && QFileInfo::exists(m_outfile)
        && !(onQueryOverwrite && onQueryOverwrite(overwriteQuestion(m_outfile))))
        return CryptOutcome::Declined;
    const QString error = writeOutput(m_outfile, inPlace, body);
    return error.isEmpty() ? CryptOutcome::Done : fail(error);
}

} // namespace scrivolt
