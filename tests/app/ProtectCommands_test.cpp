// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "MainWindowFixture.h"
#include "TestSupport.h"
#include "app/CommandRegistry.h"
#include "app/MainWindow.h"
#include "dialogs/DocumentHistoryDialog.h"
#include "editor/RichTextEdit.h"
#include "protect/CryptFile.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scrivolt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QString kUntitled = QStringLiteral("Untitled.rtf");
const QString kWarning = QStringLiteral("If you keep the same filename, do not forget your password!");
const QByteArray kPlain = "{\\rtf1\\ansi Dear reader,\\par the plan is ready.\\par}";

// A main window with a saved document open; each test scripts the prompts it expects.
class ProtectCommandsTest : public test::MainWindowFixture {
protected:
    ProtectCommandsTest()
    {
        createForm();
        m_form->activateWindow();
        writeHomeFile(QStringLiteral("letter.rtf"), kPlain);
        m_form->openDocument(letter());
        QApplication::processEvents();
    }

    // Documents live beside the program's own files; any folder would do.
    QString letter() const { return homeFile(QStringLiteral("letter.rtf")); }

    void protect() { m_form->commands().action(CommandId::ProtectDocument)->trigger(); }
    void unprotect() { m_form->commands().action(CommandId::UnprotectDocument)->trigger(); }

    // Protects the open letter into `target` with the typed password.
    void protectInto(const QString& target, const std::optional<QString>& typed)
    {
        m_doubles.prompts.expectMessage(MessageResult::Ok);
        m_doubles.prompts.expectInput(typed);
        m_doubles.prompts.expectSaveFile(target);
        m_doubles.prompts.expectMessage(MessageResult::Ok);
        protect();
    }

    void unprotectFile(const QString& path, const QString& typed)
    {
        m_doubles.prompts.expectInput(typed);
        m_doubles.prompts.expectOpenFile(path);
        m_doubles.prompts.expectMessage(MessageResult::Ok);
        unprotect();
    }
};

TEST_F(ProtectCommandsTest, CommandsCarryTheirShortcutsAndAreAvailable)
{
    CommandRegistry& commands = m_form->commands();
    EXPECT_TRUE(commands.available(CommandId::ProtectDocument));
    EXPECT_TRUE(commands.available(CommandId::UnprotectDocument));
    EXPECT_EQ(commands.action(CommandId::ProtectDocument)->shortcut(), QKeySequence(Qt::Key_F10));
    EXPECT_EQ(commands.action(CommandId::UnprotectDocument)->shortcut(), QKeySequence(Qt::Key_F11));
}

TEST_F(ProtectCommandsTest, UntitledAndUnsavedDocumentsAreRefused)
{
    editor().setSelectedText(QStringLiteral("changed "));
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    protect();

    m_form->session().fileName = kUntitled;
    editor().setModified(false);
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    protect();

    EXPECT_THAT(promptTexts(), ElementsAre(QStringLiteral("Please Save File before Protection"),
                                           QStringLiteral("Document must already exist before protection!")));
    EXPECT_EQ(test::readFile(letter()), kPlain);
}

