// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/EditorLines.h"

#include "editor/DetachedLoad.h"
#include "editor/RichTextEdit.h"
#include "formats/DocumentStream.h"

#include <QTextCursor>
#include <QTextDocument>

namespace scrivolt {

EditorLines::EditorLines(RichTextEdit& editor) : m_editor(editor) {}

int EditorLines::count() const
{
    return m_editor.lineCount();
}

QString EditorLines::get(int index) const
{
    return m_editor.lineText(index);
}

void EditorLines::beginUpdate()
{
    m_editor.beginUpdate();
}

void EditorLines::endUpdate()
{
    m_editor.endUpdate();
}

// Calls handleNeeded before reading the stream settings. A document read ahead is taken before the
// mode is checked, so in selection mode it is simply dropped when the function returns. In
// selection mode the file is read through the editor's current text cursor into the existing
// document, and afterLoad gets false. Otherwise a whole new document is built apart from the
// editor and adopted, and afterLoad gets true.
void EditorLines::loadFromFile(const QString& fileName)
{
    m_editor.handleNeeded();
    const StreamSettings settings = m_editor.streamSettings();
    std::unique_ptr<DetachedLoad> ahead = DetachedLoad::takeAhead();
    if (settings.modes & smSelection) {
        QTextCursor cursor = m_editor.textCursor();
        scrivolt::loadFromFile(cursor, fileName, settings);
        m_editor.afterLoad(false);
        return;
    }
    const bool links = m_editor.showsLinks();
    // The read-ahead document is reused only when it was read from the same file, with the same
    // settings and the same link display; any mismatch reads the file again.
    m_editor.adoptDocument(ahead && ahead->matches(fileName, settings, links)
                               ? ahead->take()
                               : readDetachedFile(fileName, settings, links),
                           links);
    m_editor.afterLoad(true);
}

void EditorLines::saveToFile(const QString& fileName)
{
    m_editor.handleNeeded();
    scrivolt::saveToFile(m_editor.textCursor(), fileName, m_editor.streamSettings());
}

// Follows the same selection-or-whole-document split as loadFromFile, but a device is never read
// ahead, so the detached document is always built here.
void EditorLines::loadFromStream(QIODevice& device)
{
    m_editor.handleNeeded();
    const StreamSettings settings = m_editor.streamSettings();
    if (settings.modes & smSelection) {
        QTextCursor cursor = m_editor.textCursor();
        scrivolt::loadFromStream(cursor, device, settings);
        m_editor.afterLoad(false);
        return;
    }
    const bool links = m_editor.showsLinks();
    m_editor.adoptDocument(readDetachedStream(device, settings, links), links);
    m_editor.afterLoad(true);
}

void EditorLines::saveToStream(QIODevice& device)
{
    m_editor.handleNeeded();
    scrivolt::saveToStream(m_editor.textCursor(), device, m_editor.streamSettings());
}

void EditorLines::clear()
{
    m_editor.clearAll();
}

} // namespace scrivolt
