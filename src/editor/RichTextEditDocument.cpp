// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// The editor's document: its connections, and replacing it whole by one read detached.

#include "document/DocumentSettings.h"
#include "document/TextModel.h"
#include "editor/RichEditLinks.h"
#include "editor/RichTextEdit.h"
#include "layout/RangeFormatter.h"

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QTextDocument>

namespace scrivolt {

std::unique_ptr<QTextDocument> RichTextEdit::makeDetachedDocument()
{
    auto document = std::make_unique<QTextDocument>();
    // A load needs no undo record; keeping one would double the memory of a large load.
    document->setUndoRedoEnabled(false);
    return document;
}

bool RichTextEdit::showsLinks() const
{
    return m_autoUrlDetect && richEditVersion() >= 2;
}

void RichTextEdit::adoptDocument(std::unique_ptr<QTextDocument> next, bool linksShown)
{
    handleNeeded();
    QTextDocument* previous = document();
    // The settings that belong to the editor rather than to the text.
    next->setDefaultFont(previous->defaultFont());
    // A file's own default tab distance is the document's, not the editor's: the next
    // document starts from Qt's unless it names one itself.
    QTextOption option = previous->defaultTextOption();
    if (readDocumentSettings(*previous).defaultTabTwips)
        option.setTabStopDistance(QTextDocument().defaultTextOption().tabStopDistance());
    if (const std::optional<int> tab = readDocumentSettings(*next).defaultTabTwips; tab && *tab > 0)
        option.setTabStopDistance(twipsToPixels(*tab));
    next->setDefaultTextOption(option);
    next->setIndentWidth(previous->indentWidth());
    next->setDocumentMargin(previous->documentMargin());
    next->setUndoRedoEnabled(previous->isUndoRedoEnabled());
    // Before the layout exists, showing the links costs their detection alone.
    const bool links = showsLinks();
    if (links && !linksShown)
        RichEditLinks::showInDetachedDocument(*next);

    disconnect(previous, nullptr, this, nullptr);
    disconnect(previous->documentLayout(), nullptr, this, nullptr);
    m_formatter.reset(); // it measured the previous document
    QPointer<QTextDocument> old(previous);
    QTextDocument* adopted = next.release();
    adopted->setParent(this);
    // Before the view sees it, so that no layout of Qt's starts on it.
    installEditorLayout(*adopted);
    setDocument(adopted);
    // Qt deletes only a document it created itself.
    delete old.data();
    attachDocument();
    if (links)
        m_links->setEnabledAsShown();
    resetTypingFormat();
    ensureLineIndex();
    emit documentReplaced();
    if (m_notifySuppressed == 0 && m_updateDepth == 0)
        emit changed();
}

} // namespace scrivolt
