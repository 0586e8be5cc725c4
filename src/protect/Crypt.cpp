// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "protect/Crypt.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QtEndian>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace scrivolt {

namespace {

constexpr qint64 kBlockSize = 16384;
constexpr qint64 kCheckSize = 4;
constexpr auto kTemporaryName = "___.~--";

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

QString temporaryPathFor(const QString& target)
{
    return target.left(target.lastIndexOf(u'/') + 1) + QLatin1String(kTemporaryName);
}

// A symbolic link is followed, so that in-place protection changes the document itself
// instead of replacing the link with a protected copy and leaving the plain file behind.
QString inPlaceTarget(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.canonicalFilePath() : path;
}

// What the output receives: the check value when protecting, then the rest of the input
// through the cipher, one block at a time.
struct Body {
    QFile& input;
    CryptCipher& cipher;
    bool encrypt;
    QByteArray header;

    // Returns the error message, or an empty string when every byte was written.
    QString writeTo(QFileDevice& output, const QString& outputName)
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

// Makes the finished temporary file the target in one atomic step, after it is on disk,
// so that a crash or a failure leaves either the old or the new document, never neither.
QString replaceTarget(QFile& temporary, const QString& target, QFileDevice::Permissions permissions)
{
    if (!temporary.flush() || ::fsync(temporary.handle()) != 0)
        return writeFailed(target, temporary.error() != QFileDevice::NoError
                                       ? temporary.errorString()
                                       : QString::fromLocal8Bit(std::strerror(errno)));
    temporary.close();
    if (temporary.error() != QFileDevice::NoError)
        return writeFailed(target, temporary.errorString());
    if (!temporary.setPermissions(permissions))
        return writeFailed(target, temporary.errorString());
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temporary.fileName()).toStdString(),
                            QFile::encodeName(target).toStdString(), error);
    if (error)
        return QStringLiteral("Cannot replace the file [%1]: %2")
            .arg(target, QString::fromLocal8Bit(error.message()));
    return {};
}

// Same-file mode: the new content goes to the fixed temporary file in the target's folder.
QString writeInPlace(const QString& path, Body& body)
{
    const QString target = inPlaceTarget(path);
    const QFileInfo targetInfo(target);
    const QString temporaryPath = temporaryPathFor(target);
    if (QFileInfo(temporaryPath).absoluteFilePath() == targetInfo.absoluteFilePath())
        return writeFailed(target, QStringLiteral("the name is reserved for a temporary file"));
    if (!targetInfo.isWritable())
        return writeFailed(target, QStringLiteral("Permission denied"));

    // Removing first and then creating exclusively replaces a stale temporary file
    // without ever writing through a link planted under its name.
    QFile::remove(temporaryPath);
    QFile temporary(temporaryPath);
    const QFileDevice::Permissions permissions = targetInfo.permissions();
    if (!temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                        permissions | QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return writeFailed(temporaryPath, temporary.errorString());
    auto removeTemporary = qScopeGuard([&temporary] { temporary.remove(); });
    QString error = body.writeTo(temporary, temporaryPath);
    body.input.close();
    if (error.isEmpty())
        error = replaceTarget(temporary, target, permissions);
    if (error.isEmpty())
        removeTemporary.dismiss();
    return error;
}

// QSaveFile writes beside the target and renames over it on commit; an output that is
// the input under another name is therefore read whole before it is replaced.
QString writeSeparately(const QString& path, Body& body)
{
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly))
        return writeFailed(path, output.errorString());
    const QString error = body.writeTo(output, path);
    if (!error.isEmpty())
        return error;
    if (!output.commit())
        return writeFailed(path, output.errorString());
    return {};
}

} // namespace

bool TCryptFile::setPassword(const QString& password)
{
    if (passwordBytes(password).size() > kMaxPasswordLength) {
        if (OnMessage)
            OnMessage(QStringLiteral("Max. length 4 characters"));
        return false;
    }
    password_ = password;
    return true;
}

bool TCryptFile::setIntKey(std::int32_t key)
{
    if (key == 0) {
        if (OnMessage)
            OnMessage(QStringLiteral("Value not allowed"));
        return false;
    }
    intKey_ = key;
    return true;
}

CryptOutcome TCryptFile::EncryptFile()
{
    return run(true);
}

CryptOutcome TCryptFile::DecryptFile()
{
    return run(false);
}

CryptOutcome TCryptFile::fail(const QString& message)
{
    if (OnMessage)
        OnMessage(message);
    return CryptOutcome::Failed;
}

CryptOutcome TCryptFile::run(bool encrypt)
{
    if (infile_.isEmpty())
        return fail(openFailed(infile_, QStringLiteral("No file name specified")));
    QFile input(infile_);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(openFailed(infile_, input.errorString()));

    const std::uint32_t seed = passwordSeed(password_);
    std::array<char, kCheckSize> check;
    if (encrypt) {
        qToLittleEndian<quint32>(checkValue(seed, intKey_), check.data());
    } else {
        const qint64 got = input.read(check.data(), kCheckSize);
        if (got < 0)
            return fail(readFailed(infile_, input.errorString()));
        if (got < kCheckSize)
            return fail(QStringLiteral("The file [%1] is too short to be a protected file.")
                            .arg(infile_));
        if (qFromLittleEndian<quint32>(check.data()) - static_cast<std::uint32_t>(intKey_) != seed) {
            if (OnMessage)
                OnMessage(QStringLiteral("Bad password !"));
            return CryptOutcome::BadPassword;
        }
    }
    CryptCipher cipher(seed);
    Body body{input, cipher, encrypt,
              encrypt ? QByteArray(check.data(), kCheckSize) : QByteArray()};

    QString error;
    if (infile_ == outfile_) {
        error = writeInPlace(outfile_, body);
    } else {
        if (QFileInfo::exists(outfile_)
            && !(OnQueryOverwrite && OnQueryOverwrite(overwriteQuestion(outfile_))))
            return CryptOutcome::Declined;
        error = writeSeparately(outfile_, body);
    }
    return error.isEmpty() ? CryptOutcome::Done : fail(error);
}

} // namespace scrivolt
