// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Page headers and footers a file carried. The editor has no place to show them, but a
// save must not lose them: they are kept in the form they were read in, with the faces
// and colours their font and colour numbers stood for, so that a writer whose tables
// number them otherwise can renumber them. Like the page they live on the root frame.

#include "document/TextModel.h"

#include <QByteArray>
#include <QRgb>
#include <QString>

#include <map>
#include <vector>

class QTextDocument;

namespace scrivolt {

struct HeaderFooterPart {
    struct Font {
        QString face;
        int charset = 0;
        FontPitch pitch = fpDefault;
        friend bool operator==(const Font&, const Font&) = default;
    };
    QByteArray rtf;              // the whole group, braces included
    std::map<int, Font> fonts;   // font number in `rtf` to the face it named
    std::map<int, QRgb> colours; // colour number in `rtf`; numbers absent are automatic
    friend bool operator==(const HeaderFooterPart&, const HeaderFooterPart&) = default;
};

std::vector<HeaderFooterPart> readHeaderFooterParts(const QTextDocument& document);
void setHeaderFooterParts(QTextDocument& document, const std::vector<HeaderFooterPart>& parts);

} // namespace scrivolt
