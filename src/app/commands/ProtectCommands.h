// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Protect and Unprotect Document: password protection of saved document files through
// the window's one cipher, which keeps the last password for the session. They work on
// files, never on the text in the editor.

#include "protect/Crypt.h"

namespace scrivolt {

class CommandRegistry;
class FileCommands;
class TMainForm;

class ProtectCommands {
public:
    ProtectCommands(TMainForm& form, FileCommands& files);

    void registerCommands(CommandRegistry& registry);

    void ProtectDocument1Click();
    void UnprotectDocument1Click();

    TCryptFile Crypt;

private:
    void protectDocument();
    void unprotectDocument();

    TMainForm& form_;
    FileCommands& files_;
};

} // namespace scrivolt
