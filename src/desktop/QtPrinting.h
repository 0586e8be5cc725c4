// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Printing.h"

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;


namespace scrivolt {

class AtomicFile;

// Printing through Qt's print support: the printers CUPS knows, or a PDF file when an
// output file is set, which works without any printer. A PDF is written into a temporary
// file beside the target and takes the target's name only when the whole job succeeded,
// so a failed, full or killed job never leaves a broken file in place of the old one.
class QtPrinting : public Printing {
public:
    QtPrinting();
    ~QtPrinting() override;

    QStringList printerNames() const override;
    QString defaultPrinter() const override;
    PrintJobSettings settings() const override { return settings_; }
    void setSettings(const PrintJobSettings& settings) override { settings_ = settings; }
    PrintJobSettings printerDefaults(const QString& printerName) const override;
    PrinterMetrics metrics() const override;
    QPainter* beginJob(const QString& title) override;
    void newPage() override;
    void endJob() override;
    void abortJob() override;
    bool printing() const override { return painter_ != nullptr; }

private:
    // The printer the settings choose, configured for a job; null when there is none.
    std::unique_ptr<QPrinter> makePrinter() const;
    QPainter* beginPdfJob(const QString& title);
    // Ends the job and throws when a write into the PDF has failed so far.
    void checkPdfWrites();
    void closeJob();

    PrintJobSettings settings_;
    std::unique_ptr<QPrinter> printer_;
    PrinterMetrics jobMetrics_;
    std::unique_ptr<AtomicFile> pdfFile_;
    std::unique_ptr<QPdfWriter> pdfWriter_;
    QPagedPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> painter_;
};

} // namespace scrivolt
