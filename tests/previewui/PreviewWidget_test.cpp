// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/Margins.h"
#include "preview/Measurement.h"
#include "previewui/PreviewWidget.h"
#include "previewui/ZoomCursors.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace scrivolt;

namespace {

// A companion stand-in: records every message it is sent.
class MessageRecorder : public QWidget {
public:
    using QWidget::QWidget;
    // Each PreviewMessageEvent's message code is stored as an int, in the order it arrives.
    std::vector<int> messages;

protected:
    bool event(QEvent* event) override
    {
        // Only preview messages are consumed; returning true marks them handled, and every other
        // event goes to QWidget as usual.
        if (event->type() == PreviewMessageEvent::type()) {
            messages.push_back(int(static_cast<PreviewMessageEvent*>(event)->message()));
            return true;
        }
        return QWidget::event(event);
    }
};

// A shown preview of the given outer size with its zoom and gutter.
struct ShownPreview {
    ShownPreview(QSize size, int zoom, int gutter = 30)
    {
        // The maximum zoom is raised to 800 before setZoom, so test zooms above the default 400
        // are not clamped.
        preview.setGutter(gutter);
        preview.setMaxZoom(800);
        preview.resize(size);
        preview.show();
        // Waiting for the window to become active lets key clicks and focus checks reach the
        // preview.
        preview.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&preview));
        // Zooming after the widget is shown gives the scroll bars their real viewport size.
        setZoom(zoom);
    }
    // Zooms and lets the bars settle, as they do before the user sees anything.
    void setZoom(int zoom)
    {
        preview.setZoom(zoom);
        // Pending events are processed so the scroll bar ranges and values are final before the
        // test reads them.
        QCoreApplication::processEvents();
    }
    QScrollBar& horizontal() { return *preview.horizontalScrollBar(); }
    QScrollBar& vertical() { return *preview.verticalScrollBar(); }
    // The paper rectangle in viewport pixels.
    QRect paperInView()
    {
        // The picture is the scroll range, grown to at least the viewport size. paperRect places
        // the paper inside it, and subtracting the bar values turns picture coordinates into
        // viewport pixels.
        const QSize picture = preview.paper().scrollRange().expandedTo(preview.viewport()->size());
        return preview.paper().paperRect(picture).translated(-horizontal().value(),
                                                             -vertical().value());
    }
    PreviewWidget preview;
};

enum class ZoomStep { In, Out };

struct ZoomCase {
    const char* name;
    ZoomStyle style;
    int minZoom;
    int maxZoom;
    int increment;
    int start;
    ZoomStep step;
    int expected;
};

} // namespace

TEST(PreviewWidget, DefaultsAndAbout)
{
    PreviewWidget preview;
    EXPECT_EQ(preview.about(), QStringLiteral("PreviewWidget v2.96.6"));
    EXPECT_EQ(preview.zoom(), 20);
    EXPECT_EQ(preview.minZoom(), 5);
    EXPECT_EQ(preview.maxZoom(), 400);
    EXPECT_EQ(preview.zoomIncrement(), 10);
    EXPECT_EQ(preview.zoomStyle(), ZoomStyle::Variable);
    EXPECT_EQ(preview.gutter(), 30);
    EXPECT_EQ(preview.paperSize(), PaperSize::A4);
    EXPECT_EQ(preview.orientation(), Orientation::Portrait);
    EXPECT_EQ(preview.pagesPerSheet(), PagesPerSheet::One);
    EXPECT_EQ(preview.numPages(), 1);
    EXPECT_EQ(preview.size(), QSize(240, 300));
    EXPECT_EQ(preview.shadow().width(), 3);
    EXPECT_TRUE(preview.shadow().isVisible());
    EXPECT_EQ(preview.pageGrid().gridStyle(), GridStyle::NoGrid);
    EXPECT_FALSE(zoomCursor(ZoomCursor::ZoomIn).pixmap().isNull());
}

