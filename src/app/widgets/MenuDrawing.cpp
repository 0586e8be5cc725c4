// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/widgets/MenuDrawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include <algorithm>

namespace scrivolt {

namespace {

// extent / parts rounded to the nearest integer, halves to the even neighbour.
int roundedQuotient(int extent, int parts)
{
    int quotient = extent / parts;
    const int twiceRemainder = 2 * (extent % parts);
    if (twiceRemainder > parts || (twiceRemainder == parts && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

// The colour `step` of `steps` from `from` to `to`, each channel truncated. A segment of a
// single line (no steps) takes its start colour rather than dividing by zero.
QColor blend(const QColor& from, const QColor& to, int step, int steps)
{
    if (steps <= 0)
        return from;
    // from + (to - from) * step / steps, never negative, so integer division truncates it.
    const auto channel = [&](int a, int b) { return (a * (steps - step) + b * step) / steps; };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

} // namespace

std::vector<GradientLine> gradientLines(int extent, std::span<const QColor> colours)
{
    std::vector<GradientLine> lines;
    const int segments = int(colours.size()) - 1;
    if (segments < 1 || extent <= 0)
        return lines;
    const int length = roundedQuotient(extent, segments);
    for (int segment = 0; segment < segments; ++segment) {
        const int last = segment == segments - 1 ? extent - segment * length - 1 : length;
        for (int step = 0; step <= last; ++step) {
            const int offset = segment * length + step;
            // With more segments than pixels a rounded segment can reach past the end.
            if (offset < extent)
                lines.push_back({offset, blend(colours[segment], colours[segment + 1], step, last)});
        }
    }
    return lines;
}

void fillGradient(QPainter& painter, const QRect& rect, std::span<const QColor> colours,
                  GradientDirection direction)
{
    const bool down = direction == GradientDirection::TopToBottom;
    for (const GradientLine& line : gradientLines(down ? rect.height() : rect.width(), colours)) {
        const QRect stripe = down ? QRect(rect.left(), rect.top() + line.offset, rect.width(), 1)
                                  : QRect(rect.left() + line.offset, rect.top(), 1, rect.height());
        painter.fillRect(stripe, line.colour);
    }
}

QFont boldFont(const QFont& font)
{
    QFont bold(font);
    bold.setBold(true);
    return bold;
}

QSize measureMenuItem(const QFont& menuFont, const MenuItemText& text, bool pictureColumn)
{
    const QFontMetrics bold(boldFont(menuFont));
    const QFontMetrics normal(menuFont);
    int captionWidth = bold.size(Qt::TextShowMnemonic, text.caption).width();
    if (!text.shortcut.isEmpty())
        captionWidth += bold.horizontalAdvance(text.shortcut) + 8;
    const int hintWidth = normal.horizontalAdvance(text.hint);
    const int width = std::max(captionWidth, hintWidth) + 8 + (pictureColumn ? menu::geometry::pictureColumnWidth : 0);
    // The hint line keeps its height when empty, so every item is two lines high.
    return QSize(width, bold.height() + normal.height() + 13);
}

QSize measureMenuSeparator(const QFont& menuFont, const QString& hint)
{
    if (hint.isEmpty())
        return QSize(10, 3);
    const QFontMetrics bold(boldFont(menuFont));
    return QSize(bold.horizontalAdvance(hint) + 14, bold.height() + 8);
}

QSize measureMenuBarTitle(const QFont& menuFont, const MenuItemText& text, bool hasPicture)
{
    const QFontMetrics bold(boldFont(menuFont));
    const QFontMetrics normal(menuFont);
    int captionWidth = bold.size(Qt::TextShowMnemonic, text.caption).width();
    if (!text.shortcut.isEmpty())
        captionWidth += bold.horizontalAdvance(text.shortcut) + 8;
    const int picture = hasPicture ? menu::geometry::pictureSize + menu::geometry::pictureInset : 0;
    const int width = std::max(captionWidth, normal.horizontalAdvance(text.hint)) + picture + 2 * menu::geometry::barTitleInset;
    const int height = bold.height() + menu::geometry::barCaptionTop + 4 + (text.hint.isEmpty() ? 0 : normal.height());
    return QSize(width, height);
}

} // namespace scrivolt
