// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// The editor's searching and its find and replace dialogs.

#include "editor/RichEditFindDialog.h"
#include "editor/RxRichEdit.h"
#include "editor/TextSearch.h"

#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdlib>

namespace scrivolt {

// Length gives only the size of the span; its sign is dropped and the direction comes from
// soBackward. Example: StartPos 10, Length 4 searches 10..14 forward, or 6..10 backward.
int TRxRichEdit::FindText(const QString& SearchStr, int StartPos, int Length, TSearchOptions Options)
{
    HandleNeeded();
    TextSearchRequest request;
    request.pattern = SearchStr;
    // Backward search needs version 2; otherwise soBackward is ignored and the search runs
    // forward.
    request.backward = (Options & soBackward) && RichEditVersion() >= 2;
    request.wholeWord = Options & soWholeWord;
    request.matchCase = Options & soMatchCase;
    const int span = std::abs(Length);
    request.from = request.backward ? StartPos - span : StartPos;
    request.to = request.backward ? StartPos : StartPos + span;
    const TextMatch match = findInDocument(*document(), request);
    // The match becomes the selection only on request; the start is returned either way.
    if (match.found() && (Options & soSelectFound))
        SetSelection(match.start, match.start + match.length, true);
    return match.start;
}

// One find and one replace dialog are created lazily, each parented to the editor; once a dialog
// is deleted its QPointer reads null and the next call builds a new one.
RichEditFindDialog& TRxRichEdit::findDialog(bool replace)
{
    QPointer<RichEditFindDialog>& dialog = replace ? m_replaceDialog : m_findDialog;
    if (dialog)
        return *dialog;
    using Kind = RichEditFindDialog::Kind;
    dialog = new RichEditFindDialog(replace ? Kind::Replace : Kind::Find, this);
    // A new dialog starts from the other one's search string.
    if (const QPointer<RichEditFindDialog>& other = replace ? m_findDialog : m_replaceDialog)
        dialog->SetFindText(other->FindText());
    // The dialog reports itself as the argument, so each handler acts on whichever dialog fired.
    dialog->OnFind = [this](RichEditFindDialog* d) { dialogSearch(*d, true, true); };
    dialog->OnReplace = [this](RichEditFindDialog* d) { replaceStep(*d); };
    dialog->OnReplaceAll = [this](RichEditFindDialog* d) { replaceAll(*d); };
    dialog->OnClose = [this](RichEditFindDialog* d) {
        if (OnCloseFindDialog)
            OnCloseFindDialog(this, d);
    };
    return *dialog;
}

RichEditFindDialog* TRxRichEdit::ShowFindDialog(const QString& SearchStr)
{
    RichEditFindDialog& dialog = findDialog(false);
    if (!SearchStr.isEmpty())
        dialog.SetFindText(SearchStr);
    return present(dialog);
}

RichEditFindDialog* TRxRichEdit::ShowReplaceDialog(const QString& SearchStr, const QString& ReplaceStr)
{
    RichEditFindDialog& dialog = findDialog(true);
    if (!SearchStr.isEmpty())
        dialog.SetFindText(SearchStr);
    if (!ReplaceStr.isEmpty())
        dialog.SetReplaceText(ReplaceStr);
    return present(dialog);
}

RichEditFindDialog* TRxRichEdit::present(RichEditFindDialog& dialog)
{
    // The version-1 control searches downward only.
    if (RichEditVersion() < 2)
        dialog.SetDown(true);
    // Version-1 controls hide the direction choice, having just forced it to down.
    dialog.SetDirectionVisible(RichEditVersion() >= 2);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    return &dialog;
}

bool TRxRichEdit::CanFindNext() const
{
    // FindNext needs a dialog that earlier searched with non-empty text, and an allocated handle.
    return m_lastFindDialog && m_handleAllocated && !m_lastFindDialog->FindText().isEmpty();
}

bool TRxRichEdit::FindNext()
{
    if (!CanFindNext())
        return false;
    // adjust is false, so repeating a search from the menu leaves the dialog where it is.
    return dialogSearch(*m_lastFindDialog, false, true);
}

// Down searches from the selection's end to the end of the text; example: text length 100,
// selection 20..25 gives start 25, length 76. Up searches from the selection's start back to the
// beginning of the text.
bool TRxRichEdit::dialogSearch(RichEditFindDialog& dialog, bool adjust, bool events)
{
    const QTextCursor c = textCursor();
    int start = 0;
    int length = 0;
    // soSelectFound makes each match the selection, so the next search starts past it.
    TSearchOptions options = soSelectFound;
    if (dialog.Down()) {
        start = c.selectionEnd();
        length = TextLength() - start + 1;
    } else {
        start = c.selectionStart();
        length = start + 1;
        options |= soBackward;
    }
    if (dialog.MatchCase())
        options |= soMatchCase;
    if (dialog.WholeWord())
        options |= soWholeWord;
    const QString text = dialog.FindText();
    const bool found = FindText(text, start, length, options) >= 0;
    // Only a non-empty search is remembered for FindNext.
    if (!text.isEmpty())
        m_lastFindDialog = &dialog;
    if (!found && events && OnTextNotFound)
        OnTextNotFound(this, text);
    else if (found && adjust)
        moveOutOfTheWay(dialog);
    return found;
}

void TRxRichEdit::replaceStep(RichEditFindDialog& dialog)
{
    // The current selection is replaced as it stands, then the next match is found and selected.
    replaceSelection(dialog.ReplaceText());
    dialogSearch(dialog, true, true);
}

void TRxRichEdit::replaceAll(RichEditFindDialog& dialog)
{
    // The revision before the run, compared afterwards to tell whether anything changed.
    const int revision = document()->revision();
    const QTextCursor before = textCursor();
    int count = 0;
    ++m_notifySuppressed;
    {
        // One undo step, and one layout pass at the end instead of one per match.
        QTextCursor block(document());
        block.beginEditBlock();
        // The selection is replaced whatever it holds; only the matches after it count.
        replaceSelection(dialog.ReplaceText());
        // Each pass selects the next match and replaces it; events is false so no not-found report
        // comes from inside the loop, and the loop ends at the first search that finds nothing.
        while (dialogSearch(dialog, false, false))
            if (replaceSelection(dialog.ReplaceText()))
                ++count;
        block.endEditBlock();
    }
    if (count == 0) {
        if (OnTextNotFound)
            OnTextNotFound(this, dialog.FindText());
    } else {
        moveOutOfTheWay(dialog);
    }
    --m_notifySuppressed;
    // Raised once each, for what the whole operation changed. Even with no further
    // match the first replacement may have changed the text, and the window's modified
    // mark and undo command must learn of it.
    const bool changed = document()->revision() != revision;
    // The selection is compared with the one before the run to decide whether OnSelectionChange is
    // due.
    const QTextCursor after = textCursor();
    const bool moved = after.selectionStart() != before.selectionStart() || after.selectionEnd() != before.selectionEnd();
    if (changed && OnChange)
        OnChange(this);
    if ((changed || moved) && OnSelectionChange)
        OnSelectionChange(this);
}

void TRxRichEdit::moveOutOfTheWay(RichEditFindDialog& dialog)
{
    const QTextCursor selection = textCursor();
    QTextCursor start(document());
    start.setPosition(selection.selectionStart());
    QTextCursor end(document());
    end.setPosition(selection.selectionEnd());
    // The selection's extent in screen coordinates: the top of its first character down to 20
    // pixels below the top of its last position.
    const QPoint topLeft = viewport()->mapToGlobal(cursorRect(start).topLeft());
    const QPoint bottomRight = viewport()->mapToGlobal(cursorRect(end).topLeft()) + QPoint(0, 20);
    const QScreen* screen = dialog.screen();
    // With no screen the height passed is 0; the dialog moves only when positionOutOfTheWay
    // returns a position.
    const int screenHeight = screen ? screen->geometry().height() : 0;
    if (const std::optional<QPoint> to = positionOutOfTheWay(dialog.frameGeometry(), topLeft, bottomRight, screenHeight))
        dialog.move(*to);
}

} // namespace scrivolt
