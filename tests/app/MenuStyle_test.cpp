// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/widgets/MenuDrawing.h"
#include "app/widgets/MenuStyle.h"

#include "MainWindowFixture.h"

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace scrivolt {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

// One gradient line as its offset and colour. QRgb and default equality let ElementsAreArray
// compare whole lists.
struct Line {
    int offset;
    QRgb colour;
    bool operator==(const Line&) const = default;
};

// gtest finds this PrintTo by argument lookup and uses it to show lines as "offset:r,g,b" in
// failure messages.
void PrintTo(const Line& line, std::ostream* out) // NOLINT(readability-identifier-naming)
{
    *out << line.offset << ":" << qRed(line.colour) << "," << qGreen(line.colour) << "," << qBlue(line.colour);
}

// Turns the lines from gradientLines into offsets and QRgb values, so they compare exactly.
std::vector<Line> linesOf(int extent, const std::vector<QColor>& colours)
{
    std::vector<Line> lines;
    for (const GradientLine& line : gradientLines(extent, colours))
        lines.push_back({line.offset, line.colour.rgb()});
    return lines;
}

TEST(MenuGradient, LinesFollowTheRoundedSegmentsWithTruncatedColours)
{
    const QColor black(0, 0, 0);
    const QColor grey(100, 100, 100);
    const QColor mixed(100, 200, 40);
    const QColor dark(10, 10, 10);
    struct Case {
        int extent;
        std::vector<QColor> colours;
        std::vector<Line> lines;
    };
    // The colours split the extent into colours.size() - 1 segments. In the first case, black to
    // mixed over offsets 0 to 2 gives (50,100,20) at 1. Mixed to dark from 2 to 4 gives 100 - 45 =
    // 55, 200 - 95 = 105 and 40 - 15 = 25 at 3.
    const Case cases[] = {
        // 5 / 2 rounds to the even 2; the last segment has 5 - 2 - 1 = 2 steps; each segment's
        // last line is redrawn as the next one's first.
        {5, {black, mixed, dark},
         {{0, qRgb(0, 0, 0)}, {1, qRgb(50, 100, 20)}, {2, qRgb(100, 200, 40)}, {2, qRgb(100, 200, 40)},
          {3, qRgb(55, 105, 25)}, {4, qRgb(10, 10, 10)}}},
        // 7 / 2 rounds to the even 4.
        {7, {black, grey, black},
         {{0, qRgb(0, 0, 0)}, {1, qRgb(25, 25, 25)}, {2, qRgb(50, 50, 50)}, {3, qRgb(75, 75, 75)},
          {4, qRgb(100, 100, 100)}, {4, qRgb(100, 100, 100)}, {5, qRgb(50, 50, 50)}, {6, qRgb(0, 0, 0)}}},
        // A falling channel is truncated as a whole: 100 - 33.3 gives 66, not 67.
        {8, {black, grey, black},
         {{0, qRgb(0, 0, 0)}, {1, qRgb(25, 25, 25)}, {2, qRgb(50, 50, 50)}, {3, qRgb(75, 75, 75)},
          {4, qRgb(100, 100, 100)}, {4, qRgb(100, 100, 100)}, {5, qRgb(66, 66, 66)}, {6, qRgb(33, 33, 33)},
          {7, qRgb(0, 0, 0)}}},
        // Segments of one line take their start colour instead of dividing by zero.
        {1, {black, mixed, dark}, {{0, qRgb(0, 0, 0)}, {0, qRgb(100, 200, 40)}}},
        {0, {black, mixed, dark}, {}},
        // More segments than pixels stay inside the rectangle.
        {3, {black, grey, mixed, dark, black},
         {{0, qRgb(0, 0, 0)}, {1, qRgb(100, 100, 100)}, {1, qRgb(100, 100, 100)}, {2, qRgb(100, 200, 40)},
          {2, qRgb(100, 200, 40)}}},
    };
    // The extent is streamed so a failing case can be told apart.
    for (const Case& c : cases)
        EXPECT_THAT(linesOf(c.extent, c.colours), ElementsAreArray(c.lines)) << "extent " << c.extent;
}

TEST(MenuGradient, FillCoversTheRectangleInEitherDirectionAndKeepsThePen)
{
    // The image starts black, so any pixel the fills miss stays black.
    QImage image(26, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const QPen pen(Qt::red, 3);
    painter.setPen(pen);
    fillGradient(painter, QRect(0, 0, 26, 20), menu::colour::pictureColumn, GradientDirection::LeftToRight);
    // The top half is filled across its width and the bottom half down its height, each with its
    // own three colours.
    fillGradient(painter, QRect(0, 20, 26, 20), menu::colour::checkedPictureColumn, GradientDirection::TopToBottom);
    // The fills must leave the painter's pen as it was set.
    EXPECT_EQ(painter.pen(), pen);
    painter.end();

    for (int y : {0, 19}) {
        EXPECT_EQ(image.pixelColor(0, y), menu::colour::pictureColumn[0]);
        // Across a width of 26, the middle colour falls at x = 13, where the first segment ends.
        EXPECT_EQ(image.pixelColor(13, y), menu::colour::pictureColumn[1]);
        EXPECT_EQ(image.pixelColor(25, y), menu::colour::pictureColumn[2]);
    }
    for (int x : {0, 25}) {
        EXPECT_EQ(image.pixelColor(x, 20), menu::colour::checkedPictureColumn[0]);
        EXPECT_EQ(image.pixelColor(x, 39), menu::colour::checkedPictureColumn[2]);
    }
    // Collects every pixel still black; the set stays empty only if the two fills covered the
    // whole image.
    std::set<QRgb> unpainted;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 0))
                unpainted.insert(image.pixel(x, y));
    EXPECT_THAT(unpainted, IsEmpty());
}

