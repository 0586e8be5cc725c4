// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The dialog that shows an exception no command handled: the first line of its message,
// and on request the details (address, type, the module and the full message).

#include <QDialog>

#include <exception>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace scrivolt {

struct ExceptionReport {
    QString message;
    QString typeName;
    quintptr address = 0;

    static ExceptionReport from(std::exception_ptr exception);
};

class ErrorDialog : public QDialog {
public:
    using Handler = std::function<void(std::exception_ptr)>;

    explicit ErrorDialog(QWidget* parent = nullptr);

    // Makes a new dialog the application's exception handler, replacing an earlier one.
    static void install();
    // The application's handler: what reaches the event loop comes here.
    static void handleException(std::exception_ptr exception);
    // A handler set before the dialog is installed is called instead of the dialog.
    static void setPreviousHandler(Handler handler);

    void setException(const ExceptionReport& report);
    // Shows the dialog modally above all windows.
    void showException(const ExceptionReport& report);

    QString messageText() const;
    QString detailsCaption() const;
    bool detailsShown() const { return m_detailsShown; }
    void toggleDetails();
    QString addressText() const;
    QString typeText() const;
    QString memoText() const;

private:
    void setDetailsShown(bool shown);

    bool m_detailsShown = false;
    bool m_showing = false;
    QString m_memo;
    QLabel* m_message;
    QPushButton* m_detailsButton;
    QWidget* m_detailsPanel;
    QLabel* m_address;
    QLabel* m_type;
    QPlainTextEdit* m_memoEdit;
};

} // namespace scrivolt
