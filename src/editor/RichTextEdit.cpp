// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/RichTextEdit.h"

#include "document/KeptField.h"
#include "editor/EditorLayout.h"
#include "editor/EditorLines.h"
#include "editor/ParagraphAttributes.h"
#include "editor/RichEditDecorations.h"
#include "editor/RichEditLinks.h"
#include "editor/TextAttributes.h"
#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"
#include "layout/DocumentPrinter.h"
#include "layout/RangeFormatter.h"
#include "platform/Printing.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace scrivolt {

namespace {

// Process-wide version the editor behaves as, from 1 to 3. Undo depth, redo, textLength, URL
// detection and the plain-text switch all branch on values below 2.
int gRichEditVersion = 3;

// Width in pixels of the left viewport margin that applyMargins reserves while the selection bar
// is on.
constexpr int kSelectionBarWidth = 8;
// However large the right margin, the wrapped text keeps a column of an inch.
constexpr int kNarrowestColumn = 96;
// Limit that remainingLength uses when no positive maximum length is set.
constexpr int kDefaultTextLimit = 16777215;

// The copy path writes only this format; paste accepts all three aliases and tries them in this
// order.
const QString kRtfMime = QStringLiteral("text/rtf");
const QStringList kRtfMimeAliases = {kRtfMime, QStringLiteral("text/richtext"),
                                     QStringLiteral("application/rtf")};

bool isWordChar(QChar c)
{
    // wordAt stops at any other character, so spaces and punctuation end a word, while combining
    // marks stay with their letter.
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_');
}

QString mapSeparators(QString text)
{
    // Qt keeps a soft line break inside a block as U+2028; text handed out shows it as a vertical
    // tab instead.
    text.replace(QChar::LineSeparator, QLatin1Char('\v'));
    return text;
}

// Plain text arrives with any of the three line ends; each becomes one paragraph end.
QString normalizeLineEnds(QString text)
{
    // CR LF must be replaced first: otherwise "a\r\nb" would become "a\n\nb", with two paragraph
    // ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool isProtectedFormat(const QTextFormat& format)
{
    // A format without the property reads as not protected.
    return format.boolProperty(CharProp::Protected);
}

} // namespace

// The kind of each undo step, kept beside the document's own stack: the editor's input
// paths set the pending kind before they edit, and the step inherits it when Qt adds it.
// Only undoLimit steps are kept reachable; older ones stay in Qt's stack unused.
class RichTextEdit::UndoKinds {
public:
    // The kind the next added step gets; EditScope sets it for the length of one edit.
    UndoKind pending = udUnknown;
    std::vector<UndoKind> undo;
    std::vector<UndoKind> redo;

    // Runs for every undoCommandAdded. A new step empties redo, and a positive limit drops the
    // oldest kinds: with limit 3 and three kinds kept, a fourth step erases the first. A limit of
    // 0 or less trims nothing.
    void added(int limit)
    {
        undo.push_back(pending);
        redo.clear();
        if (limit > 0 && int(undo.size()) > limit)
            undo.erase(undo.begin(), undo.begin() + (int(undo.size()) - limit));
    }
    // Clears only the kinds; clearUndoHistory clears the document's stacks alongside.
    void clear()
    {
        undo.clear();
        redo.clear();
    }
};

// Marks one edit by an input path: the kind its undo step gets, and that the path has
// already asked about protected text, so the shared paste sink does not ask again.
class RichTextEdit::EditScope {
public:
    // The previous pending kind is restored on destruction, so nested scopes work: a paste opens
    // one, then insertFromMimeData opens another with the same kind. m_guardedEdits counts the
    // scopes that are open.
    EditScope(RichTextEdit& editor, UndoKind kind) : m_editor(editor), m_previous(editor.m_undoKinds->pending)
    {
        m_editor.m_undoKinds->pending = kind;
        ++m_editor.m_guardedEdits;
    }
    ~EditScope()
    {
        m_editor.m_undoKinds->pending = m_previous;
        --m_editor.m_guardedEdits;
    }
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

private:
    RichTextEdit& m_editor;
    UndoKind m_previous;
};

// The selection margin: a click selects the laid-out line beside it.
class RichEditSelectionBar : public QWidget {
public:
    // A child of the editor; applyMargins sets its geometry to the strip left of the viewport.
    explicit RichEditSelectionBar(RichTextEdit& editor) : QWidget(&editor), m_editor(editor)
    {
        setCursor(Qt::PointingHandCursor);
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // The click is mapped into viewport coordinates and looked up at x 0, so the line at that
        // height is chosen wherever in the bar the click was.
        const QPoint inViewport = m_editor.viewport()->mapFrom(this, event->position().toPoint());
        QTextCursor c = m_editor.cursorForPosition(QPoint(0, inViewport.y()));
        c.movePosition(QTextCursor::StartOfLine);
        const int start = c.position();
        c.movePosition(QTextCursor::EndOfLine);
        // The selection takes one more position past the line end, the paragraph end or the next
        // character. The exception is the document's last block, where no character follows.
        if (!c.atBlockEnd() || c.block().next().isValid())
            c.movePosition(QTextCursor::NextCharacter);
        m_editor.setSelection(start, c.position(), true);
    }

private:
    RichTextEdit& m_editor;
};

int RichTextEdit::richEditVersion()
{
    return gRichEditVersion;
}

void RichTextEdit::setRichEditVersionForTesting(int version)
{
    // Out-of-range versions are pinned to the nearest end: 5 becomes 3, 0 becomes 1.
    gRichEditVersion = std::clamp(version, 1, 3);
}

RichTextEdit::RichTextEdit(QWidget* parent)
    : QTextEdit(parent),
      m_undoKinds(std::make_unique<UndoKinds>()),
      m_selectionAttributes(std::make_unique<TextAttributes>(*this, atSelected)),
      m_defaultAttributes(std::make_unique<TextAttributes>(*this, atDefaultText)),
      m_caretWordAttributes(std::make_unique<TextAttributes>(*this, atWord)),
      m_paragraphAttributes(std::make_unique<ParagraphAttributes>(*this)),
      m_lines(std::make_unique<EditorLines>(*this))
{
    m_printPageRect = kDefaultPrintPageRect;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    setFont(font);
    m_defaultFormat = scrivolt::defaultCharFormat();
    setAcceptRichText(true);
    // The initial tab behaviour follows m_wantTabs as initialised, as setWantTabs would set it.
    setTabChangesFocus(!m_wantTabs);
    // The margins outside the viewport (selection bar, formatting rectangle) are part of
    // the page, so they take the text background.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    m_selectionBarWidget = new RichEditSelectionBar(*this);

    // Both signals lead to one handler, because a caret move with no selection fires only the
    // first one; the handler drops repeats.
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextEdit::emitSelectionChangeIfMoved);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextEdit::emitSelectionChangeIfMoved);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &RichTextEdit::onViewScrolled);
    // The custom layout is installed before attachDocument, so connectLayout wires its signals
    // straight away.
    installEditorLayout(*document());
    attachDocument();
    applyUrlDetection();

    applyScrollBars();
    applyMargins();
    applySelectionPalette();
    resetTypingFormat();
    // Setting up the formats above must leave no undo step behind.
    clearUndoHistory();
}

