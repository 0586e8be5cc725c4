// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The look of the two colour drop-downs: each entry is drawn the menu's normal way, with
// its own radio mark, then a swatch of the colour it carries between the mark and the text.

#include <QProxyStyle>

class QMenu;
class QStyleOptionMenuItem;

namespace scrivolt {

class ColorMenuStyle : public QProxyStyle {
public:
    // Installs a style on `menu` (owned by it) whose entries carry a ColorValue as their data.
    static void install(QMenu& menu);

    // The swatch of an entry drawn in `item` (the entry's rectangle), for a check mark of
    // `checkWidth` pixels.
    static QRect swatchRect(const QRect& item, int checkWidth);
    static constexpr int swatchWidth = 20;
    static constexpr int textOffset = 20; // at least this much room before the caption

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;

    // One entry: drawn the menu's normal way, then its radio mark and colour swatch.
    void colorMenuDrawItem(const QStyleOptionMenuItem& entry, QPainter* painter, const QMenu& menu) const;

private:
    int checkWidth(const QStyleOption* option, const QWidget* widget) const;
    int textColumn(const QStyleOption* option, const QWidget* widget) const;
};

} // namespace scrivolt
