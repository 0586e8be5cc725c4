// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "platform/Services.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/DesktopShell.h"
#include "platform/Messages.h"
#include "platform/QtPrompts.h"
#include "platform/Sound.h"

#include <QApplication>
#include <QCursor>

namespace scrivolt {
namespace {

// A headless run may have only a QCoreApplication, which has neither a cursor nor a
// sound; there these services quietly do nothing.
bool haveGui()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

class QtSound : public Sound {
public:
    void beep() override
    {
        if (haveGui())
            QApplication::beep();
    }
};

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
    static QtPrompts prompts;
    static QtSound sound;
    static SystemClock clock;
    static OverrideCursor cursor;
    static EventLoopMessages messages;
    static DesktopShell shell;
    static Services installed{&prompts, &sound, &clock, &cursor, &messages, &shell, nullptr};
    return installed;
}

} // namespace scrivolt
