// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/RtfPagination.h"

#include "layout/RangeFormatter.h"
#include "platform/BusyCursor.h"
#include "platform/Prompts.h"
#include "platform/ScopeGuard.h"
#include "platform/Services.h"
#include "preview/PageList.h"
#include "preview/HeaderFooter.h"
#include "preview/PageListSource.h"

#include <QTextDocument>

#include <cmath>
#include <memory>
#include <optional>

namespace scrivolt {

namespace {

constexpr double twipsPerInch = 1440;
// Room above the first line, so that tall first lines keep clear of the header.
constexpr int topAllowanceTwips = 90;

int twips(double inches)
{
    return roundToInt(inches * twipsPerInch);
}

// Percent of the document laid out; an empty document is all done.
int percentDone(int position, int length)
{
    if (length <= 0)
        return 100;
    return int(std::nearbyint(double(position) / length * 100));
}

} // namespace

RtfPagination::RtfPagination(QObject* parent) : QObject(parent)
{
    m_printerChanged =
        connect(&m_printer, &Printer::printerChanged, this, &RtfPagination::followPrinter);
}

RtfPagination::~RtfPagination() = default;

void RtfPagination::setPageList(PageList* list)
{
    m_pageList = list;
    if (!list)
        return;
    takeOffsetsFromList();
    followPrinter();
}

void RtfPagination::takeOffsetsFromList()
{
    PageList& list = *m_pageList;
    m_bodyTop.setAsTwips(list.margins().top().asTwips() + twips(list.header().height()));
    m_bodyBottom.setAsTwips(list.margins().bottom().asTwips() + twips(list.footer().height()));
}

void RtfPagination::followPrinter()
{
    if (m_pageList)
        m_pageList->setPrinterMetrics(m_printer.info().metrics());
}

bool RtfPagination::loadRichEdit(const QTextDocument& document,
                                 const std::function<void()>& releaseSourceLayout)
{
    if (!m_pageList) {
        if (Prompts* prompts = services().prompts)
            prompts->message(MessageKind::Plain,
                             QStringLiteral("TGmRtfPreview Error!\n\n"
                                            "The \"Preview\" property must be set to a "
                                            "TGmPreview component"));
        return false;
    }
    PageList& list = *m_pageList;
    list.beginUpdate();
    ScopeGuard endBatch([&list] { list.endUpdate(); });
    // Offsets stored since the list was attached give way to its current layout.
    takeOffsetsFromList();
    BusyCursor busy;

    const int measureDpi = list.measuringResolution();
    if (releaseSourceLayout)
        releaseSourceLayout();
    const int length = document.characterCount() - 1;

    EditorCopyList& copies = list.resources().editorCopies();
    // Pages printed as they are laid out draw from the copy, which must be whole first.
    // Otherwise the copy is made on another core while the pages are measured on the
    // document itself, which holds the same text and cannot change meanwhile.
    std::unique_ptr<EditorCopyList::MemoInProgress> memo;
    const QTextDocument* copy = nullptr;
    if (m_pageLaidOut) {
        copy = copies.addMemo(document);
    } else {
        memo = copies.beginMemo(document);
        copy = memo->copy();
    }
    // The pages hold their own references; this one only spans the layout.
    ScopeGuard releaseCopy([&copies, &memo, copy] {
        memo.reset();
        copies.releaseMemo(copy);
    });
    std::optional<RangeFormatter> standIn;
    if (memo && memo->running())
        standIn.emplace(document);
    RangeFormatter& formatter = standIn ? *standIn : *copies.formatter(copy);
    // Nobody edits the list's copy: parts of it may be laid out on another core meanwhile.
    formatter.setLayingAhead(true);
    ScopeGuard stopLayingAhead([&formatter] { formatter.setLayingAhead(false); });

    int start = 0;
    int next = 0;
    for (;;) {
        Page& page = list.page(list.currentPage());
        const int width = twips(page.widthInches());
        const int height = twips(page.heightInches());
        const QRect pageTwips(0, 0, width, height);
        const int left = list.margins().left().asTwips();
        const int top = m_bodyTop.asTwips() + topAllowanceTwips;
        int right = width - list.margins().right().asTwips();
        const int bottom = height - m_bodyBottom.asTwips();
        if (!m_wrapLines)
            right *= 10;
        const QRect area(left, top, right - left, bottom - top);

        // A page with no room takes nothing; measuring it would only force a line onto it.
        next = area.isEmpty() ? start
                              : formatter.formatRange(nullptr, measureDpi, area, pageTwips,
                                                      start, -1, false);
        PageRtfInfo& info = page.rtfInfo();
        info.formatRect().setInches(QRectF(QPointF(left / twipsPerInch, top / twipsPerInch),
                                           QPointF(right / twipsPerInch, bottom / twipsPerInch)));
        info.setRange(start, next);
        info.setEditorCopy(copy);
        info.setWrapLines(m_wrapLines);
        if (m_pageLaidOut)
            m_pageLaidOut(list.currentPage());

        // A page that took nothing would be followed by others taking nothing.
        const bool more = next < length && next != -1 && next > start;
        if (more) {
            if (list.currentPage() == list.numPages() || m_forceNewPages)
                list.addPage();
            else
                list.setCurrentPage(list.currentPage() + 1);
            if (m_onNewPage)
                m_onNewPage(m_bodyTop, m_bodyBottom);
        }
        emit progress(percentDone(next, length));
        if (!more)
            break;
        start = next;
    }
    if (standIn) {
        memo->finish();
        formatter.setLayingAhead(false);
        copies.formatter(copy)->adoptLayout(*standIn);
    }
    return next >= length || next == -1;
}

bool RtfPagination::print()
{
    if (!m_pageList)
        return false;
    PageListSource source(*m_pageList);
    return m_printer.print(source);
}

namespace {

bool showsPageCount(const HeaderFooter& captions)
{
    if (!captions.isVisible())
        return false;
    for (int i = 0; i < 3; ++i) {
        if (captions.caption(i).caption().contains(u"{NUMPAGES}"))
            return true;
    }
    return false;
}

} // namespace

RtfPagination::PrintResult RtfPagination::layOutAndPrint(const QTextDocument& document)
{
    if (!m_pageList)
        return PrintResult::NoJob;
    PageList& list = *m_pageList;
    if (showsPageCount(list.header()) || showsPageCount(list.footer())) {
        if (!loadRichEdit(document))
            return PrintResult::NoRoom;
        return print() ? PrintResult::Printed : PrintResult::NoJob;
    }
    PageListSource source(list);
    if (!m_printer.startPages(source, list.currentPage()))
        return PrintResult::NoJob;
    ScopeGuard abandon([this] { m_printer.abandonJob(); });
    m_pageLaidOut = [this, &source](int page) { m_printer.printPage(source, page); };
    ScopeGuard forget([this] { m_pageLaidOut = nullptr; });
    if (!loadRichEdit(document))
        return PrintResult::NoRoom;
    abandon.dismiss();
    m_printer.endJob();
    return PrintResult::Printed;
}

} // namespace scrivolt
