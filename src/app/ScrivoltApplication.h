// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

#include <functional>

namespace scrivolt {

// The program's application object: an exception that escapes a command is caught where
// the event loop delivers the event and goes to the exception dialog; the program goes on.
class ScrivoltApplication : public QApplication {
public:
    ScrivoltApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs `deliver`; an exception it throws goes to the exception dialog and reads as
    // an event nobody took.
    static bool callGuarded(const std::function<bool()>& deliver);
};

} // namespace scrivolt
