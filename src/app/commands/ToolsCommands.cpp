// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/ToolsCommands.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/widgets/ClockDisplay.h"
#include "dialogs/WordCountDialog.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "platform/Sound.h"

namespace scrivolt {

void ToolsCommands::registerCommands(CommandRegistry& registry)
{
    using enum CommandId;
    // The companion entries capture nothing, as startCompanion is static and takes the program
    // name from the class constants.
    registry.add({
        {WordCount, "&Word Count...", {}, "|Count the Words and Characters.", [this] { showWordCount(); }},
        {SetAlarm, "Set Timer Alarm...", {}, "|Set the Alarm of the Clock.", [this] { setAlarm(); }},
        {StartEnvelopePrinter, "Envelope Printer", QKeySequence(Qt::Key_F8), "Envelope Printer|Start the Envelope Printing Program.",
         [] { startCompanion(envelopePrinter); }},
        {StartTextSorter, "Text Sorter", QKeySequence(Qt::Key_F9), "Text Sorter|Start the Sorting Program.",
         [] { startCompanion(textSorter); }},
        {StartSpreadsheet, "Spreadsheet", {}, "|Start the Spreadsheet Program.", [] { startCompanion(spreadsheet); }},
        {StartWebBrowser, "Web Browser", {}, "|Start the Web Browser.", [] { startCompanion(webBrowser); }},
        {StartEmailProgram, "E-Mail Program", QKeySequence(Qt::CTRL | Qt::Key_E), "|Start the E-Mail Program.",
         [] { startCompanion(emailProgram); }},
        {ComposeMail, "MS E-Mail...", {}, "|Compose a New Mail Message.", [this] { composeMail(); }},
    });
}

void ToolsCommands::connectClock()
{
    // The clock calls raiseAlarm on the tick its alarm goes off; the handler captures this, so
    // this object must outlive the clock's use of it.
    m_host.clock().setAlarmHandler([this] { raiseAlarm(); });
}

void ToolsCommands::showWordCount()
{
    m_host.wordCountDialog()->exec();
}

void ToolsCommands::setAlarm()
{
    const QString answer = services().prompts->inputBox(
        QStringLiteral("Set the Timer Alarm"), QStringLiteral("Enter Alarm Time in 24-Hour Format eg.hh:mm:ss - 14:25:30"),
        QString());
    // An empty answer, as from cancelling, leaves the alarm as it was.
    if (!answer.isEmpty()) {
        const std::optional<QTime> time = AlarmClock::parseTime(answer);
        // On text that is not a time of day, the old alarm stays and the command returns straight
        // after the error message.
        if (!time) {
            services().sound->beep();
            services().prompts->message(MessageKind::Error, QStringLiteral("Invalid Format! - Try Again."));
            return;
        }
        // Setting a time also re-arms an alarm that has already gone off.
        m_host.clock().alarm().setAlarmTime(*time);
    }
    m_host.focusEditor();
}

void ToolsCommands::raiseAlarm()
{
    for (int i = 0; i < alarmBeeps; ++i) {
        services().sound->beep();
        // Pending events are handled after each beep, so the window keeps drawing and responding
        // during the alarmBeeps beeps before the message box.
        services().messages->processPending();
    }
    services().prompts->message(MessageKind::Information, QStringLiteral("Your Alarm has been Activated!"));
    m_host.focusEditor();
}

void ToolsCommands::startCompanion(const char* program)
{
    // The name is converted as Latin-1, which holds for the ASCII names the class declares.
    services().shell->startProgram(QString::fromLatin1(program));
}

void ToolsCommands::composeMail()
{
    // An error box appears only when the shell reports failure.
    if (!services().shell->composeMail())
        services().prompts->message(MessageKind::Error, QStringLiteral("Error sending mail"));
}

} // namespace scrivolt
