// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "RichTextEditFixture.h"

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

void loadBytes(RichTextEdit& editor, const QByteArray& bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    editor.Lines().LoadFromStream(buffer);
}

TEST_F(RichTextEditTest, TextShowsParagraphEndsAsCrLfWhilePositionsCountThemOnce)
{
    editor.assignText(QStringLiteral("ab\ncd") + QChar(0x00A0) + QStringLiteral("e"));
    EXPECT_EQ(editor.Text(), QStringLiteral("ab\r\ncd") + QChar(0x00A0) + QStringLiteral("e"));
    EXPECT_EQ(editor.TextLength(), 7);
    EXPECT_EQ(editor.GetTextRange(1, 4), QStringLiteral("b\rc"));
    editor.SetSelection(1, 4, false);
    EXPECT_EQ(editor.SelectedText(), QStringLiteral("b\rc"));
    EXPECT_EQ(editor.SelectionLength(), 3);
}

TEST_F(RichTextEditTest, WritingSelectedTextLeavesTheInsertedTextSelected)
{
    editor.assignText(QStringLiteral("0123456789abcdef"));
    editor.SetSelectionStart(10);
    editor.SetSelectedText(QStringLiteral("xyz"));
    EXPECT_EQ(editor.SelectionStart(), 10);
    EXPECT_EQ(editor.SelectionLength(), 3);
    EXPECT_EQ(editor.Text(), QStringLiteral("0123456789xyzabcdef"));

    // A CR LF is one position, so the selection covers exactly what was inserted.
    editor.SetSelection(0, 1, false);
    editor.SetSelectedText(QStringLiteral("a\r\nb"));
    EXPECT_EQ(editor.SelectionStart(), 0);
    EXPECT_EQ(editor.SelectionLength(), 3);
    EXPECT_EQ(editor.SelectedText(), QStringLiteral("a\rb"));
}

TEST_F(RichTextEditTest, LoadingPutsTheCaretAtTheStart)
{
    const QByteArray sources[] = {QByteArray("first line\nsecond line\n"),
                                  QByteArray("{\\rtf1\\ansi {\\b bold} text\\par}")};
    for (const QByteArray& source : sources) {
        editor.assignText(QStringLiteral("some earlier text"));
        editor.SetSelection(5, 9, false);
        loadBytes(editor, source);
        EXPECT_EQ(editor.SelectionStart(), 0) << source.constData();
        EXPECT_EQ(editor.SelectionLength(), 0) << source.constData();
        EXPECT_FALSE(editor.CanUndo()) << "a load starts a new history";
    }
}

TEST_F(RichTextEditTest, LinesCountLaidOutLinesWithoutATrailingEmptyOne)
{
    struct Case {
        const char* text;
        int count;
    };
    const Case cases[] = {{"", 0}, {"abc", 1}, {"abc\n", 1}, {"a\n\nb", 3}, {"a\nb\n\n", 3}};
    for (const Case& c : cases) {
        editor.assignText(QString::fromLatin1(c.text));
        EXPECT_EQ(editor.Lines().Count(), c.count) << c.text;
    }
}

TEST_F(RichTextEditTest, WrappedLinesCountAndReadOneByOne)
{
    editor.resize(200, 300);
    const QString words = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu");
    editor.assignText(words + QStringLiteral("\nlast"));
    const int count = editor.Lines().Count();
    ASSERT_GT(count, 2);
    QString joined;
    for (int i = 0; i + 1 < count; ++i)
        joined += editor.Lines()[i];
    EXPECT_EQ(joined, words);
    EXPECT_EQ(editor.Lines()[count - 1], QStringLiteral("last"));

    editor.SetWordWrap(false);
    EXPECT_EQ(editor.Lines().Count(), 2);

    editor.assignText(QString(5000, QLatin1Char('x')));
    EXPECT_EQ(editor.Lines()[0].size(), EditorLines::kMaxLineLength);
}

TEST_F(RichTextEditTest, CaretPositionIsLineAndColumnOfTheSelectionEnd)
{
    editor.assignText(QStringLiteral("abc\ndefgh\n"));
    editor.SetSelection(1, 7, false);
    EXPECT_EQ(editor.CaretPosition(), QPoint(3, 1));
    editor.SetSelection(10, 10, false);
    EXPECT_EQ(editor.CaretPosition(), QPoint(0, 2));
    // Edits before the caret move it to later lines.
    editor.SetSelection(0, 0, false);
    editor.SetSelectedText(QStringLiteral("new\n"));
    editor.SetSelection(14, 14, false);
    EXPECT_EQ(editor.CaretPosition(), QPoint(0, 3));
}

