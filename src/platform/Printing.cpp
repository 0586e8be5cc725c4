// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "platform/Printing.h"

#include "platform/Services.h"

#include <stdexcept>

namespace scrivolt {

PrintError::PrintError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString PrintError::message() const
{
    return QString::fromStdString(what());
}

// Each printable length is the sheet less its two margins: 2481 - 65 - 58 = 2358 across, 3507 - 50
// - 50 = 3407 down.
PrinterMetrics noPrinterMetrics()
{
    PrinterMetrics m;
    m.physical = QSize(2481, 3507);
    m.printable = QSize(2358, 3407);
    m.marginLeft = 65;
    m.marginTop = 50;
    m.marginRight = 58;
    m.marginBottom = 50;
    m.dpiX = 300;
    m.dpiY = 300;
    m.noPrinter = true;
    return m;
}

QMargins unprintableMargins(const PrinterMetrics& metrics, QPageLayout::Orientation orientation)
{
    const QMargins portrait(metrics.marginLeft, metrics.marginTop, metrics.marginRight,
                            metrics.marginBottom);
    if (orientation == QPageLayout::Portrait)
        return portrait;
    // With the no-printer margins (left 65, top 50, right 58, bottom 50), landscape gives left 50,
    // top 58, right 50 and bottom 65.
    return {portrait.top(), portrait.right(), portrait.bottom(), portrait.left()};
}

void abortJobAfterFailure(Printing& printing) noexcept
{
    try {
        printing.abortJob();
    } catch (const PrintError&) {
        // Ignored in favour of the failure that ended the job.
    }
}

namespace {

Printing*& systemPrinting()
{
    static Printing* system = nullptr;
    return system;
}

} // namespace

// The system back end is stored into services() on first use, so later calls find it there; one
// provided after that first use is not picked up while services() still holds the earlier one.
Printing& printingService()
{
    if (!services().printing) {
        if (!systemPrinting())
            throw std::logic_error("no printing back end has been provided");
        services().printing = systemPrinting();
    }
    return *services().printing;
}

void provideSystemPrinting(Printing* system)
{
    systemPrinting() = system;
}

} // namespace scrivolt
