// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/widgets/ColorMenuStyle.h"

#include "document/TextModel.h"
#include "editor/TextAttributes.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace scrivolt {

void ColorMenuStyle::install(QMenu& menu)
{
    // The style is created on the heap and parented to the menu so that it is deleted with the
    // menu, because QWidget::setStyle does not take ownership of the style.
    auto* style = new ColorMenuStyle;
    style->setParent(&menu);
    menu.setStyle(style);
}

QRect ColorMenuStyle::swatchRect(const QRect& item, int checkWidth)
{
    // The swatch starts 6 pixels past the check column and is inset 3 pixels at the top and
    // bottom. Its height is clamped at 0 for entries under 6 pixels high. For example, an entry at
    // x 0 with height 22 and a check width of 13 gives QRect(19, 3, 20, 16).
    return QRect(item.left() + checkWidth + 6, item.top() + 3, swatchWidth, std::max(0, item.height() - 6));
}

int ColorMenuStyle::checkWidth(const QStyleOption* option, const QWidget* widget) const
{
    // Going through this style's pixelMetric lets the proxied base style decide the radio mark's
    // size.
    return pixelMetric(PM_IndicatorWidth, option, widget);
}

// Where the caption starts, measured from the entry's left: past the swatch, and never
// closer than textOffset to it.
int ColorMenuStyle::textColumn(const QStyleOption* option, const QWidget* widget) const
{
    // For example, a check width of 13 gives 13 + 6 + 20 + 10 = 49 pixels from the entry's left,
    // which is 10 pixels past the swatch's right edge.
    return checkWidth(option, widget) + 6 + swatchWidth + textOffset / 2;
}

void ColorMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const auto* menu = qobject_cast<const QMenu*>(widget);
    // Only normal entries of a QMenu are drawn here. Separators, submenu entries, menu bars and
    // every other element go to the base style unchanged.
    if (element != CE_MenuItem || !item || !menu || item->menuItemType != QStyleOptionMenuItem::Normal) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    colorMenuDrawItem(*item, painter, *menu);
}

void ColorMenuStyle::colorMenuDrawItem(const QStyleOptionMenuItem& entry, QPainter* painter, const QMenu& menu) const
{
    // The base style draws background, highlight and caption; the mark and the swatch are ours
    // so that they cannot overlap, whatever the style.
    QStyleOptionMenuItem plain(entry);
    // The mark and the icon are stripped so that the base style draws neither. The mark and the
    // swatch are painted separately afterwards.
    plain.checkType = QStyleOptionMenuItem::NotCheckable;
    plain.checked = false;
    plain.icon = QIcon();
    // Claiming an icon column as wide as textColumn makes the base style start the caption past
    // the mark and the swatch.
    plain.maxIconWidth = textColumn(&entry, &menu);
    QProxyStyle::drawControl(CE_MenuItem, &plain, painter, &menu);

    const int check = checkWidth(&entry, &menu);
    const QRect& rect = entry.rect;
    if (entry.checked) {
        QStyleOptionButton mark;
        mark.QStyleOption::operator=(entry);
        // The radio mark is a square of the check width, 3 pixels in from the left and centred
        // vertically in the entry.
        mark.rect = QRect(rect.left() + 3, rect.center().y() - check / 2, check, check);
        // Only the enabled and selected flags are kept from the entry, and On is added so that the
        // base style draws a filled radio button.
        mark.state = (entry.state & (State_Enabled | State_Selected)) | State_On;
        proxy()->drawPrimitive(PE_IndicatorRadioButton, &mark, painter, &menu);
    }

    // The option does not carry the action, so it is found by the entry's centre point. With no
    // action there, no swatch is drawn.
    const QAction* action = menu.actionAt(rect.center());
    if (!action)
        return;
    const QRect swatch = swatchRect(rect, check);
    painter->save();
    painter->setPen(Qt::NoPen);
    // The outer rectangle in the text colour becomes a 1-pixel border once the inner rectangle,
    // inset by 1, is filled with the entry's colour.
    painter->setBrush(entry.palette.color(QPalette::Active, QPalette::WindowText));
    painter->drawRect(swatch);
    // The entry's colour comes from the ColorValue stored as the action's data.
    painter->setBrush(qColorFromColor(colorToRgb(action->data().value<ColorValue>())));
    painter->drawRect(swatch.adjusted(1, 1, -1, -1));
    painter->restore();
}

QSize ColorMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                       const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    // Sizes are measured with the same stripped option and the same claimed icon width as drawing,
    // so the caption placed by drawControl fits inside the measured width.
    QStyleOptionMenuItem plain(*item);
    plain.checkType = QStyleOptionMenuItem::NotCheckable;
    plain.icon = QIcon();
    plain.maxIconWidth = textColumn(option, widget);
    return QProxyStyle::sizeFromContents(type, &plain, size, widget);
}

} // namespace scrivolt
