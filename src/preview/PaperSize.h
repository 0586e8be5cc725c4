// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Paper sizes of the page model; orientations and pages per sheet are the printer's
// page-source types.

#include "preview/PageSource.h"

#include <QSizeF>
#include <QString>

#include <optional>

namespace scrivolt {

// The order is the stored and printed code of each size; the names (paperSizeName) are
// the texts the pickers show and stored settings hold.
enum class PaperSize : int {
    A3,
    A4,
    A5,
    A6,
    B5,
    C5,
    C6,
    C65,
    Legal,
    Letter,
    Custom,
    B4,
    EnvelopeDl,
    EnvelopeDlMaxi,
    Envelope09,
    Envelope10,
    Envelope11,
    Envelope12,
    Envelope14,
    Tabloid,
    Ledger,
    Executive,
};

inline constexpr int paperSizeCount = 22;

// Portrait width and height in inches; none for Custom (or a code outside the list).
std::optional<QSizeF> paperDimensions(PaperSize size);
// "A4", "Envelope_DL", ...; empty for a code outside the list.
QString paperSizeName(PaperSize size);
// The size of that exact name (case-sensitive), Custom for any other text.
PaperSize paperSizeFromName(const QString& name);

} // namespace scrivolt
