// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QIODevice>
#include <QString>

namespace scrivolt {

// A file that replaces its target in one step, and only once every byte of it is on disk.
//
// The bytes go to a new temporary file beside the target, created exclusively under a
// name no other writer uses. commit() syncs it, closes it and renames it over the target;
// any failure, of a write, the sync, the close or the rename, leaves the target as it was
// and removes the temporary file. Every write reaches the system at once (no buffer whose
// late flush could fail unseen), and a failed write makes every later one and commit()
// fail, so checking commit() is enough. errorString() is the system's reason ("No space
// left on device"); callers add the file's name.
//
// A symbolic link as target stays a link: the file it points to is replaced. An existing
// target keeps its permissions (and, when running as root, its owner). A target that
// exists but is not a regular file, or that the user may not write, is refused by open().
class AtomicFile : public QIODevice {
public:
    // The temporary file's name is temporaryPrefix followed by random characters; an
    // empty prefix stands for the target's name and a dot.
    explicit AtomicFile(const QString& target, const QString& temporaryPrefix = QString());
    ~AtomicFile() override;

    const QString& target() const { return m_target; }
    // While open: the temporary file's path.
    const QString& temporaryPath() const { return m_temporary; }

    // Write-only; anything else fails.
    bool open(OpenMode mode) override;
    // Replaces the target; false (the target untouched) when anything failed.
    bool commit();
    // True once a write has failed; errorString() says why.
    bool failed() const { return m_failed; }
    // Closing without commit() throws away what was written.
    void close() override;

    bool isSequential() const override { return false; }
    bool seek(qint64 position) override;
    qint64 size() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool fail(int error);
    // Discards the temporary file, then records the error (closing would clear it).
    bool abandon(int error);
    void discard();

    QString m_target;
    QString m_prefix;
    QString m_final;
    QString m_temporary;
    int m_fd = -1;
    bool m_failed = false;
};

} // namespace scrivolt
