// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The Edit menu, the clipboard and undo buttons and the editor's context menu: each goes
// straight to the editor's own operation.

namespace scrivolt {

class CommandRegistry;
class CommandHost;

class EditCommands {
public:
    explicit EditCommands(CommandHost& host) : m_host(host) {}

    void registerCommands(CommandRegistry& registry);

    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void selectAll();
    void deleteSelection();

private:
    CommandHost& m_host;
};

} // namespace scrivolt
