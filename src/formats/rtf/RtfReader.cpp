// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "formats/rtf/RtfReader.h"

#include "document/DocumentSettings.h"
#include "document/KeptRtfGroup.h"
#include "document/PageSetup.h"
#include "document/TextModel.h"
#include "formats/rtf/RtfReaderCore.h"

#include <QTextCursor>
#include <QTextDocument>

namespace scrivolt {

bool looksLikeRtf(const QByteArray& data)
{
    QByteArrayView rest(data);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    while (!rest.isEmpty() && (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '\r'
                               || rest.front() == '\n'))
        rest = rest.sliced(1);
    return rest.startsWith("{\\rtf");
}

bool readRtf(const QByteArray& data, QTextCursor& cursor)
{
    if (cursor.isNull() || !looksLikeRtf(data))
        return false;
    QTextDocument* document = cursor.document();
    // Loading into an empty document needs no undo record, and keeping one would double
    // the memory of a large load.
    const bool undo = document->isUndoRedoEnabled();
    const bool quiet = undo && document->isEmpty();
    if (quiet)
        document->setUndoRedoEnabled(false);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // Only a read that makes the whole document says what page it is laid out on.
    const bool whole = document->isEmpty();
    RtfReaderCore reader(data, cursor);
    reader.read();
    if (whole) {
        setPageSetup(*document, reader.pageSetup());
        const DocumentSettings settings = reader.settings();
        setDocumentSettings(*document, settings);
        // The file's default tab stops lay out its text wherever the document goes.
        if (settings.defaultTabTwips && *settings.defaultTabTwips > 0) {
            QTextOption option = document->defaultTextOption();
            option.setTabStopDistance(twipsToPixels(*settings.defaultTabTwips));
            document->setDefaultTextOption(option);
        }
        setHeaderFooters(*document, reader.headerFooterParts());
    }
    cursor.endEditBlock();
    if (quiet)
        document->setUndoRedoEnabled(true);
    return true;
}

} // namespace scrivolt
