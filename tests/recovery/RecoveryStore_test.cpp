// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "recovery/RecoveryStore.h"

#include "formats/RtcFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace scrivolt {
namespace {

// The identity of a process that has ended: a real id, known to be free right after.
ProcessIdentity endedProcess()
{
    // Starting a short-lived "true" process and waiting for it gives a process that has already
    // ended by the time its identity is returned.
    QProcess process;
    process.start(QStringLiteral("true"), {});
    process.waitForFinished();
    return {process.processId(), 4242};
}

// Writes raw bytes straight to a path, which lets tests plant damaged side files or bare recovery
// files that the store's own write would never produce.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

const QByteArray kRtf = QByteArrayLiteral("{\\rtf1\\ansi {\\b bold} plain\\par}");
// The time carries milliseconds, so the side file's time text can be checked down to the
// millisecond.
const QDateTime kTime(QDate(2026, 3, 4), QTime(5, 6, 7, 8));

TEST(RecoveryStoreTest, TheFilesOfAnEndedProcessAreOfferedWithTheirDocument)
{
    QTemporaryDir dir;
    // The store points at a nested folder that does not exist yet, so write has to create it.
    const QString folder = dir.filePath(QStringLiteral("state/recovery"));
    // Files written under an ended process's identity are the ones orphans() later offers.
    const RecoveryStore crashed(folder, endedProcess());
    crashed.write(kRtf, QStringLiteral("/home/user/letter.rtf"), kTime);

    // A store built from the folder alone lists every entry whose owner is not running; here there
    // is exactly one.
    const QList<RecoveryEntry> entries = RecoveryStore(folder).orphans();
    ASSERT_EQ(entries.size(), 1);
    const RecoveryEntry& entry = entries.first();
    EXPECT_EQ(entry.file, crashed.file());
    EXPECT_EQ(entry.documentName, QStringLiteral("/home/user/letter.rtf"));
    EXPECT_EQ(entry.time, kTime);
    // The entry's size is the on-disk size of the compressed recovery file, not the length of the
    // RTF.
    EXPECT_EQ(entry.size, QFileInfo(crashed.file()).size());
    // readRtcFile decompresses the file back to exactly the RTF that was written.
    EXPECT_EQ(readRtcFile(entry.file), kRtf);

    // remove deletes both the recovery file and its side file, leaving the folder empty.
    RecoveryStore::remove(entry);
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST(RecoveryStoreTest, ARunningProgramKeepsItsFilesAndAReusedProcessIdDoesNot)
{
    QTemporaryDir dir;
    ProcessIdentity self = ProcessIdentity::current();
    // The current process must count as running, or the rest of the test would prove nothing.
    ASSERT_TRUE(self.running());
    const RecoveryStore running(dir.path(), self);
    running.write(kRtf, QStringLiteral("Untitled.rtf"), kTime);
    // Another program looking: this process runs, so its file is not up for grabs.
    EXPECT_TRUE(RecoveryStore(dir.path(), endedProcess()).orphans().isEmpty());

    // The same id started at another time is another process: the file is an orphan.
    ++self.startTime;
    // Changing only the start time makes running() false, so an identity matches a live process
    // only when both the id and the start time agree.
    EXPECT_FALSE(self.running());
    const RecoveryStore earlier(dir.path(), self);
    earlier.write(kRtf, QStringLiteral("Untitled.rtf"), kTime);
    // Exactly one orphan is found: the file written under the altered start time. The live
    // process's file is held back.
    EXPECT_EQ(RecoveryStore(dir.path(), endedProcess()).orphans().size(), 1);
}

TEST(RecoveryStoreTest, DamagedOrMissingSideFilesStillOfferTheDocument)
{
    QTemporaryDir dir;
    const ProcessIdentity ended = endedProcess();
    const RecoveryStore crashed(dir.path(), ended);
    const struct {
        const char* name;
        std::optional<QByteArray> side; // nullopt: no side file
    } cases[] = {
        {"missing", std::nullopt},
        {"garbage", QByteArrayLiteral("\x01\x02 not a side file")},
        {"no time", QByteArrayLiteral("Document=/a.rtf\nProcess=1\nStarted=2\n")},
    };
    // Each case starts from an emptied folder holding only a bare recovery file, so a side file
    // from an earlier case cannot carry over.
    for (const auto& c : cases) {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        // compressRtc gives the same compressed form the store reads, here written without any
        // side file.
        writeBytes(crashed.file(), compressRtc(kRtf));
        if (c.side)
            writeBytes(crashed.sideFile(), *c.side);
        const QList<RecoveryEntry> entries = RecoveryStore(dir.path()).orphans();
        ASSERT_EQ(entries.size(), 1) << c.name;
        // With no usable side file the entry falls back to "Untitled.rtf" and still has a valid
        // time, so the document is offered anyway.
        EXPECT_EQ(entries.first().documentName, QStringLiteral("Untitled.rtf")) << c.name;
        EXPECT_TRUE(entries.first().time.isValid()) << c.name;
    }
}

TEST(RecoveryStoreTest, StrayFilesAreLeftAloneAndLoneSideFilesOfEndedRunsCleared)
{
    QTemporaryDir dir;
    const RecoveryStore crashed(dir.path(), endedProcess());
    crashed.write(kRtf, QStringLiteral("/a.rtf"), kTime);
    // Removing the recovery file leaves a side file with nothing to describe.
    QFile::remove(crashed.file());
    writeBytes(dir.filePath(QStringLiteral("notes.rtc")), compressRtc(kRtf));
    writeBytes(dir.filePath(QStringLiteral("12.rtc.tmpXYZ")), "partial");

    // Neither notes.rtc nor the partial temporary file is offered. The lone side file of the ended
    // run is deleted during the scan, while notes.rtc stays.
    EXPECT_TRUE(RecoveryStore(dir.path()).orphans().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(crashed.sideFile()));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("notes.rtc"))));
}

