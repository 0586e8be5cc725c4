// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/FindCommands.h"

#include "app/CommandRegistry.h"
#include "app/CommandHost.h"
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

// The find dialog opens with the current selection as the text to look for, so selecting a word
// and pressing Ctrl+F searches for it.
void FindCommands::find()
{
    m_host.editor().showFindDialog(m_host.editor().selectedText());
}

void FindCommands::findNext()
{
    // A false result means no further match and is answered with a beep; either way the focus goes
    // back to the editor so typing continues in the text.
    if (!m_host.editor().findNext())
        services().sound->beep();
    m_host.focusEditor();
}

void FindCommands::findAndReplace()
{
    // The find text comes from the selection and the replacement starts empty.
    m_host.editor().showReplaceDialog(m_host.editor().selectedText(), QString());
}

void FindCommands::reportTextNotFound(const QString& findText)
{
    services().prompts->message(MessageKind::Warning, QStringLiteral("Text \"%1\" not found.").arg(findText));
}

} // namespace scrivolt
