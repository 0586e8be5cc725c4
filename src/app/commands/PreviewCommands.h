// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// "Print Preview..." from the File menu, the tool bar and the context menu: the preview
// window, created once beside the main window and shown modally.

namespace scrivolt {

class CommandHost;
class CommandRegistry;
class PrintPreviewWindow;
struct DocumentSession;

class PreviewCommands {
public:
    PreviewCommands(CommandHost& host, DocumentSession& session);

    void registerCommands(CommandRegistry& registry);

    // Creates the hidden preview window; the main window does this once, first of its
    // companion windows.
    void createWindow();
    PrintPreviewWindow* window() const { return m_window; }

    // Shows the preview window modally; its margins go back to the session when it closes.
    void showPreview();
    // Frees the preview's controls when the program closes, ahead of the windows.
    void releasePreview();

private:
    CommandHost& m_host;
    DocumentSession& m_session;
    PrintPreviewWindow* m_window = nullptr;
};

} // namespace scrivolt
