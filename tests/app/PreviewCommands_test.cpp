// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "MainWindowFixture.h"

#include "app/CommandRegistry.h"
#include "app/commands/PreviewCommands.h"
#include "preview/Margins.h"
#include "previewui/PreviewWidget.h"
#include "previewui/PrintPreviewWindow.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

namespace scrivolt::test {
namespace {

using PreviewCommandsTest = MainWindowFixture;

TEST_F(PreviewCommandsTest, EveryPrintPreviewEntryOpensTheWindowModallyOnTheDocument)
{
    createForm();
    editor().setSelectedText(QStringLiteral("Previewed text"));
    m_form->session().printMargins = PrintMargins{15, 16, 17, 18};
    PrintPreviewWindow* window = m_form->previewCommands().window();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());

    // The session's margins reach the preview at its first opening only; afterwards the
    // preview keeps its own, which every close hands back.
    double expectedLeft = 16;
    for (const CommandId id : {CommandId::PrintPreview, CommandId::ContextPrintPreview}) {
        QAction* action = m_form->commands().action(id);
        EXPECT_TRUE(action->isEnabled());
        bool shown = false;
        QTimer::singleShot(0, window, [&] {
            // Let the activation's layout run, then look and close.
            QTimer::singleShot(0, window, [&] {
                shown = window->isVisible() && window->isModal();
                EXPECT_EQ(window->pageLabel().text(), QStringLiteral("Page: 1 of  1"));
                EXPECT_NEAR(window->preview()->margins().left().asMillimeters(), expectedLeft, 1e-9);
                window->preview()->margins().left().setAsMillimeters(22.4);
                m_form->session().printMargins.left = 99;
                window->close();
            });
        });
        action->trigger();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(m_form->session().printMargins.left, 22);
        EXPECT_EQ(m_form->session().printMargins.top, 15);
        expectedLeft = 22.4;
    }
}

TEST_F(PreviewCommandsTest, ClosingTheProgramReleasesThePreviewControlsFirst)
{
    createForm();
    PrintPreviewWindow* window = m_form->previewCommands().window();
    ASSERT_NE(window->preview(), nullptr);
    EXPECT_TRUE(m_form->close());
    EXPECT_EQ(window->preview(), nullptr);
    EXPECT_EQ(window->thumbnails(), nullptr);
    // A late request finds nothing to show rather than a freed control.
    m_form->previewCommands().showPreview();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace scrivolt::test
