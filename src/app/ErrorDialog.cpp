// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/ErrorDialog.h"

#include "formats/DocumentStream.h"
#include "platform/Prompts.h"
#include "platform/Services.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace scrivolt {

namespace {

// A function-local static is null until install creates the dialog, and the post routine can reset
// it.
std::unique_ptr<ErrorDialog>& installedDialog()
{
    static std::unique_ptr<ErrorDialog> dialog;
    return dialog;
}

// This stays empty until setPreviousHandler is called; handleException tests it before anything
// else.
ErrorDialog::Handler& previousHandler()
{
    static ErrorDialog::Handler handler;
    return handler;
}

// __cxa_demangle returns a malloc'd buffer, which std::free releases through the unique_ptr; when
// demangling fails (non-zero status or null), the raw type name is shown instead.
QString demangled(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

QString firstLineWithStop(const QString& message)
{
    // Only the text up to the first CR or LF is kept, then trimmed: "Disk full\r\nRetry" becomes
    // "Disk full.", and an empty message becomes ".".
    QString line = message.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
    // The sentence gets its full stop, but not a second one.
    if (!line.endsWith(QLatin1Char('.')))
        line += QLatin1Char('.');
    return line;
}

} // namespace

ExceptionReport ExceptionReport::from(std::exception_ptr exception)
{
    ExceptionReport report;
    try {
        // Rethrowing into typed catch clauses is how the type and the object behind an
        // exception_ptr are reached. StreamError is tried first and gives its message through
        // message(); the address is that of the exception object itself.
        std::rethrow_exception(exception);
    } catch (const StreamError& error) {
        report.message = error.message();
        report.typeName = demangled(typeid(error));
        report.address = reinterpret_cast<quintptr>(&error);
    } catch (const std::exception& error) {
        report.message = QString::fromLocal8Bit(error.what());
        report.typeName = demangled(typeid(error));
        report.address = reinterpret_cast<quintptr>(&error);
    } catch (...) {
        // Inside catch(...) there is no object to name, so the type comes from the C++ runtime,
        // which may return null; the address stays 0.
        const std::type_info* type = abi::__cxa_current_exception_type();
        report.message = QStringLiteral("Unknown exception");
        report.typeName = type ? demangled(*type) : QStringLiteral("unknown");
    }
    return report;
}

// The members are built in declaration order, and m_detailsPanel comes before the three widgets it
// parents, so it exists when they are created; hiding it hides all three.
ErrorDialog::ErrorDialog(QWidget* parent)
    : QDialog(parent), m_message(new QLabel(this)), m_detailsButton(new QPushButton(this)),
      m_detailsPanel(new QWidget(this)), m_address(new QLabel(m_detailsPanel)),
      m_type(new QLabel(m_detailsPanel)), m_memoEdit(new QPlainTextEdit(m_detailsPanel))
{
    setObjectName(QStringLiteral("ErrorDialog"));
    setWindowTitle(QStringLiteral("Error"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    m_message->setWordWrap(true);
    m_message->setMinimumWidth(280);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_detailsButton, &QPushButton::clicked, this, &ErrorDialog::toggleDetails);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(m_detailsButton);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(m_message, 1);
    top->addLayout(buttons);

    m_memoEdit->setReadOnly(true);
    m_memoEdit->setFixedHeight(90);
    auto* details = new QVBoxLayout(m_detailsPanel);
    details->setContentsMargins(0, 6, 0, 0);
    details->addWidget(m_address);
    details->addWidget(m_type);
    details->addWidget(m_memoEdit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_detailsPanel);
    // SetFixedSize pins the dialog to its layout's size hint, so showing or hiding the details
    // panel grows or shrinks the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // This sets the Details button's first caption and hides the panel.
    setDetailsShown(false);
}

void ErrorDialog::install()
{
    // A widget must go before the application object does.
    static bool cleanupRegistered = false;
    if (!cleanupRegistered) {
        // qAddPostRoutine runs while the application object is being destroyed, so the dialog is
        // deleted before it. The flag keeps this to a single registration however often install is
        // called.
        qAddPostRoutine([] { installedDialog().reset(); });
        cleanupRegistered = true;
    }
    // Assigning a new dialog deletes the previous one.
    installedDialog() = std::make_unique<ErrorDialog>();
}

void ErrorDialog::setPreviousHandler(Handler handler)
{
    previousHandler() = std::move(handler);
}

void ErrorDialog::handleException(std::exception_ptr exception)
{
    // Once a previous handler is set, it receives every exception and the dialog never shows.
    if (previousHandler()) {
        previousHandler()(exception);
        return;
    }
    const ExceptionReport report = ExceptionReport::from(exception);
    ErrorDialog* dialog = installedDialog().get();
    // m_showing is true while exec runs its nested loop, so an exception raised inside that loop
    // takes the plain route instead of reopening the dialog.
    if (!dialog || dialog->m_showing || QCoreApplication::closingDown()) {
        // The plain way: one error box, or the console when not even that can show.
        if (Prompts* prompts = services().prompts)
            prompts->message(MessageKind::Error, report.message);
        else
            std::fprintf(stderr, "scrivolt: %s\n", report.message.toLocal8Bit().constData());
        return;
    }
    dialog->showException(report);
}

void ErrorDialog::setException(const ExceptionReport& report)
{
    m_message->setText(firstLineWithStop(report.message));
    m_address->setText(QStringLiteral("Error address: ")
                      + QStringLiteral("%1").arg(report.address, 8, 16, QLatin1Char('0')).toUpper());
    m_type->setText(QStringLiteral("Error Type: ") + report.typeName);
    QString full = report.message;
    // CRLF is first collapsed to LF so the second replacement cannot double it, then every LF
    // becomes CRLF. The memo keeps CRLF, while the edit box below shows LF.
    full.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    m_memo = QStringLiteral("Exception in module %1.\r\n%2")
                .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName(), full);
    m_memoEdit->setPlainText(QString(m_memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Every new report starts with its details hidden.
    setDetailsShown(false);
}

void ErrorDialog::showException(const ExceptionReport& report)
{
    setException(report);
    // adjustSize runs first so that rect() already has the final size when the dialog is centred.
    adjustSize();
    // Over the window the user was working in, or the screen when there is none.
    const QWidget* over = QApplication::activeWindow();
    // With no active window, the first visible main window is used; with none of those either, the
    // screen's available area is used.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (!over && window != this && window->isVisible() && qobject_cast<const QMainWindow*>(window))
            over = window;
    }
    const QRect area = over ? over->frameGeometry() : screen()->availableGeometry();
    move(area.center() - rect().center());
    m_showing = true;
    exec();
    m_showing = false;
}

QString ErrorDialog::messageText() const
{
    return m_message->text();
}

QString ErrorDialog::detailsCaption() const
{
    return m_detailsButton->text();
}

void ErrorDialog::toggleDetails()
{
    setDetailsShown(!m_detailsShown);
}

QString ErrorDialog::addressText() const
{
    return m_address->text();
}

QString ErrorDialog::typeText() const
{
    return m_type->text();
}

QString ErrorDialog::memoText() const
{
    return m_memo;
}

void ErrorDialog::setDetailsShown(bool shown)
{
    m_detailsShown = shown;
    m_detailsPanel->setVisible(shown);
    // The "&" marks the accelerator: the caption reads "<< &Details" while shown and "&Details >>"
    // while hidden.
    m_detailsButton->setText(shown ? QStringLiteral("<< &") + QStringLiteral("Details")
                                  : QStringLiteral("&") + QStringLiteral("Details") + QStringLiteral(" >>"));
}

} // namespace scrivolt
