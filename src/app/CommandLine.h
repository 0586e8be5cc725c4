// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

namespace scrivolt {

// The program's entry: headless modes (--convert, --dump, ...) run without a window and
// return an exit status; anything else starts the window.
int runProgram(int argc, char** argv);

// A mode that runs without a window: it gets the arguments after the program name,
// its own flag first, reports failures on standard error and returns the exit status
// (0 on success). A new mode is a function like these in a file of its own plus one
// line in the table of CommandLine.cpp.
using HeadlessMode = int (*)(const QStringList& arguments);

// --convert IN OUT: open IN as Open does and save OUT as Save As does.
int runConvert(const QStringList& arguments);
// --dump IN: print the document as JSON lines on standard output.
int runDump(const QStringList& arguments);

// Writes "scrivolt: <message>" on standard error; returns 1, the failure status.
int reportFailure(const QString& message);

} // namespace scrivolt
