// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Find, Find Next and Find and Replace: the editor owns the search and its dialogs; the
// window starts them, warns when a search fails and takes the focus back.

#include <QString>

namespace scrivolt {

class CommandRegistry;
class MainWindow;

class FindCommands {
public:
    explicit FindCommands(MainWindow& form) : m_form(form) {}

    void registerCommands(CommandRegistry& registry);

    void find();
    void findNext();
    void findAndReplace();
    // The editor's textNotFound.
    void reportTextNotFound(const QString& findText);

private:
    MainWindow& m_form;
};

} // namespace scrivolt
