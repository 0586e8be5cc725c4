// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The recovery folder: each running program keeps at most one recovery file there, its
// unsaved document as ".rtc", and a small side file naming the document, the time and the
// process. Files whose process no longer runs are what a crash left behind.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace scrivolt {

struct RecoveryEntry {
    QString file;         // the compressed document
    QString sideFile;     // its description; may be missing or unreadable
    QString documentName; // the document's path, "Untitled.rtf" when it had none
    QDateTime time;       // when it was written
    qint64 size = 0;      // of the compressed file, in bytes
};

// A process as the system knows it: a process id is reused, its start time is not.
struct ProcessIdentity {
    qint64 id = 0;
    quint64 startTime = 0; // in clock ticks since boot; 0 when unknown

    static ProcessIdentity current();
    // Whether this process still runs. An unknown start time matches any process of that id.
    bool running() const;
};

class RecoveryStore {
public:
    // $SCRIVOLT_HOME/recovery when SCRIVOLT_HOME is set (like the program folder);
    // otherwise $XDG_STATE_HOME/Scrivolt/recovery, ~/.local/state/Scrivolt/recovery when
    // that variable is unset or not absolute.
    static QString defaultFolder();

    explicit RecoveryStore(QString folder = defaultFolder(), ProcessIdentity owner = ProcessIdentity::current());

    QString folder() const { return m_folder; }
    // This process's recovery file (it need not exist).
    QString file() const;
    QString sideFile() const;

    // Writes the RTF compressed, each file replaced atomically: the side file first, so a
    // recovery file never goes without its process. Touches only files, so any thread may
    // call it. Throws StreamError.
    void write(const QByteArray& rtf, const QString& documentName, const QDateTime& time) const;
    // Removes this process's files.
    void discard() const;

    // The files of programs that no longer run, newest first.
    QList<RecoveryEntry> orphans() const;
    static void remove(const RecoveryEntry& entry);
    // Makes an orphan this process's own file, so that it stays if this run ends badly too
    // and goes at a normal exit. Throws StreamError.
    void adopt(const RecoveryEntry& entry) const;

private:
    QString m_folder;
    ProcessIdentity m_owner;
};

} // namespace scrivolt
