// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Parts of an RTF file the editor has no place to show (page headers and footers,
// footnotes' text) must not be lost by a save: they are kept in the form they were read
// in, with the faces and colours their font and colour numbers stood for, so that a
// writer whose tables number them otherwise can renumber them. Headers and footers
// live on the root frame like the page; a footnote on the character that marks it.

#include "document/TextModel.h"

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <QVariant>

#include <map>
#include <vector>

class QTextDocument;

namespace scrivolt {

struct KeptRtfGroup {
    using Font = FontFace;
    QByteArray rtf;              // the whole group, braces included
    static constexpr int defaultFont = -1; // key of the file's default font (\deff)
    std::map<int, Font> fonts;   // font number in `rtf` to the face it named
    std::map<int, QRgb> colours; // colour number in `rtf`; numbers absent are automatic
    QByteArray charStyles;       // the style sheet's entries of the character styles `rtf` uses
    friend bool operator==(const KeptRtfGroup&, const KeptRtfGroup&) = default;
};

// As plain variants, which text formats compare and copy without registration.
QVariant keptGroupToVariant(const KeptRtfGroup& group);
KeptRtfGroup keptGroupFromVariant(const QVariant& value);

std::vector<KeptRtfGroup> readHeaderFooters(const QTextDocument& document);
void setHeaderFooters(QTextDocument& document, const std::vector<KeptRtfGroup>& groups);

} // namespace scrivolt
