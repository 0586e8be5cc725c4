// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The page a document names, in the preview's terms.

#include "document/PageSetup.h"
#include "preview/PaperSize.h"

#include <optional>

namespace scrivolt {

// The named paper within an eighth of an inch of the document's page, either way round.
std::optional<PaperSize> namedPaper(const PageSetup& page);

// Landscape when the document says so, or when its page is wider than high.
bool isLandscape(const PageSetup& page);

} // namespace scrivolt
