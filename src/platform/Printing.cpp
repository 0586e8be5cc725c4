// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "platform/Printing.h"

#include "platform/QtPrinting.h"
#include "platform/Services.h"

namespace scrivolt {

PrintError::PrintError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString PrintError::message() const
{
    return QString::fromStdString(what());
}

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

Printing& printingService()
{
    static QtPrinting system;
    if (!services().printing)
        services().printing = &system;
    return *services().printing;
}

} // namespace scrivolt
