// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "RichTextEditFixture.h"

#include "editor/FindDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <climits>

namespace scrivolt::test {
namespace {

TEST_F(RichTextEditTest, FindTextFindsTheMatchInsideTheRangeWithTheOptionsGiven)
{
    struct Case {
        const char* text;
        const char* pattern;
        int start;
        int length;
        TSearchOptions options;
        int expected;
    };
    const Case cases[] = {
        {"one two one", "one", 1, 20, 0, 8},
        {"abcabc", "abc", 0, 5, 0, 0},
        {"abcabc", "abc", 1, 4, 0, -1}, // the second match would end past the range
        {"abcabc", "abc", 1, -5, 0, 3}, // a negative length counts as its size
        {"Hello hello", "hello", 0, 20, 0, 0},
        {"Hello hello", "hello", 0, 20, soMatchCase, 6},
        {"cat concat cat_x cat", "cat", 1, 30, soWholeWord, 17},
        {"one two one", "one", 11, 12, soBackward, 8},
        {"one two one", "one", 10, 11, soBackward, 0}, // must end by the start
        {"one two one", "ONE", 11, 12, soBackward | soMatchCase, -1},
        {"ab\ncd", "b\r\nc", 0, 10, 0, 1},
        {"ab\ncd\nef", "d\ref", 0, 10, 0, 4},
        {"ab\ncd\nab\ncd", "b\r\nc", 11, 12, soBackward, 7},
        {"ab\ncd\nab\ncd", "b\r\nc", 9, 10, soBackward, 1},
        {"abc", "", 0, 10, 0, -1},
        {"abc abc", "abc", 1, INT_MIN, 0, 4},
        {"abc abc", "abc", 7, INT_MIN, soBackward, 4},
    };
    for (const Case& c : cases) {
        editor.assignText(QString::fromLatin1(c.text));
        EXPECT_EQ(editor.FindText(QString::fromLatin1(c.pattern), c.start, c.length, c.options), c.expected)
            << c.text << " / " << c.pattern << " from " << c.start;
    }
}

TEST_F(RichTextEditTest, FindTextSelectsTheMatchOnlyWhenAsked)
{
    editor.assignText(QStringLiteral("first\nsecond target"));
    EXPECT_EQ(editor.FindText(QStringLiteral("target"), 0, 100, 0), 13);
    EXPECT_EQ(editor.SelectionLength(), 0);
    EXPECT_EQ(editor.FindText(QStringLiteral("target"), 0, 100, soSelectFound), 13);
    EXPECT_EQ(editor.SelectedText(), QStringLiteral("target"));
}

// A created editor with its search events counted.
class SearchTest : public RichTextEditTest {
protected:
    void SetUp() override
    {
        RichTextEditTest::SetUp();
        QObject::connect(&editor, &RichTextEdit::textNotFound, &editor,
                         [this](const QString& text) { notFound << text; });
        QObject::connect(&editor, &RichTextEdit::changed, &editor, [this] { ++changes; });
        QObject::connect(&editor, &RichTextEdit::selectionMoved, &editor, [this] { ++selectionChanges; });
        QObject::connect(&editor, &RichTextEdit::findDialogClosed, &editor,
                         [this](FindDialog* dialog) { closed << dialog; });
    }

    void resetCounts()
    {
        notFound.clear();
        changes = 0;
        selectionChanges = 0;
    }

    FindDialog* replaceDialog(const QString& find, const QString& replacement, bool wholeWord, bool down)
    {
        FindDialog* dialog = editor.ShowReplaceDialog(find, replacement);
        dialog->SetWholeWord(wholeWord);
        dialog->SetDown(down);
        return dialog;
    }

