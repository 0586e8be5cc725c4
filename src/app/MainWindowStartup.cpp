// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/MainWindowStartup.h"

#include "app/ErrorDialog.h"
#include "app/MainWindow.h"
#include "app/SplashScreen.h"
#include "desktop/DesktopServices.h"
#include "editor/DetachedLoad.h"
#include "editor/RichTextEdit.h"
#include "protect/ProtectedHead.h"

#include <QApplication>
#include <QFileInfo>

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

    // The file named on the command line is read while the splash shows, as a new
    // editor reads it; compressed and protected files take their own paths later.
    if (arguments.size() > 1) {
        const QString& fileName = arguments.at(1);
        if (QFileInfo(fileName).isFile() && fileExtension(fileName) != QLatin1String(".rtc")
            && !fileLooksProtected(fileName)) {
            StreamSettings settings;
            settings.richEditVersion = RichTextEdit::richEditVersion();
            DetachedLoad::startAhead(fileName, settings, settings.richEditVersion >= 2);
        }
    }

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
    // A read ahead that no load took goes while the application still exists.
    DetachedLoad::takeAhead();
    return result;
}

} // namespace scrivolt
