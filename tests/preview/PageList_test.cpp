// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/PageList.h"
#include "preview/PageListSource.h"

#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace scrivolt {
namespace {

// Counts every notification of a list, in the order they came.
class Notifications {
public:
    explicit Notifications(PageList& list)
    {
        watch(list, &PageList::pageAdded, "added");
        watch(list, &PageList::pagesChanged, "pages");
        watch(list, &PageList::pageCountChanged, "count");
        watch(list, &PageList::currentPageChanged, "current");
        watch(list, &PageList::orientationChanged, "orientation");
        watch(list, &PageList::paperSizeChanged, "paper");
        watch(list, &PageList::headerFooterChanged, "headerFooter");
        watch(list, &PageList::marginsChanged, "margins");
        watch(list, &PageList::cleared, "cleared");
    }
    int count(const std::string& name) const
    {
        const auto it = m_counts.find(name);
        return it == m_counts.end() ? 0 : it->second;
    }
    const std::vector<std::string>& order() const { return m_order; }
    void reset()
    {
        m_counts.clear();
        m_order.clear();
    }

private:
    template <class Signal>
    void watch(PageList& list, Signal signal, const char* name)
    {
        QObject::connect(&list, signal, &m_context, [this, name] {
            ++m_counts[name];
            m_order.push_back(name);
        });
    }
    QObject m_context;
    std::map<std::string, int> m_counts;
    std::vector<std::string> m_order;
};

TEST(PageList, StartsWithOneEmptyA4PortraitPage)
{
    PageList list;
    EXPECT_EQ(list.numPages(), 1);
    EXPECT_EQ(list.currentPage(), 1);
    EXPECT_EQ(list.paperSize(), PaperSize::A4);
    EXPECT_EQ(list.orientation(), Orientation::Portrait);
    EXPECT_EQ(list.pagesPerSheet(), PagesPerSheet::One);
    EXPECT_NEAR(list.paperWidth(), 210 / 25.4, 1e-9);
    EXPECT_NEAR(list.paperHeight(), 297 / 25.4, 1e-9);
    EXPECT_NEAR(list.page(1).widthInches(), 210 / 25.4, 1e-9);
    EXPECT_TRUE(list.page(1).showHeader());
    EXPECT_TRUE(list.page(1).showFooter());
    EXPECT_EQ(list.page(1).rtfInfo().editorCopy(), nullptr);
    EXPECT_EQ(list.margins().left().asInches(), 0.5);
    EXPECT_EQ(list.resources().editorCopies().count(), 0);
    EXPECT_THROW(list.page(0), std::out_of_range);
    EXPECT_THROW(list.page(2), std::out_of_range);
}

TEST(PageList, AddPageNotifiesCountPagesCurrentAndAddedInThatOrder)
{
    PageList list;
    Notifications n(list);
    Page& page = list.addPage();
    EXPECT_EQ(&page, &list.page(2));
    EXPECT_EQ(page.pageNumber(), 2);
    EXPECT_EQ(list.currentPage(), 2);
    EXPECT_EQ(n.order(), (std::vector<std::string>{"count", "pages", "current", "added"}));
}

TEST(PageList, BatchHoldsCountAndPagesUntilTheOutermostEndButNotPageAdded)
{
    PageList list;
    Notifications n(list);
    list.beginUpdate();
    list.beginUpdate();
    for (int i = 0; i < 10; ++i)
        list.addPage();
    list.header().setVisible(true);
    list.margins().left().setAsInches(1);
    EXPECT_TRUE(list.isUpdating());
    list.endUpdate();
    EXPECT_EQ(n.count("count"), 0);
    EXPECT_EQ(n.count("pages"), 0);
    list.endUpdate();
    list.endUpdate(); // one too many does nothing
    EXPECT_FALSE(list.isUpdating());
    EXPECT_EQ(n.count("added"), 10);
    EXPECT_EQ(n.count("current"), 10);
    EXPECT_EQ(n.count("count"), 1);
    EXPECT_EQ(n.count("pages"), 1);
    // Header and margin changes inside a batch are not sent at all; the batch's end
    // redraws anyway.
    EXPECT_EQ(n.count("headerFooter"), 0);
    EXPECT_EQ(n.count("margins"), 0);
    EXPECT_EQ(list.numPages(), 11);
    EXPECT_EQ(list.currentPage(), 11);

    n.reset();
    list.header().setVisible(false);
    list.footer().captionCenter().setCaption(QStringLiteral("x"));
    list.margins().setVisible(true);
    list.margins().setVisible(true);
    EXPECT_EQ(n.count("headerFooter"), 2);
    EXPECT_EQ(n.count("margins"), 1);
}

TEST(PageList, CurrentPageIgnoresOutOfRangeAndUnchangedNumbers)
{
    PageList list;
    list.addPage();
    list.addPage();
    Notifications n(list);
    for (int number : {0, 4, -1, 3})
        list.setCurrentPage(number);
    EXPECT_EQ(n.count("current"), 0);
    list.setCurrentPage(1);
    EXPECT_EQ(list.currentPage(), 1);
    EXPECT_EQ(n.count("current"), 1);
}

TEST(PageList, DeletePageKeepsAValidCurrentPageAndNeverLeavesTheListEmpty)
{
    PageList list;
    list.addPage();
    list.addPage();
    Page* second = &list.page(2);
    Notifications n(list);
    list.deletePage(3);
    list.deletePage(-1);
    EXPECT_EQ(list.numPages(), 3);
    EXPECT_EQ(n.order().size(), 0u);

    list.deletePage(2); // the current page, the last one
    EXPECT_EQ(list.numPages(), 2);
    EXPECT_EQ(list.currentPage(), 2);
    EXPECT_EQ(&list.page(2), second);
    EXPECT_EQ(n.count("count"), 1);
    EXPECT_EQ(n.count("pages"), 1);

    list.deletePage(0);
    list.deletePage(0);
    EXPECT_EQ(list.numPages(), 1);
    EXPECT_EQ(list.currentPage(), 1);
    EXPECT_EQ(n.count("added"), 1);
}

TEST(PageList, ClearLeavesOnePageAndNoCopiesAndAddsItBeforeSayingCleared)
{
    PageList list;
    QTextDocument source(QStringLiteral("text"));
    const QTextDocument* copy = list.resources().editorCopies().addMemo(source);
    list.page(1).rtfInfo().setEditorCopy(copy);
    list.addPage();
    list.addPage();
    list.footer().captionLeft().setCaption(QStringLiteral("kept"));
    Notifications n(list);
    list.clear();
    EXPECT_EQ(list.numPages(), 1);
    EXPECT_EQ(list.currentPage(), 1);
    EXPECT_EQ(list.resources().editorCopies().count(), 0);
    EXPECT_EQ(list.footer().captionLeft().caption(), QStringLiteral("kept"));
    EXPECT_EQ(n.order().back(), "cleared");
    const auto added = std::find(n.order().begin(), n.order().end(), "added");
    EXPECT_NE(added, n.order().end());
}

TEST(PageList, OrientationTurnsEveryPageAndIsAlwaysAnnounced)
{
    PageList list;
    list.addPage();
    Notifications n(list);
    list.setOrientation(Orientation::Landscape);
    for (int number : {1, 2}) {
        EXPECT_NEAR(list.page(number).widthInches(), 297 / 25.4, 1e-9);
        EXPECT_NEAR(list.page(number).heightInches(), 210 / 25.4, 1e-9);
        EXPECT_EQ(list.page(number).orientation(), Orientation::Landscape);
    }
    EXPECT_NEAR(list.paperWidth(), 297 / 25.4, 1e-9);
    EXPECT_EQ(n.order(), (std::vector<std::string>{"count", "pages", "orientation"}));
    list.setOrientation(Orientation::Landscape);
    EXPECT_EQ(n.count("orientation"), 2);
    EXPECT_NEAR(list.addPage().widthInches(), 297 / 25.4, 1e-9);
}

TEST(PageList, PaperSizeSizesEveryPageAsOrientedAndCustomKeepsTheSize)
{
    PageList list;
    list.addPage();
    list.setOrientation(Orientation::Landscape);
    Notifications n(list);
    list.setPaperSize(PaperSize::Letter);
    for (int number : {1, 2}) {
        EXPECT_DOUBLE_EQ(list.page(number).widthInches(), 11);
        EXPECT_DOUBLE_EQ(list.page(number).heightInches(), 8.5);
    }
    EXPECT_EQ(n.order(), (std::vector<std::string>{"count", "pages", "paper"}));
    list.setPaperSize(PaperSize::Letter);
    EXPECT_EQ(n.count("paper"), 1);

    list.setPaperSize(PaperSize::Custom);
    EXPECT_DOUBLE_EQ(list.page(2).widthInches(), 11);
    EXPECT_DOUBLE_EQ(list.addPage().heightInches(), 8.5);
    EXPECT_EQ(list.page(1).pageSize(Measurement::Twips), QSizeF(11 * 1440, 8.5 * 1440));
}

TEST(EditorCopyList, CopiesEveryTimeForASourceAndCountsReferencesToACopy)
{
    PageList list;
    EditorCopyList& copies = list.resources().editorCopies();
    QTextDocument source(QStringLiteral("first\nsecond"));
    const QTextDocument* a = copies.addMemo(source);
    const QTextDocument* b = copies.addMemo(source);
    EXPECT_NE(a, b);
    EXPECT_NE(a, &source);
    EXPECT_EQ(copies.count(), 2);
    EXPECT_EQ(a->toPlainText(), source.toPlainText());

    // The copy stays as it was when the source changes.
    QTextCursor(&source).insertText(QStringLiteral("changed "));
    EXPECT_EQ(a->toPlainText(), QStringLiteral("first\nsecond"));

    EXPECT_EQ(copies.addMemo(*a), a);
    EXPECT_EQ(copies.references(a), 2);
    copies.releaseMemo(a);
    EXPECT_EQ(copies.references(a), 1);
    copies.releaseMemo(a);
    EXPECT_EQ(copies.references(a), 0);
    EXPECT_EQ(copies.count(), 1);
    copies.releaseMemo(&source); // not a copy: ignored
    EXPECT_EQ(copies.count(), 1);
    EXPECT_NE(copies.formatter(b), nullptr);
    EXPECT_EQ(copies.formatter(&source), nullptr);
}

TEST(EditorCopyList, AsksTheFactoryForEachNewCopy)
{
    PageList list;
    EditorCopyList& copies = list.resources().editorCopies();
    int asked = 0;
    copies.setCopyFactory([&] {
        ++asked;
        auto document = std::make_unique<QTextDocument>();
        document->setPlainText(QStringLiteral("left over"));
        return document;
    });
    QTextDocument source(QStringLiteral("source"));
    const QTextDocument* copy = copies.addMemo(source);
    copies.addMemo(*copy);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(copy->toPlainText(), QStringLiteral("source"));
}

TEST(PageRtfInfo, PagesHoldTheirCopiesAliveUntilTheLastOneMovesOn)
{
    PageList list;
    for (int i = 0; i < 4; ++i)
        list.addPage();
    EditorCopyList& copies = list.resources().editorCopies();
    QTextDocument source(QStringLiteral("text"));
    const QTextDocument* old = copies.addMemo(source);
    for (int number = 1; number <= 5; ++number)
        list.page(number).rtfInfo().setEditorCopy(old);
    copies.releaseMemo(old); // the layout that made it is done with it
    EXPECT_EQ(copies.references(old), 5);

    // A new layout over the first two pages leaves pages 3 to 5 on the old copy.
    const QTextDocument* fresh = copies.addMemo(source);
    list.page(1).rtfInfo().setEditorCopy(fresh);
    list.page(2).rtfInfo().setEditorCopy(fresh);
    EXPECT_EQ(copies.references(old), 3);
    EXPECT_EQ(copies.references(fresh), 3);

    list.deletePage(4);
    list.deletePage(3);
    list.deletePage(2);
    EXPECT_EQ(copies.references(old), 0);
    EXPECT_EQ(copies.count(), 1);
    EXPECT_THROW(list.page(1).rtfInfo().setEditorCopy(&source), std::invalid_argument);
}

TEST(PageRtfInfo, SettingTheRangeStoresBothEndsAndChangesThePages)
{
    PageList list;
    Notifications n(list);
    list.page(1).rtfInfo().setRange(10, 20);
    EXPECT_EQ(list.page(1).rtfInfo().startChar(), 10);
    EXPECT_EQ(list.page(1).rtfInfo().endChar(), 20);
    EXPECT_EQ(n.count("pages"), 1);
}

TEST(ResourceList, MergesEqualEntriesAndFreesOnTheLastRelease)
{
    PageList list;
    ResourceTable& table = list.resources();
    const QPen* red = table.pens().share(QPen(Qt::red));
    EXPECT_EQ(table.pens().share(QPen(Qt::red)), red);
    EXPECT_NE(table.pens().share(QPen(Qt::blue)), red);
    EXPECT_EQ(table.pens().references(red), 2);
    table.pens().release(red);
    table.pens().release(red);
    EXPECT_EQ(table.pens().count(), 1);

    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    EXPECT_TRUE(list.canvas().compareGraphics());
    EXPECT_EQ(table.pictures().share(picture), table.pictures().share(picture));
    list.canvas().setCompareGraphics(false);
    EXPECT_NE(table.pictures().share(picture), table.pictures().share(picture));
    EXPECT_EQ(table.pictures().count(), 3);

    table.clear();
    EXPECT_EQ(table.pens().count(), 0);
    EXPECT_EQ(table.pictures().count(), 0);
}

TEST(PageListSource, ServesThePrinterThePagesAndMargins)
{
    PageList list;
    list.addPage();
    list.setPaperSize(PaperSize::Letter);
    list.setPagesPerSheet(PagesPerSheet::Four);
    list.margins().top().setAsInches(1);
    list.margins().setClipMargins(true);
    PageListSource source(list);
    EXPECT_EQ(source.pageCount(), 2);
    EXPECT_EQ(source.currentPage(), 2);
    EXPECT_EQ(source.pageSizeInches(1), QSizeF(8.5, 11));
    EXPECT_EQ(source.pageOrientation(2), Orientation::Portrait);
    EXPECT_EQ(source.paperSize(), 9);
    EXPECT_EQ(source.pagesPerSheet(), PagesPerSheet::Four);
    EXPECT_TRUE(source.clipMargins());
    EXPECT_EQ(source.marginsInches(), QMarginsF(0.5, 1, 0.5, 0.5));
    QSignalSpy progress(&list, &PageList::printProgress);
    source.printProgress(1, 2);
    ASSERT_EQ(progress.size(), 1);
    EXPECT_EQ(progress.at(0).at(1).toInt(), 2);
}

} // namespace
} // namespace scrivolt
