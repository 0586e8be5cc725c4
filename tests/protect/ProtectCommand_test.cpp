// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "protect/ProtectCommand.h"

#include "ScratchFolder.h"

#include <QFile>
#include <QTextStream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scrivolt {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Fixture giving each test its own scratch folder that starts with one small RTF file, doc.rtf,
// and a string that collects the command's error output.
class ProtectCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the temporary folder could not be made, the ASSERT stops the test before any file is
        // written.
        ASSERT_TRUE(m_dir.isValid());
        write(QStringLiteral("doc.rtf"), "{\\rtf1 plain words}");
    }

    QString path(const QString& name) const { return m_dir.path(name); }
    // An ASSERT inside a void helper returns only from the helper, so a failed write is recorded
    // but the calling test carries on.
    void write(const QString& name, const QByteArray& bytes) const { ASSERT_TRUE(m_dir.write(name, bytes)); }
    QByteArray read(const QString& name) const { return m_dir.read(name); }

    // Runs the command with every "@name" argument turned into a path in the folder.
    int run(QStringList arguments)
    {
        // The arguments are taken by value and rewritten in place, so "@doc.sec" becomes the full
        // path of doc.sec in the scratch folder; arguments such as "--password" pass through
        // unchanged.
        for (QString& argument : arguments)
            if (argument.startsWith(u'@'))
                argument = path(argument.mid(1));
        // Clearing before each run makes err() hold only the latest command's messages, which the
        // IsEmpty and HasSubstr checks depend on.
        m_errors.clear();
        QTextStream stream(&m_errors);
        // The result is the exit code: these tests expect 0 on success, 1 for file or password
        // failures, and 2 for bad arguments.
        return runProtectCommand(arguments, stream);
    }

    std::string err() const { return m_errors.toStdString(); }

    test::ScratchFolder m_dir;
    QString m_errors;
};

TEST_F(ProtectCommandTest, ProtectsToACopyAndUnprotectsInPlace)
{
    // The password is passed as a separate argument here and as "--password=..." further down, so
    // both spellings are exercised.
    ASSERT_EQ(run({"--protect", "@doc.rtf", "@doc.sec", "--password", "%7&K"}), 0) << err();
    // The protected copy is exactly four bytes longer than its input: a four-byte head followed by
    // a body of the same length as the plain text.
    EXPECT_EQ(read(QStringLiteral("doc.sec")).size(), read(QStringLiteral("doc.rtf")).size() + 4);
    // For this password the four leading bytes are fixed, so any change in how the head is derived
    // shows up here.
    EXPECT_EQ(read(QStringLiteral("doc.sec")).left(4), QByteArray("\xf4\xcf\x06\x4e", 4));

    // Unprotect takes a single FILE and rewrites it in place with the original RTF bytes.
    ASSERT_EQ(run({"--password=%7&K", "--unprotect", "@doc.sec"}), 0) << err();
    EXPECT_EQ(read(QStringLiteral("doc.sec")), QByteArray("{\\rtf1 plain words}"));
    EXPECT_THAT(err(), IsEmpty());
}

TEST_F(ProtectCommandTest, ProtectsInPlaceWhenBothNamesAreTheSame)
{
    ASSERT_EQ(run({"--protect", "@doc.rtf", "@doc.rtf", "--password", "ab"}), 0) << err();
    ASSERT_EQ(run({"--unprotect", "@doc.rtf", "--password", "ab"}), 0) << err();
    EXPECT_EQ(read(QStringLiteral("doc.rtf")), QByteArray("{\\rtf1 plain words}"));
    // Only doc.rtf remains, so protecting and unprotecting in place leave no temporary or backup
    // file behind.
    EXPECT_EQ(m_dir.files(), QStringList{"doc.rtf"});
}

