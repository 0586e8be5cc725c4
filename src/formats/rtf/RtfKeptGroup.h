// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Headers, footers and footnotes travel as the bytes they were read in; only the numbers
// that point into a file's font, colour and list tables change between files.

#include "document/KeptRtfGroup.h"

#include <QByteArray>

#include <functional>
#include <string_view>

namespace scrivolt {

enum class RtfReference { None, Font, Colour, List };

// What the number of a control word refers to.
RtfReference rtfReferenceOf(std::string_view word);

// The part's group with its font and colour numbers replaced by what the callbacks give
// for the faces and colours they stood for (fonts the part's table lacked get
// `unknownFont`), \plain followed by the file's default font, list references dropped,
// and its braces balanced.
QByteArray renumberKeptGroup(const KeptRtfGroup& part, const std::function<int(const KeptRtfGroup::Font&)>& font,
                             const std::function<int(QRgb)>& colour, int unknownFont);

} // namespace scrivolt
