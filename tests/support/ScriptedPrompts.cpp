// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "support/ScriptedPrompts.h"

#include <QGuiApplication>

namespace scrivolt {
namespace {

// Names each kind of prompt for the problem messages; a value outside the enumeration falls back
// to "prompt".
const char* nameOf(PromptKind kind)
{
    switch (kind) {
    case PromptKind::Message:
        return "message box";
    case PromptKind::Input:
        return "input box";
    case PromptKind::OpenFile:
        return "open dialog";
    case PromptKind::SaveFile:
        return "save dialog";
    case PromptKind::Color:
        return "colour dialog";
    case PromptKind::Font:
        return "font dialog";
    }
    return "prompt";
}

// Checks whether a scripted answer is a button the box offers: an Ok box takes only Ok, a YesNo
// box takes Yes or No, and a YesNoCancel box takes any answer but Ok.
bool offers(MessageButtons buttons, MessageResult answer)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return answer == MessageResult::Ok;
    case MessageButtons::YesNo:
        return answer == MessageResult::Yes || answer == MessageResult::No;
    case MessageButtons::YesNoCancel:
        return answer != MessageResult::Ok;
    }
    return false;
}

} // namespace

void ScriptedPrompts::expectMessage(MessageResult answer)
{
    m_script.push_back({PromptKind::Message, answer, {}, 0, {}, {}});
}

void ScriptedPrompts::expectInput(std::optional<QString> answer)
{
    // The button of an entry that is not a message is never read; only the kind and that kind's
    // own answer field matter.
    m_script.push_back({PromptKind::Input, MessageResult::Ok, std::move(answer), 0, {}, {}});
}

void ScriptedPrompts::expectOpenFile(std::optional<QString> typedName, int filterIndex)
{
    // A filterIndex of 0 means the user does not change the file type.
    m_script.push_back({PromptKind::OpenFile, MessageResult::Ok, std::move(typedName), filterIndex, {}, {}});
}

void ScriptedPrompts::expectSaveFile(std::optional<QString> typedName, int filterIndex)
{
    m_script.push_back({PromptKind::SaveFile, MessageResult::Ok, std::move(typedName), filterIndex, {}, {}});
}

void ScriptedPrompts::expectColor(std::optional<QColor> answer)
{
    m_script.push_back({PromptKind::Color, MessageResult::Ok, {}, 0, answer, {}});
}

void ScriptedPrompts::expectFont(std::optional<FontChoice> answer)
{
    m_script.push_back({PromptKind::Font, MessageResult::Ok, {}, 0, {}, std::move(answer)});
}

std::vector<std::string> ScriptedPrompts::problems() const
{
    std::vector<std::string> all = m_problems;
    // Problems met during the test come first, then one line for each scripted answer still
    // waiting, in script order.
    for (const Answer& unused : m_script)
        all.push_back(std::string("scripted ") + nameOf(unused.kind) + " never shown");
    return all;
}

std::optional<ScriptedPrompts::Answer> ScriptedPrompts::take(PromptRecord record,
                                                             const QString& description)
{
    const PromptKind kind = record.kind;
    // The prompt is recorded before it is matched, so records() also holds unexpected prompts.
    m_records.append(std::move(record));
    // On a mismatch the front answer stays in the script, so it can still answer a later prompt of
    // its kind or is reported as never shown.
    if (m_script.empty() || m_script.front().kind != kind) {
        m_problems.push_back("unexpected " + std::string(nameOf(kind)) + ": "
                            + description.toStdString());
        return std::nullopt;
    }
    Answer answer = std::move(m_script.front());
    m_script.pop_front();
    return answer;
}

MessageResult ScriptedPrompts::message(MessageKind kind, const QString& text,
                                       MessageButtons buttons, const QString& caption)
{
    PromptRecord record;
    record.kind = PromptKind::Message;
    record.caption = caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption;
    record.text = text;
    record.messageKind = kind;
    record.buttons = buttons;
    const auto answer = take(std::move(record), text);
    // An unexpected box gets the dismissed answer for its buttons, and take has already recorded
    // the problem.
    if (!answer)
        return dismissedAnswer(buttons);
    // The scripted entry is used up even when it is refused: expectMessage(MessageResult::Ok) for
    // a YesNo box gives a problem and the dismissed answer.
    if (!offers(buttons, answer->button)) {
        m_problems.push_back("scripted answer is not a button of the message box: "
                            + text.toStdString());
        return dismissedAnswer(buttons);
    }
    return answer->button;
}

std::optional<QString> ScriptedPrompts::input(const QString& caption, const QString& prompt,
                                              const QString& defaultValue)
{
    PromptRecord record;
    record.kind = PromptKind::Input;
    record.caption = caption;
    record.text = prompt;
    record.defaultValue = defaultValue;
    const auto answer = take(std::move(record), prompt);
    // An unexpected prompt and a scripted cancel both give nullopt.
    return answer ? answer->text : std::nullopt;
}

std::optional<FileDialogResult> ScriptedPrompts::fileDialog(PromptKind kind,
                                                            const FileDialogOptions& options)
{
    PromptRecord record;
    record.kind = kind;
    record.caption = options.title;
    record.file = options;
    const auto answer = take(std::move(record), options.title);
    if (!answer)
        return std::nullopt;
    // With options.filterIndex 1, a scripted index of 2 calls onTypeChange(2) and returns index 2,
    // while a scripted 0 or 1 keeps 1 without a call.
    int index = options.filterIndex;
    // The user picks the other type before confirming or cancelling, as in the real dialog.
    if (answer->filterIndex != 0 && answer->filterIndex != index) {
        index = answer->filterIndex;
        if (options.onTypeChange)
            options.onTypeChange(index);
    }
    // A cancelled dialog still returns nullopt after a scripted type change, whose callback has
    // already run.
    if (!answer->text)
        return std::nullopt;
    // The typed name goes through withDefaultExtension with the dialog's default extension before
    // it is returned.
    return FileDialogResult{withDefaultExtension(*answer->text, options.defaultExtension), index};
}

std::optional<FileDialogResult> ScriptedPrompts::openFile(const FileDialogOptions& options)
{
    return fileDialog(PromptKind::OpenFile, options);
}

std::optional<FileDialogResult> ScriptedPrompts::saveFile(const FileDialogOptions& options)
{
    return fileDialog(PromptKind::SaveFile, options);
}

std::optional<QColor> ScriptedPrompts::chooseColor(const QColor& initial)
{
    PromptRecord record;
    record.kind = PromptKind::Color;
    record.initialColor = initial;
    // The colour's name describes the prompt in the problem message if the prompt was not
    // expected, and chooseFont uses the font family the same way.
    const auto answer = take(std::move(record), initial.name());
    return answer ? answer->color : std::nullopt;
}

std::optional<FontChoice> ScriptedPrompts::chooseFont(const FontChoice& initial)
{
    PromptRecord record;
    record.kind = PromptKind::Font;
    record.initialFont = initial;
    const auto answer = take(std::move(record), initial.font.family());
    return answer ? answer->font : std::nullopt;
}

} // namespace scrivolt