TEST_F(RichTextEditTest, PlainTextSwitchDropsFormattingAtVersion3AndOnlyStoresTheFlagAtVersion1)
{
    for (int version : {3, 1}) {
        RichTextEdit::SetRichEditVersionForTesting(version);
        editor.assignText(QStringLiteral("bold and plain"));
        editor.SetSelection(0, 4, false);
        editor.SelectionAttributes().SetStyle(fsBold);
        editor.setPlainTextMode(true);
        EXPECT_TRUE(editor.plainTextMode());
        EXPECT_EQ(editor.Text(), QStringLiteral("bold and plain")) << version;
        editor.SetSelection(0, 4, false);
        const bool boldKept = editor.SelectionAttributes().Style() & fsBold;
        EXPECT_EQ(boldKept, version == 1);
        editor.setPlainTextMode(false);
        EXPECT_EQ(editor.Text(), QStringLiteral("bold and plain")) << version;
        editor.SetSelection(0, 4, false);
        EXPECT_EQ(bool(editor.SelectionAttributes().Style() & fsBold), version == 1)
            << "switching back does not restore formatting";
    }
}

TEST_F(RichTextEditTest, WordWrapToggleKeepsTextFormatAndModified)
{
    editor.assignText(QStringLiteral("one two three"));
    editor.SetSelection(4, 7, false);
    editor.SelectionAttributes().SetStyle(fsItalic);
    for (bool modified : {true, false}) {
        editor.SetModified(modified);
        editor.SetWordWrap(false);
        editor.SetWordWrap(true);
        EXPECT_EQ(editor.Modified(), modified);
        EXPECT_EQ(editor.Text(), QStringLiteral("one two three"));
        editor.SetSelection(4, 7, false);
        EXPECT_EQ(editor.SelectionAttributes().Style(), TFontStyles(fsItalic));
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
    const Path paths[] = {
        {"typing", [](RichTextEdit& e) { QTest::keyClicks(&e, QStringLiteral("zz")); }},
        {"backspace", [](RichTextEdit& e) { QTest::keyClick(&e, Qt::Key_Backspace); }},
        {"delete key", [](RichTextEdit& e) { QTest::keyClick(&e, Qt::Key_Delete); }},
        {"enter", [](RichTextEdit& e) { QTest::keyClick(&e, Qt::Key_Return); }},
        {"selected text", [](RichTextEdit& e) { e.SetSelectedText(QStringLiteral("zz")); }},
        {"paste", [](RichTextEdit& e) {
             QGuiApplication::clipboard()->setText(QStringLiteral("zz"));
             e.PasteFromClipboard();
         }},
        {"cut", [](RichTextEdit& e) {
             e.SetSelection(3, 6, false);
             e.CutToClipboard();
         }},
        {"delete selection", [](RichTextEdit& e) {
             e.SetSelection(3, 6, false);
             e.DeleteSelection();
         }},
        {"input method", [](RichTextEdit& e) {
             QInputMethodEvent event;
             event.setCommitString(QStringLiteral("zz"));
             QApplication::sendEvent(&e, &event);
         }},
        {"character format", [](RichTextEdit& e) {
             e.SetSelection(3, 6, false);
             e.SelectionAttributes().SetStyle(fsBold);
         }},
    };
    const QString original = QStringLiteral("abcPROdef");
    for (const Path& path : paths) {
        for (bool allow : {false, true}) {
            editor.assignText(original);
            markRange(3, 6, CharProp::Protected, true);
            const QByteArray before = editor.document()->toHtml().toUtf8();
            editor.SetSelection(4, 4, false);
            int calls = 0;
            editor.setProtectChangeHandler([&](int start, int end, bool& allowChange) {
                ++calls;
                EXPECT_LE(3, end);
                EXPECT_LE(start, 6);
                allowChange = allow;
            });
            path.edit(editor);
            EXPECT_GE(calls, 1) << path.name;
            EXPECT_EQ(editor.document()->toHtml().toUtf8() != before, allow) << path.name;
        }
    }
    // No handler at all: refused.
    editor.setProtectChangeHandler(nullptr);
    editor.assignText(original);
    markRange(3, 6, CharProp::Protected, true);
    editor.SetSelection(4, 4, false);
    QTest::keyClicks(&editor, QStringLiteral("zz"));
    EXPECT_EQ(editor.Text(), original);
}

TEST_F(RichTextEditTest, ProtectChangeExTakesPrecedenceAndNamesThePath)
{
    editor.assignText(QStringLiteral("abcPROdef"));
    markRange(3, 6, CharProp::Protected, true);
    bool plainCalled = false;
    std::vector<TProtectMessage> seen;
    editor.setProtectChangeHandler([&](int, int, bool&) { plainCalled = true; });
    editor.setDetailedProtectChangeHandler([&](TProtectMessage message, int, int, bool& allow) {
        seen.push_back(message);
        allow = true;
    });
    editor.SetSelection(4, 5, false);
    editor.DeleteSelection();
    editor.SetSelection(3, 4, false);
    editor.SetSelectedText(QStringLiteral("x"));
    EXPECT_FALSE(plainCalled);
    EXPECT_EQ(seen, (std::vector<TProtectMessage>{pmDelete, pmReplaceSelection}));
    // Outside protected text nobody is asked.
    seen.clear();
    editor.SetSelection(0, 1, false);
    editor.DeleteSelection();
    EXPECT_TRUE(seen.empty());
}

TEST_F(RichTextEditTest, UndoStepsCarryTheKindOfTheirInputPath)
{
    editor.assignText(QStringLiteral("hello world"));
    editor.SetSelection(11, 11, false);
    QTest::keyClicks(&editor, QStringLiteral("!!"));
    EXPECT_EQ(editor.UndoKind(), udTyping);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(editor.UndoKind(), udDelete);
    editor.SetSelection(0, 5, false);
    editor.CutToClipboard();
    EXPECT_EQ(editor.UndoKind(), udCut);
    editor.PasteFromClipboard();
    EXPECT_EQ(editor.UndoKind(), udPaste);
    EXPECT_EQ(editor.Text(), QStringLiteral("hello world!"));

    editor.undoEdit();
    EXPECT_EQ(editor.RedoKind(), udPaste);
    EXPECT_EQ(editor.UndoKind(), udCut);
    EXPECT_EQ(editor.Text(), QStringLiteral(" world!"));
    editor.redoEdit();
    EXPECT_EQ(editor.Text(), QStringLiteral("hello world!"));

    editor.ClearUndoHistory();
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_EQ(editor.UndoKind(), udUnknown);
}

TEST_F(RichTextEditTest, UndoLimitCapsTheReachableStepsAndVersion1HasNoRedoOrKinds)
{
    editor.assignText(QString());
    editor.SetUndoLimit(2);
    for (const char* word : {"a", "b", "c"}) {
        editor.SetSelection(editor.TextLength(), editor.TextLength(), false);
        editor.SetSelectedText(QString::fromLatin1(word));
    }
    editor.undoEdit();
    editor.undoEdit();
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_EQ(editor.Text(), QStringLiteral("a"));

    RichTextEdit::SetRichEditVersionForTesting(1);
    editor.SetUndoLimit(100);
    QTest::keyClicks(&editor, QStringLiteral("x"));
    EXPECT_TRUE(editor.CanUndo());
    EXPECT_EQ(editor.UndoKind(), udUnknown);
    editor.undoEdit();
    EXPECT_FALSE(editor.CanRedo());
}

TEST_F(RichTextEditTest, CopyAndPasteKeepFormattingThroughRtf)
{
    editor.assignText(QStringLiteral("plain BOLD end"));
    editor.SetSelection(6, 10, false);
    editor.SelectionAttributes().SetStyle(fsBold | fsUnderline);
    editor.CopyToClipboard();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat(QStringLiteral("text/rtf")));
    EXPECT_EQ(data->text(), QStringLiteral("BOLD"));
    EXPECT_TRUE(editor.canPasteFromClipboard());

    editor.SetSelection(0, 0, false);
    editor.PasteFromClipboard();
    EXPECT_EQ(editor.Text(), QStringLiteral("BOLDplain BOLD end"));
    EXPECT_EQ(editor.SelectionStart(), 4) << "the caret follows the pasted text";
    editor.SetSelection(0, 4, false);
    EXPECT_EQ(editor.SelectionAttributes().Style(), TFontStyles(fsBold | fsUnderline));
}

