// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include "FileSizeLimit.h"
#include "FullDisk.h"
#include "SpecialFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

// Tests AtomicFile, which writes to a temporary file beside the target and changes the target only
// on commit, and the regular-file checks notRegularFileReason and openRegularFile. Each test works
// in its own temporary directory and ends by listing every entry there, hidden and system ones
// included. So a temporary file left behind after commit, close, destruction or failure shows up
// as an extra name. Failures come from helpers for a full disk, a file-size limit and special
// files, and the error strings are compared exactly.
QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Writes the bytes in pieces of various sizes, as the writers do, and commits.
bool writeAndCommit(AtomicFile& file, const QByteArray& bytes)
{
    // Pieces of 1, 3, 9, 27 bytes and so on: for 100 bytes they start at 0, 1, 4, 13 and 40, the
    // last mid giving the remaining 60. The write comes before && so every piece is still tried
    // after a short write, and commit comes before && so it runs even after a failed write.
    bool written = true;
    for (qsizetype at = 0, piece = 1; at < bytes.size(); at += piece, piece *= 3)
        written = file.write(bytes.mid(at, piece)) == bytes.mid(at, piece).size() && written;
    return file.commit() && written;
}

TEST(AtomicFile, ReplacesTheTargetOnlyOnCommitKeepingItsModeAndItsLink)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("doc.rtf"));
    ASSERT_TRUE(test::writeFile(target, "previous"));
    // Mode 0640 on the target, which the committed file must keep.
    ASSERT_TRUE(
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    const QString link = dir.filePath(QStringLiteral("link.rtf"));
    ASSERT_TRUE(QFile::link(target, link));

    // Opened through the link: the temporary name follows the link's target, doc.rtf, and the link
    // itself must remain a link.
    AtomicFile file(link);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
    EXPECT_EQ(file.write("new content"), 11);
    EXPECT_EQ(test::readFile(target), QByteArray("previous")) << "replaced before commit";
    EXPECT_TRUE(QFileInfo(file.temporaryPath()).fileName().startsWith(QLatin1String("doc.rtf.")));
    ASSERT_TRUE(file.commit()) << file.errorString().toStdString();

    EXPECT_EQ(test::readFile(target), QByteArray("new content"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // Owner flags lie above 0x0FFF; masking them leaves the user, group and other bits, and the
    // user bits mirror the owner's for a file the test user owns.
    EXPECT_EQ(QFile::permissions(target) & 0x0FFF,
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup);
    EXPECT_EQ(entries(dir), (QStringList{"doc.rtf", "link.rtf"}));
}

TEST(AtomicFile, SeeksLikeAFileAndDiscardsWhatIsNotCommitted)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out.tif"));
    {
        AtomicFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("abcdef");
        // Seeking back and overwriting keeps the size at 6, as on a plain file.
        ASSERT_TRUE(file.seek(2));
        file.write("XY");
        EXPECT_EQ(file.size(), 6);
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(test::readFile(target), QByteArray("abXYef"));
    {
        AtomicFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("never committed");
        // Closing without commit leaves the target as it was, and so does dropped, which is
        // destroyed uncommitted at the block's end.
        file.close();
        AtomicFile dropped(target);
        ASSERT_TRUE(dropped.open(QIODevice::WriteOnly));
        dropped.write("dropped with its object");
    }
    EXPECT_EQ(test::readFile(target), QByteArray("abXYef"));
    EXPECT_EQ(entries(dir), QStringList{"out.tif"});
}

TEST(AtomicFile, TemporaryNamesAreUniqueAndNeverTakeAnExistingFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("doc"));
    const QString prefix = QStringLiteral("___.~--");
    // A file named exactly the prefix must be left alone; each temporary name adds characters
    // after the prefix.
    ASSERT_TRUE(test::writeFile(dir.filePath(prefix), "a document under the bare prefix"));

    AtomicFile first(target, prefix);
    AtomicFile second(target, prefix);
    ASSERT_TRUE(first.open(QIODevice::WriteOnly));
    ASSERT_TRUE(second.open(QIODevice::WriteOnly));
    EXPECT_NE(first.temporaryPath(), second.temporaryPath());
    for (const AtomicFile* file : {&first, &second}) {
        const QString name = QFileInfo(file->temporaryPath()).fileName();
        EXPECT_TRUE(name.startsWith(prefix) && name.size() > prefix.size()) << name.toStdString();
    }
    first.write("first");
    second.write("second");
    // Both commits succeed, and the later one decides the contents.
    ASSERT_TRUE(first.commit());
    ASSERT_TRUE(second.commit());
    EXPECT_EQ(test::readFile(target), QByteArray("second"));
    EXPECT_EQ(test::readFile(dir.filePath(prefix)), QByteArray("a document under the bare prefix"));
    // Name sorting lists the prefix, which starts with an underscore, before doc.
    EXPECT_EQ(entries(dir), (QStringList{prefix, "doc"}));
}

// Both ways a disk refuses bytes: a full file system and a file-size limit. Small
// contents would sit in a write buffer until the last flush, large ones fail midway.
TEST(AtomicFile, AFailedWriteKeepsThePreviousFileAndSaysWhy)
{
    for (const qsizetype size : {qsizetype(100), qsizetype(300000)}) {
        const QByteArray content(size, 'n');
        {
            test::FullDisk disk;
            // This part runs only where the helper could mount its file system; the file-size part
            // below always runs.
            if (disk.mounted()) {
                const QString target = disk.filePath(QStringLiteral("doc.rtf"));
                ASSERT_TRUE(test::writeFile(target, "previous"));
                // Filled after the previous contents exist, so only the new writes lack space
                // while open still succeeds.
                disk.fill();
                AtomicFile file(target);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
                EXPECT_FALSE(writeAndCommit(file, content)) << size;
                EXPECT_EQ(file.errorString(), QStringLiteral("No space left on device"));
                EXPECT_EQ(test::readFile(target), QByteArray("previous"));
                EXPECT_EQ(disk.entries(), QStringList{"doc.rtf"});
            }
        }
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("doc.rtf"));
        ASSERT_TRUE(test::writeFile(target, "previous"));
        AtomicFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        bool committed = true;
        {
            // The 50-byte limit, below both sizes, covers only the writes and the commit after
            // open, and is lifted before the target is read back.
            const test::FileSizeLimit limit(50);
            committed = writeAndCommit(file, content);
        }
        EXPECT_FALSE(committed) << size;
        EXPECT_EQ(file.errorString(), QStringLiteral("File too large"));
        EXPECT_EQ(test::readFile(target), QByteArray("previous"));
        EXPECT_EQ(entries(dir), QStringList{"doc.rtf"});
    }
}

