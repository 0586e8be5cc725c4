// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "PagedDocument.h"

#include "previewui/Thumbnails.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace scrivolt;

namespace {

// Members are built in declaration order, so the document is laid out into the preview before the
// thumbnails are bound. The parent is shown so the viewport has a real size. Destruction runs the
// other way, freeing thumbnails and preview before their parent.
struct BoundThumbnails {
    explicit BoundThumbnails(int pages) : document(test::pagedDocument(pages))
    {
        test::layOut(preview, *document);
        // The size is set before binding, so the first layout already uses 240 by 300.
        thumbnails.resize(240, 300);
        thumbnails.setPreview(&preview);
        parent.resize(800, 600);
        parent.show();
    }
    std::unique_ptr<QTextDocument> document;
    QWidget parent;
    PreviewWidget preview{&parent};
    Thumbnails thumbnails{&parent};
};

} // namespace

TEST(Thumbnails, CaptionPatternNamesEachPage)
{
    BoundThumbnails bound(3);
    bound.thumbnails.setPageCaptions(QStringLiteral("Page #"));
    // Indices count from zero and captions from one. Each '#' becomes the page number, so '#/#'
    // for index 0 gives '1/1'.
    EXPECT_EQ(bound.thumbnails.caption(2), QStringLiteral("Page 3"));
    bound.thumbnails.setPageCaptions(QStringLiteral("#/#"));
    EXPECT_EQ(bound.thumbnails.caption(0), QStringLiteral("1/1"));
}

TEST(Thumbnails, OnePerPageSizedByZoomAndGutters)
{
    BoundThumbnails bound(3);
    Thumbnails& thumbnails = bound.thumbnails;
    ASSERT_EQ(thumbnails.count(), 3);
    QFont caption;
    caption.setPixelSize(12);
    thumbnails.setCaptionFont(caption);
    // A4 at 4 + 2 percent: round(96 * 8.26 * 0.06) by round(96 * 11.69 * 0.06).
    const QSize paper(48, 67);
    // With a caption, a thumbnail is 16 wider and 32 taller than the paper: 64 by 99. Without one,
    // the extra height is 16, so the caption adds its 12 pixel font plus 4.
    EXPECT_EQ(thumbnails.thumbnailRect(0).size(), paper + QSize(16, 8 + 8 + 4 + 12));
    thumbnails.setShowCaption(false);
    EXPECT_EQ(thumbnails.thumbnailRect(0).size(), paper + QSize(16, 16));
}

TEST(Thumbnails, LayoutsStepByTheThumbnailLessOne)
{
    BoundThumbnails bound(5);
    Thumbnails& thumbnails = bound.thumbnails;
    // Scrolling is turned off so positions are not shifted by following the selection.
    thumbnails.setScrollIntoView(false);
    const QSize size = thumbnails.thumbnailRect(0).size();
    thumbnails.setThumbnailLayout(ThumbnailLayout::Horizontal);
    // Neighbours overlap by one pixel: each step is the size less one, so thumbnail 2 starts at 2
    // * (width - 1).
    EXPECT_EQ(thumbnails.thumbnailRect(2).topLeft(), QPoint(2 * (size.width() - 1), 0));
    thumbnails.setThumbnailLayout(ThumbnailLayout::Vertical);
    EXPECT_EQ(thumbnails.thumbnailRect(2).topLeft(), QPoint(0, 2 * (size.height() - 1)));
    thumbnails.setThumbnailLayout(ThumbnailLayout::Grid);
    thumbnails.setGridWidth(2);
    EXPECT_EQ(thumbnails.thumbnailRect(0).topLeft(), QPoint(0, 0));
    EXPECT_EQ(thumbnails.thumbnailRect(1).topLeft(), QPoint(size.width() - 1, 0));
    EXPECT_EQ(thumbnails.thumbnailRect(2).topLeft(), QPoint(0, size.height() - 1));
    // With two columns, index 4 is in column 0, row 2.
    EXPECT_EQ(thumbnails.thumbnailRect(4).topLeft(), QPoint(0, 2 * (size.height() - 1)));
}

