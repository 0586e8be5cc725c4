// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The look of the program's menus, in one of two kinds:
// - OwnerDrawn, for the menu bar, its drop-down menus and the editor's context menu: every item
//   two lines high (caption and shortcut, then its hint, the action's status tip) beside a
//   gradient picture column, the highlighted item in a rounded gradient frame. Everything is
//   drawn in fixed colours, so the menus read the same on a light or a dark desktop.
// - ColourSwatches, for the two colour drop-downs: each entry drawn the menu's normal way, with
//   its own radio mark, then a swatch of the colour it carries between the mark and the text.
// Items are drawn from what any QAction carries (text, shortcut, icon, status tip), so commands
// added later need nothing here.

#include <QProxyStyle>

class QAction;
class QMenu;
class QStyleOptionMenuItem;

namespace scrivolt {

class MenuStyle : public QProxyStyle {
public:
    enum class Look { OwnerDrawn, ColourSwatches };

    explicit MenuStyle(Look look);

    Look look() const { return m_look; }

    // Draws `root` (a menu bar or a menu) and every menu below it in this style, including
    // submenus created later (such as the context menu's object entries).
    void attach(QWidget& root);

    // Installs a colour-swatch style on `menu` (owned by it) whose entries carry a ColorValue.
    static void installColourSwatches(QMenu& menu);

    // The swatch of a colour entry drawn in `item` (the entry's rectangle), for a check mark of
    // `checkWidth` pixels.
    static QRect swatchRect(const QRect& item, int checkWidth);
    static constexpr int swatchWidth = 20;
    static constexpr int textOffset = 20; // at least this much room before the caption

    // The action an item option was made for, or null when none matches; for the hint, which
    // style options do not carry. While measuring, the option's rectangle is not the item's.
    enum class Lookup { Measuring, Drawing };
    static const QAction* actionOf(const QStyleOptionMenuItem& item, const QWidget* widget, Lookup lookup);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawMenuItem(const QStyleOptionMenuItem& item, QPainter& painter, const QWidget* widget) const;
    void drawSeparator(const QStyleOptionMenuItem& item, QPainter& painter) const;
    void drawMenuBarTitle(const QStyleOptionMenuItem& item, QPainter& painter, const QWidget* widget) const;
    QSize menuItemSize(const QStyleOptionMenuItem& item, const QWidget* widget) const;
    int mnemonicFlag(const QStyleOption* option, const QWidget* widget) const;

    void drawColourEntry(const QStyleOptionMenuItem& entry, QPainter* painter, const QMenu& menu) const;
    QSize colourEntrySize(const QStyleOptionMenuItem& entry, const QSize& size, const QWidget* widget) const;
    int checkWidth(const QStyleOption* option, const QWidget* widget) const;
    int textColumn(const QStyleOption* option, const QWidget* widget) const;

    Look m_look;
};

} // namespace scrivolt
