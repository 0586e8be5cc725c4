// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Find, Find Next and Find and Replace: the editor owns the search and its dialogs; the
// window starts them, warns when a search fails and takes the focus back.

#include <QString>

namespace scrivolt {

class CommandRegistry;
class CommandHost;

class FindCommands {
public:
    explicit FindCommands(CommandHost& host) : m_host(host) {}

    void registerCommands(CommandRegistry& registry);

    void find();
    void findNext();
    void findAndReplace();
    // The editor's textNotFound.
    void reportTextNotFound(const QString& findText);

private:
    CommandHost& m_host;
};

} // namespace scrivolt