void RichTextEdit::attachDocument()
{
    QTextDocument* doc = document();
    connect(doc, &QTextDocument::contentsChange, this, &RichTextEdit::onContentsChange);
    connect(doc, &QTextDocument::contentsChanged, this, [this] {
        // Inside begin/endUpdate, changes are not announced one by one; endUpdate emits a single
        // changed at the end.
        if (m_notifySuppressed == 0 && m_updateDepth == 0)
            emit changed();
    });
    connect(doc, &QTextDocument::undoCommandAdded, this,
            [this] { m_undoKinds->added(richEditVersion() < 2 ? 1 : m_undoLimit); });
    connect(doc, &QTextDocument::documentLayoutChanged, this, &RichTextEdit::connectLayout);
    connectLayout();
    m_links = new RichEditLinks(*doc);
}

void RichTextEdit::connectLayout()
{
    // This runs again on every documentLayoutChanged, so the signals follow when leaveEditorLayout
    // hands the document to Qt's layout.
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, [this](const QSizeF& size) {
        if (m_notifySuppressed == 0)
            emit resizeRequested(QRect(0, 0, viewport()->width(), int(std::ceil(size.height()))));
    });
    // Queued: the layout says so from inside its own handling of an edit.
    if (auto* own = qobject_cast<EditorLayout*>(layout)) {
        connect(own, &EditorLayout::contentsOutOfReach, this, &RichTextEdit::leaveEditorLayout, Qt::QueuedConnection);
        connect(own, &EditorLayout::viewTopMoved, this, &RichTextEdit::followViewTop);
        connect(own, &EditorLayout::laidOutWhole, this, &RichTextEdit::linesSettled);
        // The new layout learns the current view top and viewport height at once.
        own->setViewTop(verticalScrollBar()->value(), viewport()->height());
    }
}

void RichTextEdit::onViewScrolled(int value)
{
    // When the layout moves the top it was given, for example after estimated heights become real
    // ones, the scroll bar follows. m_followingLayout stops followViewTop's own valueChanged from
    // coming back here.
    auto* own = qobject_cast<EditorLayout*>(document()->documentLayout());
    if (m_followingLayout || !own)
        return;
    if (const qreal top = own->setViewTop(value, viewport()->height()); qRound(top) != value)
        followViewTop(top);
}

void RichTextEdit::followViewTop(qreal y)
{
    // The flag stays set only while the scroll bar is moved; scrollContentsBy reads it.
    const QScopedValueRollback<bool> following(m_followingLayout, true);
    verticalScrollBar()->setValue(qRound(y));
}

void RichTextEdit::scrollContentsBy(int dx, int dy)
{
    // Following the layout, what is on screen stays where it was: no pixels move, but
    // the view is drawn anew from its new place.
    if (m_followingLayout && dx == 0) {
        viewport()->update();
        return;
    }
    QTextEdit::scrollContentsBy(dx, dy);
}

void RichTextEdit::layOutLinesThrough(const QTextBlock& block)
{
    // Asking Qt's layout for a block's bounding rectangle makes it lay out that block, so the
    // block's lines can be counted afterwards.
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    if (auto* own = qobject_cast<EditorLayout*>(layout))
        own->layOutThrough(block);
    else
        layout->blockBoundingRect(block);
}

void RichTextEdit::installEditorLayout(QTextDocument& document)
{
    // Documents that EditorLayout cannot handle keep Qt's default layout.
    if (EditorLayout::canLayOut(document))
        document.setDocumentLayout(new EditorLayout(&document));
}

void RichTextEdit::leaveEditorLayout()
{
    QTextDocument* doc = document();
    // Both tests are made again, because the document may have changed between the queued signal
    // and this call.
    if (qobject_cast<EditorLayout*>(doc->documentLayout()) && !EditorLayout::canLayOut(*doc)) {
        // Qt's layout takes over on its first use.
        doc->setDocumentLayout(nullptr);
        // The layout is created here, at once, not at some later first use.
        doc->documentLayout();
    }
}

RichTextEdit::~RichTextEdit()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The callback runs only while the clipboard still holds the exact data this editor put there.
    // If the callback sets save to false, the clipboard is emptied.
    if (m_clipboardData && clipboard->mimeData() == m_clipboardData && m_saveClipboard) {
        bool save = true;
        m_saveClipboard(m_clipboardObjects, m_clipboardChars, save);
        if (!save)
            clipboard->clear();
    }
}

// ---- The window ---------------------------------------------------------------------

void RichTextEdit::handleNeeded()
{
    // This runs once; many getters return empty, nullopt or false until it has run.
    if (m_handleAllocated)
        return;
    m_handleAllocated = true;
    // The control takes its default format from its font when it is created.
    assignDefaultFromFont();
}

void RichTextEdit::assignDefaultFromFont()
{
    FontValue f;
    f.name = font().family();
    // QFont::pointSize is -1 when the font is sized in pixels, so 11 points is used then.
    f.size = font().pointSize() > 0 ? font().pointSize() : 11;
    // Only bold and italic carry over into the default style.
    f.style = (font().bold() ? unsigned(fsBold) : 0u) | (font().italic() ? unsigned(fsItalic) : 0u);
    m_defaultAttributes->assign(f);
}

void RichTextEdit::showEvent(QShowEvent* event)
{
    handleNeeded();
    QTextEdit::showEvent(event);
}

void RichTextEdit::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    // Before the handle exists, handleNeeded reads the font itself, so a font change then needs no
    // work here.
    if (event->type() == QEvent::FontChange && m_handleAllocated)
        assignDefaultFromFont();
}

// ---- Document and selection ------------------------------------------------------------

QString RichTextEdit::rangeText(int start, int end, const QString& paragraphEnd) const
{
    // Each block overlapping [start, end) gives the part of its text inside the range. A
    // paragraphEnd is added for each block separator inside the range, except after the last
    // block. With blocks "ab" and "cd" (positions 0 to 1, separator 2, then 3 to 4), the range 1
    // to 4 gives "b", the paragraph end, then "c".
    const QTextDocument* doc = document();
    QString out;
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        const int blockStart = b.position();
        const QString text = b.text();
        const int from = std::max(start, blockStart) - blockStart;
        const int to = std::min(end, blockStart + int(text.size())) - blockStart;
        if (to > from)
            out += mapSeparators(text.mid(from, to - from));
        const int separator = blockStart + int(text.size());
        if (separator >= start && separator < end && b.next().isValid())
            out += paragraphEnd;
    }
    return out;
}

QString RichTextEdit::text() const
{
    // characterCount minus 1 leaves out the document's closing separator, which is never text.
    return rangeText(0, document()->characterCount() - 1, QStringLiteral("\r\n"));
}

void RichTextEdit::assignText(const QString& text)
{
    handleNeeded();
    // Notifications are held back while the text is rebuilt; one changed is emitted at the end.
    ++m_notifySuppressed;
    document()->clear();
    // resetTypingFormat runs on the emptied document, so the new text and the empty first block
    // take the default format.
    resetTypingFormat();
    QTextCursor c(document());
    c.beginEditBlock();
    c.insertText(normalizeLineEnds(text), m_defaultFormat);
    c.endEditBlock();
    --m_notifySuppressed;
    // Assigned text cannot be undone back to the old content.
    clearUndoHistory();
    setSelection(0, 0, false);
    emit changed();
}

int RichTextEdit::textLength() const
{
    // Below version 2 a paragraph end counts as CR LF, two positions: "a", a paragraph end and "b"
    // give 4 here, against 3 from version 2 on.
    if (richEditVersion() < 2)
        return int(text().size());
    return document()->characterCount() - 1;
}

void RichTextEdit::clearAll()
{
    handleNeeded();
    document()->clear();
    resetTypingFormat();
    clearUndoHistory();
    // A cleared editor starts unmodified; the undo history is gone as well.
    document()->setModified(false);
}

