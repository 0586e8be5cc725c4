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
        // preview
        {PrintPreview, "Print Preview...", {}, "Print Preview|Previews the Current Document.", {}},
        {ContextPrintPreview, "P&rint Preview...", {}, "Print Preview|Previews the Current Document.", {}},
        // edit
        {PasteSpecial, "Paste &Special...", {}, "|Paste the Clipboard in a Chosen Format.", {}},
        {ObjectProperties, "&Object Properties...", {}, "|Properties of the Selected Object.", {}},
        // insert
        {InsertObject, "&Object...", QKeySequence(Qt::Key_F4), "|Insert an Embedded Object.", {}},
        {InsertPicture, "&Picture...", QKeySequence(Qt::Key_F5), "|Insert a Picture from a File.", {}},
        {InsertFromCharacterMap, "From Character Map...", {}, "|Insert Characters from the Character Map.", {}},
        {InsertEmoticon, "Emotional Icons...", {}, "|Insert an Emotional Icon.", {}},
        {InsertLongDate, "Long Date - dd mmmm yyyy", {}, "Insert Date|Inserts a Long Date Formatted String.", {}},
        {InsertNumericDate, "Date - dd/mm/yyyy", {}, "", {}},
        {InsertShortDate, "Short Date - dd/mm/yy", {}, "", {}},
        {InsertYearFirstDate, "Date - yyyy-mm-dd", {}, "", {}},
        {InsertShortYearFirstDate, "Short Date - yy-mm-dd", {}, "", {}},
        {InsertLongTime, "Long Time - hh:mm:ss AM/PM", {}, "Insert Time|Inserts a Long Time Formatted String.", {}},
        {InsertShortTime, "Short Time - hh:mm:ss", {}, "", {}},
        {InsertAccurateTime, "Accurate Time - hh:mm:ss:zzz", {}, "", {}},
        {InsertDayOfWeek, "Day of the Week", {}, "", {}},
        {InsertMonth, "Month of the Year", {}, "", {}},
        {InsertYear, "Year of this Century", {}, "", {}},
        {InsertAfrikaansSalutationHeilDieLeser, "Heil die leser", {}, "", {}},
        {InsertAfrikaansSalutationHeilDieLeserCapitals, "HEIL DIE LESER", {}, "", {}},
        {InsertAfrikaansSalutationGeagteHeerDame, "Geagte Heer/Dame", {}, "", {}},
        {InsertAfrikaansSalutationBeste, "Beste", {}, "", {}},
        {InsertAfrikaansSalutationGeagte, "Geagte", {}, "", {}},
        {InsertAfrikaansSalutationLiewe, "Liewe", {}, "", {}},
        {InsertAfrikaansSalutationMyBesteVriend, "My beste vriend", {}, "", {}},
        {InsertAfrikaansClosingDieUwe, "Die uwe", {}, "", {}},
        {InsertAfrikaansClosingOpregDieUwe, "Opreg die uwe", {}, "", {}},
        {InsertAfrikaansClosingVriendskaplikDieUwe, "Vriendskaplik die uwe", {}, "", {}},
        {InsertAfrikaansClosingHoogagtendDieUwe, "Hoogagtend die uwe", {}, "", {}},
        {InsertAfrikaansClosingGroete, "Groete", {}, "", {}},
        {InsertAfrikaansClosingHartlikeGroete, "Hartlike groete", {}, "", {}},
        {InsertAfrikaansClosingOpregteGroete, "Opregte groete", {}, "", {}},
        {InsertAfrikaansClosingVriendelikeGroete, "Vriendelike groete", {}, "", {}},
        {InsertAfrikaansClosingVriendskaplikEnHoogagtend, "Vriendskaplik en hoogagtend", {}, "", {}},
        {InsertAfrikaansClosingJouOpregteVriend, "Jou opregte vriend", {}, "", {}},
        {InsertAfrikaansClosingSterkteEnVoorspoed, "Sterkte en voorspoed", {}, "", {}},
        {InsertSalutationDear, "Dear", {}, "", {}},
        {InsertSalutationDearSir, "Dear Sir", {}, "", {}},
        {InsertSalutationDearMadam, "Dear Madam", {}, "", {}},
        {InsertSalutationDearSirOrMadam, "Dear Sir/Madam", {}, "", {}},
        {InsertSalutationToWhomItMayConcern, "To Whom it May Concern", {}, "", {}},
        {InsertClosingYoursTruly, "Yours truly", {}, "", {}},
        {InsertClosingYoursFaithfully, "Yours faithfully", {}, "", {}},
        {InsertClosingCordiallyYours, "Cordially yours", {}, "", {}},
        {InsertClosingRespectfullyYours, "Respectfully yours", {}, "", {}},
        {InsertClosingRegards, "Regards", {}, "", {}},
        {InsertClosingKindRegards, "Kind regards", {}, "", {}},
        {InsertClosingKindPersonalRegards, "Kind personal regards", {}, "", {}},
        {InsertClosingYoursSincerely, "Yours sincerely", {}, "", {}},
        {InsertClosingSincerelyYours, "Sincerely yours", {}, "", {}},
        {InsertClosingTakeCare, "Take care", {}, "", {}},
        {InsertClosingAlwaysYourSincereFriend, "Always your sincere friend", {}, "", {}},
        {InsertClosingSincerePersonalGreetings, "Sincere personal greetings", {}, "", {}},
        {InsertECircumflex, "ê", {}, "", {}},
        {InsertEDiaeresis, "ë", {}, "", {}},
        {InsertIDiaeresis, "ï", {}, "", {}},
        {InsertEAcute, "é", {}, "", {}},
        {InsertEGrave, "è", {}, "", {}},
        {InsertRegisteredSign, "Registered ®", {}, "", {}},
        {InsertTradeMarkSign, "TradeMark TM", {}, "", {}},
        {InsertCopyrightSign, "Copyright ©", {}, "", {}},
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
