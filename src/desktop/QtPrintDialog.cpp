// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "desktop/QtPrintDialog.h"

#include "platform/Printing.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace scrivolt {

std::optional<PrintRange> QtPrintDialog::execute(Printing& printing, PrintRange preset)
{
    PrintJobSettings settings = printing.settings();
    QPrinter printer(QPrinter::HighResolution);
    // An output file wins over a printer name, so the dialog opens on PDF output to that file.
    if (!settings.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(settings.outputFile);
    } else if (!settings.printerName.isEmpty()) {
        printer.setPrinterName(settings.printerName);
    }
    printer.setCopyCount(settings.copies);
    // Only a Selection preset is passed on; any other preset opens the dialog on all pages.
    printer.setPrintRange(preset == PrintRange::Selection ? QPrinter::Selection : QPrinter::AllPages);

    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
    // On cancel the stored settings stay untouched, since setSettings is never reached.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    // A PDF with a file name records the file and clears the printer, so that the file wins on the
    // next run; anything else records the printer and drops the file.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        settings.outputFile = printer.outputFileName();
        settings.printerName.clear();
    } else {
        settings.outputFile.clear();
        settings.printerName = printer.printerName();
    }
    settings.copies = printer.copyCount();
    printing.setSettings(settings);
    // Only Selection comes back as itself; any other range chosen in the dialog is reported as all
    // pages.
    return printer.printRange() == QPrinter::Selection ? PrintRange::Selection : PrintRange::AllPages;
}

} // namespace scrivolt
