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
        RichTextEdit::SetRichEditVersionForTesting(3);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(editor);
        window.resize(500, 400);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // A test whose modal step failed must not leave the dialog waiting forever.
        rescue.setInterval(5000);
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a modal dialog was left open";
                modal->close();
            }
        });
        rescue.start();
    }
    ~ParaDialogTest() override { RichTextEdit::SetRichEditVersionForTesting(3); }

    ParagraphAttributes& para() { return editor->paragraphAttributes(); }

    void selectParagraphs(int first, int last)
    {
        const QTextDocument* doc = editor->document();
        const QTextBlock to = doc->findBlockByNumber(last);
        editor->SetSelection(doc->findBlockByNumber(first).position(),
                             to.position() + to.length() - 1, false);
    }

    // Saves the editor's document as RTF and loads it into a fresh editor.
    std::unique_ptr<RichTextEdit> reloaded()
    {
        QBuffer rtf;
        rtf.open(QIODevice::WriteOnly);
        editor->Lines().SaveToStream(rtf);
        rtf.close();
        auto other = std::make_unique<RichTextEdit>();
        other->HandleNeeded();
        rtf.open(QIODevice::ReadOnly);
        other->Lines().LoadFromStream(rtf);
        return other;
    }

    TestDoubles doubles;
    QWidget window;
    RichTextEdit* editor = new RichTextEdit(&window);
    QTimer rescue;
};

} // namespace scrivolt::test
