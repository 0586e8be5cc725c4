// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "PagedDocument.h"

#include "previewui/PageNavigator.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace scrivolt;

namespace {

using Button = NavigatorButton;

// The result holds the enabled state of every button in enumeration order, so one loop can check
// all of them.
std::vector<bool> enabledStates(const PageNavigator& navigator)
{
    std::vector<bool> states;
    for (int index = 0; index < navigatorButtonCount; ++index)
        states.push_back(navigator.button(Button(index)).isEnabled());
    return states;
}

// A navigator bound to a shown preview of `pages` pages.
struct BoundNavigator {
    // Members are destroyed in reverse order, so the navigator and the preview are deleted before
    // their parent widget. They leave it first rather than being deleted a second time by it. The
    // preview is filled before the navigator binds to it and is shown.
    explicit BoundNavigator(int pages) : document(test::pagedDocument(pages))
    {
        test::layOut(preview, *document);
        navigator.setPreview(&preview);
        preview.show();
    }
    std::unique_ptr<QTextDocument> document;
    QWidget parent;
    PreviewWidget preview{&parent};
    PageNavigator navigator{&parent};
};

} // namespace

TEST(PageNavigator, WithoutPreviewEveryButtonIsDisabled)
{
    PageNavigator navigator;
    for (const bool enabled : enabledStates(navigator))
        EXPECT_FALSE(enabled);
}

TEST(PageNavigator, DefaultsSizeAndHints)
{
    PageNavigator navigator;
    // Thirteen 34-pixel buttons, three group gaps of 8, and the new control's frame.
    EXPECT_EQ(navigator.size(), QSize(13 * 34 + 3 * 8 + 18, 34 + 16));
    EXPECT_EQ(navigator.button(Button::DeletePage).toolTip(), QStringLiteral("Delete Current Page"));
    EXPECT_EQ(navigator.button(Button::FitWholePage).toolTip(), QStringLiteral("Fit Whole Page"));
    EXPECT_FALSE(navigator.button(Button::FirstPage).icon().isNull());
    // Four groups are checked, numbered 0 to 3, matching the three group gaps counted in the size
    // above.
    EXPECT_EQ(PageNavigator::group(Button::LastPage), 0);
    EXPECT_EQ(PageNavigator::group(Button::Clear), 1);
    EXPECT_EQ(PageNavigator::group(Button::ActualSize), 2);
    EXPECT_EQ(PageNavigator::group(Button::FitWidth), 3);
}

TEST(PageNavigator, PagingButtonsFollowTheCurrentPage)
{
    struct Case {
        int pages;
        int current;
        bool backward;
        bool forward;
    };
    // First and Prev are enabled only when the current page is above 1. Next and Last are enabled
    // only when it is below the page count. A single page disables all four.
    const Case cases[] = {
        {3, 1, false, true},
        {3, 2, true, true},
        {3, 3, true, false},
        {1, 1, false, false},
    };
    for (const Case& c : cases) {
        // A new document, preview and navigator is built for each case, so no state carries over
        // from the case before.
        BoundNavigator bound(c.pages);
        bound.preview.setCurrentPage(c.current);
        const PageNavigator& navigator = bound.navigator;
        SCOPED_TRACE(testing::Message() << c.current << " of " << c.pages);
        EXPECT_EQ(navigator.button(Button::FirstPage).isEnabled(), c.backward);
        EXPECT_EQ(navigator.button(Button::PrevPage).isEnabled(), c.backward);
        EXPECT_EQ(navigator.button(Button::NextPage).isEnabled(), c.forward);
        EXPECT_EQ(navigator.button(Button::LastPage).isEnabled(), c.forward);
        // The seven editing and zoom buttons stay enabled whatever the current page is.
        for (const Button always : {Button::AddPage, Button::DeletePage, Button::Clear, Button::ActualSize,
                                    Button::FitWidth, Button::FitHeight, Button::FitWholePage})
            EXPECT_TRUE(navigator.button(always).isEnabled());
    }
}

TEST(PageNavigator, ZoomButtonsAtTheLimitsWhenStatesRefresh)
{
    BoundNavigator bound(3);
    bound.preview.setZoom(bound.preview.maxZoom());
    // Zooming alone leaves the states; the next page change refreshes them.
    EXPECT_TRUE(bound.navigator.button(Button::ZoomIn).isEnabled());
    // The next page change refreshes the states. ZoomIn then reflects the maximum, while ZoomOut
    // stays available.
    bound.preview.nextPage();
    EXPECT_FALSE(bound.navigator.button(Button::ZoomIn).isEnabled());
    EXPECT_TRUE(bound.navigator.button(Button::ZoomOut).isEnabled());
    bound.preview.setZoom(bound.preview.minZoom());
    bound.preview.nextPage();
    EXPECT_TRUE(bound.navigator.button(Button::ZoomIn).isEnabled());
    EXPECT_FALSE(bound.navigator.button(Button::ZoomOut).isEnabled());
}

