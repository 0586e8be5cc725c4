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
        form->activateWindow();
        writeHomeFile(QStringLiteral("letter.rtf"), kPlain);
        form->OpenDocument(letter());
        QApplication::processEvents();
    }

    // Documents live beside the program's own files; any folder would do.
    QString letter() const { return homeFile(QStringLiteral("letter.rtf")); }

    void protect() { form->Commands().action(CommandId::ProtectDocument)->trigger(); }
    void unprotect() { form->Commands().action(CommandId::UnprotectDocument)->trigger(); }

    // Protects the open letter into `target` with the typed password.
    void protectInto(const QString& target, const std::optional<QString>& typed)
    {
        doubles.prompts.expectMessage(MessageResult::Ok);
        doubles.prompts.expectInput(typed);
        doubles.prompts.expectSaveFile(target);
        doubles.prompts.expectMessage(MessageResult::Ok);
        protect();
    }

    void unprotectFile(const QString& path, const QString& typed)
    {
        doubles.prompts.expectInput(typed);
        doubles.prompts.expectOpenFile(path);
        doubles.prompts.expectMessage(MessageResult::Ok);
        unprotect();
    }
};

TEST_F(ProtectCommandsTest, CommandsCarryTheirShortcutsAndAreAvailable)
{
    CommandRegistry& commands = form->Commands();
    EXPECT_TRUE(commands.available(CommandId::ProtectDocument));
    EXPECT_TRUE(commands.available(CommandId::UnprotectDocument));
    EXPECT_EQ(commands.action(CommandId::ProtectDocument)->shortcut(), QKeySequence(Qt::Key_F10));
    EXPECT_EQ(commands.action(CommandId::UnprotectDocument)->shortcut(), QKeySequence(Qt::Key_F11));
}

TEST_F(ProtectCommandsTest, UntitledAndUnsavedDocumentsAreRefused)
{
    editor().SetSelectedText(QStringLiteral("changed "));
    doubles.prompts.expectMessage(MessageResult::Ok);
    protect();

    form->session().fileName = kUntitled;
    editor().SetModified(false);
    doubles.prompts.expectMessage(MessageResult::Ok);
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

    const QList<PromptRecord>& asked = doubles.prompts.records();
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
    EXPECT_EQ(form->session().fileName, kUntitled);
    EXPECT_TRUE(editor().Text().isEmpty());

    unprotectFile(secret, QStringLiteral("%7&K"));
    const PromptRecord& open = doubles.prompts.records()[5];
    EXPECT_EQ(doubles.prompts.records()[4].caption, QStringLiteral("Protection Password"));
    EXPECT_EQ(doubles.prompts.records()[4].text, QStringLiteral("Please enter your four Character password."));
    EXPECT_EQ(doubles.prompts.records()[4].defaultValue, QString());
    EXPECT_EQ(open.file.title, QStringLiteral("Unprotect Document"));
    EXPECT_EQ(promptTexts().last(), QStringLiteral("Your File [%1] is now Unprotected").arg(secret));
    EXPECT_EQ(test::readFile(secret), kPlain);
    EXPECT_EQ(form->session().fileName, kUntitled) << "the decoded file is not opened";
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
        doubles.prompts.expectMessage(MessageResult::Ok);
        doubles.prompts.expectInput(QStringLiteral("pw"));
        doubles.prompts.expectSaveFile(existing);
        doubles.prompts.expectMessage(answer);
        if (answer == MessageResult::Yes)
            doubles.prompts.expectMessage(MessageResult::Ok);
        protect();
    };

    protectOnto(MessageResult::No);
    const PromptRecord& question = doubles.prompts.records().last();
    EXPECT_EQ(question.messageKind, MessageKind::Warning);
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_EQ(question.text,
              QStringLiteral("The target file : existing.rtf\nalready exists.\nAny data will be lost.\n\nProceed ?"));
    EXPECT_EQ(test::readFile(existing), longer);
    // The dialog was confirmed, so New still runs after the declined write.
    EXPECT_EQ(form->session().fileName, kUntitled);

    form->OpenDocument(letter());
    protectOnto(MessageResult::Yes);
    EXPECT_EQ(promptTexts().last(), QStringLiteral("Your File [%1] is now Protected").arg(existing));
    EXPECT_EQ(test::readFile(existing).size(), kPlain.size() + 4);
}

// Where each command stops early: the document stays open (New does not run), the file
// is untouched and no success message follows.
TEST_F(ProtectCommandsTest, EarlyStopsWriteNothing)
{
    // Password box answered empty.
    doubles.prompts.expectMessage(MessageResult::Ok);
    doubles.prompts.expectInput(QString());
    protect();
    // Save dialog cancelled.
    doubles.prompts.expectMessage(MessageResult::Ok);
    doubles.prompts.expectInput(QStringLiteral("pw"));
    doubles.prompts.expectSaveFile(std::nullopt);
    protect();
    // Unprotect's password box cancelled: the empty text, so no open dialog.
    doubles.prompts.expectInput(std::nullopt);
    unprotect();
    // Open dialog cancelled.
    doubles.prompts.expectInput(QStringLiteral("pw"));
    doubles.prompts.expectOpenFile(std::nullopt);
    unprotect();

    EXPECT_EQ(doubles.prompts.records().size(), 8);
    EXPECT_EQ(form->session().fileName, letter());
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
        ASSERT_EQ(crypt.EncryptFile(), CryptOutcome::Done);
    };
    // Plain text is not recognised as protected, so it opens scrambled.
    writeHomeFile(QStringLiteral("notes.txt"), "plain notes");
    const QString notes = homeFile(QStringLiteral("notes.txt"));
    protectBehindTheEditor(notes);
    form->OpenDocument(notes);
    ASSERT_NE(editor().Text(), QStringLiteral("plain notes"));
    const QStringList history = form->FileList()->Items();
    unprotectFile(notes, QStringLiteral("pw"));
    EXPECT_EQ(editor().Text(), QStringLiteral("plain notes"));
    EXPECT_EQ(form->session().fileName, notes);
    EXPECT_FALSE(editor().Modified());
    EXPECT_EQ(form->FileList()->Items(), history) << "a reload is no new entry";

    // The letter open as it was, then rewritten and protected on disk.
    form->OpenDocument(letter());
    writeHomeFile(QStringLiteral("letter.rtf"), "{\\rtf1\\ansi The new plan.\\par}");
    protectBehindTheEditor(letter());
    unprotectFile(letter(), QStringLiteral("pw"));
    EXPECT_EQ(editor().Text(), QStringLiteral("The new plan."));
    EXPECT_EQ(form->session().fileName, letter());
}

TEST_F(ProtectCommandsTest, FocusReturnsToTheEditorOnEveryPath)
{
    const auto fromElsewhere = [this](const std::function<void()>& command) {
        form->FontName().setFocus();
        QApplication::processEvents();
        EXPECT_FALSE(editor().hasFocus());
        command();
        QApplication::processEvents();
        return editor().hasFocus();
    };
    doubles.prompts.expectInput(std::nullopt);
    EXPECT_TRUE(fromElsewhere([this] { unprotect(); })) << "stopped early";
    EXPECT_TRUE(fromElsewhere([this] { protectInto(homeFile(QStringLiteral("secret.rtf")), std::nullopt); }))
        << "completed";
    doubles.prompts.expectMessage(MessageResult::Ok);
    EXPECT_TRUE(fromElsewhere([this] { protect(); })) << "refused: untitled";
}

} // namespace
} // namespace scrivolt
