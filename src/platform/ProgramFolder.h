// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace scrivolt {

// The folder of the program's own files ("DoroVedOzad.ini", "WordHelp.dat",
// "FileList.dat"): the folder of the executable when it is writable, as the program was
// designed for, unless it is an installation (it holds "scrivolt.installed"); otherwise
// the per-user configuration folder $XDG_CONFIG_HOME/Scrivolt
// (~/.config/Scrivolt when the variable is unset or not absolute). SCRIVOLT_HOME, when
// set, overrides both. The chosen folder is created when missing. Never the current
// directory.
class ProgramFolder {
public:
    static QString path();
    // The path of a named file in the folder.
    static QString filePath(const QString& name);
    // The choice for a given executable folder, for callers that know it (and tests).
    static QString locate(const QString& executableFolder);
};

} // namespace scrivolt
