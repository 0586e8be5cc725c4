// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "platform/Services.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Messages.h"

#include <QCursor>
#include <QGuiApplication>

namespace scrivolt {

namespace {

// A headless run may have only a QCoreApplication, which has no cursor; there the busy
// cursor quietly does nothing.
bool haveGui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class OverrideCursor : public Cursor {
public:
    void pushBusy() override
    {
        if (haveGui())
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    void popBusy() override
    {
        if (haveGui())
            QGuiApplication::restoreOverrideCursor();
    }
};

class EventLoopMessages : public Messages {
public:
    void processPending() override { QCoreApplication::processEvents(); }
};

} // namespace

Services& services()
{
    // What needs no widgets is here from the start; the dialogs, the sound and the shell come
    // from the desktop layer when the program starts.
    static SystemClock clock;
    static OverrideCursor cursor;
    static EventLoopMessages messages;
    static Services installed{nullptr, nullptr, &clock, &cursor, &messages, nullptr, nullptr};
    return installed;
}

} // namespace scrivolt
