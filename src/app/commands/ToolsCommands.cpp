// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/ToolsCommands.h"

#include "app/CommandRegistry.h"
#include "app/CommandHost.h"
#include "dialogs/WordCountDialog.h"

namespace scrivolt {

void ToolsCommands::registerCommands(CommandRegistry& registry)
{
    using enum CommandId;
    registry.add({
        {WordCount, "&Word Count...", {}, "|Count the Words and Characters.",
         [this] { showWordCount(); }},
    });
}

void ToolsCommands::showWordCount()
{
    m_host.wordCountDialog()->exec();
}

} // namespace scrivolt
