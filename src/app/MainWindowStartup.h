// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

namespace scrivolt {

// The program with its window: exception dialog, title, splash, the windows in their
// order, then the event loop until the main window closes. The application object must
// exist.
int runMainWindow(const QStringList& arguments);

} // namespace scrivolt
