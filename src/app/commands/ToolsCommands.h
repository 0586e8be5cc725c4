// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The Tools menu's commands: the word count, the alarm of the format bar's clock, the
// companion programs of the suite and a new mail message.

#include <QString>

namespace scrivolt {

class CommandRegistry;
class CommandHost;

class ToolsCommands {
public:
    static constexpr int alarmBeeps = 3001;

    // The companion programs, started by executable name alone.
    static constexpr const char* envelopePrinter = "scrivolt-envelopes";
    static constexpr const char* textSorter = "scrivolt-sorter";
    static constexpr const char* spreadsheet = "scrivolt-spreadsheet";
    static constexpr const char* webBrowser = "scrivolt-browser";
    static constexpr const char* emailProgram = "scrivolt-mail";

    explicit ToolsCommands(CommandHost& host) : m_host(host) {}

    void registerCommands(CommandRegistry& registry);
    // Lets the format bar's clock raise the alarm; after the bars exist.
    void connectClock();

    // The word-count window, modal; it recounts itself when it becomes active.
    void showWordCount();
    void setAlarm();
    void raiseAlarm();
    // A companion program; the desktop's refusal is not reported.
    static void startCompanion(const char* program);
    void composeMail();

private:
    CommandHost& m_host;
};

} // namespace scrivolt
