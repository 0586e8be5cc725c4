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

std::unique_ptr<ErrorDialog>& installedDialog()
{
    static std::unique_ptr<ErrorDialog> dialog;
    return dialog;
}

ErrorDialog::Handler& previousHandler()
{
    static ErrorDialog::Handler handler;
    return handler;
}

QString demangled(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

QString firstLineWithStop(const QString& message)
{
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
        const std::type_info* type = abi::__cxa_current_exception_type();
        report.message = QStringLiteral("Unknown exception");
        report.typeName = type ? demangled(*type) : QStringLiteral("unknown");
    }
    return report;
}

ErrorDialog::ErrorDialog(QWidget* parent)
    : QDialog(parent), message_(new QLabel(this)), detailsButton_(new QPushButton(this)),
      detailsPanel_(new QWidget(this)), address_(new QLabel(detailsPanel_)),
      type_(new QLabel(detailsPanel_)), memoEdit_(new QPlainTextEdit(detailsPanel_))
{
    setObjectName(QStringLiteral("ErrorDialog"));
    setWindowTitle(QStringLiteral("Error"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    message_->setWordWrap(true);
    message_->setMinimumWidth(280);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(detailsButton_, &QPushButton::clicked, this, &ErrorDialog::ToggleDetails);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(detailsButton_);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(message_, 1);
    top->addLayout(buttons);

    memoEdit_->setReadOnly(true);
    memoEdit_->setFixedHeight(90);
    auto* details = new QVBoxLayout(detailsPanel_);
    details->setContentsMargins(0, 6, 0, 0);
    details->addWidget(address_);
    details->addWidget(type_);
    details->addWidget(memoEdit_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(detailsPanel_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setDetailsShown(false);
}

void ErrorDialog::Install()
{
    // A widget must go before the application object does.
    static bool cleanupRegistered = false;
    if (!cleanupRegistered) {
        qAddPostRoutine([] { installedDialog().reset(); });
        cleanupRegistered = true;
    }
    installedDialog() = std::make_unique<ErrorDialog>();
}

void ErrorDialog::SetPreviousHandler(Handler handler)
{
    previousHandler() = std::move(handler);
}

void ErrorDialog::HandleException(std::exception_ptr exception)
{
    if (previousHandler()) {
        previousHandler()(exception);
        return;
    }
    const ExceptionReport report = ExceptionReport::from(exception);
    ErrorDialog* dialog = installedDialog().get();
    if (!dialog || dialog->showing_ || QCoreApplication::closingDown()) {
        // The plain way: one error box, or the console when not even that can show.
        if (Prompts* prompts = services().prompts)
            prompts->message(MessageKind::Error, report.message);
        else
            std::fprintf(stderr, "scrivolt: %s\n", report.message.toLocal8Bit().constData());
        return;
    }
    dialog->ShowException(report);
}

void ErrorDialog::SetException(const ExceptionReport& report)
{
    message_->setText(firstLineWithStop(report.message));
    address_->setText(QStringLiteral("Error address: ")
                      + QStringLiteral("%1").arg(report.address, 8, 16, QLatin1Char('0')).toUpper());
    type_->setText(QStringLiteral("Error Type: ") + report.typeName);
    QString full = report.message;
    full.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    memo_ = QStringLiteral("Exception in module %1.\r\n%2")
                .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName(), full);
    memoEdit_->setPlainText(QString(memo_).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    setDetailsShown(false);
}

void ErrorDialog::ShowException(const ExceptionReport& report)
{
    SetException(report);
    adjustSize();
    // Over the window the user was working in, or the screen when there is none.
    const QWidget* over = QApplication::activeWindow();
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (!over && window != this && window->isVisible() && qobject_cast<const QMainWindow*>(window))
            over = window;
    }
    const QRect area = over ? over->frameGeometry() : screen()->availableGeometry();
    move(area.center() - rect().center());
    showing_ = true;
    exec();
    showing_ = false;
}

QString ErrorDialog::MessageText() const
{
    return message_->text();
}

QString ErrorDialog::DetailsCaption() const
{
    return detailsButton_->text();
}

void ErrorDialog::ToggleDetails()
{
    setDetailsShown(!detailsShown_);
}

QString ErrorDialog::AddressText() const
{
    return address_->text();
}

QString ErrorDialog::TypeText() const
{
    return type_->text();
}

QString ErrorDialog::MemoText() const
{
    return memo_;
}

void ErrorDialog::setDetailsShown(bool shown)
{
    detailsShown_ = shown;
    detailsPanel_->setVisible(shown);
    detailsButton_->setText(shown ? QStringLiteral("<< &") + QStringLiteral("Details")
                                  : QStringLiteral("&") + QStringLiteral("Details") + QStringLiteral(" >>"));
}

} // namespace scrivolt
