// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/PendingCommands.h"

#include "app/CommandRegistry.h"


namespace scrivolt {

// Each row ends in an empty handler, so the registry gets these ids with their captions and hints
// but nothing to run.
void registerPendingCommands(CommandRegistry& registry)
{
    using enum CommandId;
    // The two preview rows carry the same captions and hint as those
    // PreviewCommands::registerCommands adds with a handler.
    registry.add({
        // preview
        {PrintPreview, "Print Preview...", {}, "Print Preview|Previews the Current Document.", {}},
        {ContextPrintPreview, "P&rint Preview...", {}, "Print Preview|Previews the Current Document.", {}},
        // insert
        {InsertFromCharacterMap, "From Character Map...", {}, "|Insert Characters from the Character Map.", {}},
        {InsertEmoticon, "Emotional Icons...", {}, "|Insert an Emotional Icon.", {}},
    });
}

} // namespace scrivolt