void RichTextEdit::resetTypingFormat()
{
    // The document's default font takes the default format's family and size, with 11 points when
    // no size is set.
    QFont font = document()->defaultFont();
    const CharAttributes a = readCharAttributes(m_defaultFormat);
    font.setFamilies({a.name});
    font.setPointSizeF(m_defaultFormat.fontPointSize() > 0 ? m_defaultFormat.fontPointSize() : 11);
    document()->setDefaultFont(font);
    // Only an empty document gets its block and typing format reset, so text that already exists
    // keeps its formats.
    if (document()->isEmpty()) {
        QTextCursor c(document());
        c.setBlockCharFormat(m_defaultFormat);
        setCurrentCharFormat(m_defaultFormat);
    }
}

bool RichTextEdit::modified() const
{
    return document()->isModified();
}

void RichTextEdit::setModified(bool modified)
{
    document()->setModified(modified);
}

int RichTextEdit::selectionStart()
{
    handleNeeded();
    return textCursor().selectionStart();
}

void RichTextEdit::setSelectionStart(int position)
{
    handleNeeded();
    // Collapsing must not scroll: keep the view where it is.
    const int h = horizontalScrollBar()->value();
    const int v = verticalScrollBar()->value();
    QTextCursor c = textCursor();
    // Out-of-range positions are clamped to the text.
    c.setPosition(std::clamp(position, 0, textLength()));
    setTextCursor(c);
    horizontalScrollBar()->setValue(h);
    verticalScrollBar()->setValue(v);
}

int RichTextEdit::selectionLength()
{
    handleNeeded();
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextEdit::setSelectionLength(int length)
{
    const int start = selectionStart();
    // A negative length collapses the selection at its start. This setter scrolls the caret into
    // view.
    setSelection(start, start + std::max(0, length), true);
}

QString RichTextEdit::selectedText()
{
    handleNeeded();
    const QTextCursor c = textCursor();
    // Paragraph ends come back as a single CR here, unlike text(), which uses CR LF.
    return getTextRange(c.selectionStart(), c.selectionEnd());
}

void RichTextEdit::setSelectedText(const QString& text)
{
    replaceSelection(text);
}

bool RichTextEdit::replaceSelection(const QString& text)
{
    handleNeeded();
    QTextCursor c = textCursor();
    bool replaced = false;
    // On success the inserted text is selected and scrolled into view. On refusal nothing changes
    // and false is returned.
    asReplacement([&] { replaced = replaceRange(c, text); });
    if (replaced)
        setSelection(c.selectionStart(), c.selectionEnd(), true);
    return replaced;
}

void RichTextEdit::asReplacement(const std::function<void()>& edit)
{
    // Replacing selected text is undoable only where the control keeps an undo history
    // of more than one step.
    const bool undoable = m_undoLimit > 1 && richEditVersion() >= 2;
    const bool wasUndoEnabled = document()->isUndoRedoEnabled();
    // Undo is turned off only if it was on, so an editor whose undo is already disabled stays that
    // way.
    if (!undoable && wasUndoEnabled)
        document()->setUndoRedoEnabled(false);
    edit();
    if (!undoable && wasUndoEnabled) {
        document()->setUndoRedoEnabled(true);
        // The kinds are dropped after the edit, which was not recorded as a step.
        m_undoKinds->clear();
    }
}

bool RichTextEdit::replaceRange(QTextCursor& range, const QString& text)
{
    const int start = range.selectionStart();
    // Protected text is refused before anything is touched.
    if (!allowEdit(start, range.selectionEnd(), pmReplaceSelection))
        return false;
    {
        // The edit block closes while the scope is still open, so the single undo step it adds
        // takes the pending kind.
        EditScope scope(*this, udUnknown);
        range.beginEditBlock();
        // The text may be cut short to fit the length limit.
        insertPlainLimited(range, text);
        range.endEditBlock();
    }
    // The inserted text stays selected; a CR LF in the text is one position.
    const int end = range.position();
    range.setPosition(start);
    range.setPosition(end, QTextCursor::KeepAnchor);
    return true;
}

void RichTextEdit::setSelection(int start, int end, bool scrollCaret)
{
    handleNeeded();
    const int length = textLength();
    // A negative end means the end of the text.
    if (end < 0)
        end = length;
    QTextCursor c = textCursor();
    // The anchor is start and the caret is end, so setSelection(5, 2) selects backwards with the
    // caret at 2.
    c.setPosition(std::clamp(start, 0, length));
    c.setPosition(std::clamp(end, 0, length), QTextCursor::KeepAnchor);
    const int h = horizontalScrollBar()->value();
    const int v = verticalScrollBar()->value();
    setTextCursor(c);
    // Without scrolling, both scroll bars are put back where they were before setTextCursor.
    if (scrollCaret) {
        ensureCursorVisible();
    } else {
        horizontalScrollBar()->setValue(h);
        verticalScrollBar()->setValue(v);
    }
}

void RichTextEdit::selectAllText()
{
    // The whole text is selected and the view is left where it is.
    setSelection(0, -1, false);
}

QString RichTextEdit::getTextRange(int start, int end) const
{
    const int length = document()->characterCount() - 1;
    start = std::clamp(start, 0, length);
    // A negative end means the end of the text; an end before start is raised to start, so (10, 4)
    // returns an empty string.
    end = end < 0 ? length : std::clamp(end, start, length);
    return rangeText(start, end, QStringLiteral("\r"));
}

QPoint RichTextEdit::caretPosition()
{
    handleNeeded();
    // The point is (column, line) of the selection's end, not of the anchor.
    const int end = textCursor().selectionEnd();
    // The caret line's first position: the start of its laid-out line in its block.
    const QTextBlock block = document()->findBlock(end);
    // Far ahead of the idle layout, the lines between it and the caret count as their
    // estimated heights tell until it has laid them out (see linesSettled).
    int line = 0;
    auto* own = qobject_cast<EditorLayout*>(document()->documentLayout());
    if (own && !own->isLaidThrough(block)) {
        const QTextBlock estimated = own->firstEstimated();
        // The line is the lines up to the first estimated block, plus the estimate for the blocks
        // up to the caret's, plus the caret's line inside its block if that block has a layout.
        line = lineOfPosition(estimated.position()) + own->estimatedLines(estimated, block);
        if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
            const QTextLine l = layout->lineForTextPosition(end - block.position());
            line += l.isValid() ? l.lineNumber() : layout->lineCount() - 1;
        }
    } else {
        line = lineOfPosition(end);
    }
    // The column counts from the start of the caret's laid-out line. With no layout it counts from
    // the block start.
    int lineStart = block.position();
    if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
        const QTextLine l = layout->lineForTextPosition(end - block.position());
        if (l.isValid())
            lineStart += l.textStart();
    }
    return QPoint(end - lineStart, line);
}

SelectionKinds RichTextEdit::selectionKind()
{
    handleNeeded();
    const QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    // Picture characters count as objects. Every other character, and each paragraph end inside
    // the selection, counts as a character.
    int objects = 0;
    int chars = 0;
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = std::max(start, f.position());
            const int to = std::min(end, f.position() + f.length());
            if (to <= from)
                continue;
            (f.charFormat().isImageFormat() ? objects : chars) += to - from;
        }
        const int separator = b.position() + b.length() - 1;
        if (separator >= start && separator < end)
            ++chars;
    }
    // Each kind is marked once for one item and again for more than one: one picture and a space
    // give skObject and skText, with no multi flag.
    SelectionKinds kinds = 0;
    if (chars > 0)
        kinds |= skText;
    if (chars > 1)
        kinds |= skMultiChar;
    if (objects > 0)
        kinds |= skObject;
    if (objects > 1)
        kinds |= skMultiObject;
    return kinds;
}

