// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Printing.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace scrivolt {

// A printer for tests: each page of a job becomes a white image of the printable size at
// the printer's resolution, in the job's orientation, kept for inspection. Metrics with `noPrinter` make every job
// fail as the system does without printers.
class FakePrinting : public Printing {
public:
    explicit FakePrinting(const PrinterMetrics& metrics, QStringList printers = {"Fake"});
    ~FakePrinting() override;

    // Metrics of a sheet with no unprintable margins at `dpi` dots per inch.
    static PrinterMetrics sheet(QSize printable, int dpi);

    QStringList printerNames() const override { return m_printers; }
    QString defaultPrinter() const override;
    PrintJobSettings settings() const override { return m_settings; }
    void setSettings(const PrintJobSettings& settings) override { m_settings = settings; }
    // Every printer of the fake starts with `defaults`, under its own name.
    PrintJobSettings printerDefaults(const QString& printerName) const override;
    void setPrinterDefaults(const PrintJobSettings& defaults) { m_defaults = defaults; }
    PrinterMetrics metrics() const override { return m_metrics; }
    QPainter* beginJob(const QString& title) override;
    void newPage() override;
    void endJob() override;
    void abortJob() override;
    bool printing() const override { return m_painter != nullptr; }

    // What the jobs did.
    const std::vector<QImage>& pages() const { return m_pages; }
    QString lastTitle() const { return m_title; }
    PrintJobSettings lastJobSettings() const { return m_jobSettings; }
    int jobsBegun() const { return m_begun; }
    int jobsEnded() const { return m_ended; }
    int jobsAborted() const { return m_aborted; }

private:
    void startPage();

    PrinterMetrics m_metrics;
    QStringList m_printers;
    PrintJobSettings m_settings;
    PrintJobSettings m_defaults;
    std::vector<QImage> m_pages;
    std::unique_ptr<QPainter> m_painter;
    QString m_title;
    PrintJobSettings m_jobSettings;
    int m_begun = 0;
    int m_ended = 0;
    int m_aborted = 0;
};

} // namespace scrivolt
