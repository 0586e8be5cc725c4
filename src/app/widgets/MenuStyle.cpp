// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/widgets/MenuStyle.h"

#include "app/widgets/MenuDrawing.h"
#include "document/TextModel.h"
#include "editor/TextAttributes.h"

#include <QAction>
#include <QChildEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionMenuItem>

namespace scrivolt {

namespace {

using namespace menu::geometry;

// This width is reserved at a submenu item's right for the arrow. It is added to the measured
// width and kept clear of the caption, shortcut and hint.
constexpr int submenuArrowRoom = 14;
// The outline of a drop-down menu; a shade darker than the highlight frame so that a light
// menu stands out on a light window.
constexpr QColor menuOutline(158, 158, 158);

// An item's text is its caption, then a tab and its shortcut when it has one.
QString captionPart(const QString& text)
{
    // Section 0 to 0 is everything before the first tab, or the whole text when there is none. For
    // example, "&Open\tCtrl+O" gives "&Open".
    return text.section(QLatin1Char('\t'), 0, 0);
}

QString shortcutPart(const QString& text)
{
    // This is everything after the first tab, later tabs included. Text without a tab gives an
    // empty string, not the whole text.
    return text.contains(QLatin1Char('\t')) ? text.section(QLatin1Char('\t'), 1) : QString();
}

QString hintOf(const QStyleOptionMenuItem& item, const QWidget* widget, MenuStyle::Lookup lookup)
{
    // When no action matches, the hint is empty, so the item draws and measures as one without a
    // hint.
    const QAction* action = MenuStyle::actionOf(item, widget, lookup);
    return action ? action->statusTip() : QString();
}

// Menus show a picture column when they have pictures or check marks to put in it.
bool hasPictureColumn(const QStyleOptionMenuItem& item)
{
    // This version decides from the option alone, while items are drawn and measured. The QMenu
    // version below decides from the actions themselves, for the menu's background.
    return item.maxIconWidth > 0 || item.menuHasCheckableItems;
}

bool hasPictureColumn(const QMenu& menu)
{
    const QList<QAction*> actions = menu.actions();
    return std::any_of(actions.begin(), actions.end(), [](const QAction* action) {
        // Hidden actions and separators do not count. One visible action with an icon or a check
        // state is enough for the whole menu to get the column.
        return action->isVisible() && !action->isSeparator() && (!action->icon().isNull() || action->isCheckable());
    });
}

QRect pictureCell(const QRect& item)
{
    // The cell spans the item's full height and the fixed column width, whether or not the menu
    // shows a column.
    return QRect(item.left(), item.top(), pictureColumnWidth, item.height());
}

QPainterPath roundedOutline(const QRect& rect)
{
    QPainterPath path;
    // The corner radius is half the diameter, so with a diameter of 5 the corners are rounded by
    // 2.5 pixels.
    path.addRoundedRect(QRectF(rect), cornerDiameter / 2.0, cornerDiameter / 2.0);
    return path;
}

// Fills `rect` clipped to its rounded outline, with `topBand` pixels of `upper` and the rest of
// `lower` (or all of `lower` when there is no band), then draws the rounded frame.
void drawHighlight(QPainter& painter, const QRect& rect, int topBand, const menu::colour::Ramp& upper,
                   const menu::colour::Ramp& lower)
{
    painter.save();
    // IntersectClip keeps any clip the painter already has, and adds the rounded shape so that the
    // gradients do not spill into the corners.
    painter.setClipPath(roundedOutline(rect), Qt::IntersectClip);
    if (topBand > 0) {
        // With a band, for example a 16-pixel caption plus 8 giving topBand 24, rows 0 to 23 take
        // the upper ramp and the rest take the lower ramp.
        fillGradient(painter, QRect(rect.left(), rect.top(), rect.width(), topBand), upper,
                     GradientDirection::TopToBottom);
        fillGradient(painter, rect.adjusted(0, topBand, 0, 0), lower, GradientDirection::TopToBottom);
    } else {
        fillGradient(painter, rect, lower, GradientDirection::TopToBottom);
    }
    // Clipping is turned off before the frame is drawn so that the antialiased outline is not cut
    // by its own path.
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(menu::colour::frame);
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the 1-pixel pen on the outermost pixel rows and columns, so the
    // frame lies inside rect.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), cornerDiameter / 2.0, cornerDiameter / 2.0);
    painter.restore();
}

void drawCheckMark(QPainter& painter, const QRect& cell, bool exclusive, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(cell).center();
    // Exclusive items get a filled dot 6 pixels across. Others get a 2-pixel tick through three
    // points around the cell's centre.
    if (exclusive) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(centre, 3.0, 3.0);
    } else {
        painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        const QPointF marks[] = {centre + QPointF(-4, 0), centre + QPointF(-1.5, 3), centre + QPointF(4, -3.5)};
        painter.drawPolyline(marks, 3);
    }
    painter.restore();
}

void drawSubmenuArrow(QPainter& painter, const QRect& item, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The tip sits 5 pixels in from the item's right and is centred vertically. The arrow is 4
    // pixels deep and 8 tall, so it stays within submenuArrowRoom.
    const QPointF tip(item.right() - 5.0, QRectF(item).center().y());
    const QPointF arrow[] = {tip + QPointF(-4, -4), tip, tip + QPointF(-4, 4)};
    painter.drawPolygon(arrow, 3);
    painter.restore();
}

void drawPicture(QPainter& painter, const QIcon& icon, const QPoint& at, bool enabled, bool checked)
{
    // The icon's mode follows the enabled state and its state follows checked, so icons with
    // disabled or On variants show them.
    icon.paint(&painter, QRect(at, QSize(pictureSize, pictureSize)), Qt::AlignCenter,
               enabled ? QIcon::Normal : QIcon::Disabled, checked ? QIcon::On : QIcon::Off);
}

// The menu's own background behind its items and in its margins, picture column included.
void fillMenuBackground(QPainter& painter, const QRect& rect, const QWidget* widget, int frameWidth)
{
    // The whole area gets the plain background first. The column gradient goes over it only when
    // some action needs the column, and it starts frameWidth in so that it does not cover the
    // outline.
    painter.fillRect(rect, menu::colour::background);
    const auto* menu = qobject_cast<const QMenu*>(widget);
    if (menu && hasPictureColumn(*menu))
        fillGradient(painter, QRect(rect.left() + frameWidth, rect.top(), pictureColumnWidth, rect.height()),
                     menu::colour::pictureColumn, GradientDirection::LeftToRight);
}

} // namespace