TEST(PreviewWidget, ZoomStepsAndClamping)
{
    // Variable rows step 30 → 45, and from 25 go out to 20 and in to 30. Fixed rows add or
    // subtract the increment 5, then clamp: 798 → 800, 12 → 10, 100 → 95. A variable step out at 7
    // stays at 7.
    const ZoomCase cases[] = {
        {"variable in from 30", ZoomStyle::Variable, 5, 800, 10, 30, ZoomStep::In, 45},
        {"variable in at 800", ZoomStyle::Variable, 5, 800, 10, 800, ZoomStep::In, 800},
        {"variable out at 7", ZoomStyle::Variable, 5, 800, 10, 7, ZoomStep::Out, 7},
        {"variable out between steps", ZoomStyle::Variable, 5, 800, 10, 25, ZoomStep::Out, 20},
        {"variable in between steps", ZoomStyle::Variable, 5, 800, 10, 25, ZoomStep::In, 30},
        {"variable in clamped by max", ZoomStyle::Variable, 5, 400, 10, 350, ZoomStep::In, 400},
        {"fixed in clamped to max", ZoomStyle::Fixed, 10, 800, 5, 798, ZoomStep::In, 800},
        {"fixed out clamped to min", ZoomStyle::Fixed, 10, 800, 5, 12, ZoomStep::Out, 10},
        {"fixed out", ZoomStyle::Fixed, 10, 800, 5, 100, ZoomStep::Out, 95},
    };
    for (const ZoomCase& c : cases) {
        PreviewWidget preview;
        // The maximum is set before the minimum and the start zoom, so values above the default
        // 400 survive. The ASSERT confirms the start zoom was not clamped.
        preview.setMaxZoom(c.maxZoom);
        preview.setMinZoom(c.minZoom);
        preview.setZoomStyle(c.style);
        preview.setZoomIncrement(c.increment);
        preview.setZoom(c.start);
        ASSERT_EQ(preview.zoom(), c.start) << c.name;
        if (c.step == ZoomStep::In)
            preview.zoomIn();
        else
            preview.zoomOut();
        EXPECT_EQ(preview.zoom(), c.expected) << c.name;
    }
}

TEST(PreviewWidget, ZoomBoundsHoldEachOtherAndTheZoom)
{
    PreviewWidget preview;
    preview.setZoom(300);
    // Lowering the maximum below the current 300 pulls the zoom down to 100.
    preview.setMaxZoom(100);
    EXPECT_EQ(preview.zoom(), 100);
    preview.setMinZoom(150); // above the maximum: the maximum is stored
    EXPECT_EQ(preview.minZoom(), 100);
    preview.setMaxZoom(50); // below the minimum: the minimum is stored
    EXPECT_EQ(preview.maxZoom(), 100);
    preview.setMinZoom(5);
    // A zoom below the minimum is raised to it, so 1 becomes 5. actualSize then sets 100 percent.
    preview.setZoom(1);
    EXPECT_EQ(preview.zoom(), 5);
    preview.actualSize();
    EXPECT_EQ(preview.zoom(), 100);
}

TEST(PreviewWidget, FitZoomsUseTheOuterSizeAndGutters)
{
    PreviewWidget preview;
    preview.setGutter(20);
    preview.resize(522, 456);
    // A4 portrait is about 8.27 × 11.69 inches, about 794 × 1123 pixels at 100 percent. The width
    // fit is 462 / 794 ≈ 0.58 → 58, and the height and whole-page fits give 396 / 1123 ≈ 0.35 →
    // 35.
    preview.fitWholePage();
    EXPECT_EQ(preview.zoom(), 35);
    preview.fitWidth();
    EXPECT_EQ(preview.zoom(), 58);
    preview.fitHeight();
    EXPECT_EQ(preview.zoom(), 35);
    preview.setOrientation(Orientation::Landscape);
    preview.fitWholePage();
    // The whole-page fit takes the smaller of the two ratios, truncated to a whole percent. In
    // landscape the paper's width and height swap.
    const double across = 462 / (preview.pageList().paperWidth() * 96);
    const double down = 396 / (preview.pageList().paperHeight() * 96);
    EXPECT_EQ(preview.zoom(), int(std::min(across, down) * 100));
}

