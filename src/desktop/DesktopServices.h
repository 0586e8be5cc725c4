// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

namespace scrivolt {

// Installs the production services that need widgets or print support: Qt's prompts and
// print dialog, the beep, the desktop shell and the printing back end. The window and the
// command-line modes call it as they start.
void installDesktopServices();

} // namespace scrivolt