// ---- Line index -------------------------------------------------------------------------

void RichTextEdit::onContentsChange(int position, int, int)
{
    // Prefix entries from the changed block onward become stale. An edit in block 4, with 10
    // blocks valid, leaves 4 valid, and lineOfPosition rebuilds from there.
    const int block = document()->findBlock(position).blockNumber();
    m_linesValidBlocks = std::min(m_linesValidBlocks, std::max(0, block));
}

int RichTextEdit::lineOfPosition(int position)
{
    QTextDocument* doc = document();
    const QTextBlock block = doc->findBlock(position);
    if (!block.isValid())
        return 0;
    // Every block through this one must be laid out, or the line counts read below would be empty.
    layOutLinesThrough(block);
    const int number = block.blockNumber();
    // The table only grows; the new entries start at 0 and are filled below before they are read.
    if (int(m_linePrefix.size()) < doc->blockCount() + 1)
        m_linePrefix.resize(std::size_t(doc->blockCount()) + 1, 0);
    if (m_linesValidBlocks < number) {
        int n = m_linesValidBlocks;
        int sum = m_linePrefix[std::size_t(n)];
        for (QTextBlock b = doc->findBlockByNumber(n); b.isValid() && n < number; b = b.next(), ++n) {
            const int lines = b.isVisible() ? std::max(1, b.layout()->lineCount()) : 0;
            sum += lines;
            m_linePrefix[std::size_t(n) + 1] = sum;
        }
        m_linesValidBlocks = number;
    }
    int inBlock = 0;
    if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
        const QTextLine l = layout->lineForTextPosition(position - block.position());
        // A position past the last laid-out line counts as the block's last line.
        inBlock = l.isValid() ? l.lineNumber() : layout->lineCount() - 1;
    }
    return m_linePrefix[std::size_t(number)] + inBlock;
}

int RichTextEdit::lineCount()
{
    QTextDocument* doc = document();
    const QTextBlock last = doc->lastBlock();
    const int lastLine = lineOfPosition(last.position());
    const int lines = lastLine + (last.isVisible() ? std::max(1, last.layout()->lineCount()) : 0);
    // The control does not count a last line that is empty.
    return last.length() <= 1 ? lines - 1 : lines;
}

QString RichTextEdit::lineText(int index)
{
    if (index < 0)
        return {};
    QTextDocument* doc = document();
    // The whole document is laid out first, so every block's line count is real.
    layOutLinesThrough(doc->lastBlock());
    int line = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        const int lines = b.isVisible() ? std::max(1, layout->lineCount()) : 0;
        if (index < line + lines) {
            QString text = b.text();
            if (layout->lineCount() > 0) {
                const QTextLine l = layout->lineAt(index - line);
                text = text.mid(l.textStart(), l.textLength());
            }
            // A soft break that ends the visual line is dropped, not shown as a vertical tab.
            if (text.endsWith(QChar::LineSeparator))
                text.chop(1);
            // Index past the last line falls through to an empty string; longer lines are cut to
            // kMaxLineLength.
            return mapSeparators(text).left(EditorLines::kMaxLineLength);
        }
        line += lines;
    }
    return {};
}

void RichTextEdit::ensureLineIndex()
{
    // This marks every prefix entry stale, and the next lineOfPosition rebuilds them.
    m_linesValidBlocks = 0;
}

void RichTextEdit::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    // A new width rewraps the text, and margins such as the right margin depend on the width.
    ensureLineIndex();
    applyMargins();
}

// ---- Protection ---------------------------------------------------------------------------

bool RichTextEdit::insideProtected(int start, int end) const
{
    const QTextDocument* doc = document();
    if (start >= end) {
        // Inserted text takes the format of the text it joins: inside or at the end of
        // a protected run it would itself be protected text.
        QTextCursor c(const_cast<QTextDocument*>(doc));
        // The position is clamped to the document, and the cursor's format is that of the
        // character before it.
        c.setPosition(std::clamp(start, 0, doc->characterCount() - 1));
        return isProtectedFormat(c.charFormat());
    }
    // A range is protected when any fragment overlapping it is protected, or when a paragraph end
    // inside it opens a protected block.
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() < end && f.position() + f.length() > start && isProtectedFormat(f.charFormat()))
                return true;
        }
        // A paragraph end carries the format of the block it opens.
        const int separator = b.position() + b.length() - 1;
        if (separator >= start && separator < end && b.next().isValid()
            && isProtectedFormat(b.next().charFormat()))
            return true;
    }
    return false;
}

bool RichTextEdit::allowEdit(int start, int end, ProtectMessage message)
{
    // Reversed ranges are swapped. Unprotected ranges always pass; protected ones pass only if a
    // handler sets allow, and with no handler they are refused. The detailed handler wins over the
    // plain one.
    if (start > end)
        std::swap(start, end);
    if (!insideProtected(start, end))
        return true;
    bool allow = false;
    if (m_detailedProtectChange)
        m_detailedProtectChange(message, start, end, allow);
    else if (m_protectChange)
        m_protectChange(start, end, allow);
    return allow;
}

// ---- Typing ---------------------------------------------------------------------------------

int RichTextEdit::remainingLength(const QTextCursor& cursor) const
{
    const int limit = m_maxLength > 0 ? m_maxLength : kDefaultTextLimit;
    // The selection is about to be replaced, so its length does not count against the limit: with
    // limit 100, length 95 and 10 selected, 15 remain.
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    return std::max(0, limit - (textLength() - selected));
}

// Keeps the caret's fields that the following character shares, in order, and drops the rest, so
// typed text does not enter fields that end at the caret. Fields [7, 9] followed by [7] leave only
// 7. Returns true only when the cursor's format changed.
bool RichTextEdit::leaveEndingFields(QTextCursor& cursor) const
{
    if (cursor.hasSelection())
        return false;
    QTextCharFormat format = cursor.charFormat();
    std::vector<KeptField> fields = readKeptFields(format);
    if (fields.empty())
        return false;
    // The fields of the character after the caret; at a paragraph's end, those of the next
    // paragraph's first character, since a result may run on into it.
    std::vector<int> after;
    const QTextBlock block = cursor.block();
    const int position = cursor.position();
    if (position < block.position() + block.length() - 1) {
        QTextCursor next(cursor);
        // The format at position + 1 is that of the character right after the caret.
        next.setPosition(position + 1);
        after = keptFieldIds(next.charFormat());
    } else if (const QTextBlock following = block.next(); following.isValid() && following.begin() != following.end()) {
        after = keptFieldIds(following.begin().fragment().charFormat());
    }
    std::size_t kept = 0;
    while (kept < fields.size() && kept < after.size() && fields[kept].id == after[kept])
        ++kept;
    if (kept == fields.size())
        return false;
    fields.resize(kept);
    setKeptFields(format, fields);
    cursor.setCharFormat(format);
    return true;
}

bool RichTextEdit::insertPlainLimited(QTextCursor& cursor, QString text)
{
    text = normalizeLineEnds(text);
    const int room = remainingLength(cursor);
    // Text is cut to the room left: with room 3, "hello" becomes "hel".
    if (text.size() > room)
        text.truncate(room);
    // Empty text with a selection still runs and removes the selection; false means nothing was
    // done.
    if (text.isEmpty() && !cursor.hasSelection())
        return false;
    if (m_plainText) {
        // Plain-text mode inserts with the default format, so the text never takes up formats from
        // nearby text.
        cursor.insertText(text, m_defaultFormat);
        return true;
    }
    leaveEndingFields(cursor);
    cursor.insertText(text);
    return true;
}

