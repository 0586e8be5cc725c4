// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/EditorSpellingDocument.h"

#include "editor/RichTextEdit.h"

namespace scrivolt {

QString EditorSpellingDocument::text() const
{
    return m_editor.text();
}

void EditorSpellingDocument::select(int start, int length)
{
    // Moving the editor's selection costs more than checking the word (the caret's place
    // is measured, the view scrolled, the window's bars follow), so it is moved only when
    // it can be seen: when the window repaints, before the correction dialog, at the end.
    m_start = start;
    m_length = length;
}

void EditorSpellingDocument::showSelection()
{
    m_editor.setSelection(m_start, m_start + m_length, true);
}

void EditorSpellingDocument::replaceSelection(const QString& text)
{
    m_editor.setSelection(m_start, m_start + m_length, false);
    m_editor.setSelectedText(text);
}

} // namespace scrivolt
