// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "RichTextEditFixture.h"

#include "document/KeptField.h"
#include "editor/EditorLines.h"
#include "editor/TextAttributes.h"
#include "support/FakePrinting.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QScopeGuard>
#include <QTest>
#include <QTextBlock>

namespace scrivolt::test {
namespace {

// Feeds raw bytes through lines().loadFromStream, so a test can load plain text or RTF from
// memory.
void loadBytes(RichTextEdit& editor, const QByteArray& bytes)
{
    // QBuffer works on a non-const QByteArray pointer, so the const input is copied into a local
    // that lives until the load is done.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    editor.lines().loadFromStream(buffer);
}

TEST_F(RichTextEditTest, TextShowsParagraphEndsAsCrLfWhilePositionsCountThemOnce)
{
    // The source has one newline and one no-break space. The newline becomes a paragraph end, and
    // the no-break space must come back unchanged.
    m_editor.assignText(QStringLiteral("ab\ncd") + QChar(0x00A0) + QStringLiteral("e"));
    EXPECT_EQ(m_editor.text(), QStringLiteral("ab\r\ncd") + QChar(0x00A0) + QStringLiteral("e"));
    // Positions count the paragraph end once: a, b, end, c, d, no-break space and e give 7. text()
    // above is 8 characters long because of its CR LF.
    EXPECT_EQ(m_editor.textLength(), 7);
    // Range [1, 4) covers b, the paragraph end and c. Inside a range the end reads as a lone CR,
    // not CR LF, so the string's length matches the number of positions.
    EXPECT_EQ(m_editor.getTextRange(1, 4), QStringLiteral("b\rc"));
    m_editor.setSelection(1, 4, false);
    // selectedText uses the same single-CR form as getTextRange.
    EXPECT_EQ(m_editor.selectedText(), QStringLiteral("b\rc"));
    EXPECT_EQ(m_editor.selectionLength(), 3);
}

TEST_F(RichTextEditTest, WritingSelectedTextLeavesTheInsertedTextSelected)
{
    m_editor.assignText(QStringLiteral("0123456789abcdef"));
    // Only the start is set, so the selection is empty at 10 and the write inserts instead of
    // replacing.
    m_editor.setSelectionStart(10);
    m_editor.setSelectedText(QStringLiteral("xyz"));
    // After the write the selection covers the inserted "xyz": start 10, length 3.
    EXPECT_EQ(m_editor.selectionStart(), 10);
    EXPECT_EQ(m_editor.selectionLength(), 3);
    EXPECT_EQ(m_editor.text(), QStringLiteral("0123456789xyzabcdef"));

    // A CR LF is one position, so the selection covers exactly what was inserted.
    m_editor.setSelection(0, 1, false);
    // This replaces the "0" with four characters. a, CR LF and b collapse into three positions.
    m_editor.setSelectedText(QStringLiteral("a\r\nb"));
    EXPECT_EQ(m_editor.selectionStart(), 0);
    EXPECT_EQ(m_editor.selectionLength(), 3);
    // The inserted text reads back with its paragraph end as a lone CR.
    EXPECT_EQ(m_editor.selectedText(), QStringLiteral("a\rb"));
}

TEST_F(RichTextEditTest, LoadingPutsTheCaretAtTheStart)
{
    // One plain text source and one RTF source, so both loaders are held to the same caret and
    // history rules.
    const QByteArray sources[] = {QByteArray("first line\nsecond line\n"),
                                  QByteArray("{\\rtf1\\ansi {\\b bold} text\\par}")};
    for (const QByteArray& source : sources) {
        m_editor.assignText(QStringLiteral("some earlier text"));
        // Each round sets up a non-empty selection first, so a load that kept the old selection
        // fails the checks below.
        m_editor.setSelection(5, 9, false);
        loadBytes(m_editor, source);
        EXPECT_EQ(m_editor.selectionStart(), 0) << source.constData();
        EXPECT_EQ(m_editor.selectionLength(), 0) << source.constData();
        EXPECT_FALSE(m_editor.canUndo()) << "a load starts a new history";
    }
}

TEST_F(RichTextEditTest, TypingAtAFieldsEndGoesAfterTheFieldAndInsideStaysIn)
{
    // "A 12 B" with the field's result "12"; then a result running on into a second paragraph.
    const QByteArray source = "{\\rtf1\\ansi A {\\field{\\*\\fldinst PAGE}{\\fldrslt 12}} B\\par"
                              "{\\field{\\*\\fldinst TOC}{\\fldrslt one\\par two}}\\par}";
    // formatAt reads the cursor format at position + 1, which is the format of the character at
    // position. So this counts the ids keptFieldIds reports for the character typed at the caret.
    const auto fieldsAt = [this](int position) { return keptFieldIds(formatAt(position)).size(); };
    // "A 12 B" puts A at 0, the space at 1, "1" at 2, "2" at 3, the next space at 4, B at 5 and
    // the paragraph end at 6. The second paragraph has "one" at 7-9, its end at 10 and "two" at
    // 11-13, so 14 is just after "two".
    const struct {
        int caret;
        std::size_t fields; // of the typed character
    } cases[] = {
        {4, 0}, // right after "12": outside
        {3, 1}, // between "1" and "2": inside
        {2, 0}, // before the result: the character before is outside
        {10, 1}, // after "one", at the paragraph's end: the result goes on
        {14, 0}, // after "two", the result's end
    };
    for (const auto& c : cases) {
        // The source is reloaded for each case, so the x typed in an earlier case does not shift
        // these positions.
        loadBytes(m_editor, source);
        m_editor.setSelection(c.caret, c.caret, false);
        QTest::keyClicks(&m_editor, QStringLiteral("x"));
        // This is an ASSERT so that the field check below is known to look at the typed x and not
        // at some other character.
        ASSERT_EQ(m_editor.document()->characterAt(c.caret), u'x') << c.caret;
        EXPECT_EQ(fieldsAt(c.caret), c.fields) << c.caret;
    }
}

TEST_F(RichTextEditTest, LinesCountLaidOutLinesWithoutATrailingEmptyOne)
{
    struct Case {
        const char* text;
        int count;
    };
    // "" has no lines. "abc\n" is one line because its trailing empty line is not counted.
    // "a\n\nb" keeps the empty middle line, giving 3. "a\nb\n\n" is a, b and the empty line before
    // the trailing one, also 3.
    const Case cases[] = {{"", 0}, {"abc", 1}, {"abc\n", 1}, {"a\n\nb", 3}, {"a\nb\n\n", 3}};
    for (const Case& c : cases) {
        m_editor.assignText(QString::fromLatin1(c.text));
        EXPECT_EQ(m_editor.lines().count(), c.count) << c.text;
    }
}

TEST_F(RichTextEditTest, WrappedLinesCountAndReadOneByOne)
{
    // At 200 pixels wide the long first paragraph must wrap, which the ASSERT_GT below checks
    // before the loop relies on it.
    m_editor.resize(200, 300);
    const QString words = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu");
    m_editor.assignText(words + QStringLiteral("\nlast"));
    const int count = m_editor.lines().count();
    ASSERT_GT(count, 2);
    QString joined;
    // The wrapped pieces are joined with nothing between them and must still equal the paragraph.
    // So the laid-out lines together keep every space at the breaks, with none dropped or doubled.
    for (int i = 0; i + 1 < count; ++i)
        joined += m_editor.lines()[i];
    EXPECT_EQ(joined, words);
    EXPECT_EQ(m_editor.lines()[count - 1], QStringLiteral("last"));

    m_editor.setWordWrap(false);
    // Without wrapping each paragraph is one line again: the word list and "last".
    EXPECT_EQ(m_editor.lines().count(), 2);

    m_editor.assignText(QString(5000, QLatin1Char('x')));
    // One 5000-character paragraph with wrapping off reads back cut to EditorLines::kMaxLineLength
    // characters.
    EXPECT_EQ(m_editor.lines()[0].size(), EditorLines::kMaxLineLength);
}

TEST_F(RichTextEditTest, CaretPositionIsLineAndColumnOfTheSelectionEnd)
{
    m_editor.assignText(QStringLiteral("abc\ndefgh\n"));
    m_editor.setSelection(1, 7, false);
    EXPECT_EQ(m_editor.caretPosition(), QPoint(3, 1));
    m_editor.setSelection(10, 10, false);
    EXPECT_EQ(m_editor.caretPosition(), QPoint(0, 2));
    // Edits before the caret move it to later lines.
    m_editor.setSelection(0, 0, false);
    m_editor.setSelectedText(QStringLiteral("new\n"));
    m_editor.setSelection(14, 14, false);
    EXPECT_EQ(m_editor.caretPosition(), QPoint(0, 3));
}

TEST_F(RichTextEditTest, PlainTextSwitchDropsFormattingAtVersion3AndOnlyStoresTheFlagAtVersion1)
{
    // Version 3 runs first, then 1. The version is static, and the fixture's TearDown sets it back
    // to 3.
    for (int version : {3, 1}) {
        RichTextEdit::setRichEditVersionForTesting(version);
        m_editor.assignText(QStringLiteral("bold and plain"));
        m_editor.setSelection(0, 4, false);
        // Bold is put on "bold" before the switch, so the check after the switch shows whether the
        // switch cleared it.
        m_editor.selectionAttributes().setStyle(fsBold);
        m_editor.setPlainTextMode(true);
        EXPECT_TRUE(m_editor.plainTextMode());
        EXPECT_EQ(m_editor.text(), QStringLiteral("bold and plain")) << version;
        m_editor.setSelection(0, 4, false);
        // At version 3 the switch drops the bold. At version 1 only plainTextMode changes and the
        // bold stays.
        const bool boldKept = m_editor.selectionAttributes().style() & fsBold;
        EXPECT_EQ(boldKept, version == 1);
        m_editor.setPlainTextMode(false);
        EXPECT_EQ(m_editor.text(), QStringLiteral("bold and plain")) << version;
        m_editor.setSelection(0, 4, false);
        EXPECT_EQ(bool(m_editor.selectionAttributes().style() & fsBold), version == 1)
            << "switching back does not restore formatting";
    }
}

TEST_F(RichTextEditTest, WordWrapToggleKeepsTextFormatAndModified)
{
    m_editor.assignText(QStringLiteral("one two three"));
    m_editor.setSelection(4, 7, false);
    // Italic on "two" (4-7) is the formatting each toggle must keep.
    m_editor.selectionAttributes().setStyle(fsItalic);
    // Both modified states are tried, which shows the toggle neither sets nor clears the flag.
    for (bool modified : {true, false}) {
        m_editor.setModified(modified);
        m_editor.setWordWrap(false);
        m_editor.setWordWrap(true);
        EXPECT_EQ(m_editor.modified(), modified);
        EXPECT_EQ(m_editor.text(), QStringLiteral("one two three"));
        m_editor.setSelection(4, 7, false);
        EXPECT_EQ(m_editor.selectionAttributes().style(), FontStyles(fsItalic));
    }
}

// Every edit path over protected text: refused without a handler, done when the
// handler allows it, and the handler sees the affected range.
TEST_F(RichTextEditTest, ProtectedTextChangesOnlyWhenTheHandlerAllows)
{
    struct Path {
        const char* name;
        std::function<void(RichTextEdit&)> edit;
    };
    // Each path either edits with the caret at 4, inside "PRO", or selects [3, 6) itself. Together
    // they cover keys, input-method text, the clipboard and the direct calls.
    const Path paths[] = {
        {"typing", [](RichTextEdit& e) { QTest::keyClicks(&e, QStringLiteral("zz")); }},
        {"backspace", [](RichTextEdit& e) { QTest::keyClick(&e, Qt::Key_Backspace); }},
        {"delete key", [](RichTextEdit& e) { QTest::keyClick(&e, Qt::Key_Delete); }},
        {"enter", [](RichTextEdit& e) { QTest::keyClick(&e, Qt::Key_Return); }},
        {"selected text", [](RichTextEdit& e) { e.setSelectedText(QStringLiteral("zz")); }},
        {"paste", [](RichTextEdit& e) {
             // The clipboard is filled here so the paste puts "zz" into the protected range.
             QGuiApplication::clipboard()->setText(QStringLiteral("zz"));
             e.pasteFromClipboard();
         }},
        {"cut", [](RichTextEdit& e) {
             e.setSelection(3, 6, false);
             e.cutToClipboard();
         }},
        {"delete selection", [](RichTextEdit& e) {
             e.setSelection(3, 6, false);
             e.deleteSelection();
         }},
        {"input method", [](RichTextEdit& e) {
             // A commit string reaches the editor as input-method text, apart from any key event.
             QInputMethodEvent event;
             event.setCommitString(QStringLiteral("zz"));
             QApplication::sendEvent(&e, &event);
         }},
        {"character format", [](RichTextEdit& e) {
             // A format change alters no text, which is why the check below compares HTML and not
             // text().
             e.setSelection(3, 6, false);
             e.selectionAttributes().setStyle(fsBold);
         }},
    };
    const QString original = QStringLiteral("abcPROdef");
    for (const Path& path : paths) {
        for (bool allow : {false, true}) {
            m_editor.assignText(original);
            // markRange sets the property straight in the document, so the marking itself does not
            // pass through the protection check.
            markRange(3, 6, CharProp::Protected, true);
            // The HTML snapshot includes formatting. A refused format change and a refused text
            // change therefore both show up as no difference.
            const QByteArray before = m_editor.document()->toHtml().toUtf8();
            m_editor.setSelection(4, 4, false);
            int calls = 0;
            // The handler only has to be given a range that overlaps [3, 6). calls must reach at
            // least one per edit, and more calls are allowed.
            m_editor.setProtectChangeHandler([&](int start, int end, bool& allowChange) {
                ++calls;
                EXPECT_LE(3, end);
                EXPECT_LE(start, 6);
                allowChange = allow;
            });
            path.edit(m_editor);
            EXPECT_GE(calls, 1) << path.name;
            // The document must change exactly when the handler allowed it.
            EXPECT_EQ(m_editor.document()->toHtml().toUtf8() != before, allow) << path.name;
        }
    }
    // No handler at all: refused.
    m_editor.setProtectChangeHandler(nullptr);
    m_editor.assignText(original);
    markRange(3, 6, CharProp::Protected, true);
    m_editor.setSelection(4, 4, false);
    QTest::keyClicks(&m_editor, QStringLiteral("zz"));
    EXPECT_EQ(m_editor.text(), original);
}

TEST_F(RichTextEditTest, ProtectChangeExTakesPrecedenceAndNamesThePath)
{
    m_editor.assignText(QStringLiteral("abcPROdef"));
    markRange(3, 6, CharProp::Protected, true);
    bool plainCalled = false;
    std::vector<ProtectMessage> seen;
    // Both handlers are set, and only the detailed one may be asked.
    m_editor.setProtectChangeHandler([&](int, int, bool&) { plainCalled = true; });
    m_editor.setDetailedProtectChangeHandler([&](ProtectMessage message, int, int, bool& allow) {
        seen.push_back(message);
        allow = true;
    });
    // Deleting "R" at 4 leaves "abcPOdef" with the protection over [3, 5), so the next edit at 3
    // is still inside it.
    m_editor.setSelection(4, 5, false);
    m_editor.deleteSelection();
    m_editor.setSelection(3, 4, false);
    m_editor.setSelectedText(QStringLiteral("x"));
    EXPECT_FALSE(plainCalled);
    // Messages arrive in call order: first the delete, then the replacement of the selection.
    EXPECT_EQ(seen, (std::vector<ProtectMessage>{pmDelete, pmReplaceSelection}));
    // Outside protected text nobody is asked.
    seen.clear();
    // "a" at 0 lies outside the protected [3, 5).
    m_editor.setSelection(0, 1, false);
    m_editor.deleteSelection();
    EXPECT_TRUE(seen.empty());
}

TEST_F(RichTextEditTest, UndoStepsCarryTheKindOfTheirInputPath)
{
    m_editor.assignText(QStringLiteral("hello world"));
    m_editor.setSelection(11, 11, false);
    // "!!" makes "hello world!!", and Backspace takes one back, giving "hello world!".
    QTest::keyClicks(&m_editor, QStringLiteral("!!"));
    EXPECT_EQ(m_editor.undoKind(), udTyping);
    QTest::keyClick(&m_editor, Qt::Key_Backspace);
    EXPECT_EQ(m_editor.undoKind(), udDelete);
    m_editor.setSelection(0, 5, false);
    // Cut takes "hello" and leaves " world!" with the caret at 0, where the paste puts it back.
    m_editor.cutToClipboard();
    EXPECT_EQ(m_editor.undoKind(), udCut);
    m_editor.pasteFromClipboard();
    EXPECT_EQ(m_editor.undoKind(), udPaste);
    EXPECT_EQ(m_editor.text(), QStringLiteral("hello world!"));

    // Undoing the paste makes it the redo step and leaves the cut as the undo step.
    m_editor.undoEdit();
    EXPECT_EQ(m_editor.redoKind(), udPaste);
    EXPECT_EQ(m_editor.undoKind(), udCut);
    EXPECT_EQ(m_editor.text(), QStringLiteral(" world!"));
    m_editor.redoEdit();
    EXPECT_EQ(m_editor.text(), QStringLiteral("hello world!"));

    m_editor.clearUndoHistory();
    EXPECT_FALSE(m_editor.canUndo());
    // With an empty history the undo kind falls back to udUnknown.
    EXPECT_EQ(m_editor.undoKind(), udUnknown);
}

TEST_F(RichTextEditTest, UndoLimitCapsTheReachableStepsAndVersion1HasNoRedoOrKinds)
{
    m_editor.assignText(QString());
    // Limit 2 with three writes. "a", "b" and "c" each go to the end, giving "abc".
    m_editor.setUndoLimit(2);
    for (const char* word : {"a", "b", "c"}) {
        m_editor.setSelection(m_editor.textLength(), m_editor.textLength(), false);
        m_editor.setSelectedText(QString::fromLatin1(word));
    }
    m_editor.undoEdit();
    // Two undos remove "c" and "b". The write of "a" lies beyond the limit and cannot be undone.
    m_editor.undoEdit();
    EXPECT_FALSE(m_editor.canUndo());
    EXPECT_EQ(m_editor.text(), QStringLiteral("a"));

    // From here on the version is 1, and the fixture's TearDown sets it back.
    RichTextEdit::setRichEditVersionForTesting(1);
    m_editor.setUndoLimit(100);
    // At version 1 the typed step can be undone but has no kind, and after the undo there is
    // nothing to redo.
    QTest::keyClicks(&m_editor, QStringLiteral("x"));
    EXPECT_TRUE(m_editor.canUndo());
    EXPECT_EQ(m_editor.undoKind(), udUnknown);
    m_editor.undoEdit();
    EXPECT_FALSE(m_editor.canRedo());
}

TEST_F(RichTextEditTest, CopyAndPasteKeepFormattingThroughRtf)
{
    m_editor.assignText(QStringLiteral("plain BOLD end"));
    m_editor.setSelection(6, 10, false);
    m_editor.selectionAttributes().setStyle(fsBold | fsUnderline);
    m_editor.copyToClipboard();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The copy offers RTF beside the plain text. The style check after pasting shows that the
    // paste reads the RTF.
    ASSERT_TRUE(data->hasFormat(QStringLiteral("text/rtf")));
    EXPECT_EQ(data->text(), QStringLiteral("BOLD"));
    EXPECT_TRUE(m_editor.canPasteFromClipboard());

    m_editor.setSelection(0, 0, false);
    m_editor.pasteFromClipboard();
    EXPECT_EQ(m_editor.text(), QStringLiteral("BOLDplain BOLD end"));
    // "BOLD" is 4 positions, so the caret ends at 4.
    EXPECT_EQ(m_editor.selectionStart(), 4) << "the caret follows the pasted text";
    m_editor.setSelection(0, 4, false);
    EXPECT_EQ(m_editor.selectionAttributes().style(), FontStyles(fsBold | fsUnderline));
}

TEST_F(RichTextEditTest, PastingAPictureInsertsAnImageCharacter)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The clipboard takes ownership of the QMimeData given to setMimeData, so it is made with new
    // and not deleted here.
    auto* data = new QMimeData;
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
    m_editor.assignText(QStringLiteral("ab"));
    m_editor.setSelection(1, 1, false);
    ASSERT_TRUE(m_editor.canPasteFromClipboard());
    m_editor.pasteFromClipboard();
    // The picture counts as one position: "a", image, "b".
    EXPECT_EQ(m_editor.textLength(), 3);
    m_editor.setSelection(1, 2, false);
    // The image alone is reported as an object. The whole text adds the text and multi-character
    // kinds.
    EXPECT_EQ(m_editor.selectionKind(), SelectionKinds(skObject));
    m_editor.setSelection(0, 3, false);
    EXPECT_EQ(m_editor.selectionKind(), SelectionKinds(skText | skMultiChar | skObject));

