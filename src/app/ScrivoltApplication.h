// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

namespace scrivolt {

// The program's application object: an exception that escapes a command is caught where
// the event loop delivers the event and goes to the exception dialog; the program goes on.
class ScrivoltApplication : public QApplication {
public:
    ScrivoltApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace scrivolt
