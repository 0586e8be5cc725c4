// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Printing a whole document page by page through the range formatter.

#include <QRect>
#include <QString>

class QTextDocument;

namespace scrivolt {

class Printing;
class RangeFormatter;

// The editor's printing rectangle before anyone sets it, in printer dots: left 180, top
// 180, right 1308, bottom 1924. Rectangles here span from left to left + width.
inline constexpr QRect kDefaultPrintPageRect{180, 180, 1308 - 180, 1924 - 180};

// The page area in twips for a printing rectangle in printer dots: the rectangle's edges
// at the printer's resolution, or the whole printable area when the rectangle is empty.
QRect printAreaTwips(const QRect& printPageRect, const Printing& printing);

// Prints the formatter's document on the printing back end, with `caption` as the job
// title: one page per range that fits the area, at least one page. The formatter's
// cached layout is released before and after; the job is ended also when printing fails.
void PrintDocument(RangeFormatter& formatter, const QString& caption,
                   const QRect& printPageRect, Printing& printing);

void PrintDocument(const QTextDocument& document, const QString& caption,
                   const QRect& printPageRect, Printing& printing);

} // namespace scrivolt