TEST(Thumbnails, SelectionFollowsThePreviewAndAClickSetsIt)
{
    BoundThumbnails bound(4);
    Thumbnails& thumbnails = bound.thumbnails;
    EXPECT_EQ(thumbnails.selectedIndex(), 0);
    // Page 3 is thumbnail 2.
    bound.preview.setCurrentPage(3);
    EXPECT_EQ(thumbnails.selectedIndex(), 2);
    // Clicking the centre of thumbnail 1 selects it and moves the preview to page 2.
    QTest::mouseClick(thumbnails.viewport(), Qt::LeftButton, {}, thumbnails.thumbnailRect(1).center());
    EXPECT_EQ(thumbnails.selectedIndex(), 1);
    EXPECT_EQ(bound.preview.currentPage(), 2);
}

TEST(Thumbnails, SelectingScrollsTheThumbnailIntoView)
{
    BoundThumbnails bound(12);
    Thumbnails& thumbnails = bound.thumbnails;
    thumbnails.setThumbnailLayout(ThumbnailLayout::Vertical);
    bound.preview.lastPage();
    // thumbnailRect is in viewport coordinates, so after the move to page 12 it must lie inside
    // the viewport.
    const QRect last = thumbnails.thumbnailRect(11);
    EXPECT_TRUE(thumbnails.viewport()->rect().contains(last)) << last.y();
    bound.preview.firstPage();
    EXPECT_EQ(thumbnails.thumbnailRect(0).topLeft(), QPoint(0, 0));
}

TEST(Thumbnails, RebuildsWhenPagesComeAndGoAndHoldsInABatch)
{
    BoundThumbnails bound(3);
    // Outside a batch, a new page rebuilds the thumbnails at once.
    bound.preview.addPage();
    EXPECT_EQ(bound.thumbnails.count(), 4);
    bound.preview.beginUpdate();
    bound.preview.clear();
    bound.preview.addPage();
    bound.preview.addPage();
    // Inside beginUpdate/endUpdate the old four stay. At endUpdate the count is 3, so clear left
    // one page and two were added to it.
    EXPECT_EQ(bound.thumbnails.count(), 4);
    bound.preview.endUpdate();
    EXPECT_EQ(bound.thumbnails.count(), 3);
    // The selection is realigned to the preview's current page after the rebuild.
    EXPECT_EQ(bound.thumbnails.selectedIndex(), bound.preview.currentPage() - 1);
}

TEST(Thumbnails, PicturesAreRenderedOnlyAroundTheView)
{
    BoundThumbnails bound(300);
    Thumbnails& thumbnails = bound.thumbnails;
    thumbnails.setThumbnailLayout(ThumbnailLayout::Vertical);
    // No picture exists until the event loop runs, so rendering is deferred.
    EXPECT_EQ(thumbnails.renderedCount(), 0);
    for (int pass = 0; pass < 100; ++pass)
        QCoreApplication::processEvents();
    const int rendered = thumbnails.renderedCount();
    // What is in view and a screen either side, far from all 300.
    EXPECT_GE(rendered, 3);
    EXPECT_LT(rendered, 30);
    // Scrolling on brings the pictures there.
    bound.preview.setCurrentPage(200);
    for (int pass = 0; pass < 100; ++pass)
        QCoreApplication::processEvents();
    EXPECT_GT(thumbnails.renderedCount(), rendered);
}

TEST(Thumbnails, ForgetsADestroyedPreview)
{
    QWidget parent;
    Thumbnails thumbnails(&parent);
    auto preview = std::make_unique<PreviewWidget>(&parent);
    thumbnails.setPreview(preview.get());
    // A fresh preview has one page, hence one thumbnail.
    EXPECT_EQ(thumbnails.count(), 1);
    preview.reset();
    EXPECT_EQ(thumbnails.preview(), nullptr);
    EXPECT_EQ(thumbnails.count(), 0);
}