bool RichTextEdit::handleEditKey(QKeyEvent* event)
{
    // The range a key would change is worked out here only to check protection and length; Qt's
    // own handler then makes the edit.
    QTextCursor c = textCursor();
    UndoKind kind = udTyping;
    ProtectMessage message = pmKey;
    bool insertion = false;
    int inserted = 0;
    auto extend = [&c](QTextCursor::MoveOperation op) {
        // With a selection Qt deletes just the selection, so only a collapsed cursor is extended
        // to what the key removes.
        if (!c.hasSelection())
            c.movePosition(op, QTextCursor::KeepAnchor);
    };
    if (event == QKeySequence::DeleteStartOfWord) {
        extend(QTextCursor::PreviousWord);
        kind = udDelete;
    } else if (event == QKeySequence::DeleteEndOfWord) {
        extend(QTextCursor::NextWord);
        kind = udDelete;
    } else if (event == QKeySequence::DeleteEndOfLine) {
        extend(QTextCursor::EndOfLine);
        kind = udDelete;
    } else if (event == QKeySequence::DeleteCompleteLine) {
        c.movePosition(QTextCursor::StartOfLine);
        c.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        kind = udDelete;
    } else if (event->key() == Qt::Key_Backspace) {
        extend(QTextCursor::PreviousCharacter);
        kind = udDelete;
    } else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        extend(QTextCursor::NextCharacter);
        kind = udDelete;
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        insertion = true;
        inserted = 1;
    } else if (!event->text().isEmpty()
               && (event->text().at(0).isPrint() || (event->text().at(0) == QLatin1Char('\t') && m_wantTabs))
               && !(event->modifiers() & Qt::ControlModifier)) {
        insertion = true;
        inserted = int(event->text().size());
    } else {
        // Keys that neither insert nor delete, such as navigation keys, go straight to Qt.
        QTextEdit::keyPressEvent(event);
        return true;
    }
    // A deletion with nothing to remove, such as Backspace at the start, is passed on unchecked.
    if (!insertion && !c.hasSelection()) {
        QTextEdit::keyPressEvent(event);
        return true;
    }
    if (!allowEdit(c.selectionStart(), c.selectionEnd(), message)) {
        event->accept();
        return true;
    }
    // An insertion that does not fit is refused whole, not cut short.
    if (insertion && remainingLength(c) < inserted) {
        event->accept();
        return true;
    }
    EditScope scope(*this, kind);
    // The trimmed format must be on the widget's cursor before Qt inserts, so the typed text uses
    // it.
    if (insertion && !m_plainText && leaveEndingFields(c))
        setTextCursor(c);
    QTextEdit::keyPressEvent(event);
    return true;
}

void RichTextEdit::keyPressEvent(QKeyEvent* event)
{
    // Undo, redo and copy go through the editor's own methods even when read-only; every other key
    // then goes to Qt.
    if (event == QKeySequence::Undo) {
        undoEdit();
    } else if (event == QKeySequence::Redo) {
        redoEdit();
    } else if (event == QKeySequence::Copy) {
        copyToClipboard();
    } else if (isReadOnly()) {
        QTextEdit::keyPressEvent(event);
        return;
    } else if (event == QKeySequence::Cut) {
        cutToClipboard();
    } else if (event == QKeySequence::Paste) {
        pasteFromClipboard();
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !m_wantReturns) {
        if (!(event->modifiers() & Qt::ControlModifier)) {
            // Left to the window, as a dialog's default button would take it.
            event->ignore();
            return;
        }
        // Ctrl+Enter still breaks the paragraph, as in the control.
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ControlModifier,
                        event->text());
        handleEditKey(&plain);
    } else {
        // handleEditKey has already accepted or ignored the event.
        handleEditKey(event);
        return;
    }
    event->accept();
}

void RichTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!isReadOnly() && (!event->commitString().isEmpty() || event->replacementLength() > 0)) {
        const QTextCursor c = textCursor();
        int start = c.selectionStart();
        int end = c.selectionEnd();
        // A replacement with nothing selected counts from the caret: caret 10, replacement start
        // -2 and length 2 give the range 8 to 10.
        if (event->replacementLength() > 0 && !c.hasSelection()) {
            start = c.position() + event->replacementStart();
            end = start + event->replacementLength();
        }
        if (!allowEdit(start, end, pmInputMethod)) {
            // Drop the commit but end the composition, so no pre-edit text stays behind.
            QInputMethodEvent cleared;
            QTextEdit::inputMethodEvent(&cleared);
            event->accept();
            return;
        }
        EditScope scope(*this, udTyping);
        // Fields are trimmed only for a plain commit, not when text is replaced.
        if (QTextCursor caret = textCursor();
            !m_plainText && event->replacementLength() == 0 && leaveEndingFields(caret))
            setTextCursor(caret);
        QTextEdit::inputMethodEvent(event);
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

void RichTextEdit::dropEvent(QDropEvent* event)
{
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    const int target = cursorForPosition(event->position().toPoint()).position();
    const QTextCursor c = textCursor();
    // A move inside the editor also removes the dragged text, so the source selection is checked
    // as well as the drop point.
    const bool moveFromHere = event->source() == this && event->dropAction() == Qt::MoveAction;
    if ((moveFromHere && !allowEdit(c.selectionStart(), c.selectionEnd(), pmDrop))
        || !allowEdit(target, target, pmDrop)) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    EditScope scope(*this, udDragDrop);
    QTextEdit::dropEvent(event);
}

void RichTextEdit::mouseMoveEvent(QMouseEvent* event)
{
    QTextEdit::mouseMoveEvent(event);
    viewport()->setCursor(linkUnder(event->position()) ? Qt::PointingHandCursor : Qt::IBeamCursor);
    if (!m_wordSelection || !(event->buttons() & Qt::LeftButton))
        return;
    // Automatic word selection: once a drag leaves the word it started in, the moving
    // end snaps to whole words.
    QTextCursor c = textCursor();
    if (!c.hasSelection())
        return;
    const int anchor = c.anchor();
    const int position = c.position();
    // The drag snaps only once the moving end has left the anchor's word. The anchor stays where
    // it is, possibly inside a word.
    const auto [anchorStart, anchorEnd] = wordAt(anchor);
    if (position >= anchorStart && position <= anchorEnd)
        return;
    const auto [start, end] = wordAt(position);
    // Dragging forward snaps to the end of the word under the pointer, and dragging backward to
    // its start.
    const int snapped = position > anchor ? end : start;
    if (snapped == position)
        return;
    c.setPosition(anchor);
    c.setPosition(snapped, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void RichTextEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // Our own menu, so that every edit goes through the editor's guarded operations.
    QMenu menu(this);
    const bool editable = !isReadOnly();
    const bool selected = textCursor().hasSelection();
    menu.addAction(tr("&Undo"), this, &RichTextEdit::undoEdit)->setEnabled(editable && canUndo());
    menu.addAction(tr("&Redo"), this, &RichTextEdit::redoEdit)->setEnabled(editable && canRedo());
    menu.addSeparator();
    menu.addAction(tr("Cu&t"), this, &RichTextEdit::cutToClipboard)->setEnabled(editable && selected);
    menu.addAction(tr("&Copy"), this, &RichTextEdit::copyToClipboard)->setEnabled(selected);
    menu.addAction(tr("&Paste"), this, &RichTextEdit::pasteFromClipboard)->setEnabled(editable && canPasteFromClipboard());
    menu.addAction(tr("&Delete"), this, &RichTextEdit::deleteSelection)->setEnabled(editable && selected);
    menu.addSeparator();
    menu.addAction(tr("Select &All"), this, &RichTextEdit::selectAllText);
    menu.exec(event->globalPos());
}

std::pair<int, int> RichTextEdit::wordAt(int position) const
{
    // The scan stays inside one block and returns absolute [start, end). In "foo bar", position 5
    // gives 4 to 7; off a word, start and end are both the position.
    const QTextBlock block = document()->findBlock(position);
    const QString text = block.text();
    int start = position - block.position();
    int end = start;
    while (start > 0 && isWordChar(text.at(start - 1)))
        --start;
    while (end < text.size() && isWordChar(text.at(end)))
        ++end;
    return {block.position() + start, block.position() + end};
}

// ---- Clipboard ------------------------------------------------------------------------------

bool RichTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    if (!source)
        return false;
    // Text is always accepted; plain-text mode accepts only text, and pictures need
    // m_allowObjects.
    if (source->hasText())
        return true;
    if (m_plainText)
        return false;
    for (const QString& mime : kRtfMimeAliases)
        if (source->hasFormat(mime))
            return true;
    return m_allowObjects && source->hasImage();
}

void RichTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || isReadOnly())
        return;
    QTextCursor c = textCursor();
    // Paths that did not ask yet (the X11 selection paste, for one) ask here.
    if (m_guardedEdits == 0 && !allowEdit(c.selectionStart(), c.selectionEnd(), pmPaste))
        return;
    // Inside a caller's scope the caller's kind is kept; otherwise this is a paste.
    const UndoKind kind = m_guardedEdits == 0 ? udPaste : m_undoKinds->pending;
    EditScope scope(*this, kind);
    if (!m_plainText) {
        for (const QString& mime : kRtfMimeAliases) {
            // The first RTF alias that readRtf accepts wins; if none does, the image or text paths
            // below are tried.
            if (source->hasFormat(mime) && readRtf(source->data(mime), c)) {
                setTextCursor(c);
                return;
            }
        }
        // A picture is inserted only when there is no text alternative. It is stored as PNG, and
        // if it cannot be saved nothing is inserted.
        if (m_allowObjects && source->hasImage() && !source->hasText()) {
            const QImage image = qvariant_cast<QImage>(source->imageData());
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (!image.isNull() && image.save(&buffer, "PNG")) {
                c.insertImage(makePictureFormat(document(), PictureType::Png, png, 0, 0));
                setTextCursor(c);
            }
            return;
        }
    }
    if (source->hasText()) {
        c.beginEditBlock();
        // Plain text goes through the length limit and field trimming like typed text.
        insertPlainLimited(c, source->text());
        c.endEditBlock();
        setTextCursor(c);
    }
}

