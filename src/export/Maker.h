// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

namespace scrivolt {

// The maker's web address, named in the writers' banners and document properties.
inline constexpr char makerWebAddress[] = "https://scrivolt.org";

} // namespace scrivolt
