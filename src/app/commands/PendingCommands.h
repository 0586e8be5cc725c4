// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

namespace scrivolt {

class CommandRegistry;

// Commands whose work is not built yet, declared with their captions, shortcuts and hints
// so that the menus and bars are complete; they stay disabled. An area that gains its
// handlers takes its rows from here into its own registration.
void registerPendingCommands(CommandRegistry& registry);

} // namespace scrivolt