TEST_F(ProtectCommandTest, WrongPasswordFailsAndLeavesTheFileAsItWas)
{
    ASSERT_EQ(run({"--protect", "@doc.rtf", "@doc.rtf", "--password", "good"}), 0) << err();
    const QByteArray protectedBytes = read(QStringLiteral("doc.rtf"));
    // A wrong password exits with 1; the checks that follow show the file keeps its protected
    // bytes and no other file appears.
    EXPECT_EQ(run({"--unprotect", "@doc.rtf", "--password", "bad"}), 1);
    EXPECT_THAT(err(), HasSubstr("Bad password !"));
    EXPECT_EQ(read(QStringLiteral("doc.rtf")), protectedBytes);
    EXPECT_EQ(m_dir.files(), QStringList{"doc.rtf"});
}

TEST_F(ProtectCommandTest, ExistingTargetNeedsForce)
{
    write(QStringLiteral("old.sec"), "older and longer content of the target");
    // Without --force an existing target is refused, and its longer old content stays untouched.
    EXPECT_EQ(run({"--protect", "@doc.rtf", "@old.sec", "--password", "k"}), 1);
    EXPECT_THAT(err(), HasSubstr("already exists; add --force"));
    EXPECT_EQ(read(QStringLiteral("old.sec")), QByteArray("older and longer content of the target"));

    ASSERT_EQ(run({"--force", "--protect", "@doc.rtf", "@old.sec", "--password", "k"}), 0) << err();
    // With --force the target is replaced outright: its size now follows the input plus the
    // four-byte head, not the longer old content.
    EXPECT_EQ(read(QStringLiteral("old.sec")).size(), read(QStringLiteral("doc.rtf")).size() + 4);
}

TEST_F(ProtectCommandTest, FileErrorsExitWithOne)
{
    EXPECT_EQ(run({"--protect", "@missing.rtf", "@out.sec", "--password", "k"}), 1);
    EXPECT_THAT(err(), HasSubstr("Cannot open the file ["));
    // When the input cannot be opened, the output file is not created.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.sec"))));
}

TEST_F(ProtectCommandTest, BadArgumentsExitWithTwoAndTouchNothing)
{
    // Each case pairs arguments with a fragment of the expected message: a five-character password
    // over the four-character limit, an empty, missing or repeated password, the wrong number of
    // file names, both modes or neither, a misspelled option, and an option with no value.
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--protect", "@doc.rtf", "@doc.rtf", "--password", "abcde"}, "Max. length 4 characters"},
        {{"--protect", "@doc.rtf", "@doc.rtf", "--password", ""}, "non-empty --password"},
        {{"--protect", "@doc.rtf", "@doc.rtf"}, "non-empty --password"},
        {{"--protect", "@doc.rtf", "@doc.rtf", "--password", "a", "--password", "b"}, "one non-empty"},
        {{"--protect", "@doc.rtf", "--password", "a"}, "needs IN and OUT"},
        {{"--unprotect", "@doc.rtf", "@x", "--password", "a"}, "needs one FILE"},
        {{"--protect", "--unprotect", "@doc.rtf", "--password", "a"}, "exactly one of"},
        {{"@doc.rtf", "--password", "a"}, "exactly one of"},
        {{"--protect", "@doc.rtf", "@doc.rtf", "--pasword", "a"}, "pasword"},
        {{"--protect", "@doc.rtf", "@doc.rtf", "--password"}, "password"},
    };
    for (const auto& c : cases) {
        // The joined arguments are streamed with each failure so the failing case can be
        // identified.
        EXPECT_EQ(run(c.arguments), 2) << c.arguments.join(' ').toStdString();
        EXPECT_THAT(err(), HasSubstr(c.message)) << c.arguments.join(' ').toStdString();
    }
    // After all the rejected runs doc.rtf still holds its original bytes, so argument errors are
    // caught before any file is touched.
    EXPECT_EQ(read(QStringLiteral("doc.rtf")), QByteArray("{\\rtf1 plain words}"));
}

} // namespace
} // namespace scrivolt
