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

    QStringList printerNames() const override { return printers_; }
    QString defaultPrinter() const override;
    PrintJobSettings settings() const override { return settings_; }
    void setSettings(const PrintJobSettings& settings) override { settings_ = settings; }
    // Every printer of the fake starts with `defaults`, under its own name.
    PrintJobSettings printerDefaults(const QString& printerName) const override;
    void setPrinterDefaults(const PrintJobSettings& defaults) { defaults_ = defaults; }
    PrinterMetrics metrics() const override { return metrics_; }
    QPainter* beginJob(const QString& title) override;
    void newPage() override;
    void endJob() override;
    void abortJob() override;
    bool printing() const override { return painter_ != nullptr; }

    // What the jobs did.
    const std::vector<QImage>& pages() const { return pages_; }
    QString lastTitle() const { return title_; }
    PrintJobSettings lastJobSettings() const { return jobSettings_; }
    int jobsBegun() const { return begun_; }
    int jobsEnded() const { return ended_; }
    int jobsAborted() const { return aborted_; }

private:
    void startPage();

    PrinterMetrics metrics_;
    QStringList printers_;
    PrintJobSettings settings_;
    PrintJobSettings defaults_;
    std::vector<QImage> pages_;
    std::unique_ptr<QPainter> painter_;
    QString title_;
    PrintJobSettings jobSettings_;
    int begun_ = 0;
    int ended_ = 0;
    int aborted_ = 0;
};

} // namespace scrivolt
