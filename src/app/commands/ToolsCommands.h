// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The Tools menu's commands that work on the document in the window.

namespace scrivolt {

class CommandRegistry;
class MainWindow;

class ToolsCommands {
public:
    explicit ToolsCommands(MainWindow& form) : m_form(form) {}

    void registerCommands(CommandRegistry& registry);

    // The word-count window, modal; it recounts itself when it becomes active.
    void showWordCount();

private:
    MainWindow& m_form;
};

} // namespace scrivolt
