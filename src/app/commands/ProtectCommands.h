// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Protect and Unprotect Document: password protection of saved document files through
// the window's one cipher, which keeps the last password for the session. They work on
// files, never on the text in the editor.

#include "protect/CryptFile.h"

namespace scrivolt {

class CommandRegistry;
class FileCommands;
class CommandHost;
struct DocumentSession;

class ProtectCommands {
public:
    ProtectCommands(CommandHost& host, DocumentSession& session, FileCommands& files);

    void registerCommands(CommandRegistry& registry);

    void protectDocument();
    void unprotectDocument();

    CryptFile crypt;

private:
    void encodeDocument();
    void decodeDocument();

    CommandHost& m_host;
    DocumentSession& m_session;
    FileCommands& m_files;
};

} // namespace scrivolt
