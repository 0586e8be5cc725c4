// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Documents and previews with a known number of pages, for the companion and window tests.

#include "preview/RtfPagination.h"
#include "previewui/PreviewWidget.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace scrivolt::test {

// One short paragraph per page, each after the first starting with a page break.
inline std::unique_ptr<QTextDocument> pagedDocument(int pages)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) {
            QTextBlockFormat breakBefore;
            breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(breakBefore);
        }
        cursor.insertText(QStringLiteral("Text of page %1").arg(page));
    }
    return document;
}

// Lays `document` out into the preview as one batch, first page current.
inline void layOut(PreviewWidget& preview, const QTextDocument& document)
{
    RtfPagination pagination;
    pagination.setPageList(&preview.pageList());
    preview.beginUpdate();
    preview.clear();
    pagination.loadRichEdit(document);
    preview.firstPage();
    preview.endUpdate();
}

} // namespace scrivolt::test
