// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "editor/RichTextEdit.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace scrivolt::test {

// A created editor (its window exists) at the control's normal version.
class RichTextEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RichTextEdit::setRichEditVersionForTesting(3);
        m_editor.resize(400, 300);
        m_editor.show(); // lays the viewport out, and creates the window

    }
    void TearDown() override { RichTextEdit::setRichEditVersionForTesting(3); }

    // Marks [start, end) with one character property straight in the document.
    void markRange(int start, int end, int property, const QVariant& value)
    {
        QTextCursor c(m_editor.document());
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setProperty(property, value);
        c.mergeCharFormat(f);
    }

    QTextCharFormat formatAt(int position)
    {
        QTextCursor c(m_editor.document());
        c.setPosition(position + 1);
        return c.charFormat();
    }

    RichTextEdit m_editor;
};

} // namespace scrivolt::test
