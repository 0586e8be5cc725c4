// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/PageList.h"
#include "preview/RtfPagination.h"

#include "support/FakePrinting.h"
#include "support/RecordingCursor.h"
#include "support/ScopedService.h"
#include "support/ScriptedPrompts.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace scrivolt {
namespace {

// A paragraph per page: every paragraph after the first starts a new page.
void pagedDocument(QTextDocument& document, int pages)
{
    QTextCursor cursor(&document);
    for (int i = 0; i < pages; ++i) {
        if (i > 0) {
            QTextBlockFormat format;
            // Each paragraph after the first is marked to always start a new page, so a document
            // of n paragraphs is expected to lay out as n pages; the tests rely on that count.
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(format);
        }
        // The text is one-based: the paragraph for i of 0 reads "Page 1 of the document."
        cursor.insertText(QStringLiteral("Page %1 of the document.").arg(i + 1));
    }
}

int textLength(const QTextDocument& document)
{
    // characterCount includes the paragraph separator that QTextDocument always keeps at the end,
    // so one is taken off. Last-page ends are compared against this with >=, since an end may also
    // cover that separator.
    return document.characterCount() - 1;
}

// Measures at 300 dpi on a printer of its own, so layouts do not depend on the machine.
class RtfPaginationTest : public testing::Test {
protected:
    // The fake sheet is 2480 by 3508 printable pixels at 300 dpi;
    // ForgetsADestroyedListAndFollowsThePrinter checks that a list picks up exactly these metrics.
    FakePrinting m_printing{FakePrinting::sheet(QSize(2480, 3508), 300)};
    // Members are built in order and destroyed in reverse, so each guard is built after the fake
    // it points to and destroyed before it.
    ScopedService<Printing> m_printingGuard{&Services::printing, &m_printing};
    // Records cursor pushes and nesting depth. The tests expect the depth back at 0 after every
    // load, even one that throws.
    RecordingCursor m_cursor;
    ScopedService<Cursor> m_cursorGuard{&Services::cursor, &m_cursor};
    PageList m_list;
    // Declared after m_list, so the pagination is destroyed before the list it was given.
    RtfPagination m_pagination;
};

TEST_F(RtfPaginationTest, FillsOnePageOrChainsThreeEndingOnTheLast)
{
    // pages is the paragraph count and newPages the expected number of handler calls, one per page
    // after the first: 1 page gives 0 calls, 3 pages give 2.
    struct Case {
        int pages;
        int newPages;
    };
    for (const Case c : {Case{1, 0}, Case{3, 2}}) {
        SCOPED_TRACE(c.pages);
        QTextDocument document;
        pagedDocument(document, c.pages);
        // The fixture's list is shared by both cases, so it is cleared before each load.
        m_list.clear();
        m_pagination.setPageList(&m_list);
        int newPages = 0;
        m_pagination.setNewPageHandler([&](Value&, Value&) { ++newPages; });
        QList<int> percents;
        // One progress signal is expected per page, and the last must report 100.
        const auto progress = QObject::connect(&m_pagination, &RtfPagination::progress,
                                               [&](int percent) { percents << percent; });

        EXPECT_TRUE(m_pagination.loadRichEdit(document));
        // The lambda captures percents, which is destroyed at the end of this iteration, so it is
        // disconnected before then.
        QObject::disconnect(progress);

        ASSERT_EQ(m_list.numPages(), c.pages);
        EXPECT_EQ(m_list.currentPage(), c.pages);
        EXPECT_EQ(newPages, c.newPages);
        EXPECT_EQ(percents.size(), c.pages);
        EXPECT_EQ(percents.last(), 100);
        // Pages must chain: page 1 starts at 0, and every later page starts at the previous page's
        // endChar, leaving no gap and no overlap.
        int start = 0;
        for (int number = 1; number <= c.pages; ++number) {
            const PageRtfInfo& info = m_list.page(number).rtfInfo();
            EXPECT_EQ(info.startChar(), start) << "page " << number;
            EXPECT_GT(info.endChar(), info.startChar());
            start = info.endChar();
            // Every page shows the one copy, never the source.
            EXPECT_EQ(info.editorCopy(), m_list.page(1).rtfInfo().editorCopy());
            EXPECT_NE(info.editorCopy(), &document);
        }
        EXPECT_GE(start, textLength(document));
        // However many pages there are, only one editor copy is registered.
        EXPECT_EQ(m_list.resources().editorCopies().count(), 1);
        EXPECT_FALSE(m_list.isUpdating());
        EXPECT_EQ(m_cursor.depth(), 0);
        // Page 2 starts at its own paragraph.
        if (c.pages == 3) {
            // Block 1 is the second paragraph; because of its forced break, page 2 must begin
            // exactly at that block's position.
            EXPECT_EQ(m_list.page(2).rtfInfo().startChar(), document.findBlockByNumber(1).position());
        }
    }
}

TEST_F(RtfPaginationTest, WithoutForcedPagesFillsExistingPagesAndLeavesTheRest)
{
    // The list starts with one page, so four additions give five.
    for (int i = 0; i < 4; ++i)
        m_list.addPage();
    // Pages 3 to 5 get marker ranges that must survive untouched, e.g. page 3 holds 300 to 307.
    for (int number = 3; number <= 5; ++number)
        m_list.page(number).rtfInfo().setRange(100 * number, 100 * number + 7);
    m_list.setCurrentPage(1);
    QTextDocument document;
    pagedDocument(document, 2);
    m_pagination.setPageList(&m_list);
    // With forcing off, existing pages are reused instead of appended. The two-paragraph document
    // fills pages 1 and 2, and the count stays at 5.
    m_pagination.setForceNewPages(false);

    m_pagination.loadRichEdit(document);

    EXPECT_EQ(m_list.numPages(), 5);
    EXPECT_EQ(m_list.currentPage(), 2);
    EXPECT_EQ(m_list.page(2).rtfInfo().startChar(), m_list.page(1).rtfInfo().endChar());
    EXPECT_GE(m_list.page(2).rtfInfo().endChar(), textLength(document));
    for (int number = 3; number <= 5; ++number) {
        EXPECT_EQ(m_list.page(number).rtfInfo().startChar(), 100 * number);
        EXPECT_EQ(m_list.page(number).rtfInfo().endChar(), 100 * number + 7);
        EXPECT_EQ(m_list.page(number).rtfInfo().editorCopy(), nullptr);
    }
}

TEST_F(RtfPaginationTest, TextRectangleKeepsClearOfMarginsHeaderAndFooter)
{
    QTextDocument document;
    pagedDocument(document, 1);
    m_list.margins().top().setAsTwips(1000);
    m_list.margins().left().setAsTwips(700);
    m_list.margins().right().setAsTwips(800);
    m_list.margins().bottom().setAsTwips(900);
    // The page size is converted to twips at 1440 per inch and rounded.
    const int width = roundToInt(m_list.page(1).widthInches() * 1440);
    const int height = roundToInt(m_list.page(1).heightInches() * 1440);

    struct Case {
        const char* name;
        int headerPoints; // the header's caption font; captions stay empty
        bool wrapLines;
    };
    for (const Case c : {Case{"plain", 12, true}, Case{"large header font", 36, true},
                         Case{"no wrapping", 12, false}}) {
        SCOPED_TRACE(c.name);
        m_list.header().captionCenter().setFont(QFont(QStringLiteral("Arial"), c.headerPoints));
        ASSERT_TRUE(m_list.header().captionCenter().caption().isEmpty());
        ASSERT_FALSE(m_list.header().isVisible());
        // The header height still follows the caption font even though the header is hidden and
        // the caption is empty.
        const int headerTwips = roundToInt(m_list.header().height() * 1440);
        const int footerTwips = roundToInt(m_list.footer().height() * 1440);
        // At 20 twips per point, a 36-point font needs at least 720 twips.
        EXPECT_GT(headerTwips, c.headerPoints * 20 - 1);
        m_list.clear();
        m_pagination.setPageList(&m_list);
        m_pagination.setWrapLines(c.wrapLines);

        m_pagination.loadRichEdit(document);

        const PageRtfInfo& info = m_list.page(1).rtfInfo();
        const QRect area = info.formatAreaTwips();
        EXPECT_EQ(area.left(), 700);
        // The text area starts 90 twips below the header. For example, a header of 300 twips gives
        // a top of 1000 + 300 + 90 = 1390.
        EXPECT_EQ(area.top(), 1000 + headerTwips + 90);
        // Without wrapping, the right edge is ten times the wrapped one, i.e. (width - 800) * 10.
        EXPECT_EQ(info.formatRect().right().asTwips(), (width - 800) * (c.wrapLines ? 1 : 10));
        // The bottom edge is measured from the page top: the page height minus the bottom margin
        // and the footer.
        EXPECT_EQ(info.formatRect().bottom().asTwips(), height - 900 - footerTwips);
        EXPECT_EQ(info.wrapLines(), c.wrapLines);
        // bodyTop is measured from the top of the page, but bodyBottom is a distance from the
        // bottom of the page.
        EXPECT_EQ(m_pagination.bodyTop().asTwips(), 1000 + headerTwips);
        EXPECT_EQ(m_pagination.bodyBottom().asTwips(), 900 + footerTwips);
    }
}

TEST_F(RtfPaginationTest, NewPageHandlerMovesTheBodyOfTheFollowingPages)
{
    QTextDocument document;
    pagedDocument(document, 3);
    m_pagination.setPageList(&m_list);
    m_pagination.bodyTop().setAsInches(5); // overwritten: the layout starts from the list's
    // The handler moves the top down one inch on each new page and sets the bottom margin to 2
    // inches. The shift accumulates: page 2 sits 1440 twips below page 1, and page 3 sits 2880
    // below.
    m_pagination.setNewPageHandler([](Value& top, Value& bottom) {
        top.setAsInches(top.asInches() + 1);
        bottom.setAsInches(2);
    });

    m_pagination.loadRichEdit(document);

    ASSERT_EQ(m_list.numPages(), 3);
    const int firstTop = m_list.page(1).rtfInfo().formatAreaTwips().top();
    EXPECT_EQ(m_list.page(2).rtfInfo().formatAreaTwips().top(), firstTop + 1440);
    EXPECT_EQ(m_list.page(3).rtfInfo().formatAreaTwips().top(), firstTop + 2880);
    // The tolerance is one twip.
    EXPECT_NEAR(m_list.page(3).rtfInfo().formatRect().bottom().asInches(),
                m_list.page(3).heightInches() - 2, 1.0 / 1440);
}

TEST_F(RtfPaginationTest, AFailureEndsTheBatchAndRestoresTheCursor)
{
    QTextDocument document;
    pagedDocument(document, 3);
    m_pagination.setPageList(&m_list);
    int batchEnds = 0;
    QObject::connect(&m_list, &PageList::pagesChanged, [&] { ++batchEnds; });
    // The handler throws on its first call, while page 2 is being started.
    m_pagination.setNewPageHandler([](Value&, Value&) { throw std::runtime_error("handler failed"); });

    EXPECT_THROW(m_pagination.loadRichEdit(document), std::runtime_error);

    EXPECT_FALSE(m_list.isUpdating());
    // Even on failure, the batch must end exactly once and the single cursor push must be popped.
    EXPECT_EQ(batchEnds, 1);
    EXPECT_EQ(m_cursor.pushes(), 1);
    EXPECT_EQ(m_cursor.depth(), 0);
    // The pages keep the copy alive; the layout's own reference went.
    EXPECT_EQ(m_list.resources().editorCopies().references(m_list.page(1).rtfInfo().editorCopy()), 1);
}

TEST_F(RtfPaginationTest, APageWithNoRoomEndsTheLayout)
{
    QTextDocument document;
    pagedDocument(document, 3);
    // Five-inch margins on both sides leave no width for text, so the load reports false.
    m_list.margins().left().setAsInches(5);
    m_list.margins().right().setAsInches(5);
    m_pagination.setPageList(&m_list);

    EXPECT_FALSE(m_pagination.loadRichEdit(document));

    // Layout stops on the first page, which is left with an empty range from 0 to 0.
    EXPECT_EQ(m_list.numPages(), 1);
    EXPECT_EQ(m_list.page(1).rtfInfo().startChar(), 0);
    EXPECT_EQ(m_list.page(1).rtfInfo().endChar(), 0);
    EXPECT_FALSE(m_list.isUpdating());
}

TEST_F(RtfPaginationTest, WithoutAListShowsTheMessageAndTouchesNothing)
{
    ScriptedPrompts prompts;
    ScopedService<Prompts> promptsGuard(&Services::prompts, &prompts);
    // The script answers the one expected message with Ok; an empty problems list afterwards means
    // the script was met exactly.
    prompts.expectMessage(MessageResult::Ok);
    QTextDocument document;
    pagedDocument(document, 2);

    EXPECT_FALSE(m_pagination.loadRichEdit(document));

    ASSERT_EQ(prompts.records().size(), 1);
    const PromptRecord& box = prompts.records().first();
    EXPECT_EQ(box.messageKind, MessageKind::Plain);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_EQ(box.text, QStringLiteral("TGmRtfPreview Error!\n\nThe \"Preview\" property must be "
                                       "set to a TGmPreview component"));
    EXPECT_TRUE(prompts.problems().empty());
    // Nothing was started: no copy was made and the cursor was never pushed.
    EXPECT_EQ(m_list.page(1).rtfInfo().editorCopy(), nullptr);
    EXPECT_EQ(m_list.resources().editorCopies().count(), 0);
    EXPECT_EQ(m_cursor.pushes(), 0);
}

// Printing each page as soon as it is laid out gives the pages that laying out first and
// printing afterwards gives, unless a caption shows the page count: only the whole layout
// knows it, so such documents are laid out first.
TEST_F(RtfPaginationTest, PrintingWhileLayingOutGivesThePagesOfLayingOutFirst)
{
    QTextDocument document;
    pagedDocument(document, 3);
    // The first caption needs only the page number. The second needs the total count, which forces
    // the whole layout to run before printing.
    for (const QString& caption : {QStringLiteral("Page {PAGE}"), QStringLiteral("{PAGE} of {NUMPAGES}")}) {
        SCOPED_TRACE(caption.toStdString());
        // Each call builds a fresh list and pagination, then returns the pages the fake received
        // for that job.
        const auto printed = [&](bool inOnePass) {
            PageList list;
            list.footer().setVisible(true);
            list.footer().caption(1).setCaption(caption);
            RtfPagination pagination;
            pagination.setPageList(&list);
            if (inOnePass) {
                EXPECT_EQ(pagination.layOutAndPrint(document), RtfPagination::PrintResult::Printed);
            } else {
                EXPECT_TRUE(pagination.loadRichEdit(document));
                EXPECT_TRUE(pagination.print());
            }
            EXPECT_EQ(list.numPages(), 3);
            EXPECT_FALSE(list.isUpdating());
            // Each job starts the fake's pages afresh.
            return m_printing.pages();
        };
        const std::vector<QImage> twoPasses = printed(false);
        const std::vector<QImage> onePass = printed(true);
        ASSERT_EQ(twoPasses.size(), 3U);
        ASSERT_EQ(onePass.size(), 3U);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_TRUE(onePass[i] == twoPasses[i]) << "page " << i + 1;
    }
    // Two captions, each printed both ways, give four completed jobs.
    EXPECT_EQ(m_printing.jobsEnded(), 4);
    EXPECT_EQ(m_printing.jobsAborted(), 0);
}

TEST_F(RtfPaginationTest, PrintingWhileLayingOutDeliversNothingWhenAPageHasNoRoom)
{
    QTextDocument document;
    pagedDocument(document, 3);
    m_list.margins().left().setAsInches(5);
    m_list.margins().right().setAsInches(5);
    m_pagination.setPageList(&m_list);

    // The job is started but then aborted, so nothing counts as ended.
    EXPECT_EQ(m_pagination.layOutAndPrint(document), RtfPagination::PrintResult::NoRoom);

    EXPECT_EQ(m_printing.jobsEnded(), 0);
    EXPECT_EQ(m_printing.jobsAborted(), 1);
    EXPECT_FALSE(m_list.isUpdating());
}

TEST_F(RtfPaginationTest, ForgetsADestroyedListAndFollowsThePrinter)
{
    {
        PageList shortLived;
        m_pagination.setPageList(&shortLived);
        EXPECT_EQ(shortLived.printerMetrics().dpiX, 300);
        EXPECT_EQ(shortLived.printerMetrics().printable, QSize(2480, 3508));
    }
    // Once shortLived is destroyed, the pagination reports no list at all rather than keeping a
    // pointer to it.
    EXPECT_EQ(m_pagination.pageList(), nullptr);
}

} // namespace
} // namespace scrivolt