QMimeData* RichTextEdit::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    const QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    // Plain-text editors put only plain text on the clipboard.
    if (!m_plainText) {
        RtfWriteOptions options;
        options.from = start;
        options.to = end;
        data->setData(kRtfMime, writeRtf(*document(), options));
    }
    data->setText(rangeText(start, end, QStringLiteral("\n")));
    // For a single selected picture, the image itself is added as well. The format at end is that
    // of the one selected character.
    if (end - start == 1) {
        QTextCursor one(document());
        one.setPosition(end);
        const QTextCharFormat f = one.charFormat();
        if (f.isImageFormat()) {
            const QVariant image = document()->resource(QTextDocument::ImageResource,
                                                        QUrl(f.toImageFormat().name()));
            if (image.canConvert<QImage>())
                data->setImageData(image);
        }
    }
    return data;
}

void RichTextEdit::copyToClipboard()
{
    handleNeeded();
    if (!textCursor().hasSelection())
        return;
    copy();
    // The pointer lets the destructor tell whether the clipboard still holds this editor's data.
    m_clipboardData = QGuiApplication::clipboard()->mimeData();
    const QTextCursor c = textCursor();
    int objects = 0;
    for (QTextBlock b = document()->findBlock(c.selectionStart()); b.isValid() && b.position() < c.selectionEnd();
         b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Only picture fragments that start inside the selection count as objects; the rest of
            // the selection counts as characters for the save callback.
            if (f.charFormat().isImageFormat() && f.position() >= c.selectionStart() && f.position() < c.selectionEnd())
                objects += f.length();
        }
    }
    m_clipboardObjects = objects;
    m_clipboardChars = c.selectionEnd() - c.selectionStart() - objects;
}

void RichTextEdit::cutToClipboard()
{
    handleNeeded();
    const QTextCursor c = textCursor();
    // Protection is checked before copying, so a refused cut leaves the clipboard untouched.
    if (isReadOnly() || !c.hasSelection() || !allowEdit(c.selectionStart(), c.selectionEnd(), pmCut))
        return;
    copyToClipboard();
    EditScope scope(*this, udCut);
    QTextCursor edit = textCursor();
    edit.removeSelectedText();
    setTextCursor(edit);
}

void RichTextEdit::pasteFromClipboard()
{
    handleNeeded();
    const QTextCursor c = textCursor();
    if (isReadOnly() || !allowEdit(c.selectionStart(), c.selectionEnd(), pmPaste))
        return;
    // The open scope makes insertFromMimeData skip its own protection check and record the step as
    // a paste.
    EditScope scope(*this, udPaste);
    insertFromMimeData(QGuiApplication::clipboard()->mimeData());
}

bool RichTextEdit::insertImage(const QTextImageFormat& format)
{
    handleNeeded();
    QTextCursor c = textCursor();
    if (isReadOnly() || m_plainText || !allowEdit(c.selectionStart(), c.selectionEnd(), pmPaste))
        return false;
    EditScope scope(*this, udPaste);
    c.insertImage(format);
    setTextCursor(c);
    return true;
}

void RichTextEdit::deleteSelection()
{
    handleNeeded();
    QTextCursor c = textCursor();
    if (isReadOnly() || !c.hasSelection() || !allowEdit(c.selectionStart(), c.selectionEnd(), pmDelete))
        return;
    EditScope scope(*this, udDelete);
    c.removeSelectedText();
    setTextCursor(c);
}

bool RichTextEdit::canPasteFromClipboard() const
{
    // False until handleNeeded has run.
    return m_handleAllocated && canInsertFromMimeData(QGuiApplication::clipboard()->mimeData());
}

// ---- Undo -------------------------------------------------------------------------------------

bool RichTextEdit::canUndo() const
{
    // Both Qt's stack and a kept kind are needed, so steps older than the limit stay out of reach.
    return document()->isUndoAvailable() && !m_undoKinds->undo.empty();
}

void RichTextEdit::undoEdit()
{
    if (!canUndo())
        return;
    // The kind moves to redo before Qt undoes.
    m_undoKinds->redo.push_back(m_undoKinds->undo.back());
    m_undoKinds->undo.pop_back();
    undo();
}

bool RichTextEdit::canRedo() const
{
    // Redo exists only from version 2 and after handleNeeded has run.
    return m_handleAllocated && richEditVersion() >= 2 && document()->isRedoAvailable()
        && !m_undoKinds->redo.empty();
}

void RichTextEdit::redoEdit()
{
    if (!canRedo())
        return;
    m_undoKinds->undo.push_back(m_undoKinds->redo.back());
    m_undoKinds->redo.pop_back();
    redo();
}

