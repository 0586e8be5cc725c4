// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The file commands: New, Open, Open Last Edited, Save, Save As, Save Selected As,
// Print, Exit and the document history; the document's name and the window caption;
// the save question; the choice of format by extension.
//
// MainWindow owns one of these and delegates querySaveChanges, openDocument and
// setDocumentName to it.

#include "platform/Prompts.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace scrivolt {

class CommandRegistry;
class CommandHost;
struct DocumentSession;

class FileCommands {
public:
    FileCommands(CommandHost& host, DocumentSession& session) : m_host(host), m_session(session) {}

    void registerCommands(CommandRegistry& registry);

    // ---- Operations the window delegates ---------------------------------------------
    // False when the user chose Cancel: the calling command stops.
    bool querySaveChanges();
    // Reads the file into the editor (".rtc" decompressed first). A missing or protected
    // file is reported and leaves the document as it was; a file that cannot be read
    // throws (StreamError) and leaves it as it was too.
    void openDocument(const QString& fileName);
    // Reads the current document's file again, after something rewrote it on disk; the
    // history is left alone.
    void reloadDocument();
    void setDocumentName(const QString& fileName);
    // Writes the document (or, under smSelection, the selection) compressed. The target
    // is replaced only once the whole file is written.
    void saveCompressed(const QString& fileName);
    // Fills the session's file name from the document's first non-empty line, for Save As.
    void proposeFileName();

    // ---- Commands -------------------------------------------------------------------------
    void newDocument();
    void openChosenDocument();
    void openLastEdited();
    void saveDocument();
    void saveDocumentAs();
    void saveSelectionAs();
    void printDocument();
    void exitProgram();
    void showDocumentHistory();

    // ---- The dialogs' set-up ------------------------------------------------------------
    static QList<FileFilter> openFilters();
    static QList<FileFilter> saveFilters();
    FileDialogOptions openDialogOptions() const;
    FileDialogOptions saveDialogOptions() const;

private:
    void saveThroughEditor(const QString& fileName);
    void afterSave();
    void addToHistory(const QString& fileName);
    void printSelection(const QRect& printPageRect, QSize page);

    CommandHost& m_host;
    DocumentSession& m_session;
    // The save dialog keeps the last name between uses.
    QString m_saveDialogName = QStringLiteral("Untitled");
};

} // namespace scrivolt