TEST_F(ProtectCommandsTest, ProtectToNewNameThenUnprotectInPlaceRestoresTheBytes)
{
    const QString secret = homeFile(QStringLiteral("secret.rtf"));
    // Cancel in the password box keeps the prefilled example password.
    protectInto(secret, std::nullopt);

    const QList<PromptRecord>& asked = m_doubles.prompts.records();
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked[0].text, kWarning);
    for (const int plainBox : {0, 3}) {
        EXPECT_EQ(asked[plainBox].messageKind, MessageKind::Plain);
        EXPECT_EQ(asked[plainBox].buttons, MessageButtons::Ok);
    }
    EXPECT_EQ(asked[1].caption, QStringLiteral("Protection Password"));
    EXPECT_EQ(asked[1].text, QStringLiteral("Enter any four Characters: eg. %7&K"));
    EXPECT_EQ(asked[1].defaultValue, QStringLiteral("%7&K"));
    EXPECT_EQ(asked[2].file.title, QStringLiteral("Protect Document"));
    EXPECT_EQ(asked[2].file.fileName, letter());
    EXPECT_EQ(asked[3].text, QStringLiteral("Your File [%1] is now Protected").arg(secret));

    EXPECT_EQ(test::readFile(letter()), kPlain) << "a new name leaves the plain file where it was";
    const QByteArray protectedBytes = test::readFile(secret);
    EXPECT_EQ(protectedBytes.size(), kPlain.size() + 4);
    EXPECT_NE(protectedBytes.mid(4), kPlain);
    // New ran: the editor holds an empty untitled document.
    EXPECT_EQ(m_form->session().fileName, kUntitled);
    EXPECT_TRUE(editor().text().isEmpty());

    unprotectFile(secret, QStringLiteral("%7&K"));
    const PromptRecord& open = m_doubles.prompts.records()[5];
    EXPECT_EQ(m_doubles.prompts.records()[4].caption, QStringLiteral("Protection Password"));
    EXPECT_EQ(m_doubles.prompts.records()[4].text, QStringLiteral("Please enter your four Character password."));
    EXPECT_EQ(m_doubles.prompts.records()[4].defaultValue, QString());
    EXPECT_EQ(open.file.title, QStringLiteral("Unprotect Document"));
    EXPECT_EQ(promptTexts().last(), QStringLiteral("Your File [%1] is now Unprotected").arg(secret));
    EXPECT_EQ(test::readFile(secret), kPlain);
    EXPECT_EQ(m_form->session().fileName, kUntitled) << "the decoded file is not opened";
}

TEST_F(ProtectCommandsTest, ProtectInPlaceAndTypedPasswordsAreCutToFourCharacters)
{
    protectInto(letter(), QStringLiteral("abcdef"));
    EXPECT_EQ(test::readFile(letter()).size(), kPlain.size() + 4);

    unprotectFile(letter(), QStringLiteral("abcdXY"));
    EXPECT_EQ(promptTexts().last(), QStringLiteral("Your File [%1] is now Unprotected").arg(letter()));
    EXPECT_EQ(test::readFile(letter()), kPlain);
    EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("___.~--"))));
}

TEST_F(ProtectCommandsTest, WrongPasswordLeavesTheProtectedFileUntouched)
{
    protectInto(letter(), QStringLiteral("ab"));
    const QByteArray protectedBytes = test::readFile(letter());

    unprotectFile(letter(), QStringLiteral("abc"));

    EXPECT_EQ(promptTexts().last(), QStringLiteral("Bad password !"));
    EXPECT_EQ(test::readFile(letter()), protectedBytes);
    EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("___.~--"))));
}

// The overwrite question comes from the cipher for an existing separate target: No keeps
// that file whole, Yes replaces all of it, even when it was the longer one.
TEST_F(ProtectCommandsTest, AnExistingTargetIsReplacedOnlyAfterYes)
{
    const QString existing = homeFile(QStringLiteral("existing.rtf"));
    const QByteArray longer(4096, 'x');
    writeHomeFile(QStringLiteral("existing.rtf"), longer);
    const auto protectOnto = [&](MessageResult answer) {
        m_doubles.prompts.expectMessage(MessageResult::Ok);
        m_doubles.prompts.expectInput(QStringLiteral("pw"));
        m_doubles.prompts.expectSaveFile(existing);
        m_doubles.prompts.expectMessage(answer);
        if (answer == MessageResult::Yes)
            m_doubles.prompts.expectMessage(MessageResult::Ok);
        protect();
    };

    protectOnto(MessageResult::No);
    const PromptRecord& question = m_doubles.prompts.records().last();
    EXPECT_EQ(question.messageKind, MessageKind::Warning);
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_EQ(question.text,
              QStringLiteral("The target file : existing.rtf\nalready exists.\nAny data will be lost.\n\nProceed ?"));
    EXPECT_EQ(test::readFile(existing), longer);
    // The dialog was confirmed, so New still runs after the declined write.
    EXPECT_EQ(m_form->session().fileName, kUntitled);

    m_form->openDocument(letter());
    protectOnto(MessageResult::Yes);
    EXPECT_EQ(promptTexts().last(), QStringLiteral("Your File [%1] is now Protected").arg(existing));
    EXPECT_EQ(test::readFile(existing).size(), kPlain.size() + 4);
}

