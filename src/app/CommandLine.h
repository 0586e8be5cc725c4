// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

namespace scrivolt {

// The program's entry: headless modes (--convert, --dump, ...) run without a window and
// return an exit status; anything else starts the window.
int runProgram(int argc, char** argv);

} // namespace scrivolt
