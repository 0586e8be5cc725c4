// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/MainFormStartup.h"

#include "app/ExcptDlg.h"
#include "app/REMain.h"
#include "app/Unit6.h"

#include <QApplication>

#include <memory>

namespace scrivolt {

int runMainWindow(const QStringList& arguments)
{
    TRxErrorDialog::Install();
    QApplication::setApplicationDisplayName(QLatin1String(TMainForm::ApplicationTitle));
    QApplication::setWindowIcon(QIcon(TForm6::ProgramPicture()));

    auto splash = std::make_unique<TForm6>();
    splash->show();
    splash->repaint();
    while (splash->Timer1.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    // The main window first, so it is the application's main window; it creates the
    // windows that live beside it in their fixed order.
    auto form = std::make_unique<TMainForm>(arguments);
    splash->hide();
    splash.reset();

    form->show();
    const int result = QApplication::exec();
    // Destroying the window writes the settings.
    form.reset();
    return result;
}

} // namespace scrivolt
