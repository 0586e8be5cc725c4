// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "layout/DocumentPrinter.h"

#include "layout/RangeFormatter.h"
#include "platform/Printing.h"
#include "platform/ScopeGuard.h"

#include <QTextDocument>

namespace scrivolt {

namespace {

constexpr int kTwipsPerInch = 1440;

QRect edgesToTwips(int left, int top, int right, int bottom, int dpiX, int dpiY)
{
    const int l = left * kTwipsPerInch / dpiX;
    const int t = top * kTwipsPerInch / dpiY;
    const int r = right * kTwipsPerInch / dpiX;
    const int b = bottom * kTwipsPerInch / dpiY;
    return QRect(l, t, r - l, b - t);
}

} // namespace

QRect printAreaTwips(const QRect& printPageRect, const Printing& printing)
{
    const PrinterMetrics m = printing.metrics();
    if (printPageRect.isEmpty())
        return edgesToTwips(0, 0, m.printable.width(), m.printable.height(), m.dpiX, m.dpiY);
    return edgesToTwips(printPageRect.left(), printPageRect.top(),
                        printPageRect.left() + printPageRect.width(),
                        printPageRect.top() + printPageRect.height(), m.dpiX, m.dpiY);
}

void PrintDocument(RangeFormatter& formatter, const QString& caption,
                   const QRect& printPageRect, Printing& printing)
{
    const QRect area = printAreaTwips(printPageRect, printing);
    const int dpi = printing.metrics().dpiX;
    QPainter* painter = printing.beginJob(caption);
    ScopeGuard endOnFailure([&] {
        formatter.release();
        endJobAfterFailure(printing);
    });
    formatter.release();
    const int total = formatter.textLength();
    int position = 0;
    for (;;) {
        position = formatter.formatRange(painter, dpi, area, area, position, -1, true);
        if (position >= total || position == -1)
            break;
        printing.newPage();
    }
    endOnFailure.dismiss();
    formatter.release();
    printing.endJob();
}

void PrintDocument(const QTextDocument& document, const QString& caption,
                   const QRect& printPageRect, Printing& printing)
{
    RangeFormatter formatter(document);
    PrintDocument(formatter, caption, printPageRect, printing);
}

} // namespace scrivolt
