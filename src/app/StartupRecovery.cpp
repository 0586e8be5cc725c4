// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/StartupRecovery.h"

#include "app/MainWindow.h"
#include "editor/EditorLines.h"
#include "editor/RichTextEdit.h"
#include "formats/DocumentStream.h"
#include "formats/RtcFormat.h"
#include "platform/Prompts.h"
#include "platform/ScopeGuard.h"
#include "platform/Services.h"

#include <QBuffer>
#include <QDir>

namespace scrivolt {

// The dialog's rows are built in the order of `entries`, so the row numbers it returns index
// straight into that list. exec() blocks until the dialog closes.
RecoveryAnswer askWithRecoveryDialog(QWidget* parent, const QList<RecoveryEntry>& entries)
{
    QList<RecoveryDialog::Item> items;
    for (const RecoveryEntry& entry : entries)
        items.append({entry.documentName, entry.time, entry.size});
    RecoveryDialog dialog(items, parent);
    dialog.exec();
    return {dialog.choice(), dialog.selectedRows()};
}

bool offerRecovery(MainWindow& window, const RecoveryStore& store, const RecoveryQuestion& ask)
{
    const QList<RecoveryEntry> entries = store.orphans();
    // With no orphans the user is not asked at all.
    if (entries.isEmpty())
        return false;
    const auto [choice, rows] = ask(entries);
    // Discard removes the file of every chosen row and recovers nothing.
    if (choice == RecoveryDialog::Choice::Discard) {
        for (const int row : rows)
            RecoveryStore::remove(entries.value(row));
        return false;
    }
    // Only Recover with exactly one row inside the list goes on. Any other answer recovers nothing
    // and leaves every file where it is.
    if (choice != RecoveryDialog::Choice::Recover || rows.size() != 1 || rows.first() < 0
        || rows.first() >= entries.size())
        return false;

    const RecoveryEntry& entry = entries.at(rows.first());
    RichTextEdit& editor = window.editor();
    try {
        // Read whole before the editor is touched: damaged data leaves the empty document.
        QByteArray text = readRtcFile(entry.file);
        QBuffer stream(&text);
        stream.open(QIODevice::ReadOnly);
        EditorLines& lines = editor.lines();
        lines.beginUpdate();
        // The guard ends the update on every way out, including a StreamError thrown by
        // loadFromStream, so the lines are not left mid-update.
        const ScopeGuard endUpdate([&lines] { lines.endUpdate(); });
        lines.loadFromStream(stream);
    } catch (const StreamError& error) {
        services().prompts->message(MessageKind::Error,
                                    QStringLiteral("The recovered copy of %1 cannot be read: %2\nIt is kept in %3.")
                                        .arg(entry.documentName, error.message(),
                                             QDir::toNativeSeparators(store.folder())));
        return false;
    }
    // The caret goes to the start of the recovered text.
    editor.setSelectionStart(0);
    window.setDocumentName(entry.documentName);
    // Marked modified, so the recovered text counts as unsaved until the user saves it.
    editor.setModified(true);
    window.showModifiedState(true);
    window.updateStatusBar();
    try {
        store.adopt(entry);
    } catch (const StreamError&) {
        // The document is open; its old file stays and is offered again at a later start.
    }
    return true;
}

} // namespace scrivolt