    // With objects disallowed, a picture on the clipboard can no longer be pasted.
    m_editor.setAllowObjects(false);
    EXPECT_FALSE(m_editor.canPasteFromClipboard());
}

TEST_F(RichTextEditTest, MaxLengthLimitsTypingAndReplacement)
{
    m_editor.assignText(QStringLiteral("abc"));
    m_editor.setMaxLength(5);
    m_editor.setSelection(3, 3, false);
    // Only "de" fits: 3 + 2 reaches the limit of 5, and "fg" is dropped.
    QTest::keyClicks(&m_editor, QStringLiteral("defg"));
    EXPECT_EQ(m_editor.text(), QStringLiteral("abcde"));
    m_editor.setSelection(0, 1, false);
    // Replacing one character frees one position, so only the "X" of "XYZ" fits.
    m_editor.setSelectedText(QStringLiteral("XYZ"));
    EXPECT_EQ(m_editor.text(), QStringLiteral("Xbcde"));
}

TEST_F(RichTextEditTest, ChangeNotificationsAndNestedUpdates)
{
    int changes = 0;
    int selections = 0;
    const QMetaObject::Connection changeCount =
        QObject::connect(&m_editor, &RichTextEdit::changed, &m_editor, [&] { ++changes; });
    const QMetaObject::Connection selectionCount =
        QObject::connect(&m_editor, &RichTextEdit::selectionMoved, &m_editor, [&] { ++selections; });
    // The lambdas capture locals by reference while m_editor outlives this body, so the
    // connections are cut when the body ends.
    const auto disconnectCounters = qScopeGuard([&] {
        QObject::disconnect(changeCount);
        QObject::disconnect(selectionCount);
    });
    m_editor.assignText(QStringLiteral("abc"));
    // The counters restart after assignText, so only the events of the steps below count.
    changes = 0;
    selections = 0;
    m_editor.setSelection(1, 2, false);
    EXPECT_EQ(selections, 1);
    // Setting the same selection again must not report a move.
    m_editor.setSelection(1, 2, false);
    EXPECT_EQ(selections, 1) << "no change, no event";
    QTest::keyClicks(&m_editor, QStringLiteral("x"));
    EXPECT_EQ(changes, 1);

    changes = 0;
    // The updates are nested. Change notices are held until the outermost endUpdate.
    m_editor.lines().beginUpdate();
    m_editor.lines().beginUpdate();
    m_editor.setSelectedText(QStringLiteral("one"));
    m_editor.lines().endUpdate();
    EXPECT_EQ(changes, 0);
    m_editor.lines().endUpdate();
    // Only the outer endUpdate releases the held change, and as a single notice.
    EXPECT_EQ(changes, 1);
}

TEST_F(RichTextEditTest, ClosingWithOurDataOnTheClipboardAsksWhetherToKeepIt)
{
    for (bool keep : {true, false}) {
        // This editor is not the fixture's one and is never shown, so handleNeeded is called
        // before it is used.
        auto owner = std::make_unique<RichTextEdit>();
        owner->handleNeeded();
        owner->assignText(QStringLiteral("abc"));
        owner->selectAllText();
        owner->copyToClipboard();
        int chars = -1;
        owner->setSaveClipboardHandler([&](int, int numChars, bool& save) {
            chars = numChars;
            save = keep;
        });
        // Destroying the editor while its copy is still on the clipboard is what calls the save
        // handler, with the 3 copied characters.
        owner.reset();
        EXPECT_EQ(chars, 3);
        // The clipboard keeps "abc" only when the handler set save to true.
        EXPECT_EQ(QGuiApplication::clipboard()->text() == QStringLiteral("abc"), keep);
    }
}

TEST_F(RichTextEditTest, WantReturnsAndReadOnlyStopKeys)
{
    m_editor.assignText(QStringLiteral("ab"));
    m_editor.setSelection(1, 1, false);
    // With returns not wanted, a plain Return inserts nothing. Ctrl+Return still inserts a
    // paragraph end, giving 3 positions.
    m_editor.setWantReturns(false);
    QTest::keyClick(&m_editor, Qt::Key_Return);
    EXPECT_EQ(m_editor.textLength(), 2);
    QTest::keyClick(&m_editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(m_editor.textLength(), 3);

    // Read-only stops typed text as well.
    m_editor.setReadOnly(true);
    QTest::keyClicks(&m_editor, QStringLiteral("zz"));
    EXPECT_EQ(m_editor.textLength(), 3);
}

TEST_F(RichTextEditTest, PrintsOnePageForAnEmptyDocumentAndMorePagesForALongOne)
{
    // The editor holds no text yet. The pages printed are read back through pages().
    FakePrinting printer(FakePrinting::sheet(QSize(1400, 2000), 300));
    m_editor.printDocument(QStringLiteral("empty"), printer);
    EXPECT_EQ(printer.pages().size(), 1u);

    QStringList lines;
    // 200 short lines are enough to run past one page of this sheet.
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("line %1").arg(i);
    m_editor.assignText(lines.join(QLatin1Char('\n')));
    // A fresh FakePrinting, so the page count covers only this job.
    FakePrinting longer(FakePrinting::sheet(QSize(1400, 2000), 300));
    m_editor.printDocument(QStringLiteral("long"), longer);
    EXPECT_GT(longer.pages().size(), 1u);
}

TEST(RichTextEditWindow, SelectionAndPasteStateWaitForTheWindow)
{
    // No fixture and no show(), so the window does not exist yet.
    RichTextEdit editor;
    EXPECT_FALSE(editor.handleAllocated());
    // Before the window exists, these queries give their default answers.
    EXPECT_FALSE(editor.canPasteFromClipboard());
    EXPECT_FALSE(editor.canRedo());
    EXPECT_EQ(editor.undoKind(), udUnknown);
    // selectionStart is the call that creates the window, as the last check shows.
    EXPECT_EQ(editor.selectionStart(), 0);
    EXPECT_TRUE(editor.handleAllocated()) << "selection operations create the window";
}

} // namespace
} // namespace scrivolt::test
