// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <QApplication>
#include <QTextEdit>

namespace scrivolt {

int runProgram(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextEdit editor;
    editor.show();
    return app.exec();
}

} // namespace scrivolt