TEST(PreviewWidget, ScrollRangeAndPaperPosition)
{
    ShownPreview shown(QSize(300, 300), 100, 30);
    const PaperImage& paper = shown.preview.paper();
    const QSizeF inches = shown.preview.pageList().page(1).sizeInches();
    // At 100 percent the paper measures its inches × 96, rounded to whole pixels.
    const QSize pixels(int(std::lround(inches.width() * 96)), int(std::lround(inches.height() * 96)));
    EXPECT_EQ(paper.paperPixels(), pixels);
    // The scroll range adds the 30-pixel gutter on each side, 60 in each direction.
    EXPECT_EQ(paper.scrollRange(), pixels + QSize(60, 60));
    const QSize client = shown.preview.viewport()->size();
    EXPECT_EQ(shown.horizontal().maximum(), pixels.width() + 60 - client.width());
    // Each bar's maximum is the range less the viewport. In the picture 7 pixels wider, the paper
    // sits at 30 + 7 / 2 = 33.
    EXPECT_EQ(shown.vertical().maximum(), pixels.height() + 60 - client.height());
    // In a wider picture the paper is centred, the halving truncated.
    EXPECT_EQ(paper.paperRect(QSize(pixels.width() + 60 + 7, pixels.height() + 60)).left(), 33);
}

TEST(PreviewWidget, ZoomKeepsTheRelativeScrollPosition)
{
    ShownPreview shown(QSize(400, 300), 100);
    shown.horizontal().setValue(shown.horizontal().maximum() / 2);
    shown.vertical().setValue(shown.vertical().maximum() / 3);
    for (int zoom : {250, 45, 800, 20}) {
        // Each bar's share of its span is taken before the zoom, so it can be compared with the
        // position after it.
        const double across = double(shown.horizontal().value()) / shown.horizontal().maximum();
        const double down = double(shown.vertical().value()) / shown.vertical().maximum();
        shown.setZoom(zoom);
        // Each bar at the same share of its new span, to the pixel (halves to even).
        EXPECT_EQ(shown.horizontal().value(), roundToInt(shown.horizontal().maximum() * across))
            << zoom;
        // The expected value uses the same half-to-even rounding as roundToInt, so a position
        // exactly between two pixels is predictable.
        EXPECT_EQ(shown.vertical().value(), roundToInt(shown.vertical().maximum() * down)) << zoom;
    }
    // Nothing to scroll at a small zoom: both come back to the start.
    shown.setZoom(7);
    // At 7 percent the maximum is 0, so the bar resets to 0. Back at 100, a share of 0 keeps it at
    // 0.
    EXPECT_EQ(shown.horizontal().value(), 0);
    shown.setZoom(100);
    EXPECT_EQ(shown.horizontal().value(), 0);
}

TEST(PreviewWidget, KeysScrollOnlyWhenABarIsShown)
{
    ShownPreview shown(QSize(400, 300), 200);
    struct KeyCase {
        Qt::Key key;
        int horizontal;
        int vertical;
    };
    // The vertical bar's single step is used for both directions, so the left and right
    // expectations assume both bars use the same step.
    const int step = shown.vertical().singleStep();
    const int hmax = shown.horizontal().maximum();
    const int vmax = shown.vertical().maximum();
    // Each from the position (100, 300).
    const KeyCase cases[] = {
        {Qt::Key_PageDown, 100, 300 + 10 * step}, {Qt::Key_PageUp, 100, 300 - 10 * step},
        {Qt::Key_End, hmax, vmax},                {Qt::Key_Home, 0, 0},
        {Qt::Key_Left, 100 - step, 300},          {Qt::Key_Right, 100 + step, 300},
        {Qt::Key_Up, 100, 300 - step},            {Qt::Key_Down, 100, 300 + step},
    };
    // Both bars are reset to (100, 300) before each key, so each row is measured from the same
    // start. Page keys move 10 single steps, End goes to both maxima, and Home goes to both zeros.
    for (const KeyCase& c : cases) {
        shown.horizontal().setValue(100);
        shown.vertical().setValue(300);
        QTest::keyClick(&shown.preview, c.key);
        EXPECT_EQ(shown.horizontal().value(), c.horizontal) << c.key;
        EXPECT_EQ(shown.vertical().value(), c.vertical) << c.key;
    }

    // Only a horizontal bar: Page Down pages across.
    ShownPreview wide(QSize(300, 1000), 80, 10);
    // At 80 percent in a 300 × 1000 widget only the horizontal bar has range, so Page Down pages
    // sideways, clamped to its maximum.
    ASSERT_GT(wide.horizontal().maximum(), 0);
    ASSERT_EQ(wide.vertical().maximum(), 0);
    QTest::keyClick(&wide.preview, Qt::Key_PageDown);
    EXPECT_EQ(wide.horizontal().value(), std::min(10 * step, wide.horizontal().maximum()));

    ShownPreview small(QSize(400, 400), 10);
    // At 10 percent neither bar has range, and the keys must leave both at 0.
    ASSERT_EQ(small.horizontal().maximum(), 0);
    ASSERT_EQ(small.vertical().maximum(), 0);
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Right}) {
        QTest::keyClick(&small.preview, key);
        EXPECT_EQ(small.horizontal().value(), 0);
        EXPECT_EQ(small.vertical().value(), 0);
    }
}

