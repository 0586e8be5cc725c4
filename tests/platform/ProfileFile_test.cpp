// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "platform/ProfileFile.h"

#include "FileSizeLimit.h"
#include "SpecialFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace scrivolt {
namespace {

// Each test gets its own temporary folder, so files written by one test never reach another, and
// the folder listings checked below hold only that test's files.
class ProfileFileTest : public ::testing::Test {
protected:
    QString pathOf(const QString& name) const { return m_dir.filePath(name); }

    // Writes the bytes exactly as given, with no change to encoding or line endings, so fixtures
    // can hold a BOM, CRLF or single-byte characters the way another tool would leave them.
    QString writeFixture(const QByteArray& bytes, const QString& name = QStringLiteral("p.ini"))
    {
        QFile file(pathOf(name));
        // A non-fatal check: if the open fails, the test goes on and the path is still returned,
        // so later reads see a missing file.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The QFile closes when this function returns, so the bytes are on disk before the
        // caller's ProfileFile reads them; opening WriteOnly also truncates, which lets a loop
        // reuse the same name.
        return file.fileName();
    }

    QTemporaryDir m_dir;
};

TEST_F(ProfileFileTest, WrittenValuesReadBackUnderAnyLetterCase)
{
    ProfileFile ini(pathOf(QStringLiteral("DoroVedOzad.ini")));
    ini.writeString(QStringLiteral("Font Name"), QStringLiteral("Name"), QStringLiteral("Courier New"));
    ini.writeInteger(QStringLiteral("Print Margins"), QStringLiteral("TopSize"), 26);
    ini.writeInteger(QStringLiteral("Print Margins"), QStringLiteral("LeftSize"), -3);
    ini.writeString(QStringLiteral("LastOpenFile"), QStringLiteral("FileName"),
                    QStringLiteral("/home/ann/Brief – café.rtf"));
    // Section and key differ from the first write only in letter case, so this must overwrite that
    // entry, and the file keeps the first spelling, "[Font Name]" and "Name".
    ini.writeString(QStringLiteral("font name"), QStringLiteral("NAME"), QStringLiteral("Arial"));

    EXPECT_EQ(ini.readString(QStringLiteral("FONT NAME"), QStringLiteral("name"), {}), QStringLiteral("Arial"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Print Margins"), QStringLiteral("TopSize"), 0), 26);
    EXPECT_EQ(ini.readInteger(QStringLiteral("print margins"), QStringLiteral("leftsize"), 0), -3);
    // A path with non-ASCII characters must come back unchanged; the file below shows it stored as
    // UTF-8, with \n line ends and a blank line between sections.
    EXPECT_EQ(ini.readString(QStringLiteral("LastOpenFile"), QStringLiteral("FileName"), {}),
              QStringLiteral("/home/ann/Brief – café.rtf"));
    // The second write replaced the first entry instead of adding a section.
    EXPECT_EQ(test::readFile(ini.path()),
              QByteArray("[Font Name]\nName=Arial\n\n[Print Margins]\nTopSize=26\nLeftSize=-3\n\n"
                         "[LastOpenFile]\nFileName=/home/ann/Brief \xE2\x80\x93 caf\xC3\xA9.rtf\n"));
}

TEST_F(ProfileFileTest, MissingFileSectionOrKeyReadsTheDefault)
{
    // Reading a file that does not exist returns the caller's default for both strings and
    // integers, and must leave no file behind.
    const ProfileFile missing(pathOf(QStringLiteral("none.ini")));
    EXPECT_EQ(missing.readString(QStringLiteral("Font Name"), QStringLiteral("Name"), QStringLiteral("Arial")),
              QStringLiteral("Arial"));
    EXPECT_EQ(missing.readInteger(QStringLiteral("Font Size"), QStringLiteral("Size"), 11), 11);
    EXPECT_FALSE(QFile::exists(missing.path())) << "reading must not create the file";

    // Font Size exists but holds no Width key, and Print Margins is absent: both reads give the
    // default, while Size reads 20.
    const ProfileFile ini(writeFixture("[Font Size]\nSize=20\n[Font Name]\nName=\n"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Print Margins"), QStringLiteral("TopSize"), 26), 26);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Font Size"), QStringLiteral("Width"), 7), 7);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Font Size"), QStringLiteral("Size"), 11), 20);
    // Present but empty is a value, not a missing key.
    EXPECT_EQ(ini.readString(QStringLiteral("Font Name"), QStringLiteral("Name"), QStringLiteral("Arial")),
              QString());
}

TEST_F(ProfileFileTest, IntegersThatAreNotDecimalNumbersReadTheDefault)
{
    // Only decimal digits with optional surrounding spaces and a leading sign count; hexadecimal,
    // fractions, trailing letters, an empty value and a number past the int range all give the
    // default 99, e.g. 99999999999 is above the largest 32-bit int, 2147483647.
    const struct {
        const char* stored;
        int expected;
    } cases[] = {
        {"20", 20}, {"  -5 ", -5}, {"+7", 7}, {"abc", 99}, {"12abc", 99},
        {"", 99},   {"1.5", 99},   {"0x10", 99}, {"99999999999", 99},
    };
    for (const auto& c : cases) {
        // Each case rewrites the same p.ini from scratch and opens a new ProfileFile on it, so no
        // case sees another case's value.
        ProfileFile ini(writeFixture(QByteArray("[S]\nK=") + c.stored + "\n"));
        EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 99), c.expected)
            << "stored: \"" << c.stored << '"';
    }
}