// Where each command stops early: the document stays open (New does not run), the file
// is untouched and no success message follows.
TEST_F(ProtectCommandsTest, EarlyStopsWriteNothing)
{
    // Password box answered empty.
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    m_doubles.prompts.expectInput(QString());
    protect();
    // Save dialog cancelled.
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    m_doubles.prompts.expectInput(QStringLiteral("pw"));
    m_doubles.prompts.expectSaveFile(std::nullopt);
    protect();
    // Unprotect's password box cancelled: the empty text, so no open dialog.
    m_doubles.prompts.expectInput(std::nullopt);
    unprotect();
    // Open dialog cancelled.
    m_doubles.prompts.expectInput(QStringLiteral("pw"));
    m_doubles.prompts.expectOpenFile(std::nullopt);
    unprotect();

    EXPECT_EQ(m_doubles.prompts.records().size(), 8);
    EXPECT_EQ(m_form->session().fileName, letter());
    EXPECT_EQ(test::readFile(letter()), kPlain);
}

// A file protected behind the editor's back (by the command line, say) and unprotected
// here: the editor showed it scrambled, or as it was before, and must now show the
// decoded file, so that a Save cannot write the old text over it.
TEST_F(ProtectCommandsTest, UnprotectingTheOpenDocumentReloadsIt)
{
    const auto protectBehindTheEditor = [](const QString& path) {
        CryptFile crypt;
        ASSERT_TRUE(crypt.setPassword(QStringLiteral("pw")));
        crypt.setInfile(path);
        crypt.setOutfile(path);
        ASSERT_EQ(crypt.encryptFile(), CryptOutcome::Done);
    };
    // Plain text is not recognised as protected, so it opens scrambled.
    writeHomeFile(QStringLiteral("notes.txt"), "plain notes");
    const QString notes = homeFile(QStringLiteral("notes.txt"));
    protectBehindTheEditor(notes);
    m_form->openDocument(notes);
    ASSERT_NE(editor().text(), QStringLiteral("plain notes"));
    const QStringList history = m_form->fileList()->items();
    unprotectFile(notes, QStringLiteral("pw"));
    EXPECT_EQ(editor().text(), QStringLiteral("plain notes"));
    EXPECT_EQ(m_form->session().fileName, notes);
    EXPECT_FALSE(editor().modified());
    EXPECT_EQ(m_form->fileList()->items(), history) << "a reload is no new entry";

    // The letter open as it was, then rewritten and protected on disk.
    m_form->openDocument(letter());
    writeHomeFile(QStringLiteral("letter.rtf"), "{\\rtf1\\ansi The new plan.\\par}");
    protectBehindTheEditor(letter());
    unprotectFile(letter(), QStringLiteral("pw"));
    EXPECT_EQ(editor().text(), QStringLiteral("The new plan."));
    EXPECT_EQ(m_form->session().fileName, letter());
}

TEST_F(ProtectCommandsTest, FocusReturnsToTheEditorOnEveryPath)
{
    const auto fromElsewhere = [this](const std::function<void()>& command) {
        m_form->fontName().setFocus();
        QApplication::processEvents();
        EXPECT_FALSE(editor().hasFocus());
        command();
        QApplication::processEvents();
        return editor().hasFocus();
    };
    m_doubles.prompts.expectInput(std::nullopt);
    EXPECT_TRUE(fromElsewhere([this] { unprotect(); })) << "stopped early";
    EXPECT_TRUE(fromElsewhere([this] { protectInto(homeFile(QStringLiteral("secret.rtf")), std::nullopt); }))
        << "completed";
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    EXPECT_TRUE(fromElsewhere([this] { protect(); })) << "refused: untitled";
}

} // namespace
} // namespace scrivolt