TEST(MenuMeasure, ItemsAreTwoLinesHighAndWideEnoughForCaptionShortcutOrHint)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    const QFontMetrics bold(boldFont(font));
    const QFontMetrics normal(font);
    // An item is a bold caption line over a normal hint line, plus 13 pixels of padding.
    const int height = bold.height() + normal.height() + 13;
    const QString caption = QStringLiteral("&Open...");
    const QString longHint = QStringLiteral("Opens an existing document from a file on the disk.");
    const int captionWidth = bold.horizontalAdvance(QStringLiteral("Open..."));
    const int shortcutWidth = bold.horizontalAdvance(QStringLiteral("Ctrl+O"));
    struct Case {
        MenuItemText text;
        bool pictures;
        int width;
    };
    // Width is the bold caption without "&" plus 8, and 26 more when there is a picture column. A
    // shortcut adds its width and 8. A hint in the normal font replaces that only when it is
    // wider: "Open" does not, the long hint does.
    const Case cases[] = {
        {{caption, {}, {}}, false, captionWidth + 8},
        {{caption, {}, {}}, true, captionWidth + 8 + 26},
        {{caption, QStringLiteral("Ctrl+O"), {}}, true, captionWidth + shortcutWidth + 8 + 8 + 26},
        {{caption, QStringLiteral("Ctrl+O"), QStringLiteral("Open")}, true, captionWidth + shortcutWidth + 8 + 8 + 26},
        {{caption, QStringLiteral("Ctrl+O"), longHint}, true, normal.horizontalAdvance(longHint) + 8 + 26},
    };
    for (const Case& c : cases) {
        const QSize size = measureMenuItem(font, c.text, c.pictures);
        EXPECT_EQ(size, QSize(c.width, height)) << c.text.shortcut.toStdString() << "|" << c.text.hint.toStdString();
    }
    EXPECT_LT(captionWidth, bold.horizontalAdvance(caption)) << "the accelerator's & takes no room";

    // A plain separator is 10 by 3. A titled one is its bold title plus 14 wide and a bold line
    // plus 8 high.
    EXPECT_EQ(measureMenuSeparator(font, {}), QSize(10, 3));
    EXPECT_EQ(measureMenuSeparator(font, QStringLiteral("Letters")),
              QSize(bold.horizontalAdvance(QStringLiteral("Letters")) + 14, bold.height() + 8));
}

// The colour a gradient leaves on the line at `offset`: the last one drawn there.
QColor lineColour(int extent, std::span<const QColor> colours, int offset)
{
    QColor colour;
    // A line at a segment boundary is drawn twice, so the last colour drawn there is kept.
    for (const GradientLine& line : gradientLines(extent, colours))
        if (line.offset == offset)
            colour = line.colour;
    return colour;
}

// A menu whose item options can be made as the menu makes them, to draw single items.
class ItemMenu : public QMenu {
public:
    using QMenu::initStyleOption;
};

class MenuItemDrawing : public testing::Test {
protected:
    // The owner-drawn style is attached to the menu before the items are added. One item has a
    // shortcut and status tip, the other is checked.
    MenuItemDrawing() : m_style(MenuStyle::Look::OwnerDrawn)
    {
        m_style.attach(m_menu);
        m_plain = m_menu.addAction(QStringLiteral("&Save Selected As..."));
        m_plain->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
        m_plain->setStatusTip(QStringLiteral("Saves the selection."));
        m_check = m_menu.addAction(QStringLiteral("WordWrap On"));
        m_check->setCheckable(true);
        m_check->setChecked(true);
        // Lays the menu out, which tells its items that it has checkable ones.
        m_menu.adjustSize();
    }