UndoKind RichTextEdit::undoKind() const
{
    if (!m_handleAllocated || richEditVersion() < 2 || !canUndo())
        return udUnknown;
    return m_undoKinds->undo.back();
}

UndoKind RichTextEdit::redoKind() const
{
    if (!canRedo())
        return udUnknown;
    return m_undoKinds->redo.back();
}

void RichTextEdit::clearUndoHistory()
{
    document()->clearUndoRedoStacks();
    m_undoKinds->clear();
}

void RichTextEdit::setUndoLimit(int limit)
{
    // The limit is stored at every version but applied only from version 2. A limit of 0 turns
    // undo off; a lower limit drops the oldest kinds, so 5 kinds with limit 2 keep the last 2.
    limit = std::max(0, limit);
    m_undoLimit = limit;
    if (richEditVersion() < 2)
        return;
    document()->setUndoRedoEnabled(limit > 0);
    if (limit == 0)
        m_undoKinds->clear();
    else if (int(m_undoKinds->undo.size()) > limit)
        m_undoKinds->undo.erase(m_undoKinds->undo.begin(),
                                m_undoKinds->undo.begin() + (int(m_undoKinds->undo.size()) - limit));
}

// ---- Layout area ------------------------------------------------------------------------------

int RichTextEdit::appliedRightMargin(int areaWidth) const
{
    // Unwrapped lines run to the edge of the window, not to a column they never wrap at.
    if (!m_wordWrap)
        return 0;
    // The column left is never narrower than kNarrowestColumn: an area of 300 with a margin of 250
    // applies 204, and an area under 96 applies 0.
    return std::clamp(m_rightMargin, 0, std::max(0, areaWidth - kNarrowestColumn));
}

void RichTextEdit::applyMargins()
{
    int left = m_selectionBar ? kSelectionBarWidth : 0;
    int top = 0;
    // The client area is the viewport together with its margins, the whole inside of the frame.
    const QRect client = viewport()->geometry().marginsAdded(viewportMargins());
    int right = appliedRightMargin(client.width() - left);
    int bottom = 0;
    if (m_formattingRect) {
        left = m_formattingRect->left();
        top = m_formattingRect->top();
        // The right margin narrows the formatting rectangle, as it narrows the client area.
        right = std::max(0, client.width() - (m_formattingRect->left() + m_formattingRect->width())) +
                appliedRightMargin(m_formattingRect->width());
        bottom = std::max(0, client.height() - (m_formattingRect->top() + m_formattingRect->height()));
    }
    const QMargins wanted(std::max(0, left), std::max(0, top), right, bottom);
    if (viewportMargins() != wanted) {
        setViewportMargins(wanted);
        // The margins resize the viewport behind QTextEdit's back: without a relayout the
        // text keeps the old width and runs past the new edge, clipped mid-glyph.
        if (lineWrapMode() == QTextEdit::WidgetWidth)
            setLineWrapColumnOrWidth(lineWrapColumnOrWidth());
        ensureLineIndex();
    }
    if (m_selectionBarWidget) {
        const QRect vp = viewport()->geometry();
        // The bar fills the left margin strip; it is hidden when the bar is off or the left margin
        // is 0.
        m_selectionBarWidget->setGeometry(vp.left() - wanted.left(), vp.top(), wanted.left(), vp.height());
        m_selectionBarWidget->setVisible(m_selectionBar && wanted.left() > 0);
    }
}

void RichTextEdit::setRightMargin(int pixels)
{
    m_rightMargin = std::max(0, pixels);
    applyMargins();
}

void RichTextEdit::setFormattingRect(const QRect& rect)
{
    m_formattingRect = rect;
    applyMargins();
}

QRect RichTextEdit::formattingRect() const
{
    if (m_formattingRect) {
        QRect narrowed = *m_formattingRect;
        // With an explicit rectangle the right margin is taken off its width. Otherwise the
        // viewport's area is given at its margin offset.
        narrowed.setWidth(std::max(0, narrowed.width() - appliedRightMargin(narrowed.width())));
        return narrowed;
    }
    const QMargins m = viewportMargins();
    return QRect(m.left(), m.top(), viewport()->width(), viewport()->height());
}

void RichTextEdit::enableAdvancedTypography()
{
    m_advancedTypography = true;
    QTextOption option = document()->defaultTextOption();
    // Design metrics lay the text out with font design units rather than hinted screen sizes.
    option.setUseDesignMetrics(true);
    document()->setDefaultTextOption(option);
}

// ---- Printing and range formatting -------------------------------------------------------

int RichTextEdit::formatRange(QPainter* renderPainter, int measureDpi, const QRect& areaTwips,
                             const QRect& pageTwips, int from, int to, bool render)
{
    // The formatter is created on first use and kept for later calls.
    if (!m_formatter)
        m_formatter = std::make_unique<RangeFormatter>(*document());
    return m_formatter->formatRange(renderPainter, measureDpi, areaTwips, pageTwips, from, to, render);
}

void RichTextEdit::formatRange()
{
    // The overload with no arguments only releases what the formatter holds.
    if (m_formatter)
        m_formatter->release();
}

void RichTextEdit::printDocument(const QString& caption)
{
    printDocument(caption, printingService());
}

void RichTextEdit::printDocument(const QString& caption, Printing& printing)
{
    if (!m_formatter)
        m_formatter = std::make_unique<RangeFormatter>(*document());
    scrivolt::printDocument(*m_formatter, caption, m_printPageRect, printing);
}

// ---- Properties -------------------------------------------------------------------------------

StreamSettings RichTextEdit::streamSettings() const
{
    StreamSettings s;
    s.format = m_streamFormat;
    s.modes = m_streamMode;
    s.plainText = m_plainText;
    s.richEditVersion = richEditVersion();
    return s;
}

void RichTextEdit::setPlainTextMode(bool plainText)
{
    if (plainText == m_plainText)
        return;
    // Before the handle exists, or below version 2, only the flag changes and the text is left as
    // it is.
    if (!m_handleAllocated || richEditVersion() < 2) {
        m_plainText = plainText;
        return;
    }
    // Switching the text mode passes the document through the format of the new mode:
    // to plain text it loses its formatting, pictures and objects, back it stays so.
    StreamSettings settings = streamSettings();
    settings.format = plainText ? sfPlainText : sfRichText;
    // Modes 0 stream the whole document, not just the selection.
    settings.modes = 0;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    saveToStream(QTextCursor(document()), buffer, settings);
    const bool wasModified = modified();
    ++m_notifySuppressed;
    document()->clear();
    // The flag and typing format switch before reloading, so the text loads as the new mode.
    m_plainText = plainText;
    resetTypingFormat();
    --m_notifySuppressed;
    buffer.seek(0);
    QTextCursor c(document());
    settings.plainText = plainText;
    loadFromStream(c, buffer, settings);
    // afterLoad clears undo, rebuilds the line index and selects the start; the modified flag is
    // then put back.
    afterLoad(true);
    setModified(wasModified);
}

void RichTextEdit::setWordWrap(bool wrap)
{
    // Qt re-lays the document out in place: text, formats, Modified and undo all stay.
    m_wordWrap = wrap;
    setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    applyScrollBars();
    applyMargins();
    ensureLineIndex();
}