TEST_F(RichTextEditTest, PastingAPictureInsertsAnImageCharacter)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    auto* data = new QMimeData;
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
    editor.assignText(QStringLiteral("ab"));
    editor.SetSelection(1, 1, false);
    ASSERT_TRUE(editor.canPasteFromClipboard());
    editor.PasteFromClipboard();
    EXPECT_EQ(editor.TextLength(), 3);
    editor.SetSelection(1, 2, false);
    EXPECT_EQ(editor.SelectionKind(), TSelectionKinds(skObject));
    editor.SetSelection(0, 3, false);
    EXPECT_EQ(editor.SelectionKind(), TSelectionKinds(skText | skMultiChar | skObject));

    editor.SetAllowObjects(false);
    EXPECT_FALSE(editor.canPasteFromClipboard());
}

TEST_F(RichTextEditTest, MaxLengthLimitsTypingAndReplacement)
{
    editor.assignText(QStringLiteral("abc"));
    editor.SetMaxLength(5);
    editor.SetSelection(3, 3, false);
    QTest::keyClicks(&editor, QStringLiteral("defg"));
    EXPECT_EQ(editor.Text(), QStringLiteral("abcde"));
    editor.SetSelection(0, 1, false);
    editor.SetSelectedText(QStringLiteral("XYZ"));
    EXPECT_EQ(editor.Text(), QStringLiteral("Xbcde"));
}

