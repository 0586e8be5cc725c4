// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Cursor.h"
#include "platform/Services.h"

namespace scrivolt {

// Shows the busy cursor for the lifetime of the guard, so that an error thrown out of a
// long operation still restores the normal cursor.
class BusyCursor {
public:
    BusyCursor() : m_cursor(services().cursor) { m_cursor->pushBusy(); }
    ~BusyCursor() { m_cursor->popBusy(); }

    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    // The cursor that was pushed is the one popped, even if the service is swapped meanwhile.
    Cursor* m_cursor;
};

} // namespace scrivolt
