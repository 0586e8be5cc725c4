// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "editor/EditorLines.h"
#include "editor/ParagraphAttributes.h"
#include "editor/RichTextEdit.h"
#include "support/TestDoubles.h"

#include <QApplication>
#include <QBuffer>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace scrivolt::test {

// Runs `step` once the modal dialog that the next call opens is showing.
inline void whenModal(std::function<void()> step)
{
    QTimer::singleShot(0, [step = std::move(step)] {
        QWidget* modal = QApplication::activeModalWidget();
        EXPECT_NE(modal, nullptr);
        // Focus moves, and with them the fields' checks on leaving, need an active window.
        if (modal) {
            QApplication::setActiveWindow(modal);
            EXPECT_TRUE(modal->isActiveWindow());
        }
        step();
    });
}

// A window holding an editor, shown and active, as the main window would be when a
// paragraph dialog opens over it.
class ParaDialogTest : public ::testing::Test {
protected:
    ParaDialogTest()
    {
        RichTextEdit::setRichEditVersionForTesting(3);
        auto* layout = new QVBoxLayout(&m_window);
        layout->addWidget(m_editor);
        m_window.resize(500, 400);
        m_window.show();
        m_window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
        // A test whose modal step failed must not leave the dialog waiting forever.
        m_rescue.setInterval(5000);
        m_rescue.setSingleShot(true);
        QObject::connect(&m_rescue, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a modal dialog was left open";
                modal->close();
            }
        });
        m_rescue.start();
    }
    ~ParaDialogTest() override { RichTextEdit::setRichEditVersionForTesting(3); }

    ParagraphAttributes& para() { return m_editor->paragraphAttributes(); }

    void selectParagraphs(int first, int last)
    {
        const QTextDocument* doc = m_editor->document();
        const QTextBlock to = doc->findBlockByNumber(last);
        m_editor->setSelection(doc->findBlockByNumber(first).position(),
                             to.position() + to.length() - 1, false);
    }

    // Saves the editor's document as RTF and loads it into a fresh editor.
    std::unique_ptr<RichTextEdit> reloaded()
    {
        QBuffer rtf;
        rtf.open(QIODevice::WriteOnly);
        m_editor->lines().saveToStream(rtf);
        rtf.close();
        auto other = std::make_unique<RichTextEdit>();
        other->handleNeeded();
        rtf.open(QIODevice::ReadOnly);
        other->lines().loadFromStream(rtf);
        return other;
    }

    TestDoubles m_doubles;
    QWidget m_window;
    RichTextEdit* m_editor = new RichTextEdit(&m_window);
    QTimer m_rescue;
};

} // namespace scrivolt::test