TEST_F(RichTextEditTest, ChangeNotificationsAndNestedUpdates)
{
    int changes = 0;
    int selections = 0;
    const QMetaObject::Connection changeCount =
        QObject::connect(&editor, &RichTextEdit::changed, &editor, [&] { ++changes; });
    const QMetaObject::Connection selectionCount =
        QObject::connect(&editor, &RichTextEdit::selectionMoved, &editor, [&] { ++selections; });
    const auto disconnectCounters = qScopeGuard([&] {
        QObject::disconnect(changeCount);
        QObject::disconnect(selectionCount);
    });
    editor.assignText(QStringLiteral("abc"));
    changes = 0;
    selections = 0;
    editor.SetSelection(1, 2, false);
    EXPECT_EQ(selections, 1);
    editor.SetSelection(1, 2, false);
    EXPECT_EQ(selections, 1) << "no change, no event";
    QTest::keyClicks(&editor, QStringLiteral("x"));
    EXPECT_EQ(changes, 1);

    changes = 0;
    editor.Lines().BeginUpdate();
    editor.Lines().BeginUpdate();
    editor.SetSelectedText(QStringLiteral("one"));
    editor.Lines().EndUpdate();
    EXPECT_EQ(changes, 0);
    editor.Lines().EndUpdate();
    EXPECT_EQ(changes, 1);
}

TEST_F(RichTextEditTest, ClosingWithOurDataOnTheClipboardAsksWhetherToKeepIt)
{
    for (bool keep : {true, false}) {
        auto owner = std::make_unique<RichTextEdit>();
        owner->HandleNeeded();
        owner->assignText(QStringLiteral("abc"));
        owner->selectAllText();
        owner->CopyToClipboard();
        int chars = -1;
        owner->setSaveClipboardHandler([&](int, int numChars, bool& save) {
            chars = numChars;
            save = keep;
        });
        owner.reset();
        EXPECT_EQ(chars, 3);
        EXPECT_EQ(QGuiApplication::clipboard()->text() == QStringLiteral("abc"), keep);
    }
}

TEST_F(RichTextEditTest, WantReturnsAndReadOnlyStopKeys)
{
    editor.assignText(QStringLiteral("ab"));
    editor.SetSelection(1, 1, false);
    editor.SetWantReturns(false);
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(editor.TextLength(), 2);
    QTest::keyClick(&editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(editor.TextLength(), 3);

    editor.setReadOnly(true);
    QTest::keyClicks(&editor, QStringLiteral("zz"));
    EXPECT_EQ(editor.TextLength(), 3);
}

TEST_F(RichTextEditTest, PrintsOnePageForAnEmptyDocumentAndMorePagesForALongOne)
{
    FakePrinting printer(FakePrinting::sheet(QSize(1400, 2000), 300));
    editor.PrintDocument(QStringLiteral("empty"), printer);
    EXPECT_EQ(printer.pages().size(), 1u);

    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("line %1").arg(i);
    editor.assignText(lines.join(QLatin1Char('\n')));
    FakePrinting longer(FakePrinting::sheet(QSize(1400, 2000), 300));
    editor.PrintDocument(QStringLiteral("long"), longer);
    EXPECT_GT(longer.pages().size(), 1u);
}

TEST(RichTextEditWindow, SelectionAndPasteStateWaitForTheWindow)
{
    RichTextEdit editor;
    EXPECT_FALSE(editor.HandleAllocated());
    EXPECT_FALSE(editor.canPasteFromClipboard());
    EXPECT_FALSE(editor.CanRedo());
    EXPECT_EQ(editor.UndoKind(), udUnknown);
    EXPECT_EQ(editor.SelectionStart(), 0);
    EXPECT_TRUE(editor.HandleAllocated()) << "selection operations create the window";
}

} // namespace
} // namespace scrivolt::test
