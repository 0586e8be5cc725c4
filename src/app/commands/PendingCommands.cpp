// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/PendingCommands.h"

#include "app/CommandRegistry.h"

#include <QAction>

namespace scrivolt {

void registerPendingCommands(CommandRegistry& registry)
{
    using enum CommandId;
    registry.add({
        // tools
        {CheckSpelling, "Spelling...", QKeySequence(Qt::Key_F7), "Spell Checker|Checks all Text for Spelling Errors.", {}},
        {SetAlarm, "Set Timer Alarm...", {}, "|Set the Alarm of the Clock.", {}},
        {StartEnvelopePrinter, "Envelope Printer", QKeySequence(Qt::Key_F8), "Envelope Printer|Start the Envelope Printing Program.", {}},
        {StartTextSorter, "Text Sorter", QKeySequence(Qt::Key_F9), "Text Sorter|Start the Sorting Program.", {}},
        {StartSpreadsheet, "Spreadsheet", {}, "|Start the Spreadsheet Program.", {}},
        {StartWebBrowser, "Web Browser", {}, "|Start the Web Browser.", {}},
        {StartEmailProgram, "E-Mail Program", QKeySequence(Qt::CTRL | Qt::Key_E), "|Start the E-Mail Program.", {}},
        {ComposeMail, "MS E-Mail...", {}, "|Compose a New Mail Message.", {}},
        // help
        {HelpIndex, "Help Index", QKeySequence(Qt::Key_F1), "Help Index|Show the Help Index.", {}},
        {UseAfrikaansHelp, "Help in Afrikaans", {}, "|Use the Afrikaans Help File.", {}},
        {UseEnglishHelp, "Help in English", {}, "|Use the English Help File.", {}},
        {CheckForUpdates, "Check for Updates...", {}, "|Open the Updates Page.", {}},
        {ShowApplicationVersion, "Get Application Version...", {}, "|Show the Application's Version.", {}},
        {About, "About Orvane Office Scrivolt2", {}, "|About this Program.", {}},
    });
    // The help language items show which language is in use.
    for (const CommandId id : {CommandId::UseAfrikaansHelp, CommandId::UseEnglishHelp})
        registry.action(id)->setCheckable(true);
}

} // namespace scrivolt
