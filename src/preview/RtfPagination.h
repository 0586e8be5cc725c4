// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Lays an editor's whole document out onto the pages of a page list: each page records
// the range of a hidden copy of the document and the rectangle it was fitted into,
// measured against the printer, so that drawing and printing the page later show exactly
// those lines. Nothing is drawn here.

#include "preview/Printer.h"
#include "preview/Value.h"

#include <QFont>
#include <QObject>
#include <QPointer>

#include <functional>

class QTextDocument;

namespace scrivolt {

class PageList;

class RtfPagination : public QObject {
    Q_OBJECT

public:
    // May change the body offsets for the pages that follow a page break.
    using NewPageHandler = std::function<void(Value& bodyTop, Value& bodyBottom)>;

    explicit RtfPagination(QObject* parent = nullptr);
    ~RtfPagination() override;

    // The list whose pages are filled; forgotten when the list is destroyed. Attaching a
    // list takes its body offsets from its margins, header and footer, and lays it out
    // against this object's printer from then on.
    PageList* pageList() const { return m_pageList; }
    void setPageList(PageList* list);

    // At a page break, append a page (true), or move on to the next existing page when
    // there is one (false).
    bool forceNewPages() const { return m_forceNewPages; }
    void setForceNewPages(bool force) { m_forceNewPages = force; }
    // False pushes the text's right edge out tenfold, so that lines do not wrap.
    bool wrapLines() const { return m_wrapLines; }
    void setWrapLines(bool wrap) { m_wrapLines = wrap; }
    // Kept with the settings for plain-text layouts; laying out a document ignores it.
    const QFont& textFileFont() const { return m_textFileFont; }
    void setTextFileFont(const QFont& font) { m_textFileFont = font; }

    // From the paper's top edge down to the text, and from the bottom edge up to it.
    Value& bodyTop() { return m_bodyTop; }
    Value& bodyBottom() { return m_bodyBottom; }

    void setNewPageHandler(NewPageHandler handler) { m_onNewPage = std::move(handler); }

    // The printer the pages are measured for and printed on.
    Printer& printer() { return m_printer; }

    // Lays the whole document out, starting on the list's current page. Without a list
    // the user is told so and nothing happens. `releaseSourceLayout` frees the source
    // editor's own cached layout before the copy is made. Answers whether every
    // character found a page: false when a page could take none (margins larger than
    // the paper), which ends the layout there. Failures of the editor or the list pass
    // to the caller with the batch closed and the cursor restored.
    bool loadRichEdit(const QTextDocument& document,
                      const std::function<void()>& releaseSourceLayout = {});

    // Prints every page of the list; false when no job started.
    bool print();

    enum class PrintResult { Printed, NoRoom, NoJob };
    // loadRichEdit() and print() in one pass: each page is printed as soon as it is laid
    // out, so that a long document is laid out once. Where a caption shows the page
    // count, which only the whole layout knows, the pages are laid out first. NoRoom: a
    // page could take no character, and nothing is printed; NoJob: no job started.
    PrintResult layOutAndPrint(const QTextDocument& document);

signals:
    // After each measured page: how far through the document, in percent.
    void progress(int percent);

private:
    void takeOffsetsFromList();
    void followPrinter();

    QPointer<PageList> m_pageList;
    Printer m_printer;
    QMetaObject::Connection m_printerChanged;
    bool m_forceNewPages = true;
    bool m_wrapLines = true;
    QFont m_textFileFont{QStringLiteral("Arial"), 10};
    Value m_bodyTop;
    Value m_bodyBottom;
    NewPageHandler m_onNewPage;
    // Set while pages are printed as they are laid out.
    std::function<void(int page)> m_pageLaidOut;
};

} // namespace scrivolt
