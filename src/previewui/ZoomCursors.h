// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once
// The magnifier pointers of the preview: with a plus to zoom in, with a minus to zoom out.
#include <QCursor>

namespace scrivolt {

enum class ZoomCursor { ZoomIn = 101, ZoomOut = 102 };

// Drawn once and kept; needs a GUI application.
const QCursor& zoomCursor(ZoomCursor kind);

} // namespace scrivolt
