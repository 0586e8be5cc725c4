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
    : m_target(target)
    , m_prefix(temporaryPrefix)
{
}

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::fail(int error)
{
    m_failed = true;
    setErrorString(QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

bool AtomicFile::open(OpenMode mode)
{
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly)) {
        setErrorString(QStringLiteral("an atomic file opens once and only for writing"));
        return false;
    }
    m_failed = false;
    if (m_target.isEmpty()) {
        setErrorString(QStringLiteral("No file name specified"));
        return false;
    }
    if (const QString reason = notRegularFileReason(m_target); !reason.isEmpty()) {
        setErrorString(reason);
        return false;
    }
    const QFileInfo info(m_target);
    m_final = info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QFileInfo finalInfo(m_final);
    // Renaming over a read-only file would succeed; its protection must hold all the same.
    if (finalInfo.exists() && ::access(QFile::encodeName(m_final).constData(), W_OK) != 0)
        return fail(errno);
    const QString prefix = m_prefix.isEmpty() ? finalInfo.fileName() + QLatin1Char('.') : m_prefix;

    // Exclusive creation under a fresh name: two saves into one folder never share a
    // temporary file, and a link planted under such a name is never written through.
    for (int attempt = 0; m_fd < 0; ++attempt) {
        const QString candidate = finalInfo.absolutePath() + QLatin1Char('/') + prefix + randomSuffix();
        m_fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            m_temporary = candidate;
        else if (errno != EEXIST || attempt == kNameAttempts)
            return fail(errno);
    }
    struct stat existing {};
    if (::stat(QFile::encodeName(m_final).constData(), &existing) == 0) {
        // Best effort, as a copy made by hand would be: the content matters more than
        // the mode bits, so a refusal here does not stop the save.
        [[maybe_unused]] const int modeKept = ::fchmod(m_fd, existing.st_mode & 07777);
        if (::geteuid() == 0) {
            [[maybe_unused]] const int ownerKept = ::fchown(m_fd, existing.st_uid, existing.st_gid);
        }
    }
    return QIODevice::open(mode | Unbuffered | Truncate);
}

qint64 AtomicFile::writeData(const char* data, qint64 size)
{
    if (m_failed || m_fd < 0)
        return -1;
    qint64 done = 0;
    // A short write is followed by another, which then says why the rest did not fit.
    while (done < size) {
        const ssize_t written = ::write(m_fd, data + done, size_t(size - done));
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
    if (m_fd < 0 || m_failed)
        return false;
    if (::lseek(m_fd, off_t(position), SEEK_SET) != off_t(position))
        return fail(errno);
    return QIODevice::seek(position);
}

qint64 AtomicFile::size() const
{
    struct stat status {};
    return m_fd >= 0 && ::fstat(m_fd, &status) == 0 ? qint64(status.st_size) : 0;
}

bool AtomicFile::commit()
{
    if (m_fd < 0 || m_failed) {
        const QString reason = errorString();
        discard();
        setErrorString(reason);
        return false;
    }
    // The data must be on disk before the name points at it, or a crash could leave
    // an empty file where the document was.
    if (::fsync(m_fd) != 0)
        return abandon(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return abandon(errno);
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_final).constData()) != 0)
        return abandon(errno);
    m_temporary.clear();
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
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporary).constData());
        m_temporary.clear();
    }
    if (isOpen())
        QIODevice::close();
}

} // namespace scrivolt