void RichTextEdit::applyScrollBars()
{
    // With hiding on, bars show only when needed; otherwise the chosen bars are always shown.
    const Qt::ScrollBarPolicy shown = m_hideScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
    const bool vertical = m_scrollBars == ssVertical || m_scrollBars == ssBoth;
    // No horizontal bar while wrapping, as there is nothing to scroll across.
    const bool horizontal = (m_scrollBars == ssHorizontal || m_scrollBars == ssBoth) && !m_wordWrap;
    setVerticalScrollBarPolicy(vertical ? shown : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? shown : Qt::ScrollBarAlwaysOff);
}

void RichTextEdit::setScrollBars(ScrollStyle style)
{
    m_scrollBars = style;
    applyScrollBars();
}

void RichTextEdit::setHideScrollBars(bool hide)
{
    m_hideScrollBars = hide;
    applyScrollBars();
}

void RichTextEdit::setSelectionBar(bool on)
{
    m_selectionBar = on;
    applyMargins();
}

void RichTextEdit::applySelectionPalette()
{
    QPalette p = palette();
    const QPalette app = QApplication::palette(this);
    if (m_hideSelection) {
        // With hiding on, the inactive highlight matches the background and text colors, so an
        // unfocused selection does not show.
        p.setColor(QPalette::Inactive, QPalette::Highlight, app.color(QPalette::Inactive, QPalette::Base));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, app.color(QPalette::Inactive, QPalette::Text));
    } else {
        // Otherwise the inactive highlight copies the active one, so the selection looks the same
        // without focus.
        p.setColor(QPalette::Inactive, QPalette::Highlight, app.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   app.color(QPalette::Active, QPalette::HighlightedText));
    }
    setPalette(p);
}

void RichTextEdit::setHideSelection(bool hide)
{
    m_hideSelection = hide;
    applySelectionPalette();
}

void RichTextEdit::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    // A repaint on each focus change shows the selection in the palette for the new state.
    viewport()->update();
}

void RichTextEdit::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    viewport()->update();
}

void RichTextEdit::setMaxLength(int length)
{
    // 0 means no own limit; remainingLength then uses the default.
    m_maxLength = std::max(0, length);
}

void RichTextEdit::setWantTabs(bool want)
{
    m_wantTabs = want;
    setTabChangesFocus(!want);
}

void RichTextEdit::setAutoUrlDetect(bool on)
{
    // Below version 2 the setting is ignored, but detection is still reapplied.
    if (richEditVersion() >= 2)
        m_autoUrlDetect = on;
    applyUrlDetection();
}

// ---- Formatting -----------------------------------------------------------------------------

std::optional<QTextCharFormat> RichTextEdit::selectionCharFormat()
{
    if (!m_handleAllocated)
        return std::nullopt;
    const QTextCursor c = textCursor();
    // Properties the text does not set read as those of the default format. nullopt is returned
    // until handleNeeded has run.
    QTextCharFormat format = m_defaultFormat;
    if (!c.hasSelection()) {
        format.merge(c.charFormat());
    } else {
        // The first selected character, not Qt's "format before the position".
        QTextCursor first(document());
        // Position start + 1 reads the first selected character.
        first.setPosition(c.selectionStart() + 1);
        format.merge(first.charFormat());
    }
    return format;
}

std::optional<QTextCharFormat> RichTextEdit::currentDefaultFormat() const
{
    if (!m_handleAllocated)
        return std::nullopt;
    return m_defaultFormat;
}

bool RichTextEdit::mergeSelectionCharFormat(const QTextCharFormat& modifier, bool wholeWord)
{
    if (!m_handleAllocated)
        return false;
    QTextCursor c = textCursor();
    if (m_plainText) {
        // A plain-text control has one format for all of its text.
        if (!allowEdit(0, textLength(), pmCharFormat))
            return false;
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        all.mergeCharFormat(modifier);
        m_defaultFormat.merge(modifier);
        mergeCurrentCharFormat(modifier);
        return true;
    }
    int start = c.selectionStart();
    int end = c.selectionEnd();
    if (start == end && wholeWord) {
        const auto [wordStart, wordEnd] = wordAt(start);
        // wholeWord applies only with the caret strictly inside a word: in "hello", caret 2
        // formats 0 to 5, while caret 0 changes only the typing format.
        if (wordStart < start && start < wordEnd) {
            start = wordStart;
            end = wordEnd;
        }
    }
    if (start == end) {
        // A collapsed caret changes only what is typed next, so no protection check is needed.
        mergeCurrentCharFormat(modifier); // the format of the text typed next
        return true;
    }
    if (!allowEdit(start, end, pmCharFormat))
        return false;
    QTextCursor range(document());
    range.setPosition(start);
    range.setPosition(end, QTextCursor::KeepAnchor);
    range.mergeCharFormat(modifier);
    return true;
}

void RichTextEdit::mergeDefaultCharFormat(const QTextCharFormat& modifier)
{
    if (!m_handleAllocated)
        return;
    // Changing the default format clears the undo history.
    m_defaultFormat.merge(modifier);
    resetTypingFormat();
    clearUndoHistory();
}

bool RichTextEdit::changeSelectedBlocks(const std::function<void(QTextCursor&, const QTextBlock&)>& change)
{
    handleNeeded();
    QTextDocument* doc = document();
    const QTextCursor selection = textCursor();
    QTextBlock first = doc->findBlock(selection.selectionStart());
    QTextBlock last = doc->findBlock(selection.selectionEnd());
    if (m_plainText) {
        first = doc->firstBlock();
        last = doc->lastBlock();
    }
    // The protected range runs from the first block's start to the last block's text end;
    // plain-text mode takes every block.
    if (!allowEdit(first.position(), last.position() + last.length() - 1, pmParaFormat))
        return false;
    QTextCursor c(doc);
    // All blocks change in one edit block, so a single undo step reverts them.
    c.beginEditBlock();
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        change(c, b);
        if (b == last)
            break;
    }
    c.endEditBlock();
    return true;
}

void RichTextEdit::setUnderlineKind(UnderlineType kind)
{
    // Below version 2 every underline kind becomes single.
    if (richEditVersion() < 2 && kind != ulNone)
        kind = ulSingle;
    QTextCharFormat f;
    scrivolt::setUnderlineKind(f, kind);
    mergeSelectionCharFormat(f, false);
}

// ---- Notifications and updates ----------------------------------------------------------------

void RichTextEdit::emitSelectionChangeIfMoved()
{
    const QTextCursor c = textCursor();
    // Positions are stored even while notifications are held back, so a suppressed move never
    // fires late.
    if (c.selectionStart() == m_lastSelStart && c.selectionEnd() == m_lastSelEnd)
        return;
    m_lastSelStart = c.selectionStart();
    m_lastSelEnd = c.selectionEnd();
    if (m_notifySuppressed == 0)
        emit selectionMoved();
}

void RichTextEdit::beginUpdate()
{
    // Only the outermost call stops painting; nested calls just count.
    if (m_updateDepth++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void RichTextEdit::endUpdate()
{
    // Unbalanced calls are ignored. The outermost one repaints and emits a single changed for all
    // edits made in between.
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    viewport()->setUpdatesEnabled(true);
    viewport()->update();
    emit changed();
}

void RichTextEdit::afterLoad(bool wholeDocument)
{
    // A whole-document load cannot be undone; a load into the selection keeps the history.
    if (wholeDocument)
        clearUndoHistory();
    ensureLineIndex();
    setSelection(0, 0, true);
}

void RichTextEdit::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    // Decorations are drawn over Qt's painting, shifted by the scroll offsets so document
    // coordinates land in the viewport.
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    paintCharacterDecorations(painter, *document(), event->rect(), offset, palette());
}

} // namespace scrivolt
