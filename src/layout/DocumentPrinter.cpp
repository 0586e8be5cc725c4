// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "layout/DocumentPrinter.h"

#include "layout/RangeFormatter.h"
#include "platform/Printing.h"
#include "platform/ScopeGuard.h"

#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace scrivolt {

namespace {

constexpr int kTwipsPerInch = 1440;

QRect edgesToTwips(int left, int top, int right, int bottom, int dpiX, int dpiY)
{
    // Each edge is converted by integer division on its own, so width and height come from the
    // truncated edges. For example, 300 dots at 600 dpi gives 720 twips.
    const int l = left * kTwipsPerInch / dpiX;
    const int t = top * kTwipsPerInch / dpiY;
    const int r = right * kTwipsPerInch / dpiX;
    const int b = bottom * kTwipsPerInch / dpiY;
    return QRect(l, t, r - l, b - t);
}

int millimetresToDots(int millimetres, int dpi)
{
    // The product is taken in int before dividing by 25.4, then rounded. For example, 25 mm at 600
    // dpi gives 15000 / 25.4 = 590.55, which rounds to 591.
    return int(std::lround(std::max(0, millimetres) * dpi / 25.4));
}

} // namespace

QRect marginPrintPageRect(const PrinterMetrics& printer, const PrintMargins& margins)
{
    const QRect printable(QPoint(0, 0), printer.printable);
    // The sheet in the printable area's coordinates.
    const QRect sheet(-printer.marginLeft, -printer.marginTop, printer.physical.width(),
                      printer.physical.height());
    // Margins are measured from the sheet's edges, not the printable area's. Negative margins
    // count as zero, and the result is clipped to the printable rectangle.
    const int left = sheet.left() + millimetresToDots(margins.left, printer.dpiX);
    const int top = sheet.top() + millimetresToDots(margins.top, printer.dpiY);
    const int right = sheet.left() + sheet.width() - millimetresToDots(margins.right, printer.dpiX);
    const int bottom =
        sheet.top() + sheet.height() - millimetresToDots(margins.bottom, printer.dpiY);
    const QRect area = QRect(left, top, right - left, bottom - top).intersected(printable);
    // An area under one inch wide or high at the printer's resolution falls back to the whole
    // printable area.
    if (area.width() < printer.dpiX || area.height() < printer.dpiY)
        return printable;
    return area;
}

QRect printAreaTwips(const QRect& printPageRect, const Printing& printing)
{
    const PrinterMetrics m = printing.metrics();
    // An empty rectangle stands for the whole printable area, starting at the origin.
    if (printPageRect.isEmpty())
        return edgesToTwips(0, 0, m.printable.width(), m.printable.height(), m.dpiX, m.dpiY);
    return edgesToTwips(printPageRect.left(), printPageRect.top(),
                        printPageRect.left() + printPageRect.width(),
                        printPageRect.top() + printPageRect.height(), m.dpiX, m.dpiY);
}

void printRange(RangeFormatter& formatter, const QString& caption, const QRect& printPageRect,
                int from, int to, Printing& printing)
{
    // With one rectangle given, it serves as both the area to print into and the page.
    printRange(formatter, caption, printPageRect, printPageRect, from, to, printing);
}

void printRange(RangeFormatter& formatter, const QString& caption, const QRect& printPageRect,
                const QRect& pageRect, int from, int to, Printing& printing)
{
    const QRect area = printAreaTwips(printPageRect, printing);
    const QRect page = printAreaTwips(pageRect, printing);
    const int dpi = printing.metrics().dpiX;
    // Releasing before the job starts drops whatever the formatter held from earlier use.
    formatter.release();
    QPainter* painter = printing.beginJob(caption);
    // The job runs to its end without giving the document a chance to change.
    formatter.setLayingAhead(true);
    ScopeGuard stopLayingAhead([&] { formatter.setLayingAhead(false); });
    // If anything leaves this function before the dismiss below, the formatter is released and the
    // job is aborted rather than ended.
    ScopeGuard abortOnFailure([&] {
        formatter.release();
        abortJobAfterFailure(printing);
    });
    // A negative end means everything up to the formatter's text length.
    const int end = to < 0 ? formatter.textLength() : to;
    int position = from;
    for (;;) {
        const int next = formatter.formatRange(painter, dpi, area, page, position, end, true);
        // The loop stops at the end or when the formatter made no progress, which prevents an
        // endless loop of blank pages. A new page is started only between pieces, never after the
        // last one.
        if (next >= end || next <= position)
            break;
        printing.newPage();
        position = next;
    }
    abortOnFailure.dismiss();
    formatter.release();
    // The formatter is released before the job ends, mirroring the abort path.
    printing.endJob();
}

void printDocument(RangeFormatter& formatter, const QString& caption,
                   const QRect& printPageRect, Printing& printing)
{
    printRange(formatter, caption, printPageRect, 0, -1, printing);
}

void printDocument(const QTextDocument& document, const QString& caption,
                   const QRect& printPageRect, Printing& printing)
{
    // The formatter lives only for this one print job.
    RangeFormatter formatter(document);
    printDocument(formatter, caption, printPageRect, printing);
}

} // namespace scrivolt