TEST(PreviewWidget, WheelMovesTheVerticalBarByOneIncrement)
{
    ShownPreview shown(QSize(400, 300), 200);
    shown.vertical().setValue(200);
    // A positive angle delta of 120 is one notch up, moving the vertical bar back by one single
    // step.
    QWheelEvent up(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(shown.preview.viewport(), &up);
    EXPECT_EQ(shown.vertical().value(), 200 - shown.vertical().singleStep());
    QWheelEvent down(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(shown.preview.viewport(), &down);
    // Two notches down from 200 − step end at 200 + step, while the horizontal bar stays at 0.
    QCoreApplication::sendEvent(shown.preview.viewport(), &down);
    EXPECT_EQ(shown.vertical().value(), 200 + shown.vertical().singleStep());
    EXPECT_EQ(shown.horizontal().value(), 0);
}

TEST(PreviewWidget, PageMouseEventsReportInchesFromThePaperCorner)
{
    for (int zoom : {100, 200, 45}) {
        ShownPreview shown(QSize(500, 400), zoom);
        // The bars are scrolled first, so the reported positions must subtract the scroll offset.
        shown.horizontal().setValue(37);
        shown.vertical().setValue(11);
        std::vector<QPointF> pressed;
        std::vector<QPointF> released;
        QObject::connect(&shown.preview, &PreviewWidget::pageMousePressed,
                         [&](Qt::MouseButton, Qt::KeyboardModifiers, const QPointF& at) {
                             pressed.push_back(at);
                         });
        QObject::connect(&shown.preview, &PreviewWidget::pageMouseReleased,
                         [&](Qt::MouseButton, Qt::KeyboardModifiers, const QPointF& at) {
                             released.push_back(at);
                         });
        const QPoint corner = shown.paperInView().topLeft();
        QTest::mousePress(shown.preview.viewport(), Qt::LeftButton, {}, corner);
        QTest::mouseRelease(shown.preview.viewport(), Qt::LeftButton, {}, corner + QPoint(96, 48));
        ASSERT_EQ(pressed.size(), 1u);
        ASSERT_EQ(released.size(), 1u);
        EXPECT_EQ(pressed[0], QPointF(0, 0)) << zoom;
        // Inches are viewport pixels from the paper corner / 96 / (zoom / 100). At zoom 200, 96
        // pixels are 0.5 inch; at zoom 45 they are about 2.22 inches.
        EXPECT_DOUBLE_EQ(released[0].x(), 96 / 96.0 / (zoom / 100.0)) << zoom;
        EXPECT_DOUBLE_EQ(released[0].y(), 48 / 96.0 / (zoom / 100.0)) << zoom;
        // Pressing on the page also gives the preview keyboard focus.
        EXPECT_TRUE(shown.preview.hasFocus());
    }
}

TEST(PreviewWidget, HandDragScrollsByThePointersTravel)
{
    ShownPreview shown(QSize(400, 300), 200);
    shown.horizontal().setValue(100);
    shown.vertical().setValue(100);
    // The drag starts from inside the mousePressed handler, during the press itself.
    QObject::connect(&shown.preview, &PreviewWidget::mousePressed, &shown.preview,
                     [&](QMouseEvent*) { shown.preview.startDragScroll(); });
    QTest::mousePress(shown.preview.viewport(), Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_TRUE(shown.preview.isDragScrolling());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    // The pointer moves 40 left and 30 up from the press point, and the bars move the opposite
    // way: 100 + 40 = 140 and 100 + 30 = 130.
    QTest::mouseMove(shown.preview.viewport(), QPoint(160, 120));
    EXPECT_EQ(shown.horizontal().value(), 140);
    EXPECT_EQ(shown.vertical().value(), 130);
    // Travel is measured from the press point, not from the previous move: a move of (+50, 0)
    // gives 100 − 50 = 50 and 100 − 0 = 100.
    QTest::mouseMove(shown.preview.viewport(), QPoint(250, 150));
    EXPECT_EQ(shown.horizontal().value(), 50);
    EXPECT_EQ(shown.vertical().value(), 100);
    // Releasing the button ends the drag and removes the override cursor. Later moves no longer
    // scroll.
    QTest::mouseRelease(shown.preview.viewport(), Qt::LeftButton, {}, QPoint(250, 150));
    EXPECT_FALSE(shown.preview.isDragScrolling());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseMove(shown.preview.viewport(), QPoint(10, 10));
    EXPECT_EQ(shown.horizontal().value(), 50);
}

TEST(PreviewWidget, MessagesAreHeldInsideABatch)
{
    QWidget window;
    PreviewWidget preview(&window);
    MessageRecorder companion(&window);
    MessageRecorder orphan; // no parent: never told
    // Both controls are registered, but only the one sharing the preview's parent receives
    // messages.
    preview.addAssociatedControl(&companion);
    preview.addAssociatedControl(&orphan);

    preview.addPage();
    // One addPage outside a batch sends three messages straight away.
    EXPECT_EQ(companion.messages, (std::vector<int>{7039, 7038, 7047}));
    companion.messages.clear();

    // The first beginUpdate locks the paper, and it stays locked through the inner endUpdate.
    preview.beginUpdate();
    EXPECT_TRUE(preview.paper().isLocked());
    preview.beginUpdate();
    for (int n = 0; n < 5; ++n)
        preview.addPage();
    preview.setPagesPerSheet(PagesPerSheet::Two);
    preview.margins().left().setAsInches(1);
    preview.setCurrentPage(1);
    preview.endUpdate();
    EXPECT_TRUE(preview.paper().isLocked());
    // By the inner end the companion holds three messages. The outer end adds three more and
    // unlocks the paper.
    EXPECT_EQ(companion.messages, (std::vector<int>{7043, 7043, 7044}));
    preview.endUpdate();
    EXPECT_FALSE(preview.paper().isLocked());
    EXPECT_EQ(companion.messages, (std::vector<int>{7043, 7043, 7044, 7039, 7038, 7044}));
    companion.messages.clear();

    preview.setPagesPerSheet(PagesPerSheet::Four);
    preview.margins().top().setAsInches(1);
    preview.header().setVisible(!preview.header().isVisible());
    preview.setPaperSize(PaperSize::Letter);
    // Each change outside a batch sends its messages at once, in the order the calls were made.
    EXPECT_EQ(companion.messages, (std::vector<int>{7034, 7035, 7035, 7039, 7038, 7045}));
    companion.messages.clear();
    preview.setOrientation(Orientation::Landscape);
    EXPECT_EQ(companion.messages, (std::vector<int>{7039, 7038, 7036}));
    EXPECT_TRUE(orphan.messages.empty());

    preview.removeAssociatedControl(&companion);
    companion.messages.clear();
    // After removeAssociatedControl the companion gets nothing more.
    preview.addPage();
    EXPECT_TRUE(companion.messages.empty());
}

TEST(PreviewWidget, PageEventsAndOperations)
{
    PreviewWidget preview;
    int added = 0;
    int headers = 0;
    int changed = 0;
    std::vector<const char*> order;
    QObject::connect(&preview, &PreviewWidget::newPage, [&] {
        ++added;
        order.push_back("new page");
    });
    // The header area passed to the handler must match the page list's header area.
    QObject::connect(&preview, &PreviewWidget::drawHeader, [&](const QRectF& area, Canvas&) {
        ++headers;
        EXPECT_DOUBLE_EQ(area.top(), preview.pageList().headerArea().top());
    });
    QObject::connect(&preview, &PreviewWidget::pageChanged, [&] { ++changed; });
    QObject::connect(&preview, &PreviewWidget::cleared, [&] { order.push_back("cleared"); });
    // The first page is announced once the creator had the chance to connect.
    QCoreApplication::processEvents();
    // The first page's newPage arrives only once the event loop runs, so the count is 1 after
    // processEvents.
    EXPECT_EQ(added, 1);

    // Each added page draws its header and becomes the current page, so the count reaches 3 and
    // page 3 is current.
    preview.addPage();
    preview.addPage();
    EXPECT_EQ(added, 3);
    EXPECT_EQ(headers, 3);
    EXPECT_EQ(preview.currentPage(), 3);
    preview.firstPage();
    preview.prevPage(); // out of range: ignored
    EXPECT_EQ(preview.currentPage(), 1);
    preview.nextPage();
    preview.lastPage();
    // Next at the last page is ignored, just like Prev at the first.
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 3);
    EXPECT_EQ(changed, 5);
    // Deleting the last of three pages leaves two, with the new last page current.
    preview.deleteCurrentPage();
    EXPECT_EQ(preview.numPages(), 2);
    EXPECT_EQ(preview.currentPage(), 2);

    order.clear();
    // clear keeps one page: newPage is emitted for that fresh page before cleared.
    preview.clear();
    EXPECT_EQ(preview.numPages(), 1);
    EXPECT_EQ(order, (std::vector<const char*>{"new page", "cleared"}));
}

TEST(PreviewWidget, NeedRichEditSuppliesTheEditorCopies)
{
    PreviewWidget preview;
    QTextDocument* supplied = nullptr;
    // The handler supplies the document through the request. addMemo must return exactly that
    // document, now holding the source's text.
    QObject::connect(&preview, &PreviewWidget::needRichEdit, [&](EditorRequest& request) {
        request.document = std::make_unique<QTextDocument>();
        supplied = request.document.get();
    });
    QTextDocument source;
    source.setPlainText(QStringLiteral("text"));
    const QTextDocument* copy = preview.pageList().resources().editorCopies().addMemo(source);
    EXPECT_EQ(copy, supplied);
    EXPECT_EQ(copy->toPlainText(), QStringLiteral("text"));
}

namespace {

QColor pixelAt(const QImage& image, QPoint at)
{
    return image.pixelColor(at);
}

// Whether `colour` is found within one pixel of `at` across (horizontal search) or down.
bool nearby(const QImage& image, QPoint at, const QColor& colour, bool across)
{
    // Pixels one step either side of `at` are accepted, allowing for lines rounded to a
    // neighbouring pixel at a fractional scale.
    for (int d = -1; d <= 1; ++d) {
        if (pixelAt(image, at + (across ? QPoint(d, 0) : QPoint(0, d))) == colour)
            return true;
    }
    return false;
}

} // namespace

TEST(PreviewWidget, PaintsPaperOutlineShadowMarginsAndGrid)
{
    ShownPreview shown(QSize(420, 520), 40, 30);
    PreviewWidget& preview = shown.preview;
    preview.margins().setVisible(true);
    preview.margins().setPen(QPen(Qt::red, 0));
    preview.shadow().setWidth(4);
    const QColor silver(192, 192, 192);
    const QColor blue(0, 0, 255);

    QImage image = preview.viewport()->grab().toImage();
    const QRect paper = shown.paperInView();
    // At 40 percent an inch is 96 × 0.40 = 38.4 pixels. The first 10 mm grid line is at 10 / 25.4
    // × 38.4 ≈ 15.1 → 15 pixels.
    const double scale = 96 * 0.40;
    const int middleY = paper.top() + paper.height() / 2;
    const int firstGridX = paper.left() + int(std::lround(10 / 25.4 * scale));
    // The area outside the paper is silver, and the paper face is white.
    EXPECT_EQ(pixelAt(image, QPoint(3, 3)), silver);
    EXPECT_EQ(pixelAt(image, QPoint(paper.left() + 60, paper.top() + 100)), QColor(Qt::white));
    EXPECT_EQ(pixelAt(image, QPoint(firstGridX, middleY + 3)), QColor(Qt::white)); // no grid yet
    EXPECT_EQ(pixelAt(image, QPoint(paper.left(), middleY)), QColor(Qt::black));
    EXPECT_EQ(pixelAt(image, QPoint(paper.right(), middleY)), QColor(Qt::black));
    EXPECT_EQ(pixelAt(image, QPoint(paper.left() + 40, paper.bottom())), QColor(Qt::black));
    // The shadow: right of the paper past a one-pixel gap, from `width` below its top.
    EXPECT_EQ(pixelAt(image, QPoint(paper.right() + 1, middleY)), silver);
    EXPECT_EQ(pixelAt(image, QPoint(paper.right() + 2, middleY)), QColor(Qt::black));
    EXPECT_EQ(pixelAt(image, QPoint(paper.right() + 5, middleY)), QColor(Qt::black));
    EXPECT_EQ(pixelAt(image, QPoint(paper.right() + 6, middleY)), silver);
    EXPECT_EQ(pixelAt(image, QPoint(paper.right() + 3, paper.top() + 4)), silver);
    EXPECT_EQ(pixelAt(image, QPoint(paper.right() + 3, paper.top() + 5)), QColor(Qt::black));
    EXPECT_EQ(pixelAt(image, QPoint(paper.left() + 40, paper.bottom() + 2)), QColor(Qt::black));
    EXPECT_EQ(pixelAt(image, QPoint(paper.left() + 4, paper.bottom() + 2)), silver);
    // Half-inch margins.
    const int margin = int(std::lround(0.5 * scale));
    EXPECT_TRUE(nearby(image, QPoint(paper.left() + margin, middleY), Qt::red, true));
    EXPECT_TRUE(nearby(image, QPoint(paper.left() + 100, paper.top() + margin), Qt::red, false));

    // Changing the grid must reach the screen, not a kept rendering of the old paper.
    QPen gridPen(blue, 1);
    // A cosmetic pen stays one pixel wide at any zoom, so grid lines fall on single pixels that
    // `nearby` can find.
    gridPen.setCosmetic(true);
    preview.pageGrid().setGridPen(gridPen);
    preview.pageGrid().setGridStyle(GridStyle::Lines);
    image = preview.viewport()->grab().toImage();
    EXPECT_TRUE(nearby(image, QPoint(firstGridX, middleY + 3), blue, true));
    EXPECT_TRUE(nearby(image, QPoint(paper.left() + 60, paper.top() + int(std::lround(20 / 25.4 * scale))),
                       blue, false));
    // The dot count below scans only the paper's interior, skipping the black outline rows and
    // columns.
    preview.pageGrid().setGridStyle(GridStyle::Dots);
    image = preview.viewport()->grab().toImage();
    int dots = 0;
    for (int y = paper.top() + 1; y < paper.bottom(); ++y) {
        for (int x = paper.left() + 1; x < paper.right(); ++x)
            dots += pixelAt(image, QPoint(x, y)) == blue;
    }
    // A4 has 21 by 30 crossings; the last column and row fall just off the sheet.
    EXPECT_EQ(dots, 20 * 29) << "one dot per crossing on the paper";

    preview.shadow().setVisible(false);
    image = preview.viewport()->grab().toImage();
    // With the shadow hidden, its former place shows the silver background.
    EXPECT_EQ(pixelAt(image, QPoint(paper.right() + 3, middleY)), silver);

    // Nothing is painted while a batch holds the paper.
    preview.beginUpdate();
    // While the batch is open, the paper area shows only the background; endUpdate repaints the
    // white paper.
    image = preview.viewport()->grab().toImage();
    EXPECT_EQ(pixelAt(image, QPoint(paper.left() + 60, paper.top() + 100)), silver);
    preview.endUpdate();
    image = preview.viewport()->grab().toImage();
    EXPECT_EQ(pixelAt(image, QPoint(paper.left() + 60, paper.top() + 100)), QColor(Qt::white));
}

TEST(PreviewWidget, IdleTimeRendersTheNeighbouringPagesAndChangesDropThem)
{
    ShownPreview shown(QSize(500, 600), 30);
    PreviewWidget& preview = shown.preview;
    preview.addPage();
    preview.addPage();
    // Page 2 of 3 is current, so pages 1 and 3 are its neighbours.
    preview.setCurrentPage(2);
    preview.viewport()->repaint();
    // Several event passes give idle-time rendering the chance to fill the cache, here up to three
    // tiles.
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::processEvents();
    EXPECT_EQ(preview.paper().cachedTiles(), 3);
    // A margins change must invalidate every cached tile, since each one shows the old margins.
    preview.margins().setVisible(true);
    EXPECT_EQ(preview.paper().cachedTiles(), 0);
}
