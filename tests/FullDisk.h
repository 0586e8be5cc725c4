// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace scrivolt::test {

// A folder on a small file system of its own (a tmpfs mounted for the test) that can be
// filled to its last byte: writes then fail with "No space left on device" while renames
// and new empty files still work, as on a real full disk. Mounting needs privileges that
// CI may not grant; tests skip when mounted() is false.
class FullDisk {
public:
    explicit FullDisk(const char* size = "1m")
    {
        const QByteArray options = QByteArray("size=") + size;
        m_mounted = m_dir.isValid()
            && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       options.constData())
                == 0;
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // The names in the folder, the filler left out.
    QStringList entries() const
    {
        QStringList names = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names.removeAll(QLatin1String(kFiller));
        return names;
    }

    // Takes every free byte, so that from now on no file in the folder can grow.
    void fill()
    {
        const int fd = ::open(QFile::encodeName(filePath(QLatin1String(kFiller))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0600);
        const QByteArray block(4096, 'f');
        for (qsizetype size = block.size(); fd >= 0 && size > 0; size /= 2) {
            while (::write(fd, block.constData(), size_t(size)) == size) {
            }
        }
        if (fd >= 0)
            ::close(fd);
    }

private:
    static constexpr const char* kFiller = "filler";
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace scrivolt::test
