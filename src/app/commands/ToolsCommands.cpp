// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/ToolsCommands.h"

#include "app/CommandRegistry.h"
#include "app/REMain.h"
#include "dialogs/Unit5.h"

namespace scrivolt {

void ToolsCommands::registerCommands(CommandRegistry& registry)
{
    registry.add({
        {"WordCount1Click", "&Word Count...", {}, "|Count the Words and Characters.",
         [this] { WordCount1Click(); }},
    });
}

void ToolsCommands::WordCount1Click()
{
    form_.Form5()->exec();
}

} // namespace scrivolt
