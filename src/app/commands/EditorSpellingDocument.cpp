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
    // One move, one selection notification; the word is scrolled into view.
    m_editor.setSelection(start, start + length, true);
}

void EditorSpellingDocument::replaceSelection(const QString& text)
{
    m_editor.setSelectedText(text);
}

} // namespace scrivolt
