// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The Edit menu, the clipboard and undo buttons and the editor's context menu: each goes
// straight to the editor's own operation.

namespace scrivolt {

class CommandRegistry;
class MainWindow;

class EditCommands {
public:
    explicit EditCommands(MainWindow& form) : m_form(form) {}

    void registerCommands(CommandRegistry& registry);

    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void selectAll();
    void deleteSelection();

private:
    MainWindow& m_form;
};

} // namespace scrivolt
