// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace scrivolt::test {

// Files that are not regular files, made in a test's own folder: a character device
// like /dev/null (where the process may create devices, as root can) and a FIFO. The
// system's own /dev/null is never used as a target, so a fault cannot break the machine.
struct SpecialFile {
    QString path;
    const char* kind;
    mode_t type;

    // Still the same kind of file (not replaced by a regular one).
    bool intact() const
    {
        struct stat status {};
        return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && (status.st_mode & S_IFMT) == type;
    }
};

inline std::vector<SpecialFile> makeSpecialFiles(const QTemporaryDir& dir)
{
    std::vector<SpecialFile> files;
    const QString device = dir.filePath(QStringLiteral("null-device"));
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        files.push_back({device, "character device", S_IFCHR});
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0666) == 0)
        files.push_back({fifo, "FIFO", S_IFIFO});
    return files;
}

} // namespace scrivolt::test
