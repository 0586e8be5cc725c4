// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "support/ScriptedPrompts.h"

#include <QGuiApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scrivolt {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Builds the save/open options the prompt tests share: two filters, with the "rtf" default
// extension appended to typed names that lack one. The title becomes the recorded caption, and
// "Untitled" is recorded as the dialog's initial name, not as its answer.
FileDialogOptions documentDialog()
{
    FileDialogOptions options;
    options.title = QStringLiteral("Protect Document");
    options.filters = {{QStringLiteral("Rich Text Files (*.rtf)"), QStringLiteral("*.rtf")},
                       {QStringLiteral("Text Files (*.txt)"), QStringLiteral("*.txt")}};
    options.defaultExtension = QStringLiteral("rtf");
    options.fileName = QStringLiteral("Untitled");
    return options;
}

// Sets the application-wide display name for one scope and puts the saved name back on
// destruction, so no other test sees the changed caption.
class ScopedDisplayName {
public:
    explicit ScopedDisplayName(const QString& name) : m_saved(QGuiApplication::applicationDisplayName())
    {
        QGuiApplication::setApplicationDisplayName(name);
    }
    ~ScopedDisplayName() { QGuiApplication::setApplicationDisplayName(m_saved); }

private:
    QString m_saved;
};

// Each expect call queues one answer, and the prompts are shown in the same order they were
// scripted. So every prompt takes the next entry and none is reported as a problem.
TEST(ScriptedPromptsTest, AnswersFromTheScriptAndRecordsWhatWasShown)
{
    ScopedDisplayName title(QStringLiteral("Scrivolt 2"));
    ScriptedPrompts prompts;
    // The input prompt's std::nullopt below stands for a cancelled box, and the font prompt's one
    // for a cancelled dialog.
    prompts.expectMessage(MessageResult::Cancel);
    prompts.expectInput(std::nullopt);
    prompts.expectInput(QStringLiteral("14:25"));
    prompts.expectSaveFile(QStringLiteral("/docs/Letter"));
    prompts.expectOpenFile(QStringLiteral("/docs/notes.txt"));
    prompts.expectColor(QColor(Qt::red));
    prompts.expectFont(std::nullopt);

    EXPECT_EQ(prompts.message(MessageKind::Confirmation, QStringLiteral("Save changes to a.rtf?"),
                              MessageButtons::YesNoCancel),
              MessageResult::Cancel);
    // The classic input box answers its default on Cancel.
    EXPECT_EQ(prompts.inputBox(QStringLiteral("Protection Password"), QStringLiteral("Enter any four Characters: eg. %7&K"),
                               QStringLiteral("%7&K")),
              QStringLiteral("%7&K"));
    // The second scripted input answer, taken by the second input prompt.
    EXPECT_EQ(prompts.input(QStringLiteral("Set the Timer Alarm"), QStringLiteral("Enter Alarm Time"), {}),
              QStringLiteral("14:25"));
    // The scripted "/docs/Letter" has no extension, so the options' "rtf" is appended. With no
    // filter index scripted, the first filter is reported as index 1.
    const auto saved = prompts.saveFile(documentDialog());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->fileName, QStringLiteral("/docs/Letter.rtf"));
    EXPECT_EQ(saved->filterIndex, 1);
    EXPECT_EQ(prompts.openFile(documentDialog())->fileName, QStringLiteral("/docs/notes.txt"));
    EXPECT_EQ(prompts.chooseColor(QColor(Qt::blue)), QColor(Qt::red));
    // A cancelled font dialog answers std::nullopt rather than the initial font it was given.
    EXPECT_EQ(prompts.chooseFont({QFont(QStringLiteral("Arial"), 11), QColor(Qt::black)}), std::nullopt);

    EXPECT_THAT(prompts.problems(), IsEmpty());
    const auto& r = prompts.records();
    // Each of the seven prompts leaves one record, in the order shown, holding what the dialog was
    // opened with.
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(r[0].kind, PromptKind::Message);
    // A message takes no caption of its own, so its record carries the application display name
    // set by ScopedDisplayName.
    EXPECT_EQ(r[0].caption, QStringLiteral("Scrivolt 2"));
    EXPECT_EQ(r[0].text, QStringLiteral("Save changes to a.rtf?"));
    EXPECT_EQ(r[0].messageKind, MessageKind::Confirmation);
    EXPECT_EQ(r[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(r[1].caption, QStringLiteral("Protection Password"));
    EXPECT_EQ(r[1].defaultValue, QStringLiteral("%7&K"));
    EXPECT_EQ(r[3].kind, PromptKind::SaveFile);
    EXPECT_EQ(r[3].caption, QStringLiteral("Protect Document"));
    EXPECT_EQ(r[3].file.fileName, QStringLiteral("Untitled"));
    EXPECT_EQ(r[4].kind, PromptKind::OpenFile);
    EXPECT_EQ(r[5].initialColor, QColor(Qt::blue));
    EXPECT_EQ(r[6].initialFont.font.family(), QStringLiteral("Arial"));
}

// An off-script prompt is answered as if dismissed, with No for a Yes/No box and Ok for an
// information box, and each one is reported. A mismatched prompt does not consume the scripted
// entry, so the input prompt below still gets "x".
TEST(ScriptedPromptsTest, PromptsOffScriptAreCancelledAndReported)
{
    ScriptedPrompts prompts;
    prompts.expectInput(QStringLiteral("x"));
    prompts.expectMessage(MessageResult::Cancel);

    // A message box where the script expects an input box.
    EXPECT_EQ(prompts.message(MessageKind::Confirmation, QStringLiteral("Are you sure you want to Exit?"),
                              MessageButtons::YesNo),
              MessageResult::No);
    EXPECT_EQ(prompts.input(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("d")), QStringLiteral("x"));
    // Cancel is not a button of a Yes/No box.
    EXPECT_EQ(prompts.message(MessageKind::Confirmation, QStringLiteral("Save changes?"), MessageButtons::YesNo),
              MessageResult::No);
    // Nothing scripted any more.
    EXPECT_EQ(prompts.message(MessageKind::Information, QStringLiteral("There is nothing to save!")),
              MessageResult::Ok);
    // With the script used up, the save dialog returns std::nullopt and is reported as an
    // unexpected "save dialog".
    EXPECT_EQ(prompts.saveFile(documentDialog()), std::nullopt);

    const auto problems = prompts.problems();
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_THAT(problems[0], HasSubstr("Are you sure you want to Exit?"));
    EXPECT_THAT(problems[1], HasSubstr("Save changes?"));
    EXPECT_THAT(problems[2], HasSubstr("There is nothing to save!"));
    EXPECT_THAT(problems[3], HasSubstr("save dialog"));
    // Off-script prompts are recorded too: five prompts, five records, though four of them were
    // problems.
    EXPECT_EQ(prompts.records().size(), 5);

    // problems() also reports scripted entries that no prompt consumed.
    ScriptedPrompts unused;
    unused.expectColor(std::nullopt);
    EXPECT_THAT(unused.problems(), ElementsAre(HasSubstr("colour dialog never shown")));
}

// Scripting filter 2 makes the dialog call onTypeChange(2) before it returns. The handler's
// message prompt takes the next scripted answer. The save record comes first because it is made
// when the dialog opens.
TEST(ScriptedPromptsTest, PickingAnotherTypeRaisesTheEventWhileTheDialogIsOpen)
{
    ScriptedPrompts prompts;
    prompts.expectSaveFile(QStringLiteral("out"), 2);
    prompts.expectMessage(MessageResult::Ok); // shown by the event handler

    QList<int> raised;
    FileDialogOptions options = documentDialog();
    options.onTypeChange = [&](int index) {
        raised << index;
        prompts.message(MessageKind::Plain, QStringLiteral("This option is not available"));
    };
    const auto result = prompts.saveFile(options);

    ASSERT_TRUE(result);
    EXPECT_EQ(raised, QList<int>{2});
    EXPECT_EQ(result->filterIndex, 2);
    // The default extension is appended even though filter 2 (the text filter) was picked.
    EXPECT_EQ(result->fileName, QStringLiteral("out.rtf"));
    EXPECT_THAT(prompts.problems(), IsEmpty());
    ASSERT_EQ(prompts.records().size(), 2);
    EXPECT_EQ(prompts.records()[1].kind, PromptKind::Message);
}

// An extension counts only after the last path separator: "/a.b/Letter" still gets ".rtf". A name
// with no dot gets it too. An empty name stays empty.
TEST(ScriptedPromptsTest, DefaultExtensionIsAddedOnlyWhenTheNameHasNone)
{
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"Letter", "Letter.rtf"},
        {"Letter.txt", "Letter.txt"},
        {"/a.b/Letter", "/a.b/Letter.rtf"},
        {"Untitled - PDF", "Untitled - PDF.rtf"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withDefaultExtension(QString::fromUtf8(c.typed), QStringLiteral("rtf")),
                  QString::fromUtf8(c.expected))
            << c.typed;
    // An empty default extension leaves the name unchanged.
    EXPECT_EQ(withDefaultExtension(QStringLiteral("Letter"), QString()), QStringLiteral("Letter"));
}

} // namespace
} // namespace scrivolt