// The look decides whether this instance owner-draws whole menus or only adds colour swatches.
// Every style entry point below branches on it.
MenuStyle::MenuStyle(Look look) : m_look(look) {}

void MenuStyle::attach(QWidget& root)
{
    // The style and the filter go on root, then recursively on each menu directly under it. Menus
    // that are polished later are caught by eventFilter.
    root.setStyle(this);
    root.installEventFilter(this);
    for (QMenu* menu : root.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        attach(*menu);
}

bool MenuStyle::eventFilter(QObject* watched, QEvent* event)
{
    // A submenu is polished before it first shows, which is when it takes the parent's look.
    if (event->type() == QEvent::ChildPolished) {
        // Menus already using this style are skipped, so that no menu gets the filter installed a
        // second time.
        auto* menu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child());
        if (menu && menu->style() != this)
            attach(*menu);
    }
    // The event is always passed on and never swallowed here.
    return QProxyStyle::eventFilter(watched, event);
}

const QAction* MenuStyle::actionOf(const QStyleOptionMenuItem& item, const QWidget* widget, Lookup lookup)
{
    // Only the caption, the text before any tab, is compared. The shortcut part of the option's
    // text and of the action's text is ignored.
    const QString caption = captionPart(item.text);
    const auto matches = [&caption](const QAction* action) {
        return action && !action->isSeparator() && captionPart(action->text()) == caption;
    };
    QList<QAction*> actions;
    if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) {
        if (lookup == Lookup::Drawing) {
            // On a menu bar, the drawn title is the action at the centre of its rectangle, and it
            // is accepted only if its caption matches.
            QAction* action = bar->actionAt(item.rect.center());
            return matches(action) ? action : nullptr;
        }
        actions = bar->actions();
    } else if (const auto* menu = qobject_cast<const QMenu*>(widget)) {
        if (lookup == Lookup::Drawing) {
            // In a menu, the action at the item's centre must also have exactly the item's
            // geometry. Otherwise the search falls back to the caption scan below.
            if (QAction* action = menu->actionAt(item.rect.center());
                matches(action) && menu->actionGeometry(action) == item.rect)
                return action;
        }
        actions = menu->actions();
    }
    // While measuring, item places are what is being worked out (asking for them would come
    // back here), so the caption has to tell, and the picture for two items of one caption.
    const QAction* first = nullptr;
    for (const QAction* action : std::as_const(actions)) {
        if (!matches(action))
            continue;
        // When several actions share a caption, the one whose icon has the option's cache key
        // wins; otherwise the first caption match is returned.
        if (action->icon().cacheKey() == item.icon.cacheKey())
            return action;
        if (!first)
            first = action;
    }
    return first;
}

