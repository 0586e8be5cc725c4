// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The Tools menu's commands that work on the document in the window.

namespace scrivolt {

class CommandRegistry;
class CommandHost;

class ToolsCommands {
public:
    explicit ToolsCommands(CommandHost& host) : m_host(host) {}

    void registerCommands(CommandRegistry& registry);

    // The word-count window, modal; it recounts itself when it becomes active.
    void showWordCount();

private:
    CommandHost& m_host;
};

} // namespace scrivolt
