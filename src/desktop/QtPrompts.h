// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Prompts.h"

#include <QStringList>

namespace scrivolt {

// The prompts as Qt's modal dialogs, parented to the modal dialog in front or else the
// main window, and centred on it.
class QtPrompts : public Prompts {
public:
    MessageResult message(MessageKind kind, const QString& text,
                          MessageButtons buttons = MessageButtons::Ok,
                          const QString& caption = {}) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultValue) override;
    std::optional<FileDialogResult> openFile(const FileDialogOptions& options) override;
    std::optional<FileDialogResult> saveFile(const FileDialogOptions& options) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
};

// Qt's name filters for a dialog's type list: "Text (pattern pattern)". Qt reads the
// patterns from the final parentheses, so a pattern-like tail of the text is replaced by
// the real patterns ("Portable Document Format (*pdf)" filters by "*.pdf").
QStringList qtNameFilters(const QList<FileFilter>& filters);

} // namespace scrivolt
