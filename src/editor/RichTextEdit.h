// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The editor control: a QTextEdit with the rich-edit control's operations, properties
// and events. Positions count a paragraph end as one position, as QTextDocument does.
//
// "The window exists" is the rich-edit notion of an allocated control: it becomes true
// on first display or when an operation needs it (handleNeeded). Before that, attribute
// reads give the zero record's values and character writes are dropped.

#include "document/EditorTypes.h"
#include "formats/DocumentStream.h"

#include <QPointer>
#include <QRect>
#include <QTextCharFormat>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMimeData;
class QPainter;

namespace scrivolt {

class EditorLines;
class ParagraphAttributes;
class TextAttributes;
class RichEditSelectionBar;
class FindDialog;
class RichEditLinks;
class RangeFormatter;
class Printing;

class RichTextEdit : public QTextEdit {
    Q_OBJECT

public:
    explicit RichTextEdit(QWidget* parent = nullptr);
    ~RichTextEdit() override;

    // 3 for this control, fixed for the process; the version-1 rules stay reachable
    // for tests through the hook.
    static int richEditVersion();
    static void setRichEditVersionForTesting(int version);

    // ---- The window -------------------------------------------------------------
    bool handleAllocated() const { return m_handleAllocated; }
    void handleNeeded();

    // ---- Document and selection -------------------------------------------------
    QString text() const; // paragraph ends as CR LF
    void assignText(const QString& text);
    int textLength() const;
    void clearAll();
    bool modified() const;
    void setModified(bool modified);

    int selectionStart();
    void setSelectionStart(int position);
    int selectionLength();
    void setSelectionLength(int length);
    QString selectedText();
    void setSelectedText(const QString& text);
    void setSelection(int start, int end, bool scrollCaret);
    void selectAllText();
    // One character per position; a paragraph end reads as CR, a line break as VT.
    QString getTextRange(int start, int end) const;
    QPoint caretPosition(); // x: column, y: line (zero-based, laid-out lines)
    SelectionKinds selectionKind();

    // ---- Search ---------------------------------------------------------------------
    // The position of the first match in [startPos, startPos + |Length|], or with
    // soBackward of the last match that ends by startPos within |Length| positions
    // before it; -1 when there is none.
    int findText(const QString& searchStr, int startPos, int length, SearchOptions options);
    // The modeless dialogs, created on first use and owned by the editor. An empty
    // string keeps the dialog's previous one.
    FindDialog* showFindDialog(const QString& searchStr);
    FindDialog* showReplaceDialog(const QString& searchStr, const QString& replaceStr);
    // Repeats the last search made from a dialog, in that dialog's direction.
    bool findNext();
    bool canFindNext() const;

    // ---- Clipboard ----------------------------------------------------------------
    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();
    void deleteSelection();
    bool canPasteFromClipboard() const;
    // Replaces the selection with a picture or object as a paste would, without going
    // through the clipboard (which stays as the user left it); false when refused.
    bool insertImage(const QTextImageFormat& format);

    // ---- Undo ---------------------------------------------------------------------
    bool canUndo() const;
    void undoEdit();
    bool canRedo() const;
    void redoEdit();
    UndoKind undoKind() const;
    UndoKind redoKind() const;
    void clearUndoHistory();
    int undoLimit() const { return m_undoLimit; }
    void setUndoLimit(int limit);

    // ---- Layout area ----------------------------------------------------------------
    // The margin narrows wrapped text only, and never below a column of an inch;
    // rightMargin() is the margin as set.
    void setRightMargin(int pixels);
    int rightMargin() const { return m_rightMargin; }
    void setFormattingRect(const QRect& rect);
    QRect formattingRect() const;
    void enableAdvancedTypography();
    bool advancedTypography() const { return m_advancedTypography; }

    // ---- Printing and range formatting --------------------------------------------------
    // Lays out, and with `render` draws, the lines of [from, to) that fit the area (twips);
    // returns the first position that did not fit. Successive calls share one layout.
    int formatRange(QPainter* renderPainter, int measureDpi, const QRect& areaTwips,
                    const QRect& pageTwips, int from, int to, bool render);
    void formatRange(); // with no range: releases the cached layout
    // Prints the whole document on the printing service with `caption` as the job title.
    void printDocument(const QString& caption);
    void printDocument(const QString& caption, Printing& printing);
    QRect printPageRect() const { return m_printPageRect; }
    void setPrintPageRect(const QRect& rect) { m_printPageRect = rect; }

