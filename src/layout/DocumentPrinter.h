// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Printing a whole document, or a range of it, page by page through the range formatter.

#include <QRect>
#include <QString>

class QTextDocument;

namespace scrivolt {

class Printing;
class RangeFormatter;
struct PrinterMetrics;

// The editor's printing rectangle before anyone sets it, in printer dots: left 180, top
// 180, right 1308, bottom 1924. Rectangles here span from left to left + width.
inline constexpr QRect kDefaultPrintPageRect{180, 180, 1308 - 180, 1924 - 180};

// The print margins of the settings file: whole millimetres from the sheet's edges.
struct PrintMargins {
    int top = 26;
    int left = 26;
    int right = 26;
    int bottom = 26;
};

// The printing rectangle, in printer dots from the printable area's top-left, that keeps
// the margins from the sheet's edges and stays on the printable area. Margins that leave
// less than an inch either way give the whole printable area rather than a sliver.
QRect marginPrintPageRect(const PrinterMetrics& printer, const PrintMargins& margins);

// The page area in twips for a printing rectangle in printer dots: the rectangle's edges
// at the printer's resolution, or the whole printable area when the rectangle is empty.
QRect printAreaTwips(const QRect& printPageRect, const Printing& printing);

// Prints [from, to) of the formatter's document (to = -1: to its end) on the printing
// back end, with `caption` as the job title: one page per range that fits the area, at
// least one page, and no page once a page takes nothing more. The formatter's cached
// layout is released before and after; a job that fails half-way is aborted.
void printRange(RangeFormatter& formatter, const QString& caption, const QRect& printPageRect,
                int from, int to, Printing& printing);

// As above, with the lines placed on a page of `pageRect` (printer dots, empty: the
// printable area) rather than on the printing rectangle itself.
void printRange(RangeFormatter& formatter, const QString& caption, const QRect& printPageRect,
                const QRect& pageRect, int from, int to, Printing& printing);

// Prints the whole document.
void printDocument(RangeFormatter& formatter, const QString& caption,
                   const QRect& printPageRect, Printing& printing);

void printDocument(const QTextDocument& document, const QString& caption,
                   const QRect& printPageRect, Printing& printing);

} // namespace scrivolt
