// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

class QTextDocument;

namespace scrivolt {

// The program's entry: --help and --version print and return 0, wrong arguments return
// 2 with a message on standard error, headless modes (--convert, --dump, ...) run
// without a window and return their exit status; anything else starts the window.
int runProgram(int argc, char** argv);

// A mode that runs without a window: it gets its own flag, its files and its options, in
// that order, reports failures on standard error and returns the exit status (0 on
// success). A new mode is a function like these in a file of its own plus one row in the
// mode table of CommandLine.cpp.
using HeadlessMode = int (*)(const QStringList& arguments);

// What a command line asks for.
struct CommandLineRequest {
    enum class Action { Window, Headless, Help, Version, UsageError };
    Action action = Action::Window;
    HeadlessMode mode = nullptr;
    // Headless: the mode's flag, its files, then its options, each option once and with
    // its value ("--print IN --to OUT.pdf"). Window: the files named (the first is opened).
    QStringList arguments;
    QString error; // UsageError: one line, without the program's name
};

// `arguments` is the whole command line, the program's name first. Qt's own window
// options ("-style NAME", ...) are accepted, and left to the application, without a mode.
CommandLineRequest parseCommandLine(const QStringList& arguments);

// The text of --help and of --version.
QString usageText();
QString versionText();

// --convert IN OUT: open IN as Open does and save OUT as Save As does.
int runConvert(const QStringList& arguments);
// --dump IN: print the document as JSON lines on standard output.
int runDump(const QStringList& arguments);

// Opens IN into `document` with the rules of the window's Open, refusing missing and
// protected files; false after reporting why. Unreadable files throw StreamError.
bool openInputDocument(QTextDocument& document, const QString& fileName);

// Writes "scrivolt: <message>" on standard error; returns 1, the failure status.
int reportFailure(const QString& message);

} // namespace scrivolt