    // ---- Properties -------------------------------------------------------------------
    bool plainTextMode() const { return m_plainText; }
    void setPlainTextMode(bool plainText);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);
    ScrollStyle scrollBars() const { return m_scrollBars; }
    void setScrollBars(ScrollStyle style);
    bool selectionBar() const { return m_selectionBar; }
    void setSelectionBar(bool on);
    bool hideSelection() const { return m_hideSelection; }
    void setHideSelection(bool hide);
    bool hideScrollBars() const { return m_hideScrollBars; }
    void setHideScrollBars(bool hide);
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    bool wantTabs() const { return m_wantTabs; }
    void setWantTabs(bool want);
    bool wantReturns() const { return m_wantReturns; }
    void setWantReturns(bool want) { m_wantReturns = want; }
    bool wordSelection() const { return m_wordSelection; }
    void setWordSelection(bool on) { m_wordSelection = on; }
    // Links in the text are shown as links and raise linkClicked (version >= 2).
    bool autoUrlDetect() const { return m_autoUrlDetect; }
    void setAutoUrlDetect(bool on);
    bool allowObjects() const { return m_allowObjects; }
    void setAllowObjects(bool allow) { m_allowObjects = allow; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    StreamFormat streamFormat() const { return m_streamFormat; }
    void setStreamFormat(StreamFormat format) { m_streamFormat = format; }
    StreamModes streamMode() const { return m_streamMode; }
    void setStreamMode(StreamModes modes) { m_streamMode = modes; }
    StreamSettings streamSettings() const;

    // ---- Owned objects --------------------------------------------------------------
    TextAttributes& selectionAttributes() { return *m_selectionAttributes; }
    TextAttributes& defaultAttributes() { return *m_defaultAttributes; }
    TextAttributes& caretWordAttributes() { return *m_caretWordAttributes; }
    ParagraphAttributes& paragraphAttributes() { return *m_paragraphAttributes; }
    EditorLines& lines() { return *m_lines; }

    void setUnderlineKind(UnderlineType kind);

    // ---- Answers the editor asks for -------------------------------------------------------
    // Whether protected text in [startPos, endPos) may change; allowChange starts false.
    using ProtectChangeHandler = std::function<void(int startPos, int endPos, bool& allowChange)>;
    // The same question with the edit path that asks; when set, it is asked instead.
    using DetailedProtectChangeHandler =
        std::function<void(ProtectMessage message, int startPos, int endPos, bool& allowChange)>;
    // Whether the editor's own data left on the clipboard stays there when it goes away.
    using SaveClipboardHandler = std::function<void(int numObjects, int numChars, bool& saveClipboard)>;
    void setProtectChangeHandler(ProtectChangeHandler handler) { m_protectChange = std::move(handler); }
    void setDetailedProtectChangeHandler(DetailedProtectChangeHandler handler)
    {
        m_detailedProtectChange = std::move(handler);
    }
    void setSaveClipboardHandler(SaveClipboardHandler handler) { m_saveClipboard = std::move(handler); }

    // ---- For the attribute objects and Lines -------------------------------------------
    // The format a read of the target describes, over the default format; none before
    // the window exists.
    std::optional<QTextCharFormat> selectionCharFormat();
    std::optional<QTextCharFormat> currentDefaultFormat() const;
    // Writes one masked change; false when the window is missing or protection refused.
    bool mergeSelectionCharFormat(const QTextCharFormat& modifier, bool wholeWord);
    void mergeDefaultCharFormat(const QTextCharFormat& modifier);
    // Applies `change` to every block the selection touches, in one undo step.
    bool changeSelectedBlocks(const std::function<void(QTextCursor&, const QTextBlock&)>& change);

    // Asks the protect events whether [start, end) may change; an empty range asks
    // about text inserted at `start`. True when nothing protected is touched.
    bool allowEdit(int start, int end, ProtectMessage message);

    void beginUpdate();
    void endUpdate();
    // Whole-document loads reset the caret and the undo history.
    void afterLoad(bool wholeDocument);
    // Replaces the whole document in one step by one built without a layout (see
    // makeDetachedDocument), whose links `linksShown` says are already shown. The view
    // then lays it out from the top as it is shown, instead of in the edit that built it.
    void adoptDocument(std::unique_ptr<QTextDocument> document, bool linksShown = false);
    // An empty document with no layout, to be read and then adopted. It may be filled in
    // another thread and moved to the editor's.
    static std::unique_ptr<QTextDocument> makeDetachedDocument();
    // Whether this editor shows links: a detached document read for it shows them first.
    bool showsLinks() const;
    int lineCount();
    QString lineText(int index);

signals:
    void changed();
    // The editor's document was replaced by adoptDocument: the old one is gone.
    void documentReplaced();
    // Raised when the selection's range really moved, unlike QTextEdit::selectionChanged.
    void selectionMoved();
    void resizeRequested(const QRect& rect);
    void textNotFound(const QString& findText);
    void findDialogClosed(FindDialog* dialog);
    // A press and a release of the same button on the same detected link.
    void linkClicked(const QString& urlText, Qt::MouseButton button);
    // The layout has laid out the whole document: line figures given before are exact now.
    void linesSettled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    class UndoKinds;
    class EditScope;

    void assignDefaultFromFont();
    // Connects the editor to its current document and gives it its link detection.
    void attachDocument();
    // The editor's own layout, whose edits cost the same anywhere in a long document, for a
    // document it can lay out; Qt's otherwise, and from when the document outgrows it.
    static void installEditorLayout(QTextDocument& document);
    void connectLayout();
    void leaveEditorLayout();
    // The editor's layout keeps the view's top line in place as it lays out what lies above.
    void onViewScrolled(int value);
    void followViewTop(qreal y);
    // Lays out every block up to `block`, so that the line counts before it are final.
    void layOutLinesThrough(const QTextBlock& block);
    void applyScrollBars();
    void applyMargins();
    // The part of the right margin that narrows a text area `areaWidth` pixels wide.
    int appliedRightMargin(int areaWidth) const;
    void applySelectionPalette();
    void resetTypingFormat();
    void emitSelectionChangeIfMoved();
    void onContentsChange(int position, int removed, int added);
    bool handleEditKey(QKeyEvent* event);
    bool insertPlainLimited(QTextCursor& cursor, QString text);
    // Text typed at the end of a kept field's result goes after the field, not into it;
    // true when the cursor's format for new text changed.
    bool leaveEndingFields(QTextCursor& cursor) const;
    int remainingLength(const QTextCursor& cursor) const;
    bool insideProtected(int start, int end) const;
    std::pair<int, int> wordAt(int position) const;
    void ensureLineIndex();
    int lineOfPosition(int position);
    QString rangeText(int start, int end, const QString& paragraphEnd) const;
    bool replaceSelection(const QString& text);
    // Replaces the range with `text` (protection asked first) and leaves it selecting
    // the inserted text; false when refused.
    bool replaceRange(QTextCursor& range, const QString& text);
    void asReplacement(const std::function<void()>& edit);
    // The match a dialog search finds from the selection [selectionStart, selectionEnd).
    int dialogMatch(FindDialog& dialog, int selectionStart, int selectionEnd, int& matchLength);
    FindDialog& findDialog(bool replace);
    FindDialog* present(FindDialog& dialog);
    bool dialogSearch(FindDialog& dialog, bool adjust, bool events);
    // The selection equals the dialog's search string under its options.
    bool selectionMatches(FindDialog& dialog) const;
    void replaceStep(FindDialog& dialog);
    void replaceAll(FindDialog& dialog);
    void moveOutOfTheWay(FindDialog& dialog);
    void applyUrlDetection();
    // The link under a viewport point: the character under it, not the nearest one.
    std::optional<std::pair<int, int>> linkUnder(const QPointF& point);

    bool m_handleAllocated = false;
    bool m_followingLayout = false;
    QTextCharFormat m_defaultFormat;
    bool m_plainText = false;
    bool m_wordWrap = true;
    ScrollStyle m_scrollBars = ssBoth;
    bool m_selectionBar = true;
    bool m_hideSelection = true;
    bool m_hideScrollBars = true;
    int m_maxLength = 0;
    bool m_wantTabs = false;
    bool m_wantReturns = true;
    bool m_wordSelection = true;
    bool m_autoUrlDetect = true;
    bool m_allowObjects = true;
    bool m_advancedTypography = false;
    QString m_title;
    int m_undoLimit = 100;
    int m_rightMargin = 0;
    std::optional<QRect> m_formattingRect;
    QRect m_printPageRect;
    std::unique_ptr<RangeFormatter> m_formatter;
    StreamFormat m_streamFormat = sfDefault;
    StreamModes m_streamMode = 0;

    int m_updateDepth = 0;
    int m_notifySuppressed = 0;
    int m_guardedEdits = 0; // > 0 while an edit path has asked about protection itself
    int m_lastSelStart = -1;
    int m_lastSelEnd = -1;

    // Laid-out line counts per block, summed; valid up to m_linesValidBlocks blocks.
    std::vector<int> m_linePrefix;
    int m_linesValidBlocks = 0;

    const QMimeData* m_clipboardData = nullptr;
    int m_clipboardObjects = 0;
    int m_clipboardChars = 0;

    std::unique_ptr<UndoKinds> m_undoKinds;
    std::unique_ptr<TextAttributes> m_selectionAttributes;
    std::unique_ptr<TextAttributes> m_defaultAttributes;
    std::unique_ptr<TextAttributes> m_caretWordAttributes;
    std::unique_ptr<ParagraphAttributes> m_paragraphAttributes;
    std::unique_ptr<EditorLines> m_lines;
    RichEditSelectionBar* m_selectionBarWidget = nullptr;

    ProtectChangeHandler m_protectChange;
    DetailedProtectChangeHandler m_detailedProtectChange;
    SaveClipboardHandler m_saveClipboard;
    QPointer<FindDialog> m_findDialog;
    QPointer<FindDialog> m_replaceDialog;
    QPointer<FindDialog> m_lastFindDialog;
    RichEditLinks* m_links = nullptr; // owned by the document
    // The link a button went down on, until its release.
    int m_linkStart = -1;
    int m_linkEnd = -1;
    Qt::MouseButton m_linkButton = Qt::NoButton;
};

} // namespace scrivolt
