// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "platform/RegularFile.h"

#include <QFile>

#include <cerrno>

#include <sys/stat.h>

namespace scrivolt {

namespace {

// Turns a file type from stat into the reason text; any type not named below, such as a symbolic
// link seen by lstat, is called a special file.
QString kindReason(mode_t mode)
{
    const char* kind = S_ISCHR(mode)    ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISFIFO(mode) ? "a FIFO"
                       : S_ISDIR(mode)  ? "a folder"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "a special file";
    return QStringLiteral("it is %1, not a regular file").arg(QLatin1String(kind));
}

} // namespace

QString notRegularFileReason(const QString& path)
{
    // encodeName gives the path in the file system's own encoding, which stat and lstat expect.
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file is judged by its target and passes.
    if (::stat(name.constData(), &status) == 0)
        return S_ISREG(status.st_mode) ? QString() : kindReason(status.st_mode);
    struct stat link {};
    // errno is read straight after the failing stat. Only when the target is missing does lstat
    // look at the path itself, to tell a dangling link from no file.
    if (errno == ENOENT && ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
        return QStringLiteral("it is a symbolic link to nothing");
    // Any other failure, such as a missing path or no permission, gives no reason here, so opening
    // the file reports it.
    return {};
}

bool openRegularFile(QFile& file, QString& reason)
{
    // Checked before opening, since opening a FIFO waits for a writer.
    reason = notRegularFileReason(file.fileName());
    if (!reason.isEmpty())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return false;
    }
    struct stat status {};
    // The check runs on the handle actually opened, so the path cannot be swapped after the test
    // above.
    if (::fstat(file.handle(), &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = kindReason(status.st_mode);
        file.close();
        return false;
    }
    return true;
}

} // namespace scrivolt
