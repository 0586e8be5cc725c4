// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/ScrivoltApplication.h"

#include "app/ErrorDialog.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace scrivolt {

ScrivoltApplication::ScrivoltApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ScrivoltApplication::notify(QObject* receiver, QEvent* event)
{
    // A new title, and a window about to appear (its native window has just been made and
    // titled), are the moments Qt hands a title to the window system. The window may be
    // gone once the event has been delivered.
    const QEvent::Type type = event->type();
    QPointer<QWidget> titled;
    if ((type == QEvent::WindowTitleChange || type == QEvent::Show) && receiver->isWidgetType())
        titled = static_cast<QWidget*>(receiver);
    const bool taken = callGuarded([&] { return QApplication::notify(receiver, event); });
    if (titled && titled->isWindow())
        showExactTitle(*titled);
    return taken;
}

bool ScrivoltApplication::callGuarded(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (...) {
        ErrorDialog::handleException(std::current_exception());
        return false;
    }
}

void ScrivoltApplication::showExactTitle(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    if (!handle || handle->title().isEmpty())
        return;
    // Every title ends with an empty name, so for the moment of the hand-over nothing is
    // appended; message boxes go on reading the application title from the display name.
    const QString displayName = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QString());
    handle->setTitle(handle->title());
    QGuiApplication::setApplicationDisplayName(displayName);
}

} // namespace scrivolt
