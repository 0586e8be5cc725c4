// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The print dialog: where the user picks the printer (or a file), the copies and the
// range of the next job. Its choices become the printing back end's job settings.

#include <optional>

namespace scrivolt {

class Printing;

enum class PrintRange { AllPages, Selection };

class PrintDialog {
public:
    virtual ~PrintDialog() = default;

    // Shows the dialog with `preset` as the range; printing to a file and the selection
    // range are offered. On OK the chosen printer or file and copies are stored in
    // `printing`'s settings and the chosen range is returned; nullopt when cancelled.
    virtual std::optional<PrintRange> execute(Printing& printing, PrintRange preset) = 0;
};

// The dialog in use: the installed one, or the system's (Qt's print dialog, which the desktop layer
// provides at start-up).
PrintDialog& printDialogService();
// Installs `dialog` (null: the system's again) and returns the one it replaces.
PrintDialog* installPrintDialog(PrintDialog* dialog);
// Sets the dialog printDialogService() falls back on when none is installed.
void provideSystemPrintDialog(PrintDialog* dialog);

} // namespace scrivolt
