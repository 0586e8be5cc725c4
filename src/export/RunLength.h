// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace scrivolt {

// Appends `data` to `out` as a /RunLengthDecode filter reads it: runs of one byte as a
// count and the byte, everything else as counted literal bytes, then the end mark. A
// drawn page is mostly long runs of white, which this shrinks in a fraction of the time
// deflate takes over them.
void appendRunLength(QByteArray& out, const char* data, qsizetype size);

} // namespace scrivolt
