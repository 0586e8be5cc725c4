// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The printing back end: the printers the system knows, the settings of the next job,
// the measurements of the chosen printer, and page-by-page jobs drawn with a QPainter.

#include <QMargins>
#include <QPageLayout>
#include <QPageSize>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

class QPainter;

namespace scrivolt {

// A printing failure with the message the user sees.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString& message);
    QString message() const;
};

// Lengths in printer dots, measured in portrait orientation.
struct PrinterMetrics {
    QSize physical;  // the whole sheet
    QSize printable; // the area a job draws on; the painter's origin is its top-left
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
    int dpiX = 0;
    int dpiY = 0;
    bool noPrinter = false;
};

// An A4 sheet at 300 dots per inch: what every measurement reads when no printer exists.
PrinterMetrics noPrinterMetrics();

// The unprintable margins of the sheet turned to `orientation`: in landscape the left
// margin is the portrait top, the top the portrait right, the right the portrait bottom and
// the bottom the portrait left.
QMargins unprintableMargins(const PrinterMetrics& metrics, QPageLayout::Orientation orientation);

enum class DuplexMode { None, LongSide, ShortSide };

enum class ColorMode { Color, GrayScale };

// What is not set is left to the printer's own default.
struct PrintJobSettings {
    QString printerName; // empty: the default printer
    int copies = 1;
    QString outputFile;  // not empty: print into this PDF file instead of a printer
    std::optional<bool> collate;
    std::optional<DuplexMode> duplex;
    std::optional<ColorMode> colorMode;
    // The sheet's orientation for the job; metrics stay measured in portrait.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPageSize paperSize; // invalid: the printer's own paper
    // Print quality and dithering as the original device modes numbered them. CUPS has no
    // common option for either, so they travel with the job for those who read them.
    int printQuality = 0;
    int ditherType = 0;
};

class Printing {
public:
    virtual ~Printing() = default;

    virtual QStringList printerNames() const = 0;
    virtual QString defaultPrinter() const = 0; // empty when there is none

    virtual PrintJobSettings settings() const = 0;
    virtual void setSettings(const PrintJobSettings& settings) = 0;
    // The settings a printer starts with (its name, one copy, and whatever of collation,
    // duplex, colour and paper it reports); only the name for a printer it does not know.
    virtual PrintJobSettings printerDefaults(const QString& printerName) const = 0;

    // The device the next job prints on, as the settings choose it.
    virtual PrinterMetrics metrics() const = 0;

    // Starts a job on the first page, in the settings' orientation, with the painter's
    // origin at the top-left of the printable area; in landscape the unprintable margins
    // turn with the sheet (left is the portrait top, top the portrait right). The painter
    // stays valid until endJob(). Throws
    // PrintError when the job cannot start (no printer, an unwritable file).
    virtual QPainter* beginJob(const QString& title) = 0;
    virtual void newPage() = 0;
    // Finishes the job; a job that began is always ended or aborted. Throws PrintError
    // when the output could not be completed (a printer error, a failed write).
    virtual void endJob() = 0;
    // Ends a job that failed half-way without delivering it: no partial output is kept.
    virtual void abortJob() = 0;
    virtual bool printing() const = 0;
};

// Aborts the job after a failure while it ran, so no partial output is delivered. A
// failure to abort it is not reported: the first failure is the one worth reporting.
void abortJobAfterFailure(Printing& printing) noexcept;

// The back end in use: the one installed in services(), or the system's, installed on
// first use. The system's comes from the desktop layer, which provides it at start-up.
Printing& printingService();
// Sets the back end printingService() falls back on when none is installed.
void provideSystemPrinting(Printing* system);

} // namespace scrivolt