TEST_F(ProfileFileTest, WritingKeepsEverythingElseOfTheFile)
{
    // A file as Windows writes it and people edit it: BOM, CRLF, comments, spacing,
    // quotes, blank lines between sections, a section we do not know.
    const QString path = writeFixture("\xEF\xBB\xBF; Scrivolt settings\r\n"
                                      "[Print Margins]\r\n"
                                      "TopSize = 30\r\n"
                                      "  leftsize=12\r\n"
                                      "\r\n"
                                      "[Other Tool]\r\n"
                                      "Colour=\"dark blue\"\r\n");
    // Reading must match "  leftsize" against "LeftSize" despite case and leading spaces, and must
    // strip the double quotes around "dark blue".
    ProfileFile ini(path);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Print Margins"), QStringLiteral("TopSize"), 0), 30);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Print Margins"), QStringLiteral("LeftSize"), 0), 12);
    EXPECT_EQ(ini.readString(QStringLiteral("Other Tool"), QStringLiteral("Colour"), {}),
              QStringLiteral("dark blue"));

    // Replaces TopSize in place and keeps its " = " spacing in the file.
    ini.writeInteger(QStringLiteral("Print Margins"), QStringLiteral("TopSize"), 26);
    // BottomSize is a new key in an existing section; the expected file puts it after that
    // section's last entry, before the blank line.
    ini.writeInteger(QStringLiteral("Print Margins"), QStringLiteral("BottomSize"), 20);
    // A new section goes at the end after a blank line, and every added line uses the file's CRLF;
    // the BOM, the comment and the unknown section stay as they were.
    ini.writeString(QStringLiteral("Font Name"), QStringLiteral("Name"), QStringLiteral("Arial"));

    EXPECT_EQ(test::readFile(path), QByteArray("\xEF\xBB\xBF; Scrivolt settings\r\n"
                                               "[Print Margins]\r\n"
                                               "TopSize = 26\r\n"
                                               "  leftsize=12\r\n"
                                               "BottomSize=20\r\n"
                                               "\r\n"
                                               "[Other Tool]\r\n"
                                               "Colour=\"dark blue\"\r\n"
                                               "\r\n"
                                               "[Font Name]\r\n"
                                               "Name=Arial\r\n"));
}

TEST_F(ProfileFileTest, ValuesWithEdgeSpacesOrQuotesReadBackExactly)
{
    // Reading strips quotes around a stored value, as with "dark blue" above, so values like these
    // must be written in a form that reads back exactly; '=' and ';' must not split or cut the
    // value either. Each write replaces the previous value of the same key.
    ProfileFile ini(pathOf(QStringLiteral("q.ini")));
    for (const QString& value : {QStringLiteral(" padded "), QStringLiteral("\"quoted\""),
                                 QStringLiteral("'x'"), QStringLiteral("\""), QStringLiteral("a=b;c")}) {
        ini.writeString(QStringLiteral("S"), QStringLiteral("K"), value);
        EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("K"), {}), value);
    }
}

TEST_F(ProfileFileTest, WindowsCodePageFileIsRead)
{
    // A lone \xE9 byte is not valid UTF-8; the test expects the file to be read with a single-byte
    // Windows code page, giving é.
    const ProfileFile ini(writeFixture("[LastOpenFile]\r\nFileName=C:\\Briefe\\Caf\xE9.rtf\r\n"));
    EXPECT_EQ(ini.readString(QStringLiteral("LastOpenFile"), QStringLiteral("FileName"), {}),
              QStringLiteral("C:\\Briefe\\Café.rtf"));
}

