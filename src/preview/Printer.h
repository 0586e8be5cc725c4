// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Prints pages onto the current printer, one, two or four on each sheet, and exposes the
// printer's job settings. The settings are the printing back end's, so they outlive the
// printer object and every user of the back end sees the same ones.

#include "preview/PageSource.h"
#include "preview/PrinterInfo.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

namespace scrivolt {

enum class Duplex { Simplex, Horizontal, Vertical };
enum class PrintColor { Color, Monochrome };
enum class DitherType { None, Coarse, Fine, LineArt, GrayScale };
enum class PrintQuality { Draft, Low, Medium, High };

// The paper number a job asks the printer for (the numbers of the original platform's
// device modes, which QPageSize knows as Windows ids); -1 for a paper with no number.
// `paperSize` is a position in the page model's list of sizes.
int paperCode(int paperSize);

// Where one page goes on its sheet: the area of the sheet, in dots from the sheet's corner,
// and the scale in percent the page is drawn at.
struct SheetPlacement {
    QRect area;
    int scale = 100;
};

// Slot `slot` (from 1) of a sheet of `sheetDots` holding `perSheet` pages; two pages share a
// landscape sheet side by side and a portrait one top and bottom.
SheetPlacement sheetPlacement(PagesPerSheet perSheet, int slot, QSize sheetDots,
                              Orientation sheetOrientation);
// Whether the slot after `slot` starts a new sheet.
bool slotEndsSheet(PagesPerSheet perSheet, int slot);

class Printer : public QObject {
    Q_OBJECT

public:
    explicit Printer(QObject* parent = nullptr);
    ~Printer() override;

    // The job settings. Without a printer every read gives its default and writes are
    // ignored.
    bool collate() const;
    void setCollate(bool collate);
    Duplex duplex() const;
    void setDuplex(Duplex duplex);
    int printCopies() const;
    void setPrintCopies(int copies);
    PrintColor printColor() const;
    void setPrintColor(PrintColor color);
    DitherType ditherType() const;
    void setDitherType(DitherType dither);
    PrintQuality printQuality() const;
    void setPrintQuality(PrintQuality quality);
    // The job's name for the spooler.
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    PrinterInfo& info() { return m_info; }
    const PrinterInfo& info() const { return m_info; }

    QStringList printers() const;
    // The current printer's position in printers(); -1 when the job goes to a file or
    // there is no printer.
    int printerIndex() const;
    // Makes that printer current with its own default settings.
    void selectPrinter(int index);

    // The orientation pages are printed in and how many share a sheet; a job takes both
    // from its first page and its pages.
    Orientation orientation() const { return m_orientation; }
    void setOrientation(Orientation orientation) { m_orientation = orientation; }
    PagesPerSheet pagesPerSheet() const { return m_pagesPerSheet; }
    void setPagesPerSheet(PagesPerSheet perSheet) { m_pagesPerSheet = perSheet; }

    // One job, step by step. startJob() answers false when no job could start (no printer,
    // which the user is told, or one already running) and throws PrintError when the back
    // end refuses it. The painter maps the current slot: (0, 0) is the corner of its area.
    bool startJob();
    void nextSlot();
    // Throws PrintError when the output could not be completed.
    void endJob();
    // Ends a job after a failure without delivering it.
    void abandonJob() noexcept;
    bool printing() const { return m_printing; }
    int slot() const { return m_slot; }
    QPainter* painter() const { return m_painter; }

    // Whole jobs: true when the pages were printed, false when no job started. A failure
    // half-way abandons the job and throws (PrintError from the back end, whatever drawing
    // a page threw); nothing is delivered then. Page numbers outside the source's pages
    // throw std::out_of_range before anything is printed.
    bool printPages(PageSource& source, const QList<int>& pages);
    // A job whose pages come one at a time, as they are laid out: it takes the paper and
    // pages per sheet of the source and the orientation of its first page, and answers as
    // startJob() does. Each page goes to the next slot; endJob() or abandonJob() ends it.
    bool startPages(PageSource& source, int firstPage);
    void printPage(PageSource& source, int page);
    // first, first + 1, ... last, or backwards when last comes first.
    bool printRange(PageSource& source, int first, int last);
    bool print(PageSource& source);
    bool printCurrentPage(PageSource& source);

signals:
    void beforePrint();
    void afterPrint();
    void printerChanged();

private:
    void mapSlot();
    void finishJob();

    PrinterInfo m_info;
    QString m_title = QStringLiteral("<document>");
    Orientation m_orientation = Orientation::Portrait;
    PagesPerSheet m_pagesPerSheet = PagesPerSheet::One;
    QPageLayout::Orientation m_orientationBefore = QPageLayout::Portrait;
    bool m_printing = false;
    int m_slot = 0;
    int m_pagesPrinted = 0;
    QPainter* m_painter = nullptr;
};

} // namespace scrivolt
