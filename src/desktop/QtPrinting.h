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
    PrintJobSettings settings() const override { return m_settings; }
    void setSettings(const PrintJobSettings& settings) override { m_settings = settings; }
    PrintJobSettings printerDefaults(const QString& printerName) const override;
    PrinterMetrics metrics() const override;
    QPainter* beginJob(const QString& title) override;
    void newPage() override;
    void endJob() override;
    void abortJob() override;
    bool printing() const override { return m_painter != nullptr; }

private:
    // The printer the settings choose, configured for a job; null when there is none.
    std::unique_ptr<QPrinter> makePrinter() const;
    QPainter* beginPdfJob(const QString& title);
    // Ends the job and throws when a write into the PDF has failed so far.
    void checkPdfWrites();
    void closeJob();

    PrintJobSettings m_settings;
    std::unique_ptr<QPrinter> m_printer;
    PrinterMetrics m_jobMetrics;
    std::unique_ptr<AtomicFile> m_pdfFile;
    std::unique_ptr<QPdfWriter> m_pdfWriter;
    QPagedPaintDevice* m_device = nullptr;
    std::unique_ptr<QPainter> m_painter;
};

} // namespace scrivolt
