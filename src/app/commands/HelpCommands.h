// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The Help menu: the help viewer and its language, the updates page, the version and
// the about box from its own library.

#include <QString>

namespace scrivolt {

class CommandHost;
class CommandRegistry;
class HelpViewer;

class HelpCommands {
public:
    static constexpr const char* updatesPage = "https://scrivolt.org/updates";

    explicit HelpCommands(CommandHost& host) : m_host(host) {}

    void registerCommands(CommandRegistry& registry);

    // The current help file at its contents.
    void showHelpIndex();
    // Switch the help language: open that help and remember the choice in "WordHelp.dat".
    // A file that cannot be written raises an error after the help has been opened.
    void useAfrikaansHelp();
    void useEnglishHelp();
    void checkForUpdates();
    void showApplicationVersion();
    void showAbout();

    // The about box's library: "AboutBox" beside the executable unless a test points
    // elsewhere.
    static QString aboutBoxLibrary();

    HelpViewer* helpViewer() const { return m_viewer; }

private:
    void useHelp(const QString& helpFile);
    void openHelp();

    CommandHost& m_host;
    HelpViewer* m_viewer = nullptr;
};

} // namespace scrivolt
