// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/MainWindowStartup.h"

#include "app/ErrorDialog.h"
#include "app/MainWindow.h"
#include "app/SplashScreen.h"
#include "desktop/DesktopServices.h"

#include <QApplication>

#include <memory>

namespace scrivolt {

int runMainWindow(const QStringList& arguments)
{
    installDesktopServices();
    ErrorDialog::install();
    QApplication::setApplicationDisplayName(QLatin1String(MainWindow::applicationTitle));
    QApplication::setWindowIcon(QIcon(SplashScreen::programPicture()));
    // Lets the desktop match the window to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("scrivolt"));

    auto splash = std::make_unique<SplashScreen>();
    splash->show();
    splash->repaint();
    while (splash->showTimer.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    // The main window first, so it is the application's main window; it creates the
    // windows that live beside it in their fixed order.
    auto form = std::make_unique<MainWindow>(arguments);
    splash->hide();
    splash.reset();

    form->show();
    const int result = QApplication::exec();
    // Destroying the window writes the settings.
    form.reset();
    return result;
}

} // namespace scrivolt
