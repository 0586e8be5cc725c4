// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

namespace scrivolt {

// --print IN [--printer NAME] [--to OUT.pdf]: opens IN as Open does and prints it with
// the editor's whole-document printing, inside the print margins of the settings file,
// on the named printer, the default one, or into a PDF file when --to is given (--to
// wins over --printer). Gets the arguments after the program name; failures go to
// standard error and return 1, and leave an existing OUT as it was.
int runPrintCommand(const QStringList& arguments);

} // namespace scrivolt
