// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Every question the program puts to the user goes through this interface, so that
// commands can be driven by a script in tests. The production implementation is
// QtPrompts; the test double is ScriptedPrompts.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace scrivolt {

enum class MessageKind { Information, Warning, Error, Confirmation, Plain };

enum class MessageButtons { Ok, YesNo, YesNoCancel };

enum class MessageResult { Ok, Yes, No, Cancel };

// One entry of a file dialog's type list: the text shown and the patterns it filters by,
// separated by ";" ("*.jpg;*.jpeg"). The text is kept apart from the patterns because
// the program's texts do not always repeat them exactly.
struct FileFilter {
    QString name;
    QString pattern;
};

struct FileDialogOptions {
    QString title;                // empty: the dialog's own title
    QList<FileFilter> filters;
    int filterIndex = 1;          // 1-based entry selected when the dialog opens
    QString defaultExtension;     // without the dot; added when the chosen name has none
    QString initialDirectory;
    QString fileName;             // proposed name
    bool confirmOverwrite = true; // save dialogs only
    // Raised while the dialog is open when the user picks another type (1-based index).
    std::function<void(int)> onTypeChange;
};

struct FileDialogResult {
    QString fileName;
    int filterIndex = 1; // 1-based entry selected when the dialog closed
};

// What the font dialog edits: the font and, among its effects, the text colour.
struct FontChoice {
    QFont font;
    QColor color;
};

// The name the dialog returns for a typed name: the default extension is added when the
// file-name part has none ("Letter" becomes "Letter.rtf", "a.b/Letter" too).
QString withDefaultExtension(const QString& fileName, const QString& defaultExtension);

// The answer of a message box closed without a choice: the safest of its buttons.
MessageResult dismissedAnswer(MessageButtons buttons);

class Prompts {
public:
    virtual ~Prompts() = default;

    // A modal message box. An empty caption stands for the application's title. Closing
    // a Yes/No/Cancel box without choosing answers Cancel.
    virtual MessageResult message(MessageKind kind, const QString& text,
                                  MessageButtons buttons = MessageButtons::Ok,
                                  const QString& caption = {}) = 0;

    // A one-line text question; nullopt when the user cancels.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                         const QString& defaultValue) = 0;

    // nullopt when the user cancels.
    virtual std::optional<FileDialogResult> openFile(const FileDialogOptions& options) = 0;
    virtual std::optional<FileDialogResult> saveFile(const FileDialogOptions& options) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;
    virtual std::optional<FontChoice> chooseFont(const FontChoice& initial) = 0;

    // The classic input box: Cancel answers the default value, as OK with it unchanged.
    QString inputBox(const QString& caption, const QString& prompt, const QString& defaultValue)
    {
        return input(caption, prompt, defaultValue).value_or(defaultValue);
    }
};

} // namespace scrivolt