    QStringList notFound;
    int changes = 0;
    int selectionChanges = 0;
    QList<FindDialog*> closed;
};

TEST_F(SearchTest, FindNextBeforeAnySearchReportsFailureWithoutEvents)
{
    editor.assignText(QStringLiteral("some text"));
    resetCounts();
    EXPECT_FALSE(editor.CanFindNext());
    EXPECT_FALSE(editor.FindNext());
    EXPECT_TRUE(notFound.isEmpty());
    EXPECT_EQ(selectionChanges, 0);

    // Opening a dialog is no search yet, nor is a search for nothing.
    FindDialog* dialog = editor.ShowFindDialog(QString());
    dialog->FindNextButton->click();
    EXPECT_FALSE(editor.FindNext());
    EXPECT_TRUE(notFound.isEmpty());
}

TEST_F(SearchTest, FindNextRepeatsTheDialogSearchAndWarnsOnceTheTextIsGone)
{
    editor.assignText(QStringLiteral("a needle, another needle"));
    FindDialog* dialog = editor.ShowFindDialog(QStringLiteral("needle"));
    dialog->FindNextButton->click();
    EXPECT_EQ(editor.SelectionStart(), 2);
    EXPECT_TRUE(editor.FindNext());
    EXPECT_EQ(editor.SelectionStart(), 18);
    EXPECT_FALSE(editor.FindNext()) << "nothing after the last one";
    EXPECT_EQ(notFound, QStringList{QStringLiteral("needle")});

    notFound.clear();
    editor.assignText(QStringLiteral("the text changed"));
    EXPECT_TRUE(editor.CanFindNext());
    EXPECT_FALSE(editor.FindNext());
    EXPECT_EQ(notFound, QStringList{QStringLiteral("needle")});

    dialog->SetDown(false);
    editor.assignText(QStringLiteral("needle, needle"));
    editor.SetSelection(14, 14, false);
    EXPECT_TRUE(editor.FindNext());
    EXPECT_EQ(editor.SelectionStart(), 8) << "upward as the dialog is set";
}

TEST_F(SearchTest, DialogsShareTheirSearchStringWhenOneIsCreatedAfterTheOther)
{
    FindDialog* find = editor.ShowFindDialog(QStringLiteral("abc"));
    FindDialog* replace = editor.ShowReplaceDialog(QString(), QString());
    EXPECT_EQ(replace->FindText(), QStringLiteral("abc"));
    EXPECT_EQ(editor.ShowFindDialog(QString()), find);
    EXPECT_EQ(find->FindText(), QStringLiteral("abc")) << "an empty string keeps the previous one";
    editor.ShowReplaceDialog(QStringLiteral("xyz"), QStringLiteral("new"));
    EXPECT_EQ(replace->ReplaceText(), QStringLiteral("new"));
    EXPECT_EQ(find->FindText(), QStringLiteral("abc")) << "only a new dialog copies";

    find->CancelButton->click();
    replace->reject();
    EXPECT_EQ(closed, (QList<FindDialog*>{find, replace}));
}

// A selection that is not a match (or only the caret) is where the run starts, never
// text to overwrite; a selected match is the first replacement and counts.
TEST_F(SearchTest, ReplaceAllReplacesMatchesOnlyInTheDialogsDirection)
{
    struct Case {
        const char* name;
        const char* text;
        int start;
        int end;
        const char* find;
        bool wholeWord;
        bool down;
        const char* result;
        bool notFound;
    };
    const Case cases[] = {
        {"word selected, down", "cat x cat cats cat", 4, 5, "cat", true, true, "cat x dog cats dog", false},
        {"word selected, up", "cat x cat cats cat", 4, 5, "cat", true, false, "dog x cat cats cat", false},
        {"a line selected, no match", "first line\nsecond", 0, 10, "TXT", false, true, "first line\nsecond", true},
        {"only the caret, no match", "abc x", 2, 2, "zzz", false, true, "abc x", true},
        {"the selection is the only match", "abc cat", 4, 7, "CAT", true, true, "abc dog", false},
        {"whole word: part of a word is no match", "cats", 0, 3, "cat", true, true, "cats", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.assignText(QString::fromLatin1(c.text));
        editor.SetSelection(c.start, c.end, false);
        resetCounts();
        FindDialog* dialog = replaceDialog(QString::fromLatin1(c.find), QStringLiteral("dog"), c.wholeWord, c.down);
        dialog->ReplaceAllButton->click();
        const QString result = QString::fromLatin1(c.result);
        EXPECT_EQ(editor.Text(), QString(result).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
        EXPECT_EQ(notFound, c.notFound ? QStringList{QString::fromLatin1(c.find)} : QStringList());
        const bool changed = !c.notFound;
        EXPECT_EQ(changes, changed ? 1 : 0);
        EXPECT_EQ(selectionChanges, changed ? 1 : 0);
        if (changed) {
            editor.undoEdit();
            EXPECT_EQ(editor.Text(), QString::fromLatin1(c.text)) << "one undo step";
        }
    }
}

TEST_F(SearchTest, ReplaceReplacesOnlyASelectionThatIsAMatch)
{
    struct Case {
        const char* name;
        const char* text;
        int start;
        int end;
        const char* find;
        const char* replacement;
        bool matchCase;
        bool wholeWord;
        const char* result;
        int nextSelection; // where the following match is selected, -1 for none
    };
    const Case cases[] = {
        {"other text selected", "red, blue and red", 5, 9, "red", "X", false, false, "red, blue and red", 14},
        {"other text, empty replacement", "red, blue", 5, 9, "red", "", false, false, "red, blue", -1},
        {"only the caret", "abc", 1, 1, "b", "X", false, false, "abc", 1},
        {"a match in another case", "Red red", 0, 3, "red", "X", false, false, "X red", 2},
        {"not a match under match case", "Red red", 0, 3, "red", "X", true, false, "Red red", 4},
        {"not a whole word", "cats cat", 0, 3, "cat", "X", false, true, "cats cat", 5},
        {"a whole word", "cats cat", 5, 8, "cat", "", false, true, "cats ", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.assignText(QString::fromLatin1(c.text));
        editor.SetSelection(c.start, c.end, false);
        FindDialog* dialog = replaceDialog(QString::fromLatin1(c.find), QString::fromLatin1(c.replacement),
                                                   c.wholeWord, true);
        dialog->SetMatchCase(c.matchCase);
        resetCounts();
        dialog->ReplaceButton->click();
        EXPECT_EQ(editor.Text(), QString::fromLatin1(c.result));
        if (c.nextSelection >= 0) {
            EXPECT_EQ(editor.SelectionStart(), c.nextSelection);
        }
        EXPECT_EQ(notFound.isEmpty(), c.nextSelection >= 0);
        dialog->SetMatchCase(false);
        dialog->ReplaceEdit->clear();
    }
}

TEST_F(SearchTest, ReplaceAllNeverRevisitsItsOwnReplacements)
{
    for (const bool down : {true, false}) {
        editor.assignText(QStringLiteral("a a a"));
        editor.SetSelection(down ? 0 : 4, down ? 1 : 5, false); // the first match in the direction
        replaceDialog(QStringLiteral("a"), QStringLiteral("aa"), false, down)->ReplaceAllButton->click();
        EXPECT_EQ(editor.Text(), QStringLiteral("aa aa aa")) << down;
    }
}

TEST_F(SearchTest, ReplaceAllLeavesProtectedMatchesAndCountsOnlyWhatItReplaced)
{
    editor.assignText(QStringLiteral("cat cat cat"));
    markRange(4, 7, CharProp::Protected, true);
    editor.SetSelection(0, 3, false);
    replaceDialog(QStringLiteral("cat"), QStringLiteral("dog"), false, true)->ReplaceAllButton->click();
    EXPECT_EQ(editor.Text(), QStringLiteral("dog cat dog"));
    EXPECT_TRUE(notFound.isEmpty());

    // Nothing but a protected match after the selection: nothing was replaced.
    editor.SetSelection(0, 3, false);
    resetCounts();
    replaceDialog(QStringLiteral("cat"), QStringLiteral("cow"), false, true)->ReplaceAllButton->click();
    EXPECT_EQ(editor.Text(), QStringLiteral("dog cat dog"));
    EXPECT_EQ(notFound, QStringList{QStringLiteral("cat")});
}

TEST_F(SearchTest, ReplaceReplacesTheSelectionAndSelectsTheNextMatch)
{
    editor.assignText(QStringLiteral("red, red and red"));
    FindDialog* dialog = replaceDialog(QStringLiteral("red"), QStringLiteral("blue"), false, true);
    dialog->FindNextButton->click();
    dialog->ReplaceButton->click();
    EXPECT_EQ(editor.Text(), QStringLiteral("blue, red and red"));
    EXPECT_EQ(editor.SelectionStart(), 6);
    EXPECT_EQ(editor.SelectedText(), QStringLiteral("red"));
}

TEST(FindDialogPlacement, MovesOnlyADialogThatCoversTheMatch)
{
    struct Case {
        QRect dialog;
        QPoint topLeft;
        int screenHeight;
        std::optional<QPoint> expected;
    };
    const Case cases[] = {
        {QRect(100, 100, 300, 150), QPoint(600, 600), 1024, std::nullopt},    // clear of it
        {QRect(100, 400, 300, 150), QPoint(200, 450), 1024, QPoint(100, 280)}, // room above
        {QRect(100, 50, 300, 150), QPoint(200, 100), 1024, QPoint(100, 140)},  // else below
        {QRect(0, 0, 300, 150), QPoint(50, 100), 200, std::nullopt},           // room nowhere
        // Only the end of the match, moved down, is under the dialog.
        {QRect(100, 300, 300, 150), QPoint(50, 290), 1024, QPoint(100, 120)},
    };
    for (const Case& c : cases) {
        const QPoint bottomRight = c.topLeft + QPoint(100, 20);
        EXPECT_EQ(positionOutOfTheWay(c.dialog, c.topLeft, bottomRight, c.screenHeight), c.expected)
            << c.topLeft.y();
    }
}

} // namespace
} // namespace scrivolt::test
