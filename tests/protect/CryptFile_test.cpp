// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "protect/CryptFile.h"

#include "FileSizeLimit.h"
#include "FullDisk.h"
#include "ScratchFolder.h"
#include "SpecialFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace scrivolt {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The format written out byte by byte, straight from its definition, as an oracle.
QByteArray referenceProtect(const QByteArray& plain, std::uint32_t seed, std::int32_t key)
{
    // The check value is seed plus key, wrapping modulo 2^32. With seed 0 and key -7 it is
    // 0xFFFFFFF9, written as F9 FF FF FF.
    const std::uint32_t check = seed + static_cast<std::uint32_t>(key);
    QByteArray out;
    // Four bytes, lowest first.
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((check >> (8 * i)) & 0xFF));
    // The state starts at the seed and is advanced before each byte. So the first byte already
    // uses seed * 134775813 + 1, computed modulo 2^32.
    std::uint32_t state = seed;
    for (const char byte : plain) {
        state = state * 134775813u + 1u;
        // The high 32 bits of state * 10 give a value from 0 to 9. Seed 0 first steps to state 1,
        // and 10 >> 32 is 0.
        const auto r = static_cast<unsigned>((std::uint64_t{state} * 10u) >> 32);
        // The value is added to the unsigned byte and kept modulo 256, so 0xFF plus 9 becomes
        // 0x08.
        out.append(static_cast<char>((static_cast<unsigned char>(byte) + r) & 0xFF));
    }
    return out;
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // Seeded with size + 7, so a given size always yields the same bytes. The three files of the
    // concurrent test use three sizes and so three seeds.
    QRandomGenerator generator(size + 7);
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

class CryptFileTest : public ::testing::Test {
protected:
    // Messages and overwrite questions are recorded rather than shown, and each question is
    // answered with m_answerYes. "%7&K" gives seed 0x4B263725, the value the oracle calls below
    // pass.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_crypt.onMessage = [this](const QString& message) { m_messages.push_back(message); };
        m_crypt.onQueryOverwrite = [this](const QString& question) {
            m_questions.push_back(question);
            return m_answerYes;
        };
        ASSERT_TRUE(m_crypt.setPassword(QStringLiteral("%7&K")));
    }

    QString path(const QString& name) const { return m_dir.path(name); }
    void write(const QString& name, const QByteArray& bytes) const { ASSERT_TRUE(m_dir.write(name, bytes)); }
    QByteArray read(const QString& name) const { return m_dir.read(name); }
    QStringList leftovers() const { return m_dir.files(); }

    CryptOutcome run(bool encrypt, const QString& in, const QString& out)
    {
        // Both names are taken inside the scratch folder; giving the same name for both converts
        // the file in place.
        m_crypt.setInfile(path(in));
        m_crypt.setOutfile(path(out));
        return encrypt ? m_crypt.encryptFile() : m_crypt.decryptFile();
    }

    test::ScratchFolder m_dir;
    CryptFile m_crypt;
    std::vector<QString> m_messages;
    std::vector<QString> m_questions;
    // Overwrite questions are answered yes unless a test says otherwise.
    bool m_answerYes = true;
};

TEST_F(CryptFileTest, ProtectsKnownBytes)
{
    write(QStringLiteral("doc"), "Hello");
    // Five bytes become nine: four check bytes, then one per input byte.
    EXPECT_EQ(run(true, QStringLiteral("doc"), QStringLiteral("doc.p")), CryptOutcome::Done);
    EXPECT_EQ(read(QStringLiteral("doc.p")),
              QByteArray("\xf4\xcf\x06\x4e\x48\x6c\x71\x71\x78", 9));
    EXPECT_THAT(m_messages, IsEmpty());
}

