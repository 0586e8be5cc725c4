// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/EditorCopyList.h"

#include "document/DocumentCopy.h"

namespace scrivolt {

EditorCopy* EditorCopyList::find(const QTextDocument* copy) const
{
    for (int i = 0; i < m_copies.count(); ++i) {
        if (m_copies.at(i).document.get() == copy)
            return &m_copies.at(i);
    }
    return nullptr;
}

const QTextDocument* EditorCopyList::addMemo(const QTextDocument& source)
{
    if (addReference(&source))
        return &source;
    std::unique_ptr<QTextDocument> copy = m_factory ? m_factory() : nullptr;
    if (!copy)
        copy = std::make_unique<QTextDocument>();
    copy->clear();
    // A copy is only laid out and drawn: an undo history would double its memory.
    copy->setUndoRedoEnabled(false);
    // Walking the blocks costs half of QTextDocument::clone() and does not hold the
    // source's layout alive; a large document is copied once, here.
    copyDocumentContent(source, *copy);
    return adoptMemo(std::move(copy));
}

const QTextDocument* EditorCopyList::adoptMemo(std::unique_ptr<QTextDocument> document)
{
    document->setUndoRedoEnabled(false);
    return m_copies.adopt(std::make_unique<EditorCopy>(std::move(document)))->document.get();
}

std::unique_ptr<QTextDocument> EditorCopyList::takeMemo(const QTextDocument* copy)
{
    const std::unique_ptr<EditorCopy> entry = m_copies.take(find(copy));
    return entry ? std::move(entry->document) : nullptr;
}

void EditorCopyList::releaseMemo(const QTextDocument* copy)
{
    m_copies.release(find(copy));
}

bool EditorCopyList::addReference(const QTextDocument* copy)
{
    const EditorCopy* entry = find(copy);
    return entry && m_copies.addReference(entry);
}

int EditorCopyList::references(const QTextDocument* copy) const
{
    return m_copies.references(find(copy));
}

RangeFormatter* EditorCopyList::formatter(const QTextDocument* copy) const
{
    EditorCopy* entry = find(copy);
    return entry ? &entry->formatter : nullptr;
}

} // namespace scrivolt
