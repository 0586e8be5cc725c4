// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "support/CountingSound.h"
#include "support/RecordingCursor.h"
#include "support/RecordingMessages.h"
#include "support/RecordingShell.h"
#include "support/ScopedService.h"
#include "support/ScriptedPrompts.h"
#include "support/SettableClock.h"

namespace scrivolt {

// Every test double installed for the lifetime of the object, the production services
// back afterwards. A test that drives commands holds one, so no real dialog can open and
// block it:
//   TestDoubles doubles;
//   doubles.prompts.expectMessage(MessageResult::Yes);
// Printing is not included: its double belongs to the printing back end.
class TestDoubles {
public:
    ScriptedPrompts prompts;
    CountingSound sound;
    SettableClock clock;
    RecordingCursor cursor;
    RecordingMessages messages;
    RecordingShell shell;

private:
    ScopedService<Prompts> m_promptsGuard{&Services::prompts, &prompts};
    ScopedService<Sound> m_soundGuard{&Services::sound, &sound};
    ScopedService<Clock> m_clockGuard{&Services::clock, &clock};
    ScopedService<Cursor> m_cursorGuard{&Services::cursor, &cursor};
    ScopedService<Messages> m_messagesGuard{&Services::messages, &messages};
    ScopedService<Shell> m_shellGuard{&Services::shell, &shell};
};

} // namespace scrivolt