// Sizes around the block length show that the generator runs on across blocks.
class CryptRoundTrip : public CryptFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(CryptRoundTrip, ProtectsAndRestoresExactly)
{
    // Size 0 gives nothing but the four check bytes.
    const QByteArray plain = randomBytes(GetParam());
    write(QStringLiteral("doc.rtf"), plain);
    ASSERT_EQ(run(true, QStringLiteral("doc.rtf"), QStringLiteral("copy.rtf")), CryptOutcome::Done);
    const QByteArray protectedBytes = read(QStringLiteral("copy.rtf"));
    EXPECT_EQ(protectedBytes.size(), plain.size() + 4);
    EXPECT_TRUE(protectedBytes == referenceProtect(plain, 0x4B263725, kDefaultIntKey));

    // Decrypting copy.rtf onto itself restores the bytes. Only the two named files remain, so no
    // temporary is left behind.
    ASSERT_EQ(run(false, QStringLiteral("copy.rtf"), QStringLiteral("copy.rtf")), CryptOutcome::Done);
    EXPECT_TRUE(read(QStringLiteral("copy.rtf")) == plain);
    EXPECT_TRUE(read(QStringLiteral("doc.rtf")) == plain);
    EXPECT_THAT(leftovers(), ElementsAre(QStringLiteral("copy.rtf"), QStringLiteral("doc.rtf")));
    EXPECT_THAT(m_messages, IsEmpty());
    // No question was asked: copy.rtf did not exist at the first run, and the in-place run asked
    // nothing.
    EXPECT_THAT(m_questions, IsEmpty());
}

// 0 and 1 are the smallest cases, three sizes sit around 16384, and 1000000 spans many blocks.
INSTANTIATE_TEST_SUITE_P(Sizes, CryptRoundTrip,
                         ::testing::Values(0, 1, 16383, 16384, 16385, 1000000));

