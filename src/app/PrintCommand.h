// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "preview/PageSource.h"
#include "preview/PaperSize.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace scrivolt {

// What --print asks for, read from its arguments.
struct PrintOptions {
    QString input;
    QString printer;
    QString output;
    PaperSize paper = PaperSize::A4;
    bool paperGiven = false; // else the document's own paper, when it names one
    bool landscape = false;
    // Top, left, right, bottom in millimetres; none: the document's own margins, or
    // the settings file's print margins.
    std::optional<std::array<double, 4>> margins;
    // Left, centre and right captions; none: no header (footer) is shown.
    std::optional<std::array<QString, 3>> header;
    std::optional<std::array<QString, 3>> footer;
    PagesPerSheet perSheet = PagesPerSheet::One;
};

// Reads "--print IN" and its options, each at most once, the way the command line hands
// them on. Answers an empty text, or one line naming what is wrong.
QString parsePrintOptions(const QStringList& arguments, PrintOptions& options);
// The same check for the command line, which refuses bad values before anything runs.
QString checkPrintArguments(const QStringList& arguments);

// --print IN [options]: opens IN as Open does, lays it out on pages as the preview does
// (paper, orientation, margins, header and footer) and prints those pages on the named
// printer, the default one, or into a PDF file when --to is given (--to wins over
// --printer). Gets the arguments after the program name; failures go to standard error
// and return 1, and leave an existing OUT as it was.
int runPrintCommand(const QStringList& arguments);

} // namespace scrivolt
