// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Printing.h"

#include <memory>

class QPrinter;

namespace scrivolt {

// Printing through Qt's print support: the printers CUPS knows, or a PDF file written by
// QPrinter itself when an output file is set, which works without any printer.
class QtPrinting : public Printing {
public:
    QtPrinting();
    ~QtPrinting() override;

    QStringList printerNames() const override;
    QString defaultPrinter() const override;
    PrintJobSettings settings() const override { return settings_; }
    void setSettings(const PrintJobSettings& settings) override { settings_ = settings; }
    PrinterMetrics metrics() const override;
    QPainter* beginJob(const QString& title) override;
    void newPage() override;
    void endJob() override;
    bool printing() const override { return painter_ != nullptr; }

private:
    // The printer the settings choose, configured for a job; null when there is none.
    std::unique_ptr<QPrinter> makePrinter() const;

    PrintJobSettings settings_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
};

} // namespace scrivolt
