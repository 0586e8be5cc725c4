// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/PreviewCommands.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/DocumentSession.h"
#include "editor/RichTextEdit.h"
#include "previewui/PrintPreviewWindow.h"

#include <QScreen>

namespace scrivolt {

PreviewCommands::PreviewCommands(CommandHost& host, DocumentSession& session)
    : m_host(host), m_session(session)
{
}

void PreviewCommands::registerCommands(CommandRegistry& registry)
{
    using enum CommandId;
    const QString hint = QStringLiteral("Print Preview|Previews the Current Document.");
    registry.add({
        {PrintPreview, "Print Preview...", {}, hint, [this] { showPreview(); }},
        {ContextPrintPreview, "P&rint Preview...", {}, hint, [this] { showPreview(); }},
    });
}

void PreviewCommands::createWindow()
{
    if (m_window)
        return;
    m_window = new PrintPreviewWindow(
        [this]() -> const QTextDocument& { return *m_host.editor().document(); },
        m_session.printMargins, m_session.lastOpenFileName, &m_host.asWidget());
}

void PreviewCommands::showPreview()
{
    if (!m_window || !m_window->preview())
        return;
    // The screen's working area first: a desktop without a window manager ignores the
    // maximised state and would leave the window at its small design size.
    if (const QScreen* screen = m_host.asWidget().screen())
        m_window->setGeometry(screen->availableGeometry());
    m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
    m_window->exec();
}

void PreviewCommands::releasePreview()
{
    if (m_window)
        m_window->releaseControls();
}

} // namespace scrivolt