TEST_F(ProfileFileTest, EntriesTheFormatCannotHoldAreRefusedBeforeTouchingTheFile)
{
    const QByteArray original("[LastOpenFile]\nFileName=a.rtf\n");
    ProfileFile ini(writeFixture(original));
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"LastOpenFile", "FileName", "letters/a.rtf\nInjected=1"},
        {"LastOpenFile", "FileName", "a\rb"},
        {"LastOpenFile", "File=Name", "x"},
        {"Last]Open", "FileName", "x"},
        {"", "FileName", "x"},
        {"LastOpenFile", "  ", "x"},
    };
    // Each entry breaks the line format: a CR or LF in a value would start a new line such as the
    // "Injected=1" key, '=' in a key or ']' in a section would parse differently, and an empty
    // section or blank key names nothing. All must throw std::invalid_argument.
    for (const auto& c : cases) {
        EXPECT_THROW(ini.writeString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                     QString::fromUtf8(c.value)),
                     std::invalid_argument)
            << c.section << " / " << c.key;
    }
    // Every refusal must happen before any write, so the file still holds the original bytes.
    EXPECT_EQ(test::readFile(ini.path()), original);
}

using test::FileSizeLimit;

TEST_F(ProfileFileTest, SeveralEntriesAreWrittenTogetherOrNotAtAll)
{
    ProfileFile ini(writeFixture("[A]\nx=1\n"));
    // The batch lands in one write: z joins section A after x even though an entry for B came
    // between them, and B becomes a new section at the end.
    ini.writeEntries({{"A", "x", "2"}, {"B", "y", "3"}, {"A", "z", "4"}});
    EXPECT_EQ(test::readFile(ini.path()), QByteArray("[A]\nx=2\nz=4\n\n[B]\ny=3\n"));
    // One bad key refuses the whole batch, including the valid change of x to 5.
    EXPECT_THROW(ini.writeEntries({{"A", "x", "5"}, {"B", "bad\nkey", "6"}}), std::invalid_argument);
    {
        // A limit of 10 is below the 21 bytes the file already holds, so writing this batch must
        // fail with std::runtime_error.
        FileSizeLimit limit(10);
        EXPECT_THROW(ini.writeEntries({{"A", "x", "7"}, {"B", "y", "8"}}), std::runtime_error);
    }
    // After both failures the file is byte for byte what the first batch wrote.
    EXPECT_EQ(test::readFile(ini.path()), QByteArray("[A]\nx=2\nz=4\n\n[B]\ny=3\n"));
}

TEST_F(ProfileFileTest, FailedWriteLeavesTheOldFileWhole)
{
    const QByteArray original("[LastOpenFile]\nFileName=a.rtf\n");
    ProfileFile ini(writeFixture(original));
    {
        // The new value alone is 200 characters, more than the limit of 64, so the write must fail
        // with the message checked below.
        FileSizeLimit limit(64);
        try {
            ini.writeString(QStringLiteral("LastOpenFile"), QStringLiteral("FileName"), QString(200, QLatin1Char('x')));
            ADD_FAILURE() << "a write past the limit succeeded";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(QString::fromStdString(error.what()),
                      QStringLiteral("Unable to write to %1: File too large").arg(ini.path()));
        }
    }
    // The old contents survive whole, and the listing shows that the failed write left no other
    // file in the folder.
    EXPECT_EQ(test::readFile(ini.path()), original);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("p.ini")})
        << "no temporary file may stay behind";

    // A path that exists but cannot be read as a file is not overwritten either.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.ini")));
    // The path is a directory: reading gives the default, and writing throws without replacing the
    // directory.
    ProfileFile folder(pathOf(QStringLiteral("folder.ini")));
    EXPECT_EQ(folder.readString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_THROW(folder.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")),
                 std::runtime_error);
    EXPECT_TRUE(QFileInfo(folder.path()).isDir());

    // Nor a device or a FIFO, which reading would block on.
    for (const test::SpecialFile& special : test::makeSpecialFiles(m_dir)) {
        // This ini shadows the one above for each special file: reading must return the default
        // without blocking, and writing must throw and leave the device or FIFO as it was.
        ProfileFile ini(special.path);
        EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 7), 7);
        EXPECT_THROW(ini.writeInteger(QStringLiteral("S"), QStringLiteral("K"), 1), std::runtime_error);
        EXPECT_TRUE(special.intact()) << special.kind;
    }
}

} // namespace
} // namespace scrivolt
