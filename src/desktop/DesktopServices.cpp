// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "desktop/DesktopServices.h"

#include "desktop/DesktopShell.h"
#include "desktop/QtPrintDialog.h"
#include "desktop/QtPrinting.h"
#include "desktop/QtPrompts.h"
#include "platform/Services.h"
#include "platform/Sound.h"

#include <QApplication>

namespace scrivolt {

namespace {

class QtSound : public Sound {
public:
    void beep() override
    {
        // A headless run may have only a QCoreApplication, which cannot beep.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::beep();
    }
};

} // namespace

void installDesktopServices()
{
    static QtPrompts prompts;
    static QtSound sound;
    static DesktopShell shell;
    static QtPrinting printing;
    static QtPrintDialog printDialog;
    Services& installed = services();
    installed.prompts = &prompts;
    installed.sound = &sound;
    installed.shell = &shell;
    provideSystemPrinting(&printing);
    provideSystemPrintDialog(&printDialog);
}

} // namespace scrivolt