TEST(AtomicFile, FilesThatAreNotRegularAreNeitherReplacedNorRead)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString dangling = dir.filePath(QStringLiteral("dangling"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), dangling));
    std::vector<test::SpecialFile> specials = test::makeSpecialFiles(dir);
    // Each special file has a kind name that appears in its expected reason.
    ASSERT_FALSE(specials.empty());
    struct Case {
        QString path;
        QString reason;
    };
    std::vector<Case> cases = {{folder, QStringLiteral("it is a folder, not a regular file")},
                               {dangling, QStringLiteral("it is a symbolic link to nothing")}};
    for (const test::SpecialFile& special : specials) {
        const QString reason = QStringLiteral("it is a %1, not a regular file").arg(QLatin1String(special.kind));
        // A link to a special file must give the same reason as the file itself.
        const QString link = special.path + QStringLiteral(".link");
        ASSERT_TRUE(QFile::link(special.path, link));
        cases.push_back({special.path, reason});
        cases.push_back({link, reason});
    }
    const QStringList before = entries(dir);
    for (const Case& c : cases) {
        EXPECT_EQ(notRegularFileReason(c.path), c.reason);
        AtomicFile file(c.path);
        EXPECT_FALSE(file.open(QIODevice::WriteOnly)) << c.path.toStdString();
        EXPECT_EQ(file.errorString(), c.reason);
        // Refused before opening: a FIFO without a writer would block here.
        QFile input(c.path);
        QString reason;
        EXPECT_FALSE(openRegularFile(input, reason)) << c.path.toStdString();
        EXPECT_EQ(reason, c.reason);
    }
    for (const test::SpecialFile& special : specials)
        EXPECT_TRUE(special.intact()) << special.kind;
    // Neither the specials nor their links were replaced, and no temporary file remains.
    EXPECT_EQ(entries(dir), before);
    // A missing path is not reported as irregular: its reason is empty.
    EXPECT_EQ(notRegularFileReason(dir.filePath(QStringLiteral("missing"))), QString());
}

} // namespace
} // namespace scrivolt
