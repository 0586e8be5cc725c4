// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The editor as the spelling pass's document.

#include "spelling/SpellingDocument.h"

#include <functional>

namespace scrivolt {

class RichTextEdit;

class EditorSpellingDocument : public SpellingDocument {
public:
    // `focus` gives the editor the focus the way the window does.
    EditorSpellingDocument(RichTextEdit& editor, std::function<void()> focus)
        : m_editor(editor), m_focus(std::move(focus))
    {
    }

    QString text() const override;
    void select(int start, int length) override;
    void showSelection() override;
    void replaceSelection(const QString& text) override;
    void takeFocus() override { m_focus(); }

private:
    RichTextEdit& m_editor;
    std::function<void()> m_focus;
    // The selection the pass made, not yet shown.
    int m_start = 0;
    int m_length = 0;
};

} // namespace scrivolt