    QImage draw(QAction* action, QStyle::State extra)
    {
        QStyleOptionMenuItem item;
        // The options come from the menu, and `extra` adds states such as selection.
        m_menu.initStyleOption(&item, action);
        item.state |= extra;
        // The style's own size for the item, widened by 80 pixels so the caption and shortcut have
        // room.
        item.rect = QRect(QPoint(0, 0), m_style.sizeFromContents(QStyle::CT_MenuItem, &item, {}, &m_menu) +
                                            QSize(80, 0));
        QImage image(item.rect.size(), QImage::Format_RGB32);
        // Black shows which pixels the style left unpainted.
        image.fill(Qt::black);
        QPainter painter(&image);
        m_style.drawControl(QStyle::CE_MenuItem, &item, &painter, &m_menu);
        return image;
    }

    // Whether text or a mark was drawn in `ink` inside `area`: smoothed glyph edges blend it with
    // what is below, so a pixel close to it counts.
    static bool inked(const QImage& image, const QRect& area, const QColor& ink)
    {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Channels within 24 of the ink count, so blended glyph edges are found as well.
                if (std::max({std::abs(pixel.red() - ink.red()), std::abs(pixel.green() - ink.green()),
                              std::abs(pixel.blue() - ink.blue())}) <= 24)
                    return true;
            }
        }
        return false;
    }

    // Whether any pixel in `area` has the highlight's warm tint; the menu's own colours are
    // grey or blue.
    static bool warm(const QImage& image, const QRect& area)
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qRed(image.pixel(x, y)) - qBlue(image.pixel(x, y)) > 16)
                    return true;
        return false;
    }

    MenuStyle m_style;
    ItemMenu m_menu;
    QAction* m_plain;
    QAction* m_check;
};

TEST_F(MenuItemDrawing, HighlightedItemGetsTheRoundedGradientFrame)
{
    // The plain item is drawn in the selected state, which brings the highlight frame and band.
    const QImage image = draw(m_plain, QStyle::State_Selected);
    EXPECT_EQ(image.pixelColor(image.width() / 2, 0), menu::colour::frame);
    // The hint band runs from caption height + 8 to the bottom, its last line in the last colour.
    const int band = QFontMetrics(boldFont(m_menu.font())).height() + 8;
    EXPECT_EQ(image.pixelColor(image.width() / 2, band), menu::colour::highlight[0]);
    const int bandHeight = image.height() - band;
    // The band's gradient starts at `band`, so the row two above the bottom is line bandHeight - 2
    // of a gradient over bandHeight.
    EXPECT_EQ(image.pixelColor(image.width() - 20, image.height() - 2),
              lineColour(bandHeight, menu::colour::highlight, bandHeight - 2));
    EXPECT_FALSE(warm(image, QRect(0, 0, 1, 1))) << "the corner is rounded off";
    // The caption is drawn in the enabled colour to the right of the 26-pixel picture column.
    EXPECT_TRUE(inked(image, QRect(30, 0, image.width() - 34, image.height()), menu::colour::enabledText));
}

TEST_F(MenuItemDrawing, DisabledItemShowsSilverTextAndNoHighlight)
{
    m_plain->setEnabled(false);
    const QImage image = draw(m_plain, QStyle::State_Selected);
    const QRect text(30, 0, image.width() - 30, image.height());
    // The text area starts after the picture column. Disabled text appears there, enabled text
    // does not, and selection adds no warm highlight.
    EXPECT_TRUE(inked(image, text, menu::colour::disabledText));
    EXPECT_FALSE(inked(image, text, menu::colour::enabledText));
    EXPECT_FALSE(warm(image, text)) << "no highlight";
    // The bottom-right corner keeps the plain background, so no highlight frame was drawn.
    EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), menu::colour::background);
    // The hint is on its own second line, below the caption.
    const int hintTop = QFontMetrics(boldFont(m_menu.font())).height() + menu::geometry::hintGap;
    EXPECT_TRUE(inked(image, QRect(30, hintTop, 60, image.height() - hintTop), menu::colour::disabledText));
}

