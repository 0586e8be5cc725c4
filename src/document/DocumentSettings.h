// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Document-wide settings a file carries besides its page: the distance between default
// tab stops, and whether the file came from a writer that other programs lay out the
// way Word does. Like the page they live on the root frame, so a copy keeps them.

#include "document/TextModel.h"

#include <QList>
#include <QString>

#include <optional>

class QTextDocument;

namespace scrivolt {

// One entry of a file's font table.
using FontTableEntry = FontFace;

struct DocumentSettings {
    // Default tab stops every so many twips; none when the file gave no distance.
    std::optional<int> defaultTabTwips;
    // Read from a file by Word or by a writer that did not name itself. LibreOffice lays
    // such files out in Word's manner (wider runs of spaces among other things), so a
    // save of the document does not name its writer either.
    bool wordLayout = false;
    // The style sheet's default face for East Asian text, when the file named one:
    // without it LibreOffice spaces runs of blanks in Word's layout its own way.
    QString eastAsianFace;
    int eastAsianCharset = 0;
    // The default paragraph style's size (half-points) and face, when the file had a
    // style sheet: LibreOffice gives a line that holds only a picture the style's height.
    std::optional<int> normalHalfPoints;
    QString normalFace;
    int normalCharset = 0;
    // Space between paragraphs is the larger of the one's after and the next's before, as
    // in HTML, rather than their sum (Word's compatibility option).
    bool htmlAutoSpacing = false;
    // The file named a page but no margins: readers then take margins of their own
    // (LibreOffice 1", not the format's 1.25"), so a save names none either.
    bool marginsUnstated = false;
    // Paragraphs leave no single line of theirs alone at the top or foot of a page.
    bool widowControl = false;
    // The first page has headers and footers of its own (kept ones of the first-page
    // kinds); facing pages, left and right ones.
    bool titlePage = false;
    bool facingPages = false;
    // The style sheet defined the base paragraph style (style 0, or one named "Normal").
    // LibreOffice then takes its defaults from the file, the faces for East Asian and
    // complex scripts among them by their places in the font table; without it, its own.
    bool baseStyle = false;
    // With the base style: the file's font table in its order, so a save keeps those places.
    QList<FontTableEntry> fontTable;
    friend bool operator==(const DocumentSettings&, const DocumentSettings&) = default;
};

DocumentSettings readDocumentSettings(const QTextDocument& document);
void setDocumentSettings(QTextDocument& document, const DocumentSettings& settings);

} // namespace scrivolt
