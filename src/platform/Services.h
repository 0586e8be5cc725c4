// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The platform services in use. The clock, the busy cursor and the message pump are
// installed from the start; the prompts, the sound, the shell and the printing back end
// need widgets and come from the desktop layer (installDesktopServices()) when the program
// starts. Tests swap services for doubles. Code asks services() at the moment of use and
// keeps no pointer, so a swap takes effect everywhere at once.

namespace scrivolt {

class Clock;
class Cursor;
class Messages;
class Printing;
class Prompts;
class Shell;
class Sound;

struct Services {
    Prompts* prompts = nullptr;
    Sound* sound = nullptr;
    Clock* clock = nullptr;
    Cursor* cursor = nullptr;
    Messages* messages = nullptr;
    Shell* shell = nullptr;
    // The printing back end installs its production implementation at start-up.
    Printing* printing = nullptr;
};

Services& services();

} // namespace scrivolt
