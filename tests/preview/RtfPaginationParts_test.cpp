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

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

// A book long enough for the formatter to lay it out in many parts, from the hidden copy
// with formats of the copy's own: its pages must break exactly where a formatter on the
// source itself breaks them, and the copy must still draw a late page afterwards.
TEST(RtfPaginationPartsTest, PagesOfAManyPartBookBreakAsOnTheSource)
{
    FakePrinting printing(FakePrinting::sheet(QSize(2480, 3508), 300));
    ScopedService<Printing> printingGuard(&Services::printing, &printing);
    QTextDocument document;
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
    }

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
    RangeFormatter* formatter = list.resources().editorCopies().formatter(late.editorCopy());
    ASSERT_NE(formatter, nullptr);
    QImage image(800, 1150, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QImage blank = image;
    QPainter painter(&image);
    EXPECT_EQ(formatter->formatRange(&painter, dpi, late.formatAreaTwips(), pageTwips(lateNumber),
                                     late.startChar(), -1, true),
              late.endChar());
    painter.end();
    EXPECT_NE(image, blank);
}

} // namespace
} // namespace scrivolt
