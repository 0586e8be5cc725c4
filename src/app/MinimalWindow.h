// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// A plain window around the editor: type, paste and print, until the main window
// takes its place.

#include <QMainWindow>
#include <QStringList>

namespace scrivolt {

class TRxRichEdit;

class MinimalWindow : public QMainWindow {
public:
    explicit MinimalWindow(QWidget* parent = nullptr);

    TRxRichEdit& Editor() { return *m_editor; }
    // Opens the file with the main window's Open rules; false (and a message) on failure.
    bool OpenDocument(const QString& fileName);
    void PrintDocument();

private:
    void showError(const QString& message);

    TRxRichEdit* m_editor = nullptr;
    QString m_fileName;
};

// Shows the window, opening the file named by the first argument when it exists, and
// runs the event loop. Needs the QApplication to exist already.
int runMinimalWindow(const QStringList& arguments);

} // namespace scrivolt
