// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// The editor's searching and its find and replace dialogs.

#include "document/TextSearch.h"
#include "editor/FindDialog.h"
#include "editor/RichTextEdit.h"

#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>

namespace scrivolt {

namespace {

TextSearchRequest searchRequest(const QString& text, int start, int length, SearchOptions options)
{
    TextSearchRequest request;
    request.pattern = text;
    request.backward = (options & soBackward) && RichTextEdit::richEditVersion() >= 2;
    request.wholeWord = options & soWholeWord;
    request.matchCase = options & soMatchCase;
    // Any length is accepted, the most negative one included.
    const qint64 span = qAbs(qint64(length));
    const qint64 from = request.backward ? start - span : start;
    const qint64 to = request.backward ? start : start + span;
    request.from = int(std::clamp<qint64>(from, 0, INT_MAX));
    request.to = int(std::clamp<qint64>(to, 0, INT_MAX));
    return request;
}

} // namespace

int RichTextEdit::findText(const QString& searchStr, int startPos, int length, SearchOptions options)
{
    handleNeeded();
    const TextMatch match = findInDocument(*document(), searchRequest(searchStr, startPos, length, options));
    if (match.found() && (options & soSelectFound))
        setSelection(match.start, match.start + match.length, true);
    return match.start;
}

FindDialog& RichTextEdit::findDialog(bool replace)
{
    QPointer<FindDialog>& dialog = replace ? m_replaceDialog : m_findDialog;
    if (dialog)
        return *dialog;
    using Kind = FindDialog::Kind;
    dialog = new FindDialog(replace ? Kind::Replace : Kind::Find, this);
    // A new dialog starts from the other one's search string.
    if (const QPointer<FindDialog>& other = replace ? m_findDialog : m_replaceDialog)
        dialog->setFindText(other->findText());
    FindDialog* d = dialog;
    connect(d, &FindDialog::findNextRequested, this, [this, d] { dialogSearch(*d, true, true); });
    connect(d, &FindDialog::replaceRequested, this, [this, d] { replaceStep(*d); });
    connect(d, &FindDialog::replaceAllRequested, this, [this, d] { replaceAll(*d); });
    connect(d, &FindDialog::closed, this, [this, d] { emit findDialogClosed(d); });
    return *dialog;
}

FindDialog* RichTextEdit::showFindDialog(const QString& searchStr)
{
    FindDialog& dialog = findDialog(false);
    if (!searchStr.isEmpty())
        dialog.setFindText(searchStr);
    return present(dialog);
}

FindDialog* RichTextEdit::showReplaceDialog(const QString& searchStr, const QString& replaceStr)
{
    FindDialog& dialog = findDialog(true);
    if (!searchStr.isEmpty())
        dialog.setFindText(searchStr);
    if (!replaceStr.isEmpty())
        dialog.setReplaceText(replaceStr);
    return present(dialog);
}

FindDialog* RichTextEdit::present(FindDialog& dialog)
{
    // The version-1 control searches downward only.
    if (richEditVersion() < 2)
        dialog.setDown(true);
    dialog.setDirectionVisible(richEditVersion() >= 2);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    return &dialog;
}

bool RichTextEdit::canFindNext() const
{
    return m_lastFindDialog && m_handleAllocated && !m_lastFindDialog->findText().isEmpty();
}

bool RichTextEdit::findNext()
{
    if (!canFindNext())
        return false;
    return dialogSearch(*m_lastFindDialog, false, true);
}

int RichTextEdit::dialogMatch(FindDialog& dialog, int selectionStart, int selectionEnd,
                             int& matchLength)
{
    int start = 0;
    int length = 0;
    SearchOptions options = 0;
    if (dialog.down()) {
        start = selectionEnd;
        length = textLength() - start + 1;
    } else {
        start = selectionStart;
        length = start + 1;
        options |= soBackward;
    }
    if (dialog.matchCase())
        options |= soMatchCase;
    if (dialog.wholeWord())
        options |= soWholeWord;
    const TextMatch match = findInDocument(*document(), searchRequest(dialog.findText(), start, length, options));
    matchLength = match.length;
    if (!dialog.findText().isEmpty())
        m_lastFindDialog = &dialog;
    return match.start;
}

bool RichTextEdit::dialogSearch(FindDialog& dialog, bool adjust, bool events)
{
    handleNeeded();
    const QTextCursor c = textCursor();
    int length = 0;
    const int found = dialogMatch(dialog, c.selectionStart(), c.selectionEnd(), length);
    if (found >= 0)
        setSelection(found, found + length, true);
    if (found < 0 && events)
        emit textNotFound(dialog.findText());
    else if (found >= 0 && adjust)
        moveOutOfTheWay(dialog);
    return found >= 0;
}

bool RichTextEdit::selectionMatches(FindDialog& dialog) const
{
    const QTextCursor selection = textCursor();
    const int start = selection.selectionStart();
    const int length = selection.selectionEnd() - start;
    if (length == 0)
        return false;
    SearchOptions options = 0;
    if (dialog.matchCase())
        options |= soMatchCase;
    if (dialog.wholeWord())
        options |= soWholeWord;
    const TextMatch match = findInDocument(*document(), searchRequest(dialog.findText(), start, length, options));
    return match.start == start && match.length == length;
}

void RichTextEdit::replaceStep(FindDialog& dialog)
{
    // Only a match is replaced; any other selection just moves on to the next match, so
    // the button never overwrites (or, with an empty replacement, deletes) other text.
    if (selectionMatches(dialog))
        replaceSelection(dialog.replaceText());
    dialogSearch(dialog, true, true);
}

void RichTextEdit::replaceAll(FindDialog& dialog)
{
    handleNeeded();
    QTextCursor selection = textCursor();
    const int startBefore = selection.selectionStart();
    const int endBefore = selection.selectionEnd();
    const QString replacement = dialog.replaceText();
    const bool selectionIsAMatch = selectionMatches(dialog);
    int count = 0;
    ++m_notifySuppressed;
    // The dialog searches run on a cursor of our own and the view's selection is set
    // once at the end, and the whole run is one edit: one undo step, one layout pass.
    asReplacement([&] {
        selection.beginEditBlock();
        // A selected match is the first replacement; a selection of anything else (or
        // just the caret) is where the search starts and stays as it is.
        if (selectionIsAMatch && replaceRange(selection, replacement))
            ++count;
        int length = 0;
        for (int found = dialogMatch(dialog, selection.selectionStart(), selection.selectionEnd(), length);
             found >= 0; found = dialogMatch(dialog, selection.selectionStart(), selection.selectionEnd(), length)) {
            selection.setPosition(found);
            selection.setPosition(found + length, QTextCursor::KeepAnchor);
            if (replaceRange(selection, replacement))
                ++count;
        }
        selection.endEditBlock();
    });
    setSelection(selection.selectionStart(), selection.selectionEnd(), true);
    if (count == 0) {
        emit textNotFound(dialog.findText());
    } else {
        moveOutOfTheWay(dialog);
    }
    --m_notifySuppressed;
    // Raised once each, for what the whole operation changed. The count tells, not the
    // document's revision: an edit block with nothing in it moves that too.
    const bool replaced = count > 0;
    const bool moved = selection.selectionStart() != startBefore || selection.selectionEnd() != endBefore;
    if (replaced)
        emit changed();
    if (replaced || moved)
        emit selectionMoved();
}

void RichTextEdit::moveOutOfTheWay(FindDialog& dialog)
{
    const QTextCursor selection = textCursor();
    QTextCursor start(document());
    start.setPosition(selection.selectionStart());
    QTextCursor end(document());
    end.setPosition(selection.selectionEnd());
    const QPoint topLeft = viewport()->mapToGlobal(cursorRect(start).topLeft());
    const QPoint bottomRight = viewport()->mapToGlobal(cursorRect(end).topLeft()) + QPoint(0, 20);
    const QScreen* screen = dialog.screen();
    const int screenHeight = screen ? screen->geometry().height() : 0;
    if (const std::optional<QPoint> to = positionOutOfTheWay(dialog.frameGeometry(), topLeft, bottomRight, screenHeight))
        dialog.move(*to);
}

} // namespace scrivolt
