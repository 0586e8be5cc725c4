// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/MinimalWindow.h"

#include "editor/DocumentStream.h"
#include "editor/RxRichEdit.h"
#include "platform/Printing.h"
#include "platform/Prompts.h"
#include "platform/Services.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>

#include <cstdio>

namespace scrivolt {

// The editor is parented to the window, so the window owns and deletes it; setCentralWidget then
// lays it out as the window's body.
MinimalWindow::MinimalWindow(QWidget* parent) : QMainWindow(parent), m_editor(new TRxRichEdit(this))
{
    setCentralWidget(m_editor);
    // The main window's form values for its editor.
    m_editor->SetSelectionBar(false);
    m_editor->SetHideSelection(false);
    m_editor->SetHideScrollBars(false);
    m_editor->SetWantTabs(true);
    m_editor->EnableAdvancedTypography();
    // Each change copies the editor's modified flag to the window, which shows Qt's modified
    // marker in place of the [*] in the title.
    m_editor->OnChange = [this](TRxRichEdit* editor) { setWindowModified(editor->Modified()); };

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Print..."), QKeySequence::Print, this, &MinimalWindow::PrintDocument);
    file->addSeparator();
    file->addAction(tr("E&xit"), this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    // The Edit actions call the editor's own methods directly, acting on its current selection and
    // the clipboard.
    TRxRichEdit* e = m_editor;
    edit->addAction(tr("&Undo"), e, &TRxRichEdit::Undo);
    edit->addAction(tr("&Redo"), e, &TRxRichEdit::Redo);
    edit->addSeparator();
    edit->addAction(tr("Cu&t"), e, &TRxRichEdit::CutToClipboard);
    edit->addAction(tr("&Copy"), e, &TRxRichEdit::CopyToClipboard);
    edit->addAction(tr("&Paste"), e, &TRxRichEdit::PasteFromClipboard);
    edit->addSeparator();
    edit->addAction(tr("Select &All"), e, &TRxRichEdit::SelectAll);

    setWindowTitle(QStringLiteral("Untitled.rtf[*] - Scrivolt"));
    resize(900, 700);
}

bool MinimalWindow::OpenDocument(const QString& fileName)
{
    // A StreamError shows its message and returns false before the file name and titles are
    // touched, so they keep naming the previous document.
    try {
        m_editor->Clear();
        QTextCursor cursor(m_editor->document());
        openDocumentFile(cursor, fileName, m_editor->streamSettings());
    } catch (const StreamError& error) {
        showError(error.message());
        return false;
    }
    // Only after a successful read: the load is dropped from undo, the caret goes to the start and
    // the document counts as unchanged.
    m_editor->ClearUndoHistory();
    m_editor->SetSelection(0, 0, true);
    m_editor->SetModified(false);
    m_fileName = fileName;
    m_editor->SetTitle(QFileInfo(fileName).fileName());
    setWindowTitle(QStringLiteral("%1[*] - Scrivolt").arg(QFileInfo(fileName).fileName()));
    return true;
}

void MinimalWindow::PrintDocument()
{
    try {
        // Without an opened file the job is named Untitled.rtf, matching the initial window title.
        m_editor->PrintDocument(m_fileName.isEmpty() ? QStringLiteral("Untitled.rtf") : m_fileName);
    } catch (const PrintError& error) {
        showError(error.message());
    }
}

void MinimalWindow::showError(const QString& message)
{
    // When no prompts service is set, the message goes to standard error with a program prefix.
    if (Prompts* prompts = services().prompts)
        prompts->message(MessageKind::Error, message);
    else
        std::fprintf(stderr, "scrivolt: %s\n", message.toLocal8Bit().constData());
}

int runMinimalWindow(const QStringList& arguments)
{
    MinimalWindow window;
    // Only an existing regular file is opened; if opening fails the window still shows, after the
    // error message.
    if (arguments.size() > 1 && QFileInfo(arguments.at(1)).isFile())
        window.OpenDocument(arguments.at(1));
    window.show();
    // Focus goes to the editor so typing starts there at once.
    window.Editor().setFocus();
    return QApplication::exec();
}

} // namespace scrivolt