TEST_F(CryptFileTest, InPlaceKeepsPermissionsAndLeavesAFileUnderTheOldTemporaryNameAlone)
{
    write(QStringLiteral("doc.rtf"), "{\\rtf1 text}");
    // A file already named ___.~-- must come through the in-place run untouched.
    write(QStringLiteral("___.~--"), "a temporary of another run, or a document");
    // Owner read and write only, and the in-place result must keep these bits. QFileInfo reports
    // them again as ReadUser and WriteUser because the test user owns the file.
    QFile::setPermissions(path(QStringLiteral("doc.rtf")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    ASSERT_EQ(run(true, QStringLiteral("doc.rtf"), QStringLiteral("doc.rtf")), CryptOutcome::Done);
    EXPECT_EQ(read(QStringLiteral("doc.rtf")),
              referenceProtect("{\\rtf1 text}", 0x4B263725, kDefaultIntKey));
    EXPECT_EQ(QFileInfo(path(QStringLiteral("doc.rtf"))).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                  | QFileDevice::WriteUser);
    EXPECT_EQ(read(QStringLiteral("___.~--")), QByteArray("a temporary of another run, or a document"));
    EXPECT_THAT(leftovers(), ElementsAre(QStringLiteral("___.~--"), QStringLiteral("doc.rtf")));

    // That text was never encrypted, so its first four bytes don't match the check value and
    // decryption is refused. It then goes through a normal in-place round trip under that name.
    ASSERT_EQ(run(false, QStringLiteral("___.~--"), QStringLiteral("___.~--")), CryptOutcome::BadPassword);
    ASSERT_EQ(run(true, QStringLiteral("___.~--"), QStringLiteral("___.~--")), CryptOutcome::Done);
    ASSERT_EQ(run(false, QStringLiteral("___.~--"), QStringLiteral("___.~--")), CryptOutcome::Done);
    EXPECT_EQ(read(QStringLiteral("___.~--")), QByteArray("a temporary of another run, or a document"));
}

// Each in-place run has a temporary file of its own: with one fixed name per folder, the
// first run to finish renamed the other's half-written output over its own document.
TEST_F(CryptFileTest, InPlaceRunsInOneFolderAtOnceKeepTheirOwnContent)
{
    // Each file is encrypted first, one after another, so the threads below only decrypt.
    const std::vector<QString> names{QStringLiteral("a.rtf"), QStringLiteral("b.rtf"), QStringLiteral("c.rtf")};
    std::vector<QByteArray> plain;
    for (const QString& name : names) {
        // Sizes 3000000, 3000001 and 3000002, so each file has its own length and content.
        plain.push_back(randomBytes(3000000 + plain.size()));
        write(name, plain.back());
        ASSERT_EQ(run(true, name, name), CryptOutcome::Done);
    }
    // Preset to Failed, so a thread that never stores a result shows up.
    std::vector<CryptOutcome> outcomes(names.size(), CryptOutcome::Failed);
    {
        // jthread joins when destroyed, so leaving this block waits for all three runs before the
        // checks.
        std::vector<std::jthread> runs;
        for (std::size_t i = 0; i < names.size(); ++i) {
            runs.emplace_back([&, i] {
                // Each thread uses its own CryptFile with the same password and no callbacks, so
                // the runs share no CryptFile state.
                CryptFile own;
                own.setPassword(m_crypt.password());
                own.setInfile(path(names[i]));
                own.setOutfile(path(names[i]));
                outcomes[i] = own.decryptFile();
            });
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(outcomes[i], CryptOutcome::Done) << names[i].toStdString();
        EXPECT_TRUE(read(names[i]) == plain[i]) << names[i].toStdString();
    }
    // Exactly the three documents remain; no temporary of any run is left.
    EXPECT_EQ(leftovers(), QStringList(names.begin(), names.end()));
}

TEST_F(CryptFileTest, InPlaceThroughALinkProtectsTheDocumentItself)
{
    write(QStringLiteral("doc.rtf"), "plain");
    // link.rtf is a symbolic link to doc.rtf.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("doc.rtf")), path(QStringLiteral("link.rtf"))));
    ASSERT_EQ(run(true, QStringLiteral("link.rtf"), QStringLiteral("link.rtf")), CryptOutcome::Done);
    // The link itself stays a link, while the file it points to receives the protected bytes.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("link.rtf"))).isSymLink());
    EXPECT_EQ(read(QStringLiteral("doc.rtf")), referenceProtect("plain", 0x4B263725, kDefaultIntKey));
}

TEST_F(CryptFileTest, SameFileUnderAnotherNameIsReadBeforeItIsReplaced)
{
    const QByteArray plain = randomBytes(40000);
    write(QStringLiteral("doc.rtf"), plain);
    m_crypt.setInfile(path(QStringLiteral("doc.rtf")));
    // '/./doc.rtf' names the same file by another path; it is handled as an existing target, so
    // one question is asked.
    m_crypt.setOutfile(m_dir.path() + QStringLiteral("/./doc.rtf"));
    ASSERT_EQ(m_crypt.encryptFile(), CryptOutcome::Done);
    EXPECT_EQ(m_questions.size(), 1u);
    // The correct output shows that all 40000 bytes were read before the file was replaced.
    EXPECT_TRUE(read(QStringLiteral("doc.rtf")) == referenceProtect(plain, 0x4B263725, kDefaultIntKey));
}

TEST_F(CryptFileTest, WrongPasswordOrKeyLeavesEverythingAsItWas)
{
    write(QStringLiteral("doc.rtf"), "secret text");
    ASSERT_EQ(run(true, QStringLiteral("doc.rtf"), QStringLiteral("doc.rtf")), CryptOutcome::Done);
    const QByteArray protectedBytes = read(QStringLiteral("doc.rtf"));
    write(QStringLiteral("other.rtf"), "an unrelated file");

    // wrongKey has the right password but key 12345, and m_crypt is switched to a password that
    // differs only in case.
    CryptFile wrongKey;
    ASSERT_TRUE(wrongKey.setPassword(QStringLiteral("%7&K")));
    ASSERT_TRUE(wrongKey.setIntKey(12345));
    ASSERT_TRUE(m_crypt.setPassword(QStringLiteral("%7&k")));
    for (CryptFile* other : {&m_crypt, &wrongKey}) {
        // Both share the fixture's recording callbacks.
        other->onMessage = m_crypt.onMessage;
        other->onQueryOverwrite = m_crypt.onQueryOverwrite;
        for (const QString& out : {QStringLiteral("doc.rtf"), QStringLiteral("other.rtf")}) {
            m_messages.clear();
            other->setInfile(path(QStringLiteral("doc.rtf")));
            other->setOutfile(path(out));
            // In place and onto other.rtf alike, the result is BadPassword with one message, and
            // no question is asked first.
            EXPECT_EQ(other->decryptFile(), CryptOutcome::BadPassword);
            EXPECT_THAT(m_messages, ElementsAre(QStringLiteral("Bad password !")));
        }
    }
    EXPECT_EQ(read(QStringLiteral("doc.rtf")), protectedBytes);
    EXPECT_EQ(read(QStringLiteral("other.rtf")), QByteArray("an unrelated file"));
    EXPECT_THAT(m_questions, IsEmpty());
    // No temporary remains from the refused runs.
    EXPECT_THAT(leftovers(), ElementsAre(QStringLiteral("doc.rtf"), QStringLiteral("other.rtf")));
}

TEST_F(CryptFileTest, ExistingTargetIsAskedAboutAndFullyReplacedOnYes)
{
    write(QStringLiteral("doc.rtf"), "short");
    // The target is much longer than the output, so a stale tail would show in the read-back.
    write(QStringLiteral("target.rtf"), QByteArray(5000, 'x'));

    for (const bool yes : {false, true}) {
        m_answerYes = yes;
        m_questions.clear();
        EXPECT_EQ(run(true, QStringLiteral("doc.rtf"), QStringLiteral("target.rtf")),
                  yes ? CryptOutcome::Done : CryptOutcome::Declined);
        // The question names only the file, with carriage returns between its lines.
        EXPECT_THAT(m_questions, ElementsAre(QStringLiteral(
                                   "The target file : target.rtf\ralready exists.\r"
                                   "Any data will be lost.\r\rProceed ?")));
        // No keeps all 5000 bytes; yes leaves exactly the 9-byte protected form of "short".
        EXPECT_EQ(read(QStringLiteral("target.rtf")),
                  yes ? referenceProtect("short", 0x4B263725, kDefaultIntKey) : QByteArray(5000, 'x'));
    }
    EXPECT_THAT(m_messages, IsEmpty());

    // Without a callback an existing target is declined.
    m_crypt.onQueryOverwrite = nullptr;
    write(QStringLiteral("target.rtf"), "kept");
    EXPECT_EQ(run(true, QStringLiteral("doc.rtf"), QStringLiteral("target.rtf")), CryptOutcome::Declined);
    EXPECT_EQ(read(QStringLiteral("target.rtf")), QByteArray("kept"));
}

TEST_F(CryptFileTest, PropertiesRefuseBadValuesAndKeepTheOldOnes)
{
    // Five characters are refused and the old password stays. Four characters, one outside
    // Latin-1, are accepted, and so is an empty password.
    EXPECT_FALSE(m_crypt.setPassword(QStringLiteral("abcde")));
    EXPECT_EQ(m_crypt.password(), QStringLiteral("%7&K"));
    EXPECT_TRUE(m_crypt.setPassword(QStringLiteral("\u20acuro")));
    EXPECT_EQ(m_crypt.password(), QStringLiteral("\u20acuro"));
    EXPECT_TRUE(m_crypt.setPassword(QString()));

    // The key starts at 48273615. 0 is refused and the old key kept; a negative key is accepted.
    EXPECT_EQ(m_crypt.intKey(), 48273615);
    EXPECT_FALSE(m_crypt.setIntKey(0));
    EXPECT_EQ(m_crypt.intKey(), 48273615);
    EXPECT_TRUE(m_crypt.setIntKey(-7));
    EXPECT_EQ(m_crypt.intKey(), -7);

    // One message per refused value, in the order they were refused.
    EXPECT_THAT(m_messages, ElementsAre(QStringLiteral("Max. length 4 characters"),
                                      QStringLiteral("Value not allowed")));
}

TEST_F(CryptFileTest, NegativeKeyAndEmptyPasswordStillRoundTrip)
{
    // An empty password gives seed 0, and with key -7 the check value wraps to 0xFFFFFFF9.
    ASSERT_TRUE(m_crypt.setIntKey(-7));
    ASSERT_TRUE(m_crypt.setPassword(QString()));
    write(QStringLiteral("doc"), "abc");
    ASSERT_EQ(run(true, QStringLiteral("doc"), QStringLiteral("doc")), CryptOutcome::Done);
    EXPECT_EQ(read(QStringLiteral("doc")), referenceProtect("abc", 0, -7));
    ASSERT_EQ(run(false, QStringLiteral("doc"), QStringLiteral("doc")), CryptOutcome::Done);
    EXPECT_EQ(read(QStringLiteral("doc")), QByteArray("abc"));
}

TEST_F(CryptFileTest, FileErrorsAreReportedAndWriteNothing)
{
    write(QStringLiteral("doc.rtf"), "plain");
    write(QStringLiteral("short.p"), "abc");
    // The cases are a missing input in either direction, an output in a folder that does not
    // exist, empty names, and a three-byte file shorter than the four-byte check value.
    const struct {
        bool encrypt;
        QString in;
        QString out;
        QString message;
    } cases[] = {
        {true, QStringLiteral("missing.rtf"), QStringLiteral("missing.rtf"), QStringLiteral("Cannot open the file [")},
        {false, QStringLiteral("missing.rtf"), QStringLiteral("new.rtf"), QStringLiteral("Cannot open the file [")},
        {true, QStringLiteral("doc.rtf"), QStringLiteral("no/such/folder/x.rtf"), QStringLiteral("Cannot write the file [")},
        {true, QString(), QString(), QStringLiteral("Cannot open the file [")},
        {false, QStringLiteral("short.p"), QStringLiteral("short.p"), QStringLiteral("The file [")},
    };
    for (const auto& c : cases) {
        m_messages.clear();
        m_crypt.setInfile(c.in.isEmpty() ? QString() : path(c.in));
        m_crypt.setOutfile(c.out.isEmpty() ? QString() : path(c.out));
        // Each case fails with exactly one message whose prefix names the kind of error.
        EXPECT_EQ(c.encrypt ? m_crypt.encryptFile() : m_crypt.decryptFile(), CryptOutcome::Failed) << c.in.toStdString();
        ASSERT_EQ(m_messages.size(), 1u) << c.in.toStdString();
        EXPECT_THAT(m_messages.front().toStdString(), StartsWith(c.message.toStdString()));
    }
    EXPECT_EQ(read(QStringLiteral("doc.rtf")), QByteArray("plain"));
    // Nothing new appears in the folder, and doc.rtf is unchanged although it was the input of a
    // failed write.
    EXPECT_THAT(leftovers(), ElementsAre(QStringLiteral("doc.rtf"), QStringLiteral("short.p")));
    EXPECT_THAT(m_questions, IsEmpty());
}

// A device read as a document never ends (/dev/zero) or blocks (a FIFO); a device as the
// output would be replaced by a regular file. Both are refused before anything is asked.
TEST_F(CryptFileTest, InputsAndOutputsThatAreNotRegularFilesAreRefused)
{
    write(QStringLiteral("doc.rtf"), "plain");
    const QTemporaryDir specialsDir;
    // The special files that can be made on this system; the test needs at least one.
    const std::vector<test::SpecialFile> specials = test::makeSpecialFiles(specialsDir);
    ASSERT_FALSE(specials.empty());
    for (const test::SpecialFile& special : specials) {
        for (const bool asInput : {true, false}) {
            m_messages.clear();
            m_crypt.setInfile(asInput ? special.path : path(QStringLiteral("doc.rtf")));
            m_crypt.setOutfile(asInput ? path(QStringLiteral("out.rtf")) : special.path);
            // As input or as output, each special file makes encryption fail with a message naming
            // its path and kind.
            EXPECT_EQ(m_crypt.encryptFile(), CryptOutcome::Failed) << special.kind;
            ASSERT_EQ(m_messages.size(), 1u);
            EXPECT_THAT(m_messages.front().toStdString(),
                        StartsWith((asInput ? "Cannot open the file [" : "Cannot write the file [")
                                   + special.path.toStdString() + "]: it is a " + special.kind));
        }
        // The special file itself is neither altered nor replaced.
        EXPECT_TRUE(special.intact()) << special.kind;
    }
    // No out.rtf is made when a special input is refused, so doc.rtf alone remains.
    EXPECT_THAT(m_questions, IsEmpty());
    EXPECT_THAT(leftovers(), ElementsAre(QStringLiteral("doc.rtf")));
}

using test::FileSizeLimit;

TEST_F(CryptFileTest, FailedWriteKeepsTheOriginalAndRemovesTheTemporary)
{
    const QByteArray plain = randomBytes(100000);
    write(QStringLiteral("doc.rtf"), plain);
    write(QStringLiteral("target.rtf"), "old target");
    for (const QString& out : {QStringLiteral("doc.rtf"), QStringLiteral("target.rtf")}) {
        m_messages.clear();
        CryptOutcome outcome;
        {
            // The limit lasts only for this block, so the reads below are not limited. The
            // 100004-byte output passes 50000 both in place and to target.rtf.
            const FileSizeLimit limit(50000);
            outcome = run(true, QStringLiteral("doc.rtf"), out);
        }
        EXPECT_EQ(outcome, CryptOutcome::Failed) << out.toStdString();
        ASSERT_EQ(m_messages.size(), 1u);
        // The message carries the output path and the system's error text.
        EXPECT_EQ(m_messages.front(), QStringLiteral("Cannot write the file [%1]: File too large").arg(path(out)));
    }
    // Both originals are intact and no temporary remains.
    EXPECT_TRUE(read(QStringLiteral("doc.rtf")) == plain);
    EXPECT_EQ(read(QStringLiteral("target.rtf")), QByteArray("old target"));
    EXPECT_THAT(leftovers(), ElementsAre(QStringLiteral("doc.rtf"), QStringLiteral("target.rtf")));
}

// Files smaller than a write buffer fail only at its last flush, larger ones midway. Both
// directions and both modes keep every file as it was.
TEST_F(CryptFileTest, AFullDiskFailsEveryModeAndKeepsTheFiles)
{
    for (const qsizetype size : {qsizetype(2000), qsizetype(261000)}) {
        test::FullDisk disk;
        if (!disk.mounted())
            GTEST_SKIP() << "a small file system cannot be mounted here";
        const QString doc = disk.filePath(QStringLiteral("doc.rtf"));
        const QString sealed = disk.filePath(QStringLiteral("doc.sec"));
        const QByteArray plain = randomBytes(size);
        const QByteArray protectedBytes = referenceProtect(plain, 0x4B263725, kDefaultIntKey);
        ASSERT_TRUE(test::writeFile(doc, plain));
        ASSERT_TRUE(test::writeFile(sealed, protectedBytes));
        // The disk is filled after both files are written, so every run below has no room for its
        // output.
        disk.fill();
        const struct {
            bool encrypt;
            QString in;
            QString out;
        } cases[] = {{true, doc, doc}, {true, doc, sealed}, {false, sealed, sealed}, {false, sealed, doc}};
        // Each direction runs in place and to the other file: four runs in all.
        for (const auto& c : cases) {
            m_messages.clear();
            m_crypt.setInfile(c.in);
            m_crypt.setOutfile(c.out);
            EXPECT_EQ(c.encrypt ? m_crypt.encryptFile() : m_crypt.decryptFile(), CryptOutcome::Failed)
                << size << " " << c.out.toStdString();
            ASSERT_EQ(m_messages.size(), 1u);
            // The message names the output path with the system's no-space error.
            EXPECT_EQ(m_messages.front(),
                      QStringLiteral("Cannot write the file [%1]: No space left on device").arg(c.out));
        }
        EXPECT_TRUE(test::readFile(doc) == plain);
        EXPECT_TRUE(test::readFile(sealed) == protectedBytes);
        // Only the two files remain, so no temporary is left on the full disk either.
        EXPECT_EQ(disk.entries(), (QStringList{"doc.rtf", "doc.sec"}));
    }
}

} // namespace
} // namespace scrivolt
