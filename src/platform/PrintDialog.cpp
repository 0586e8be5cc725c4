// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "platform/PrintDialog.h"

#include <stdexcept>

namespace scrivolt {

namespace {

// The installed dialog, set by installPrintDialog(); a function-local static, so it starts null
// whatever order start-up runs in.
PrintDialog*& installed()
{
    static PrintDialog* dialog = nullptr;
    return dialog;
}

PrintDialog*& system()
{
    static PrintDialog* dialog = nullptr;
    return dialog;
}

} // namespace

// An installed dialog wins over the system's. With neither set, std::logic_error is thrown rather
// than a null reference returned.
PrintDialog& printDialogService()
{
    if (installed())
        return *installed();
    if (!system())
        throw std::logic_error("no print dialog has been provided");
    return *system();
}

PrintDialog* installPrintDialog(PrintDialog* dialog)
{
    PrintDialog* previous = installed();
    installed() = dialog;
    return previous;
}

void provideSystemPrintDialog(PrintDialog* dialog)
{
    system() = dialog;
}

} // namespace scrivolt
