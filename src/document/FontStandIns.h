// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

namespace scrivolt {

// Documents name faces that this system may not have: Times, Helvetica, Calibri. Where
// the system's font configuration has a face of its own for one (a metric twin of Times,
// a serif for Georgia), that face stands in for it, as in other programs here. Without
// this, the family a document gives a face (roman, swiss, modern) would make Qt take the
// system's default serif, sans or monospace face instead, and break lines elsewhere.
// Call once on the main thread, before any text is laid out or drawn.
void installFontStandIns();

} // namespace scrivolt
