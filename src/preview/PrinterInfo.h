// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Printing.h"
#include "preview/PageSource.h"

#include <QMargins>
#include <QMarginsF>
#include <QSizeF>

namespace scrivolt {

// The current printer's sheet, printable area and resolution, as last measured. Lengths
// are in printer dots, measured in portrait; the queries turn them to the orientation the
// printing back end is set to. Without a printer the values are those of an A4 sheet at
// 300 dots per inch.
class PrinterInfo {
public:
    PrinterInfo();

    void measure();
    bool measured() const { return m_measured; }
    bool noPrinter() const { return m_metrics.noPrinter; }
    // Asks the back end now, not the last measurement: a printer may have come or gone.
    static bool printerAvailable();

    const PrinterMetrics& metrics() const { return m_metrics; }
    int dpiX() const;
    int dpiY() const;
    double paperWidthInches() const { return paperInches().width(); }
    double paperHeightInches() const { return paperInches().height(); }
    QSizeF paperInches() const;
    QMargins margins(Orientation orientation) const;
    QMarginsF marginsInches(Orientation orientation) const;

private:
    PrinterMetrics m_metrics = noPrinterMetrics();
    bool m_measured = false;
};

} // namespace scrivolt
