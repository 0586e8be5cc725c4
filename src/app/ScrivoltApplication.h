// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

#include <functional>

class QWidget;

namespace scrivolt {

// The program's application object: an exception that escapes a command is caught where
// the event loop delivers the event and goes to the exception dialog; the program goes on.
// Its windows carry exactly the captions the program gives them.
class ScrivoltApplication : public QApplication {
public:
    ScrivoltApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs `deliver`; an exception it throws goes to the exception dialog and reads as
    // an event nobody took.
    static bool callGuarded(const std::function<bool()>& deliver);

    // Hands the window's title to the window system as it stands. Qt on X11 and Wayland
    // appends " — " and the application display name to every title that does not end
    // with that name, and the display name is the application title, which the captions
    // already begin with.
    static void showExactTitle(QWidget& window);
};

} // namespace scrivolt