TEST_F(MenuItemDrawing, CheckedItemWithoutPictureShowsTheMarkOnTheCheckedGradient)
{
    const QImage image = draw(m_check, {});
    // The checked picture column runs top to bottom over the item's full height. The row two above
    // the bottom is checked against a gradient of that height.
    EXPECT_EQ(image.pixelColor(3, 1), menu::colour::checkedPictureColumn[0]);
    EXPECT_EQ(image.pixelColor(3, image.height() - 2),
              lineColour(image.height(), menu::colour::checkedPictureColumn, image.height() - 2));
    // x = 0 and x = 25 are the two edges of the 26-pixel cell, both in the checked cell frame
    // colour.
    EXPECT_EQ(image.pixelColor(0, image.height() / 2), menu::colour::checkedCellFrame);
    EXPECT_EQ(image.pixelColor(25, image.height() / 2), menu::colour::checkedCellFrame);
    // The mark sits in the middle of the 26-pixel cell, in the text colour.
    const QRect middle(8, image.height() / 2 - 5, 10, 10);
    EXPECT_TRUE(inked(image, middle, menu::colour::enabledText));

    m_check->setChecked(false);
    const QImage unchecked = draw(m_check, {});
    // Unchecked, the cell shows the plain picture column and no mark.
    EXPECT_EQ(unchecked.pixelColor(0, 1), menu::colour::pictureColumn[0]);
    EXPECT_FALSE(inked(unchecked, middle, menu::colour::enabledText));
}

} // namespace

namespace test {
namespace {

class OwnerDrawnMenus : public MainWindowFixture {
protected:
    // Adds `menu` and, recursively, every submenu its actions carry.
    static void collect(QMenu& menu, std::vector<QMenu*>& menus)
    {
        menus.push_back(&menu);
        for (QAction* action : menu.actions())
            if (action->menu())
                collect(*action->menu(), menus);
    }

    // Gathers every menu under the menu bar's titles, then the context menu with its submenus.
    std::vector<QMenu*> allMenus()
    {
        std::vector<QMenu*> menus;
        for (QAction* title : m_form->menuBar()->actions())
            collect(*title->menu(), menus);
        collect(m_form->popupMenu(), menus);
        return menus;
    }
};

TEST_F(OwnerDrawnMenus, EveryMenuItemHasItsPictureAndRoomForItsTexts)
{
    createForm();
    // The menu bar and each menu must use MenuStyle, or the owner drawing would not apply.
    ASSERT_TRUE(dynamic_cast<MenuStyle*>(m_form->menuBar()->style()));
    QStringList withoutPicture;
    for (QMenu* menu : allMenus()) {
        EXPECT_TRUE(dynamic_cast<MenuStyle*>(menu->style())) << menu->title().toStdString();
        menu->ensurePolished();
        // The menu is polished and laid out first, so actionGeometry gives the sizes the style
        // chose.
        menu->adjustSize();
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            if (action->icon().isNull())
                withoutPicture << action->text();
            const QString caption = action->text();
            const QString shortcut = action->shortcut().toString(QKeySequence::NativeText);
            // The measure uses the shortcut in native text and the status tip as the hint, with
            // the picture column, as the style has to size the item.
            const QSize needed = measureMenuItem(menu->font(), {caption, shortcut, action->statusTip()}, true);
            // Width only has to be at least the measure, since the menu may widen items to its
            // widest one. Height must match exactly.
            EXPECT_GE(menu->actionGeometry(action).width(), needed.width()) << caption.toStdString();
            EXPECT_EQ(menu->actionGeometry(action).height(), needed.height()) << caption.toStdString();
        }
    }
    // Items without a picture are collected and reported together, by caption, at the end.
    EXPECT_TRUE(withoutPicture.isEmpty()) << withoutPicture.join(QStringLiteral(", ")).toStdString();
}

TEST_F(OwnerDrawnMenus, SubmenusMadeLaterTakeTheLookAndKeysSkipDisabledItems)
{
    createForm();
    QMenu& popup = m_form->popupMenu();
    // A submenu added after the window was built takes the context menu's style once it is
    // polished.
    auto* later = new QMenu(QStringLiteral("Object"), &popup);
    later->addAction(QStringLiteral("Open"));
    popup.addMenu(later);
    later->ensurePolished();
    EXPECT_EQ(later->style(), popup.style());

    // Index 1 is "&Edit" in the menu bar's order.
    QMenu* edit = m_form->menuBar()->actions().at(1)->menu();
    edit->popup(QPoint(0, 0));
    QApplication::processEvents();
    // Six Down presses each land on an enabled item, so disabled entries are passed over.
    for (int step = 0; step < 6; ++step) {
        QTest::keyClick(edit, Qt::Key_Down);
        ASSERT_TRUE(edit->activeAction());
        EXPECT_TRUE(edit->activeAction()->isEnabled()) << edit->activeAction()->text().toStdString();
    }
    edit->close();
}

} // namespace
} // namespace test
} // namespace scrivolt
