// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/EditorLines.h"

#include "editor/RichTextEdit.h"
#include "formats/DocumentStream.h"

#include <QTextCursor>

namespace scrivolt {

EditorLines::EditorLines(RichTextEdit& editor) : m_editor(editor) {}

int EditorLines::Count() const
{
    return m_editor.lineCount();
}

QString EditorLines::Get(int index) const
{
    return m_editor.lineText(index);
}

void EditorLines::BeginUpdate()
{
    m_editor.beginUpdate();
}

void EditorLines::EndUpdate()
{
    m_editor.endUpdate();
}

void EditorLines::LoadFromFile(const QString& fileName)
{
    m_editor.HandleNeeded();
    QTextCursor cursor = m_editor.textCursor();
    const StreamSettings settings = m_editor.streamSettings();
    loadFromFile(cursor, fileName, settings);
    m_editor.afterLoad(!(settings.modes & smSelection));
}

void EditorLines::SaveToFile(const QString& fileName)
{
    m_editor.HandleNeeded();
    saveToFile(m_editor.textCursor(), fileName, m_editor.streamSettings());
}

void EditorLines::LoadFromStream(QIODevice& device)
{
    m_editor.HandleNeeded();
    QTextCursor cursor = m_editor.textCursor();
    const StreamSettings settings = m_editor.streamSettings();
    loadFromStream(cursor, device, settings);
    m_editor.afterLoad(!(settings.modes & smSelection));
}

void EditorLines::SaveToStream(QIODevice& device)
{
    m_editor.HandleNeeded();
    saveToStream(m_editor.textCursor(), device, m_editor.streamSettings());
}

void EditorLines::Clear()
{
    m_editor.clearAll();
}

} // namespace scrivolt
