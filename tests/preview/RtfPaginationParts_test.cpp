// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "layout/RangeFormatter.h"
#include "preview/PageList.h"
#include "preview/RtfPagination.h"

#include "support/FakePrinting.h"
#include "support/ScopedService.h"

#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

#include <memory>

namespace scrivolt {
namespace {

void writeBook(QTextDocument& document)
{
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog ");
    for (int i = 0; i < 1500; ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(QString::number(i) + QLatin1Char(' ') + words.repeated(2 + i % 9),
                          QTextCharFormat());
        cursor.insertText(QStringLiteral("emphasis"), bold);
        if (i % 400 == 200) {
            QTextTable* table = cursor.insertTable(2, 2);
            table->cellAt(1, 1).firstCursorPosition().insertText(words);
            cursor.movePosition(QTextCursor::End);
        }
    }
}

QImage drawPage(RangeFormatter& formatter, int dpi, const PageRtfInfo& info, const QRect& page)
{
    QImage image(800, 1150, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_EQ(formatter.formatRange(&painter, dpi, info.formatAreaTwips(), page, info.startChar(),
                                    -1, true),
              info.endChar());
    return image;
}

// A book long enough for the formatter to lay it out in many parts. The hidden copy is
// made on another thread while the pages are measured on the source; the copy then takes
// over that layout. Its pages must break exactly where a formatter on the source breaks
// them, and it must draw a late page as a layout of its own would.
class RtfPaginationPartsTest : public testing::Test {
protected:
    void SetUp() override { writeBook(document); }

    FakePrinting printing{FakePrinting::sheet(QSize(2480, 3508), 300)};
    ScopedService<Printing> printingGuard{&Services::printing, &printing};
    QTextDocument document;
};

TEST_F(RtfPaginationPartsTest, PagesOfAManyPartBookBreakAsOnTheSource)
{
    PageList list;
    RtfPagination pagination;
    pagination.setPageList(&list);
    ASSERT_TRUE(pagination.loadRichEdit(document));
    ASSERT_GT(list.numPages(), 60);

    const auto pageTwips = [&list](int number) {
        const Page& page = list.page(number);
        return QRect(0, 0, roundToInt(page.widthInches() * 1440),
                     roundToInt(page.heightInches() * 1440));
    };
    RangeFormatter onSource(document);
    const int dpi = list.measuringResolution();
    for (int number = 1; number <= list.numPages(); ++number) {
        SCOPED_TRACE(number);
        const PageRtfInfo& info = list.page(number).rtfInfo();
        const int expected = onSource.formatRange(nullptr, dpi, info.formatAreaTwips(),
                                                pageTwips(number), info.startChar(), -1, false);
        ASSERT_EQ(info.endChar(), expected);
    }

    const int lateNumber = list.numPages() - 3;
    const PageRtfInfo& late = list.page(lateNumber).rtfInfo();
    const QTextDocument* copy = late.editorCopy();
    ASSERT_NE(copy, &document);
    EXPECT_EQ(copy->toRawText(), document.toRawText());
    RangeFormatter* formatter = list.resources().editorCopies().formatter(copy);
    ASSERT_NE(formatter, nullptr);
    EXPECT_TRUE(formatter->hasSession());
    // Nothing of the copy's layout may still point into the source.
    document.clear();
    RangeFormatter ownLayout(*copy);
    const QImage image = drawPage(*formatter, dpi, late, pageTwips(lateNumber));
    EXPECT_EQ(image, drawPage(ownLayout, dpi, late, pageTwips(lateNumber)));
    QImage blank(image.size(), image.format());
    blank.fill(Qt::white);
    EXPECT_NE(image, blank);
}

// A document that another widget owns cannot move to the copying thread: it is filled
// here instead, and serves as well.
TEST_F(RtfPaginationPartsTest, ACopyTiedToAParentIsMadeInPlace)
{
    QObject owner;
    PageList list;
    QTextDocument* supplied = nullptr;
    list.resources().editorCopies().setCopyFactory([&] {
        auto made = std::make_unique<QTextDocument>(&owner);
        supplied = made.get();
        return made;
    });
    RtfPagination pagination;
    pagination.setPageList(&list);
    ASSERT_TRUE(pagination.loadRichEdit(document));
    const QTextDocument* copy = list.page(1).rtfInfo().editorCopy();
    EXPECT_EQ(copy, supplied);
    EXPECT_EQ(copy->toRawText(), document.toRawText());
    EXPECT_GE(list.page(list.numPages()).rtfInfo().endChar(), document.characterCount() - 1);
    list.clear();
    list.resources().editorCopies().clear();
}

} // namespace
} // namespace scrivolt
