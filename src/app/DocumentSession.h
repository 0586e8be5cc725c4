// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The state of the open document that the window and its command areas share. It is
// plain data: the window owns it and hands it to the areas, so no area writes the
// window's own members.

#include "layout/DocumentPrinter.h"
#include "platform/ProfileFile.h"

#include <QList>
#include <QString>

namespace scrivolt {

struct DocumentSession {
    // The name the document is saved under; "Untitled.rtf" until it has one.
    QString fileName = QStringLiteral("Untitled.rtf");
    // The file last opened or saved, kept in the settings for the next start.
    QString lastOpenFileName;
    // Set while the format bar follows the selection, so its boxes do not apply back.
    bool updatingFormatBar = false;
    // Lets a command change protected text; the editor's veto asks this.
    bool allowProtectedChange = false;
    // The right margin still follows the window's width until the user drags it.
    bool defaultMarginPending = true;
    int rightMarginPixels = 0;
    PrintMargins printMargins;
};

// The program's settings file, DoroVedOzad.ini in the program folder.
ProfileFile settingsFile();
// The print margins of a settings file ("Print Margins" section), with the defaults for
// keys it lacks; the window and the command line both print with these.
PrintMargins readPrintMargins(const ProfileFile& settings);
// The entries that store `margins` in a settings file, in the order they are read.
QList<ProfileFile::Entry> printMarginEntries(const PrintMargins& margins);

} // namespace scrivolt
