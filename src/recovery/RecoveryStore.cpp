// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "recovery/RecoveryStore.h"

#include "formats/DocumentStream.h"
#include "formats/RtcFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <optional>

namespace scrivolt {
namespace {

// Recorded for a document that had no path, and kept by SideFile when its side file cannot be
// read.
const QString kUntitled = QStringLiteral("Untitled.rtf");
// The document and its side file share a base name, the owner's process id, as in "4711.rtc" and
// "4711.info".
const QString kRecoverySuffix = QStringLiteral(".rtc");
const QString kSideSuffix = QStringLiteral(".info");

// The start time of a process: field 22 of /proc/<id>/stat. The command name in field 2
// may hold spaces and parentheses, so the fields are counted from its closing one.
std::optional<quint64> processStartTime(qint64 id)
{
    // Needs a Linux-style /proc; where it cannot be read, the start time is simply unknown.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(id));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
    // After the name come the fields from the third (the state) on.
    constexpr int startTimeField = 22 - 3;
    // Index 0 is field 3, so field 22 is index 19. A line with fewer fields than that is refused,
    // not read past its end.
    if (fields.size() <= startTimeField)
        return std::nullopt;
    bool ok = false;
    const quint64 value = fields.at(startTimeField).toULongLong(&ok);
    return ok ? std::optional<quint64>(value) : std::nullopt;
}

// Parsed contents of a side file. Without valid, the other fields are not used by orphans().
struct SideFile {
    QString documentName = kUntitled;
    QDateTime time;
    ProcessIdentity process;
    bool valid = false;
};

// One key=value line per field. The time uses ISO format with milliseconds, the same format
// readSideFile parses back.
QByteArray sideFileText(const QString& documentName, const QDateTime& time, const ProcessIdentity& process)
{
    return QStringLiteral("Document=%1\nTime=%2\nProcess=%3\nStarted=%4\n")
        .arg(documentName, time.toString(Qt::ISODateWithMs))
        .arg(process.id)
        .arg(process.startTime)
        .toUtf8();
}

SideFile readSideFile(const QString& path)
{
    SideFile side;
    QFile file(path);
    // A side file is a few lines; anything large is not one of ours.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return side;
    QHash<QString, QString> values;
    // Lines without '=', or starting with it, are skipped. A later duplicate key replaces an
    // earlier one, and a value keeps everything after the first '=', so a path containing '='
    // survives.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        if (equals > 0)
            values.insert(text.left(equals), text.mid(equals + 1));
    }
    bool idOk = false;
    bool startOk = false;
    side.process.id = values.value(QStringLiteral("Process")).toLongLong(&idOk);
    side.process.startTime = values.value(QStringLiteral("Started")).toULongLong(&startOk);
    side.time = QDateTime::fromString(values.value(QStringLiteral("Time")), Qt::ISODateWithMs);
    const QString name = values.value(QStringLiteral("Document"));
    // All four keys must parse; if one fails, the whole side file is invalid, and orphans() falls
    // back to the id from the file name and the modification time.
    side.valid = idOk && startOk && side.time.isValid() && !name.isEmpty();
    if (side.valid)
        side.documentName = name;
    return side;
}

void removeFile(const QString& path)
{
    if (!path.isEmpty())
        QFile::remove(path);
}

} // namespace

ProcessIdentity ProcessIdentity::current()
{
    // The start time is 0 when /proc cannot be read, and running() then matches any process with
    // this id.
    const qint64 id = QCoreApplication::applicationPid();
    return {id, processStartTime(id).value_or(0)};
}

bool ProcessIdentity::running() const
{
    // A name such as "0.rtc" or "-5.rtc" therefore never counts as running, and its file is
    // treated as left behind.
    if (id <= 0)
        return false;
    const std::optional<quint64> start = processStartTime(id);
    // Example: the file records 5000 but the live process with that id started at 7200, so the id
    // was reused and the file is an orphan. No /proc entry at all also means not running.
    return start && (startTime == 0 || *start == startTime);
}

