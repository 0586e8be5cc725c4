// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The page a document was laid out for by the program that wrote it: paper size,
// orientation and margins. It travels with the document (on its root frame, which
// clone() copies), so that a save writes it back and printing can start from it.

#include <optional>

class QTextDocument;

namespace scrivolt {

struct PageSetup {
    int paperWidthTwips = 0; // as the page stands, landscape included
    int paperHeightTwips = 0;
    int leftTwips = 0;
    int rightTwips = 0;
    int topTwips = 0;
    int bottomTwips = 0;
    bool landscape = false;
    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

// None when the document carries no page of its own (typed, or read from plain text).
std::optional<PageSetup> readPageSetup(const QTextDocument& document);
void setPageSetup(QTextDocument& document, const std::optional<PageSetup>& setup);

} // namespace scrivolt
