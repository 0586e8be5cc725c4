// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

namespace scrivolt {

// The busy cursor. Pushes nest: the normal cursor returns after the last pop. Prefer
// BusyCursor, which pops on every path out of a scope.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual void pushBusy() = 0;
    virtual void popBusy() = 0;
};

} // namespace scrivolt