QString RecoveryStore::defaultFolder()
{
    // A relative SCRIVOLT_HOME is resolved against the current directory.
    const QString home = qEnvironmentVariable("SCRIVOLT_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absoluteFilePath(QStringLiteral("recovery")));
    const QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    // The XDG rules ignore a relative value.
    const QString base = QDir::isAbsolutePath(stateHome) ? stateHome : QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/Scrivolt/recovery"));
}

RecoveryStore::RecoveryStore(QString folder, ProcessIdentity owner) : m_folder(std::move(folder)), m_owner(owner) {}

QString RecoveryStore::file() const
{
    // The name depends only on the id; the side file's start time tells a later process that
    // reuses the id apart from this one.
    return QDir(m_folder).filePath(QString::number(m_owner.id) + kRecoverySuffix);
}

QString RecoveryStore::sideFile() const
{
    return QDir(m_folder).filePath(QString::number(m_owner.id) + kSideSuffix);
}

void RecoveryStore::write(const QByteArray& rtf, const QString& documentName, const QDateTime& time) const
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(m_folder))
        throw StreamError(QStringLiteral("Cannot create the recovery folder %1.").arg(m_folder));
    // If the document write below throws, the new side file stays alone; orphans() removes it once
    // this process no longer runs.
    writeFileAtomically(sideFile(), sideFileText(documentName, time, m_owner));
    writeFileAtomically(file(), compressRtc(rtf));
}

void RecoveryStore::discard() const
{
    // The document first: a side file alone recovers nothing and is cleared up later.
    removeFile(file());
    removeFile(sideFile());
}

QList<RecoveryEntry> RecoveryStore::orphans() const
{
    QList<RecoveryEntry> entries;
    const QDir dir(m_folder);
    // Both suffixes are listed, so a side file without its document is also found and can be
    // cleared.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*") + kRecoverySuffix, QStringLiteral("*") + kSideSuffix},
                                                  QDir::Files);
    for (const QFileInfo& info : files) {
        bool numbered = false;
        // completeBaseName drops only the last suffix, so a name like "12.3.rtc" does not parse as
        // a number and is skipped.
        const qint64 id = info.completeBaseName().toLongLong(&numbered);
        // Only files named after a process are ours; this run's own file is no orphan.
        if (!numbered || id == m_owner.id)
            continue;
        const QString base = dir.filePath(info.completeBaseName());
        const SideFile side = readSideFile(base + kSideSuffix);
        // Without a valid side file, the start time is unknown, so any running process with that
        // id keeps the file.
        const ProcessIdentity process = side.valid ? side.process : ProcessIdentity{id, 0};
        if (process.running())
            continue;
        const QString document = base + kRecoverySuffix;
        // A base with both files appears twice in the listing. The side-file pass only clears lone
        // side files, so each orphan yields one entry, from its .rtc file.
        if (info.suffix() == kSideSuffix.mid(1)) {
            // Left by a run that ended between writing the side file and the document.
            if (!QFileInfo::exists(document))
                QFile::remove(info.filePath());
            continue;
        }
        RecoveryEntry entry;
        entry.file = document;
        entry.sideFile = base + kSideSuffix;
        entry.documentName = side.documentName;
        entry.time = side.valid ? side.time : info.lastModified();
        entry.size = info.size();
        entries.append(entry);
    }
    // Newest first, by the time from the side file or, failing that, the modification time.
    std::sort(entries.begin(), entries.end(),
              [](const RecoveryEntry& a, const RecoveryEntry& b) { return a.time > b.time; });
    return entries;
}

void RecoveryStore::remove(const RecoveryEntry& entry)
{
    removeFile(entry.file);
    removeFile(entry.sideFile);
}

void RecoveryStore::adopt(const RecoveryEntry& entry) const
{
    // This process's own file must not be adopted: the remove below would delete it.
    if (entry.file == file())
        return;
    writeFileAtomically(sideFile(), sideFileText(entry.documentName, entry.time, m_owner));
    // QFile::rename refuses an existing target, so this process's current file is removed first.
    QFile::remove(file());
    if (!QFile::rename(entry.file, file())) {
        // The rename failed, so the new side file goes too, and this id is left with no side file
        // alone. The orphan's own files stay as they were.
        QFile::remove(sideFile());
        throw StreamError(QStringLiteral("Cannot take over the recovery file %1.").arg(entry.file));
    }
    // The orphan's old side file is removed only after its document has moved.
    removeFile(entry.sideFile);
}

} // namespace scrivolt
