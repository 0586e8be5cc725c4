// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The File menu's export commands: the document as one PDF file or as one picture file
// per page, laid out by the editor's own range formatting, with the progress window.

#include "export/DocumentExport.h"
#include "platform/Prompts.h"

namespace scrivolt {

class CommandRegistry;
class ExportProgressDialog;
class CommandHost;
struct DocumentSession;

class ExportCommands {
public:
    ExportCommands(CommandHost& host, DocumentSession& session);

    void registerCommands(CommandRegistry& registry);

    // Asks for the file and exports; a failure is thrown as ExportError once the
    // closing steps and the count message are done.
    void exportDocument(ExportFormat format);

    // The export dialog as the command sets it up, for a document named documentName.
    static FileDialogOptions dialogOptions(ExportFormat format, const QString& documentName);
    // The proposed name: the document's name without its extension, and the suffix.
    static QString proposedName(ExportFormat format, const QString& documentName);

    ExportProgressDialog& progressDialog() const { return *m_progress; }

private:
    CommandHost& m_host;
    DocumentSession& m_session;
    ExportProgressDialog* m_progress;
};

} // namespace scrivolt
