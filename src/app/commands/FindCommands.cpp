// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/FindCommands.h"

#include "app/CommandRegistry.h"
#include "app/MainWindow.h"
#include "editor/RichTextEdit.h"
#include "platform/Prompts.h"
#include "platform/Services.h"
#include "platform/Sound.h"

namespace scrivolt {

void FindCommands::registerCommands(CommandRegistry& registry)
{
    using enum CommandId;
    registry.add({
        {Find, "&Find...", QKeySequence(Qt::CTRL | Qt::Key_F), "|Find Text in the Document.",
         [this] { find(); }},
        {FindNext, "Find &Next", QKeySequence(Qt::Key_F3), "|Find the Next Occurrence.",
         [this] { findNext(); }},
        {FindAndReplace, "Find and R&eplace...", QKeySequence(Qt::CTRL | Qt::Key_R),
         "|Find and Replace Text.", [this] { findAndReplace(); }},
    });
}

void FindCommands::find()
{
    form_.Editor.ShowFindDialog(form_.Editor.SelectedText());
}

void FindCommands::findNext()
{
    if (!form_.Editor.FindNext())
        services().sound->beep();
    form_.FocusEditor();
}

void FindCommands::findAndReplace()
{
    form_.Editor.ShowReplaceDialog(form_.Editor.SelectedText(), QString());
}

void FindCommands::reportTextNotFound(const QString& findText)
{
    services().prompts->message(MessageKind::Warning, QStringLiteral("Text \"%1\" not found.").arg(findText));
}

} // namespace scrivolt
