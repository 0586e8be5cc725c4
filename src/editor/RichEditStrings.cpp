// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/RichEditStrings.h"

#include "editor/DocumentStream.h"
#include "editor/RxRichEdit.h"

#include <QTextCursor>

namespace scrivolt {

// The editor is held by reference, so it must outlive this object; every member forwards to it and
// keeps no state of its own.
TRichEditStrings::TRichEditStrings(TRxRichEdit& editor) : m_editor(editor) {}

int TRichEditStrings::Count() const
{
    return m_editor.lineCount();
}

QString TRichEditStrings::Get(int index) const
{
    return m_editor.lineText(index);
}

void TRichEditStrings::BeginUpdate()
{
    m_editor.beginUpdate();
}

void TRichEditStrings::EndUpdate()
{
    m_editor.endUpdate();
}

void TRichEditStrings::LoadFromFile(const QString& fileName)
{
    // Each of the four stream methods calls HandleNeeded before it reads the editor's cursor and
    // stream settings.
    m_editor.HandleNeeded();
    QTextCursor cursor = m_editor.textCursor();
    const StreamSettings settings = m_editor.streamSettings();
    loadFromFile(cursor, fileName, settings);
    // afterLoad is passed false when the stream modes include smSelection, and true otherwise, so
    // a load into the selection is told apart from a whole-document load.
    m_editor.afterLoad(!(settings.modes & smSelection));
}

void TRichEditStrings::SaveToFile(const QString& fileName)
{
    m_editor.HandleNeeded();
    saveToFile(m_editor.textCursor(), fileName, m_editor.streamSettings());
}

void TRichEditStrings::LoadFromStream(QIODevice& device)
{
    m_editor.HandleNeeded();
    QTextCursor cursor = m_editor.textCursor();
    const StreamSettings settings = m_editor.streamSettings();
    loadFromStream(cursor, device, settings);
    m_editor.afterLoad(!(settings.modes & smSelection));
}

void TRichEditStrings::SaveToStream(QIODevice& device)
{
    m_editor.HandleNeeded();
    saveToStream(m_editor.textCursor(), device, m_editor.streamSettings());
}

void TRichEditStrings::Clear()
{
    m_editor.Clear();
}

} // namespace scrivolt