int MenuStyle::mnemonicFlag(const QStyleOption* option, const QWidget* widget) const
{
    // The base style's shortcut-underline hint decides whether the "&" accelerator is drawn
    // underlined or hidden.
    return proxy()->styleHint(SH_UnderlineShortcut, option, widget) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
}

// ---- Owner-drawn menus --------------------------------------------------------------------

void MenuStyle::drawMenuItem(const QStyleOptionMenuItem& item, QPainter& painter, const QWidget* widget) const
{
    const QRect& rect = item.rect;
    const QFont& font = item.font;
    // Layout uses the bold font's line height, the same metrics measureMenuItem sizes the item
    // with, so the hint line lands inside the measured height.
    const int captionHeight = QFontMetrics(boldFont(font)).height();
    const bool enabled = item.state & State_Enabled;
    // A non-checkable item is never shown as checked, whatever its checked flag holds.
    const bool checked = item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked;
    const bool pictures = hasPictureColumn(item);
    const QString hint = hintOf(item, widget, Lookup::Drawing);
    painter.save();

    painter.fillRect(rect, menu::colour::background);
    if (pictures) {
        // A checked item's cell gets its own top-to-bottom ramp in place of the column's
        // left-to-right one.
        if (checked)
            fillGradient(painter, pictureCell(rect), menu::colour::checkedPictureColumn, GradientDirection::TopToBottom);
        else
            fillGradient(painter, pictureCell(rect), menu::colour::pictureColumn, GradientDirection::LeftToRight);
    }
    // A disabled item is never highlighted, even while the keyboard rests on it.
    if ((item.state & State_Selected) && enabled)
        drawHighlight(painter, rect, hint.isEmpty() ? 0 : captionHeight + 8, menu::colour::highlight, menu::colour::highlight);

    // The same colour serves the caption, shortcut, hint, check mark and submenu arrow, so a
    // disabled item greys out all of them.
    const QColor textColour = enabled ? menu::colour::enabledText : menu::colour::disabledText;
    // For example, with a picture column the text starts 26 + 4 = 30 pixels from the item's left;
    // without one it starts 4 pixels in.
    const int textLeft = rect.left() + (pictures ? pictureColumnWidth + textInset : textInset);
    // Submenu items keep submenuArrowRoom free at the right so that the right-aligned shortcut and
    // the hint stop short of the arrow.
    const int textRight = rect.right() - textInset - (item.menuItemType == QStyleOptionMenuItem::SubMenu ? submenuArrowRoom : 0);
    // A QRect built from two points includes both of them, hence the -1. The caption box is
    // exactly captionHeight rows, starting captionTop below the item's top.
    const QRect captionRect(QPoint(textLeft, rect.top() + captionTop), QPoint(textRight, rect.top() + captionTop + captionHeight - 1));
    painter.setFont(font);
    painter.setPen(textColour);
    // Only the caption is drawn left-aligned here. The shortcut goes right-aligned into the same
    // box further down.
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | mnemonicFlag(&item, widget),
                     captionPart(item.text));

    if (checked) {
        painter.setPen(menu::colour::checkedCellFrame);
        painter.setBrush(Qt::NoBrush);
        // The -1 on the right and bottom keeps the pen's outline inside the 26-pixel cell.
        painter.drawRect(pictureCell(rect).adjusted(0, 0, -1, -1));
        // An item with an icon shows the icon, drawn last, in place of the tick or the dot.
        if (item.icon.isNull())
            drawCheckMark(painter, pictureCell(rect), item.checkType == QStyleOptionMenuItem::Exclusive, textColour);
    }

    // The pen is set again because the checked frame may have changed it.
    painter.setPen(textColour);
    painter.drawText(captionRect, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, shortcutPart(item.text));
    // For example, with a 16-pixel caption height the hint line starts 26 pixels below the item's
    // top and runs to its bottom.
    const QRect hintRect(QPoint(textLeft, rect.top() + captionHeight + hintGap), QPoint(textRight, rect.bottom()));
    painter.drawText(hintRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, hint);

    // The icon is painted last, so it sits over the column gradient and the checked cell's frame.
    if (!item.icon.isNull())
        drawPicture(painter, item.icon, QPoint(rect.left() + pictureInset, rect.top() + pictureTop), enabled, checked);
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu)
        drawSubmenuArrow(painter, rect, textColour);
    painter.restore();
}

