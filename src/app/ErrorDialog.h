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
    static void Install();
    // The application's handler: what reaches the event loop comes here.
    static void HandleException(std::exception_ptr exception);
    // A handler set before the dialog is installed is called instead of the dialog.
    static void SetPreviousHandler(Handler handler);

    void SetException(const ExceptionReport& report);
    // Shows the dialog modally above all windows.
    void ShowException(const ExceptionReport& report);

    QString MessageText() const;
    QString DetailsCaption() const;
    bool DetailsShown() const { return detailsShown_; }
    void ToggleDetails();
    QString AddressText() const;
    QString TypeText() const;
    QString MemoText() const;

private:
    void setDetailsShown(bool shown);

    bool detailsShown_ = false;
    bool showing_ = false;
    QString memo_;
    QLabel* message_;
    QPushButton* detailsButton_;
    QWidget* detailsPanel_;
    QLabel* address_;
    QLabel* type_;
    QPlainTextEdit* memoEdit_;
};

} // namespace scrivolt
