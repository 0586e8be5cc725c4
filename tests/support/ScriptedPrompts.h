// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Prompts.h"

#include <QList>

#include <deque>
#include <string>
#include <vector>

namespace scrivolt {

enum class PromptKind { Message, Input, OpenFile, SaveFile, Color, Font };

// One prompt as the user would have seen it.
struct PromptRecord {
    PromptKind kind = PromptKind::Message;
    QString caption;  // message and input caption (an empty message caption is recorded
                      // as the application title it shows), file dialog title
    QString text;     // message text, input prompt
    MessageKind messageKind = MessageKind::Plain;
    MessageButtons buttons = MessageButtons::Ok;
    QString defaultValue;      // input boxes
    FileDialogOptions file;    // file dialogs
    QColor initialColor;       // colour dialog
    FontChoice initialFont;    // font dialog
};

// The test double of Prompts: records every prompt and answers each from a script of
// expected prompts, in order. A prompt that the script does not expect next (script
// empty, or another kind of prompt scripted) and an answer outside the box's buttons are
// answered as a cancel and reported by problems(), as are scripted answers never asked
// for. The platform does not depend on a test framework, so a test checks at its end:
//   EXPECT_THAT(prompts.problems(), testing::IsEmpty());
class ScriptedPrompts : public Prompts {
public:
    // The next prompt is a message box; answer it with the given button.
    void expectMessage(MessageResult answer);
    // The next prompt is an input box; nullopt cancels it.
    void expectInput(std::optional<QString> answer);
    // The next prompt is an open (save) dialog; typedName is what the user types or picks
    // (the dialog adds the default extension), nullopt cancels. A filterIndex other than 0
    // and the dialog's own index is picked while the dialog is open, which raises
    // onTypeChange before the dialog closes.
    void expectOpenFile(std::optional<QString> typedName, int filterIndex = 0);
    void expectSaveFile(std::optional<QString> typedName, int filterIndex = 0);
    void expectColor(std::optional<QColor> answer);
    void expectFont(std::optional<FontChoice> answer);

    const QList<PromptRecord>& records() const { return m_records; }
    // Readable descriptions of everything that did not go by the script (std::string so
    // that test frameworks print them).
    std::vector<std::string> problems() const;

    MessageResult message(MessageKind kind, const QString& text,
                          MessageButtons buttons = MessageButtons::Ok,
                          const QString& caption = {}) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultValue) override;
    std::optional<FileDialogResult> openFile(const FileDialogOptions& options) override;
    std::optional<FileDialogResult> saveFile(const FileDialogOptions& options) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;

private:
    struct Answer {
        PromptKind kind;
        MessageResult button = MessageResult::Ok;
        std::optional<QString> text;
        int filterIndex = 0;
        std::optional<QColor> color;
        std::optional<FontChoice> font;
    };

    // Records the prompt and takes the scripted answer for it, or reports it as unexpected.
    std::optional<Answer> take(PromptRecord record, const QString& description);
    std::optional<FileDialogResult> fileDialog(PromptKind kind, const FileDialogOptions& options);

    std::deque<Answer> m_script;
    QList<PromptRecord> m_records;
    std::vector<std::string> m_problems;
};

} // namespace scrivolt