void MenuStyle::drawSeparator(const QStyleOptionMenuItem& item, QPainter& painter) const
{
    const QRect& rect = item.rect;
    const bool pictures = hasPictureColumn(item);
    painter.save();
    if (item.text.isEmpty()) {
        painter.fillRect(rect, menu::colour::background);
        if (pictures)
            fillGradient(painter, pictureCell(rect), menu::colour::pictureColumn, GradientDirection::LeftToRight);
        const int y = rect.top() + rect.height() - 2;
        painter.setPen(menu::colour::frame);
        painter.drawLine(rect.left() + pictureColumnWidth, y, rect.right(), y);
    } else {
        // A separator with text is a section caption: bold text on its own band, centred
        // vertically, and indented 10 pixels when the menu has a column.
        painter.fillRect(rect, menu::colour::hintSeparatorBackground);
        painter.setFont(boldFont(item.font));
        painter.setPen(menu::colour::enabledText);
        const int left = rect.left() + (pictures ? 10 : textInset);
        painter.drawText(QRect(QPoint(left, rect.top()), QPoint(rect.right() - textInset, rect.bottom())),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.text);
    }
    painter.restore();
}

void MenuStyle::drawMenuBarTitle(const QStyleOptionMenuItem& item, QPainter& painter, const QWidget* widget) const
{
    const QRect& rect = item.rect;
    const QFont bold = boldFont(item.font);
    const int captionHeight = QFontMetrics(bold).height();
    const bool enabled = item.state & State_Enabled;
    const QString hint = hintOf(item, widget, Lookup::Drawing);
    painter.save();
    painter.fillRect(rect, menu::colour::background);
    // A selected, enabled title without a hint gets one ramp. With a hint, the caption band is
    // captionHeight + 4 rows tall and the hint band lies below it.
    if ((item.state & State_Selected) && enabled) {
        if (hint.isEmpty())
            drawHighlight(painter, rect, 0, menu::colour::barWithoutHint, menu::colour::barWithoutHint);
        else
            drawHighlight(painter, rect, captionHeight + 4, menu::colour::barCaptionBand, menu::colour::barHintBand);
    }
    const QColor textColour = enabled ? menu::colour::enabledText : menu::colour::disabledText;
    // A title with an icon shifts its caption right by 16 + 4 = 20 pixels.
    const int picture = item.icon.isNull() ? 0 : pictureSize + pictureInset;
    const QRect captionRect(QPoint(rect.left() + barTitleInset + picture, rect.top() + barCaptionTop),
                            QPoint(rect.right() - barTitleInset, rect.top() + barCaptionTop + captionHeight - 1));
    painter.setPen(textColour);
    painter.setFont(bold);
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | mnemonicFlag(&item, widget),
                     captionPart(item.text));
    painter.drawText(captionRect, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, shortcutPart(item.text));
    painter.setFont(item.font);
    // The hint starts at the same row where the highlight's bands meet, and it uses the normal
    // font rather than the bold one.
    painter.drawText(QRect(QPoint(captionRect.left(), rect.top() + captionHeight + 4), rect.bottomRight()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, hint);
    if (!item.icon.isNull())
        drawPicture(painter, item.icon, QPoint(rect.left() + pictureInset, rect.top() + barCaptionTop), enabled, false);
    painter.restore();
}

