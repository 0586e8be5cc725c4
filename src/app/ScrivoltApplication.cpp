// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/ScrivoltApplication.h"

#include "app/ExcptDlg.h"

namespace scrivolt {

ScrivoltApplication::ScrivoltApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ScrivoltApplication::notify(QObject* receiver, QEvent* event)
{
    return callGuarded([&] { return QApplication::notify(receiver, event); });
}

bool ScrivoltApplication::callGuarded(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (...) {
        TRxErrorDialog::HandleException(std::current_exception());
        return false;
    }
}

} // namespace scrivolt
