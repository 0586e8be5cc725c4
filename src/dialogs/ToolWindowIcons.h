// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace scrivolt {

// The pictures on the tool windows' buttons, drawn as vectors so that they stay sharp
// at any scale.
QIcon closeIcon();
QIcon insertIcon();

} // namespace scrivolt