QSize MenuStyle::menuItemSize(const QStyleOptionMenuItem& item, const QWidget* widget) const
{
    // Separators are sized from their own text, their section caption, with no action lookup.
    if (item.menuItemType == QStyleOptionMenuItem::Separator)
        return measureMenuSeparator(item.font, item.text);
    const QString shortcut = shortcutPart(item.text);
    // The Measuring lookup is used because the item's geometry is still being worked out at this
    // point.
    QSize size = measureMenuItem(item.font, {captionPart(item.text), shortcut, hintOf(item, widget, Lookup::Measuring)},
                                 hasPictureColumn(item));
    // The menu widens every item by its widest shortcut after asking the style; take this
    // item's own shortcut back out so that it is not counted twice.
    if (!shortcut.isEmpty() && widget)
        size.rwidth() -= std::min(size.width(), widget->fontMetrics().horizontalAdvance(shortcut));
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu)
        size.rwidth() += submenuArrowRoom;
    return size;
}

// ---- Style entry points --------------------------------------------------------------------

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // In the swatch look, only normal QMenu entries are drawn here. Every other element goes to
    // the base style, so the rest of the menu looks native.
    if (m_look == Look::ColourSwatches) {
        const auto* menu = qobject_cast<const QMenu*>(widget);
        if (element == CE_MenuItem && item && menu && item->menuItemType == QStyleOptionMenuItem::Normal)
            drawColourEntry(*item, painter, *menu);
        else
            QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    switch (element) {
    case CE_MenuItem:
        // Separators, then normal, default and submenu items are owner-drawn. Any other item type
        // breaks out to the base style below.
        if (item && item->menuItemType == QStyleOptionMenuItem::Separator) {
            drawSeparator(*item, *painter);
            return;
        }
        if (item && (item->menuItemType == QStyleOptionMenuItem::Normal ||
                     item->menuItemType == QStyleOptionMenuItem::DefaultItem ||
                     item->menuItemType == QStyleOptionMenuItem::SubMenu)) {
            drawMenuItem(*item, *painter, widget);
            return;
        }
        break;
    case CE_MenuEmptyArea:
        // The empty area gets the same background and column as the panel, so gaps between items
        // match the items themselves.
        fillMenuBackground(*painter, option->rect, widget, proxy()->pixelMetric(PM_MenuPanelWidth, option, widget));
        return;
    case CE_MenuBarItem:
        if (item) {
            drawMenuBarTitle(*item, *painter, widget);
            return;
        }
        break;
    case CE_MenuBarEmptyArea:
        // The part of the menu bar to the right of the titles is a flat background.
        painter->fillRect(option->rect, menu::colour::background);
        return;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    // The swatch look keeps the base style's menu panels and frame. Only the owner-drawn look
    // replaces them.
    if (m_look == Look::OwnerDrawn) {
        switch (element) {
        case PE_PanelMenu:
            fillMenuBackground(*painter, option->rect, widget, proxy()->pixelMetric(PM_MenuPanelWidth, option, widget));
            return;
        case PE_FrameMenu:
            painter->save();
            painter->setPen(menuOutline);
            painter->setBrush(Qt::NoBrush);
            // The -1 keeps the 1-pixel outline inside the rectangle. It matches the 1-pixel
            // PM_MenuPanelWidth that fillMenuBackground offsets the column by.
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
            return;
        case PE_PanelMenuBar:
            painter->fillRect(option->rect, menu::colour::background);
            return;
        default:
            break;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Any option that is not a menu item goes straight to the base style.
    if (!item)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    if (m_look == Look::ColourSwatches)
        return type == CT_MenuItem ? colourEntrySize(*item, size, widget)
                                   : QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuItem)
        return menuItemSize(*item, widget);
    if (type == CT_MenuBarItem) {
        const QString hint = hintOf(*item, widget, Lookup::Measuring);
        // The title's hint is found by caption, since its place is not yet known. Whether it has a
        // picture comes from the option's icon.
        return measureMenuBarTitle(item->font, {captionPart(item->text), shortcutPart(item->text), hint},
                                   !item->icon.isNull());
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (m_look == Look::OwnerDrawn) {
        switch (metric) {
        case PM_MenuPanelWidth:
            // A 1-pixel panel leaves room for exactly the outline drawn for PE_FrameMenu.
            return 1;
        case PM_MenuHMargin:
        case PM_MenuBarPanelWidth:
        case PM_MenuBarItemSpacing:
        case PM_MenuBarHMargin:
            // Zero horizontal margins let highlights and the picture column reach the menu's
            // sides.
            return 0;
        case PM_MenuVMargin:
        case PM_MenuBarVMargin:
            // A 2-pixel margin is kept above the first item and below the last.
            return 2;
        default:
            break;
        }
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const
{
    if (m_look == Look::OwnerDrawn) {
        // Sections carry a separator's hint; a disabled item cannot be the active one.
        if (hint == SH_Menu_SupportsSections)
            return 1;
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 0;
    }
    // Every other hint, and every hint in the swatch look, comes from the base style.
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// ---- Colour drop-downs ---------------------------------------------------------------------

void MenuStyle::installColourSwatches(QMenu& menu)
{
    // The style is parented to the menu so that it is deleted with it, because setStyle does not
    // take ownership.
    auto* style = new MenuStyle(Look::ColourSwatches);
    style->setParent(&menu);
    menu.setStyle(style);
}

QRect MenuStyle::swatchRect(const QRect& item, int checkWidth)
{
    // For example, an entry at x 0 with height 22 and a check width of 13 gives QRect(19, 3, 20,
    // 16); entries under 6 pixels high get a zero-height swatch.
    return QRect(item.left() + checkWidth + 6, item.top() + 3, swatchWidth, std::max(0, item.height() - 6));
}

int MenuStyle::checkWidth(const QStyleOption* option, const QWidget* widget) const
{
    return pixelMetric(PM_IndicatorWidth, option, widget);
}

// Where the caption starts, measured from the entry's left: past the swatch, and never
// closer than textOffset to it.
int MenuStyle::textColumn(const QStyleOption* option, const QWidget* widget) const
{
    // For example, a check width of 13 puts the caption 13 + 6 + 20 + 10 = 49 pixels from the
    // entry's left, which is 10 pixels past the swatch.
    return checkWidth(option, widget) + 6 + swatchWidth + textOffset / 2;
}

void MenuStyle::drawColourEntry(const QStyleOptionMenuItem& entry, QPainter* painter, const QMenu& menu) const
{
    // The base style draws background, highlight and caption; the mark and the swatch are ours
    // so that they cannot overlap, whatever the style.
    QStyleOptionMenuItem plain(entry);
    plain.checkType = QStyleOptionMenuItem::NotCheckable;
    plain.checked = false;
    plain.icon = QIcon();
    // Stripping the mark and the icon, and claiming an icon column textColumn wide, makes the base
    // style draw only the background, the highlight and the caption, with the caption starting
    // past the swatch.
    plain.maxIconWidth = textColumn(&entry, &menu);
    QProxyStyle::drawControl(CE_MenuItem, &plain, painter, &menu);

    const int check = checkWidth(&entry, &menu);
    const QRect& rect = entry.rect;
    if (entry.checked) {
        QStyleOptionButton mark;
        mark.QStyleOption::operator=(entry);
        // The radio mark is a square of the check width, 3 pixels in from the left and centred
        // vertically. It carries only the enabled and selected flags, plus On.
        mark.rect = QRect(rect.left() + 3, rect.center().y() - check / 2, check, check);
        mark.state = (entry.state & (State_Enabled | State_Selected)) | State_On;
        proxy()->drawPrimitive(PE_IndicatorRadioButton, &mark, painter, &menu);
    }

    // The entry's action is found by its centre point. Without one, the entry keeps its mark but
    // gets no swatch.
    const QAction* action = menu.actionAt(rect.center());
    if (!action)
        return;
    const QRect swatch = swatchRect(rect, check);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(entry.palette.color(QPalette::Active, QPalette::WindowText));
    painter->drawRect(swatch);
    // The 1-pixel border in the text colour is left showing around an inner fill of the ColorValue
    // stored as the action's data.
    painter->setBrush(qColorFromColor(colorToRgb(action->data().value<ColorValue>())));
    painter->drawRect(swatch.adjusted(1, 1, -1, -1));
    painter->restore();
}

QSize MenuStyle::colourEntrySize(const QStyleOptionMenuItem& entry, const QSize& size, const QWidget* widget) const
{
    // The item is measured with the same stripped option and the same claimed icon width as
    // drawing, so the caption that drawColourEntry places fits the measured width.
    QStyleOptionMenuItem plain(entry);
    plain.checkType = QStyleOptionMenuItem::NotCheckable;
    plain.icon = QIcon();
    plain.maxIconWidth = textColumn(&entry, widget);
    return QProxyStyle::sizeFromContents(CT_MenuItem, &plain, size, widget);
}

} // namespace scrivolt
