// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The measurements, colours and gradient fills of the owner-drawn menus, as plain functions
// so that they can be checked without a screen. MenuStyle puts them on the menus.

#include <QColor>
#include <QSize>
#include <QString>

#include <array>
#include <span>
#include <vector>

class QFont;
class QPainter;
class QRect;

namespace scrivolt {

namespace menu::colour {
constexpr QColor background(250, 250, 250);
constexpr QColor frame(197, 197, 197); // highlight frame and separator line
constexpr QColor checkedCellFrame(158, 158, 158);
constexpr QColor enabledText(0, 21, 110);
constexpr QColor disabledText(192, 192, 192);
constexpr QColor hintSeparatorBackground(221, 231, 238);

using Ramp = std::array<QColor, 3>;
constexpr Ramp pictureColumn{QColor(223, 238, 247), QColor(124, 168, 211), QColor(124, 168, 211)};
constexpr Ramp checkedPictureColumn{QColor(255, 245, 221), QColor(255, 245, 221), QColor(255, 210, 94)};
constexpr Ramp highlight = checkedPictureColumn;
constexpr Ramp barCaptionBand{QColor(223, 238, 247), QColor(171, 211, 233), QColor(223, 238, 247)};
constexpr Ramp barHintBand{QColor(255, 245, 221), QColor(255, 210, 94), QColor(255, 245, 221)};
constexpr Ramp barWithoutHint{QColor(223, 238, 247), QColor(159, 191, 223), QColor(223, 238, 247)};
} // namespace menu::colour

namespace menu::geometry {
constexpr int pictureColumnWidth = 26;
constexpr int pictureInset = 4;     // from the item's left edge
constexpr int pictureTop = 5;       // below a drop-down item's top
constexpr int pictureSize = 16;
constexpr int cornerDiameter = 5;   // of the highlight frame's rounded corners
constexpr int captionTop = 6;       // below a drop-down item's top
constexpr int textInset = 4;        // caption and hint from the item's left, or past the column
constexpr int hintGap = 10;         // from the caption's top to the hint's
constexpr int barTitleInset = 8;    // a menu-bar title's caption from either side
constexpr int barCaptionTop = 2;
} // namespace menu::geometry

enum class GradientDirection { TopToBottom, LeftToRight };

// One 1-pixel line of a gradient fill, `offset` pixels from the start of the rectangle.
struct GradientLine {
    int offset;
    QColor colour;
};

// The lines of a gradient over `extent` pixels through `colours` (at least two), in the order
// they are drawn. Later lines may cover earlier ones: each segment ends on the line where the
// next begins.
std::vector<GradientLine> gradientLines(int extent, std::span<const QColor> colours);

// Fills `rect` with the gradient; the painter's pen and brush are left as they were.
void fillGradient(QPainter& painter, const QRect& rect, std::span<const QColor> colours,
                  GradientDirection direction);

// What an ordinary menu item shows: its caption with its "&" accelerator, its shortcut text
// and its hint (the second line; may be empty).
struct MenuItemText {
    QString caption;
    QString shortcut;
    QString hint;
};

// The size of an ordinary drop-down item in `menuFont`: caption and shortcut measured in bold,
// the hint in the normal font, always two lines high.
QSize measureMenuItem(const QFont& menuFont, const MenuItemText& text, bool pictureColumn);

// The size of a separator; one with a hint shows it in bold on a band of its own.
QSize measureMenuSeparator(const QFont& menuFont, const QString& hint);

// The size of a menu-bar title (caption in bold, hint below it when there is one).
QSize measureMenuBarTitle(const QFont& menuFont, const MenuItemText& text, bool hasPicture);

QFont boldFont(const QFont& font);

} // namespace scrivolt