TEST(PageNavigator, BatchDisablesUntilTheOutermostEnd)
{
    BoundNavigator bound(3);
    // Nested batches: the buttons go disabled at the first beginUpdate and stay disabled after the
    // inner endUpdate. Only the outermost end enables them again.
    bound.preview.beginUpdate();
    bound.preview.beginUpdate();
    EXPECT_FALSE(bound.navigator.button(Button::NextPage).isEnabled());
    bound.preview.endUpdate();
    EXPECT_FALSE(bound.navigator.button(Button::FitWidth).isEnabled());
    bound.preview.endUpdate();
    EXPECT_TRUE(bound.navigator.button(Button::NextPage).isEnabled());
    EXPECT_TRUE(bound.navigator.button(Button::FitWidth).isEnabled());
}

TEST(PageNavigator, ClickRunsThePreviewOperationThenTells)
{
    BoundNavigator bound(3);
    std::vector<Button> clicked;
    // The recorder keeps every emitted button in order, so the final comparison checks both the
    // count and the order of the signals.
    QObject::connect(&bound.navigator, &PageNavigator::buttonClicked,
                     [&](Button button) { clicked.push_back(button); });
    // Three pages: Last moves to 3, Prev to 2, ActualSize sets 100 percent, and AddPage makes 4
    // pages.
    bound.navigator.button(Button::LastPage).click();
    EXPECT_EQ(bound.preview.currentPage(), 3);
    bound.navigator.button(Button::PrevPage).click();
    EXPECT_EQ(bound.preview.currentPage(), 2);
    bound.navigator.button(Button::ActualSize).click();
    EXPECT_EQ(bound.preview.zoom(), 100);
    bound.navigator.button(Button::AddPage).click();
    EXPECT_EQ(bound.preview.numPages(), 4);
    EXPECT_EQ(clicked, (std::vector<Button>{Button::LastPage, Button::PrevPage, Button::ActualSize, Button::AddPage}));
}

TEST(PageNavigator, LayoutCentresVisibleButtonsWithGroupGaps)
{
    PageNavigator navigator;
    PageNavigator::ButtonSet shown;
    for (const Button button : {Button::NextPage, Button::LastPage, Button::ZoomIn, Button::FitWidth})
        shown.set(std::size_t(button));
    navigator.resize(300, 60);
    navigator.show();
    navigator.setVisibleButtons(shown);
    // 4 buttons and two gaps: 152 pixels, centred in the 300 - 2 * (6 + 2) client width.
    const int left = 8 + (284 - 152) / 2;
    EXPECT_EQ(navigator.button(Button::NextPage).geometry(), QRect(left, 8 + (44 - 34) / 2, 34, 34));
    EXPECT_EQ(navigator.button(Button::LastPage).x(), left + 34);
    // A gap comes before ZoomIn and another before FitWidth, because each starts a new group among
    // the visible buttons.
    EXPECT_EQ(navigator.button(Button::ZoomIn).x(), left + 68 + 8);
    EXPECT_EQ(navigator.button(Button::FitWidth).x(), left + 102 + 16);
    // A hidden button is moved to the right edge or beyond it, as well as being hidden.
    EXPECT_GE(navigator.button(Button::FirstPage).x(), navigator.width());
    EXPECT_TRUE(navigator.button(Button::FirstPage).isHidden());

    navigator.setGroupButtons(false);
    // Without grouping there are no gaps, so the row is 136 wide and FitWidth lands at 8 + (284 −
    // 136) / 2 + 102 = 184.
    EXPECT_EQ(navigator.button(Button::FitWidth).x(), 8 + (284 - 136) / 2 + 102);
    navigator.setAutoSize(true);
    // Auto size fits the widget to the 136 × 34 button row plus the same 8-pixel border on each
    // side.
    EXPECT_EQ(navigator.size(), QSize(136 + 2 * (6 + 2), 34 + 2 * (6 + 2)));
}

TEST(PageNavigator, HintsCanBeRewrittenAndHidden)
{
    PageNavigator navigator;
    // The hint is passed by reference, so a handler can replace the default text; here only ZoomIn
    // is renamed.
    QObject::connect(&navigator, &PageNavigator::hintRequested, [](Button button, QString& hint) {
        if (button == Button::ZoomIn)
            hint = QStringLiteral("Closer");
    });
    // The new hint takes effect only when reloadHints asks for the hints again.
    navigator.reloadHints();
    EXPECT_EQ(navigator.button(Button::ZoomIn).toolTip(), QStringLiteral("Closer"));
    navigator.setShowButtonHints(false);
    EXPECT_TRUE(navigator.button(Button::ZoomIn).toolTip().isEmpty());
    // Turning hints back on restores the rewritten text, not the default one.
    navigator.setShowButtonHints(true);
    EXPECT_EQ(navigator.button(Button::ZoomIn).toolTip(), QStringLiteral("Closer"));
}

TEST(PageNavigator, ForgetsADestroyedPreview)
{
    QWidget parent;
    PageNavigator navigator(&parent);
    auto preview = std::make_unique<PreviewWidget>(&parent);
    navigator.setPreview(preview.get());
    EXPECT_TRUE(navigator.button(Button::ZoomIn).isEnabled());
    // The preview is deleted while its parent lives on. The navigator must then drop its pointer
    // and disable every button.
    preview.reset();
    EXPECT_EQ(navigator.preview(), nullptr);
    for (const bool enabled : enabledStates(navigator))
        EXPECT_FALSE(enabled);
}
