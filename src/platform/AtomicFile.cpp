// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "platform/AtomicFile.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivolt {

namespace {

constexpr int kNameAttempts = 100;
constexpr int kRandomCharacters = 8;

QString randomSuffix()
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < kRandomCharacters; ++i)
        suffix += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(int(sizeof kAlphabet) - 1)]);
    return suffix;
}

} // namespace

AtomicFile::AtomicFile(const QString& target, const QString& temporaryPrefix)
    : target_(target)
    , prefix_(temporaryPrefix)
{
}

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::fail(int error)
{
    failed_ = true;
    setErrorString(QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

bool AtomicFile::open(OpenMode mode)
{
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly)) {
        setErrorString(QStringLiteral("an atomic file opens once and only for writing"));
        return false;
    }
    failed_ = false;
    if (target_.isEmpty()) {
        setErrorString(QStringLiteral("No file name specified"));
        return false;
    }
    if (const QString reason = notRegularFileReason(target_); !reason.isEmpty()) {
        setErrorString(reason);
        return false;
    }
    const QFileInfo info(target_);
    final_ = info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QFileInfo finalInfo(final_);
    // Renaming over a read-only file would succeed; its protection must hold all the same.
    if (finalInfo.exists() && ::access(QFile::encodeName(final_).constData(), W_OK) != 0)
        return fail(errno);
    const QString prefix = prefix_.isEmpty() ? finalInfo.fileName() + QLatin1Char('.') : prefix_;

    // Exclusive creation under a fresh name: two saves into one folder never share a
    // temporary file, and a link planted under such a name is never written through.
    for (int attempt = 0; fd_ < 0; ++attempt) {
        const QString candidate = finalInfo.absolutePath() + QLatin1Char('/') + prefix + randomSuffix();
        fd_ = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            temporary_ = candidate;
        else if (errno != EEXIST || attempt == kNameAttempts)
            return fail(errno);
    }
    struct stat existing {};
    if (::stat(QFile::encodeName(final_).constData(), &existing) == 0) {
        // Best effort, as a copy made by hand would be: the content matters more than
        // the mode bits, so a refusal here does not stop the save.
        [[maybe_unused]] const int modeKept = ::fchmod(fd_, existing.st_mode & 07777);
        if (::geteuid() == 0) {
            [[maybe_unused]] const int ownerKept = ::fchown(fd_, existing.st_uid, existing.st_gid);
        }
    }
    return QIODevice::open(mode | Unbuffered | Truncate);
}

qint64 AtomicFile::writeData(const char* data, qint64 size)
{
    if (failed_ || fd_ < 0)
        return -1;
    qint64 done = 0;
    // A short write is followed by another, which then says why the rest did not fit.
    while (done < size) {
        const ssize_t written = ::write(fd_, data + done, size_t(size - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A regular file that takes nothing without an error is full all the same.
            fail(written < 0 ? errno : ENOSPC);
            return -1;
        }
        done += written;
    }
    return done;
}

qint64 AtomicFile::readData(char*, qint64)
{
    return -1;
}

bool AtomicFile::seek(qint64 position)
{
    if (fd_ < 0 || failed_)
        return false;
    if (::lseek(fd_, off_t(position), SEEK_SET) != off_t(position))
        return fail(errno);
    return QIODevice::seek(position);
}

qint64 AtomicFile::size() const
{
    struct stat status {};
    return fd_ >= 0 && ::fstat(fd_, &status) == 0 ? qint64(status.st_size) : 0;
}

bool AtomicFile::commit()
{
    if (fd_ < 0 || failed_) {
        const QString reason = errorString();
        discard();
        setErrorString(reason);
        return false;
    }
    // The data must be on disk before the name points at it, or a crash could leave
    // an empty file where the document was.
    if (::fsync(fd_) != 0)
        return abandon(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return abandon(errno);
    if (::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(final_).constData()) != 0)
        return abandon(errno);
    temporary_.clear();
    QIODevice::close();
    return true;
}

bool AtomicFile::abandon(int error)
{
    discard();
    return fail(error);
}

void AtomicFile::close()
{
    discard();
}

void AtomicFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(QFile::encodeName(temporary_).constData());
        temporary_.clear();
    }
    if (isOpen())
        QIODevice::close();
}

} // namespace scrivolt
