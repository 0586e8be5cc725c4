// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/FontStandIns.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace scrivolt {

namespace {

// Faces of Windows, macOS and PostScript printers that documents often name.
constexpr const char* kCommonFaces[] = {
    "Times", "Times Roman", "Tms Rmn", "Helvetica", "Helvetica Neue", "Helv", "Courier",
    "Palatino", "Bookman", "Avant Garde", "New Century Schoolbook", "Zapf Chancery",
    "Geneva", "Monaco", "Menlo", "Lucida Grande", "Optima", "Futura", "Gill Sans",
    "Baskerville", "Hoefler Text", "American Typewriter", "Arial", "Arial Narrow",
    "Arial Black", "Times New Roman", "Courier New", "Book Antiqua", "Bookman Old Style",
    "Calibri", "Calibri Light", "Cambria", "Candara", "Century", "Century Gothic",
    "Century Schoolbook", "Comic Sans MS", "Consolas", "Constantia", "Corbel", "Garamond",
    "Georgia", "Lucida Console", "Lucida Sans Unicode", "Microsoft Sans Serif",
    "MS Sans Serif", "MS Serif", "Palatino Linotype", "Segoe UI", "Tahoma", "Trebuchet MS",
    "Verdana", "Aptos",
};

} // namespace

// Takes each common face that is neither installed nor already substituted. It asks the font
// configuration which family a QFont of that name resolves to. That family is registered as the
// substitute when it is installed and is not the generic fallback.
void installFontStandIns()
{
    const QStringList installed = QFontDatabase::families();
    // What the configuration gives a face it knows nothing about.
    const QString fallback = QFontInfo(QFont(QStringLiteral("Scrivolt No Such Face"))).family();
    for (const char* name : kCommonFaces) {
        const QString face = QString::fromLatin1(name);
        // Faces that already have substitutions are left alone, so a second call adds nothing.
        if (installed.contains(face, Qt::CaseInsensitive) || !QFont::substitutes(face).isEmpty())
            continue;
        const QString standIn = QFontInfo(QFont(face)).family();
        // Unlike the test above, this comparison with the installed list is case-sensitive.
        if (standIn != fallback && installed.contains(standIn))
            QFont::insertSubstitution(face, standIn);
    }
}

} // namespace scrivolt