TEST(RecoveryStoreTest, AnAdoptedFileBecomesThisRunsAndGoesWithItsDiscard)
{
    QTemporaryDir dir;
    const RecoveryStore crashed(dir.path(), endedProcess());
    crashed.write(kRtf, QStringLiteral("/docs/a.rtf"), kTime);
    const RecoveryStore mine(dir.path());
    // adopt moves the orphan's content under this run's own file names.
    mine.adopt(RecoveryStore(dir.path()).orphans().value(0));

    // After adoption both of the crashed run's files are gone.
    EXPECT_FALSE(QFileInfo::exists(crashed.file()));
    EXPECT_FALSE(QFileInfo::exists(crashed.sideFile()));
    EXPECT_EQ(readRtcFile(mine.file()), kRtf);
    // Still named and dated as it was, but no longer an orphan.
    EXPECT_TRUE(RecoveryStore(dir.path(), endedProcess()).orphans().isEmpty());
    QFile side(mine.sideFile());
    ASSERT_TRUE(side.open(QIODevice::ReadOnly));
    const QByteArray text = side.readAll();
    EXPECT_TRUE(text.contains("Document=/docs/a.rtf\n")) << text.constData();
    // The side file keeps the original document name and time, with the time written in ISO form
    // including milliseconds.
    EXPECT_TRUE(text.contains("Time=2026-03-04T05:06:07.008")) << text.constData();

    // discard removes this run's recovery and side files, which after adoption hold the crashed
    // run's content, so the folder ends up empty.
    mine.discard();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(RecoveryStoreTest, TheFolderFollowsScrivoltHomeThenTheXdgStateFolder)
{
    // The lambdas record whether each variable was set at all, so restore can unset one that was
    // absent instead of leaving it set to empty.
    const auto saved = [](const char* name) {
        return qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<QByteArray>& value) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    };
    const std::optional<QByteArray> savedHome = saved("SCRIVOLT_HOME");
    const std::optional<QByteArray> savedState = saved("XDG_STATE_HOME");
    // Folders of this test's own, never the machine's.
    const QTemporaryDir scratch;
    const QString home = scratch.filePath(QStringLiteral("home"));
    const QString state = scratch.filePath(QStringLiteral("state"));
    // The fallback used when neither variable gives an absolute folder: a state folder under the
    // user's home.
    const QString userState = QDir::homePath() + QStringLiteral("/.local/state/Scrivolt/recovery");
    const struct {
        QString scrivoltHome;
        QString stateHome;
        QString expected;
    } cases[] = {
        {home, state, home + QStringLiteral("/recovery")},
        {{}, state, state + QStringLiteral("/Scrivolt/recovery")},
        {{}, QStringLiteral("relative/state"), userState},
        {{}, {}, userState},
    };
    // Empty values are set rather than unset, so the cases show that an empty SCRIVOLT_HOME or
    // XDG_STATE_HOME is ignored, and that a relative XDG_STATE_HOME is ignored as well.
    for (const auto& c : cases) {
        qputenv("SCRIVOLT_HOME", QFile::encodeName(c.scrivoltHome));
        qputenv("XDG_STATE_HOME", QFile::encodeName(c.stateHome));
        EXPECT_EQ(RecoveryStore::defaultFolder(), c.expected)
            << c.scrivoltHome.toStdString() << " " << c.stateHome.toStdString();
    }
    // The loop uses only EXPECT, which never returns early, so these restores run after every
    // case.
    restore("SCRIVOLT_HOME", savedHome);
    restore("XDG_STATE_HOME", savedState);
}

} // namespace
} // namespace scrivolt
