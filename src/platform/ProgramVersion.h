// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

namespace scrivolt {

// The program's version ("4.6.4.2"), as --version, the splash window, the about box and
// the package show it: the project's one version number, set in the top-level CMakeLists.txt.
extern const char programVersion[];

} // namespace scrivolt
