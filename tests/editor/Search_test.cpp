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
        SearchOptions options;
        int expected;
    };
    // Forward cases. From start 1 the match at 0 is skipped, giving 8. [1, 5) cannot hold the
    // "abc" at 3, which ends at 6. Length -5 searches [1, 6) and finds 3. Case is ignored unless
    // soMatchCase is set. Whole word rejects the "cat" inside "concat" at 7 and the one at 11
    // before "_", leaving 17.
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
        m_editor.assignText(QString::fromLatin1(c.text));
        // Backward from 11 finds 8, but from 10 the match at 8 would end at 11, so 0. A CR LF or a
        // lone CR in the pattern matches a paragraph end. In "ab\ncd\nab\ncd" the match at 7 ends
        // at 10: inside a backward search from 11, not from 9. An empty pattern finds nothing.
        // Length INT_MIN finds 4 both forward from 1 and backward from 7.
        EXPECT_EQ(m_editor.findText(QString::fromLatin1(c.pattern), c.start, c.length, c.options), c.expected)
            << c.text << " / " << c.pattern << " from " << c.start;
    }
}

TEST_F(RichTextEditTest, FindTextSelectsTheMatchOnlyWhenAsked)
{
    m_editor.assignText(QStringLiteral("first\nsecond target"));
    // "first" and its end take 0-5 and "second " takes 6-12, so "target" is at 13. Without
    // soSelectFound the selection stays empty.
    EXPECT_EQ(m_editor.findText(QStringLiteral("target"), 0, 100, 0), 13);
    EXPECT_EQ(m_editor.selectionLength(), 0);
    EXPECT_EQ(m_editor.findText(QStringLiteral("target"), 0, 100, soSelectFound), 13);
    EXPECT_EQ(m_editor.selectedText(), QStringLiteral("target"));
}

// A created editor with its search events counted.
class SearchTest : public RichTextEditTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the editor is shown and has its window before the counters
        // are connected.
        RichTextEditTest::SetUp();
        // Each connection uses m_editor as context and captures this. The fixture owns both, so
        // the connections last exactly as long as what they touch.
        QObject::connect(&m_editor, &RichTextEdit::textNotFound, &m_editor,
                         [this](const QString& text) { m_notFound << text; });
        QObject::connect(&m_editor, &RichTextEdit::changed, &m_editor, [this] { ++m_changes; });
        QObject::connect(&m_editor, &RichTextEdit::selectionMoved, &m_editor, [this] { ++m_selectionChanges; });
        QObject::connect(&m_editor, &RichTextEdit::findDialogClosed, &m_editor,
                         [this](FindDialog* dialog) { m_closed << dialog; });
    }

    void resetCounts()
    {
        // m_closed is not cleared here, so it keeps every dialog closed during the test.
        m_notFound.clear();
        m_changes = 0;
        m_selectionChanges = 0;
    }

    // Shows the replace dialog with both strings, then sets whole word and direction. Match case
    // is left as the dialog already has it.
    FindDialog* replaceDialog(const QString& find, const QString& replacement, bool wholeWord, bool down)
    {
        FindDialog* dialog = m_editor.showReplaceDialog(find, replacement);
        dialog->setWholeWord(wholeWord);
        dialog->setDown(down);
        return dialog;
    }

    QStringList m_notFound;
    int m_changes = 0;
    int m_selectionChanges = 0;
    QList<FindDialog*> m_closed;
};

TEST_F(SearchTest, FindNextBeforeAnySearchReportsFailureWithoutEvents)
{
    m_editor.assignText(QStringLiteral("some text"));
    resetCounts();
    // No search has run, so findNext has nothing to repeat and fails quietly.
    EXPECT_FALSE(m_editor.canFindNext());
    EXPECT_FALSE(m_editor.findNext());
    EXPECT_TRUE(m_notFound.isEmpty());
    EXPECT_EQ(m_selectionChanges, 0);

    // Opening a dialog is no search yet, nor is a search for nothing.
    FindDialog* dialog = m_editor.showFindDialog(QString());
    // Clicking find with an empty string still leaves findNext with nothing to repeat, and no
    // textNotFound is emitted.
    dialog->findNextButton->click();
    EXPECT_FALSE(m_editor.findNext());
    EXPECT_TRUE(m_notFound.isEmpty());
}

TEST_F(SearchTest, FindNextRepeatsTheDialogSearchAndWarnsOnceTheTextIsGone)
{
    m_editor.assignText(QStringLiteral("a needle, another needle"));
    FindDialog* dialog = m_editor.showFindDialog(QStringLiteral("needle"));
    // "needle" is at 2 and at 18 in "a needle, another needle".
    dialog->findNextButton->click();
    EXPECT_EQ(m_editor.selectionStart(), 2);
    EXPECT_TRUE(m_editor.findNext());
    EXPECT_EQ(m_editor.selectionStart(), 18);
    // The failed repeat emits textNotFound once, with the search string.
    EXPECT_FALSE(m_editor.findNext()) << "nothing after the last one";
    EXPECT_EQ(m_notFound, QStringList{QStringLiteral("needle")});

    m_notFound.clear();
    m_editor.assignText(QStringLiteral("the text changed"));
    // The search is remembered across a text change, so findNext can still be called. It then
    // fails and warns.
    EXPECT_TRUE(m_editor.canFindNext());
    EXPECT_FALSE(m_editor.findNext());
    EXPECT_EQ(m_notFound, QStringList{QStringLiteral("needle")});

    // Each findNext reads its direction from the dialog. Upward from 14 it reaches the match at 8
    // first.
    dialog->setDown(false);
    m_editor.assignText(QStringLiteral("needle, needle"));
    m_editor.setSelection(14, 14, false);
    EXPECT_TRUE(m_editor.findNext());
    EXPECT_EQ(m_editor.selectionStart(), 8) << "upward as the dialog is set";
}

TEST_F(SearchTest, DialogsShareTheirSearchStringWhenOneIsCreatedAfterTheOther)
{
    FindDialog* find = m_editor.showFindDialog(QStringLiteral("abc"));
    // A newly created replace dialog takes the find dialog's string.
    FindDialog* replace = m_editor.showReplaceDialog(QString(), QString());
    EXPECT_EQ(replace->findText(), QStringLiteral("abc"));
    // showFindDialog returns the dialog that already exists.
    EXPECT_EQ(m_editor.showFindDialog(QString()), find);
    EXPECT_EQ(find->findText(), QStringLiteral("abc")) << "an empty string keeps the previous one";
    // The existing replace dialog takes the new replacement.
    m_editor.showReplaceDialog(QStringLiteral("xyz"), QStringLiteral("new"));
    EXPECT_EQ(replace->replaceText(), QStringLiteral("new"));
    EXPECT_EQ(find->findText(), QStringLiteral("abc")) << "only a new dialog copies";

    // Closing by the cancel button and by reject both report findDialogClosed, in that order.
    find->cancelButton->click();
    replace->reject();
    EXPECT_EQ(m_closed, (QList<FindDialog*>{find, replace}));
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
    // In "cat x cat cats cat" with "x" selected, going down replaces the matches at 6 and 15 and
    // skips "cats" as no whole word. Going up reaches only the one at 0. A selection that is
    // itself a match is replaced first: "cat" at 4 under the case-insensitive "CAT".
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
        m_editor.assignText(QString::fromLatin1(c.text));
        m_editor.setSelection(c.start, c.end, false);
        resetCounts();
        FindDialog* dialog = replaceDialog(QString::fromLatin1(c.find), QStringLiteral("dog"), c.wholeWord, c.down);
        dialog->replaceAllButton->click();
        const QString result = QString::fromLatin1(c.result);
        // text() reports each paragraph end as CR LF, so the expected string has its newlines
        // converted to match.
        EXPECT_EQ(m_editor.text(), QString(result).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
        EXPECT_EQ(m_notFound, c.notFound ? QStringList{QString::fromLatin1(c.find)} : QStringList());
        const bool changed = !c.notFound;
        // A run that replaced anything reports one change and one selection move, and it undoes as
        // a single step.
        EXPECT_EQ(m_changes, changed ? 1 : 0);
        EXPECT_EQ(m_selectionChanges, changed ? 1 : 0);
        if (changed) {
            m_editor.undoEdit();
            EXPECT_EQ(m_editor.text(), QString::fromLatin1(c.text)) << "one undo step";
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
    // "blue" at 5-9 is not "red", so nothing is replaced and the next red, at 14, is selected. In
    // "red, blue" no red follows, so nothing is selected and a warning comes. "Red" matches "red"
    // without match case: it becomes "X red", and the red now at 2 is selected. Under match case
    // it stays, and the next is at 4. "cat" inside "cats" is no whole word, so 5 is selected next.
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
        m_editor.assignText(QString::fromLatin1(c.text));
        m_editor.setSelection(c.start, c.end, false);
        FindDialog* dialog = replaceDialog(QString::fromLatin1(c.find), QString::fromLatin1(c.replacement),
                                                   c.wholeWord, true);
        // replaceDialog leaves match case alone, so it is set here per case.
        dialog->setMatchCase(c.matchCase);
        resetCounts();
        dialog->replaceButton->click();
        EXPECT_EQ(m_editor.text(), QString::fromLatin1(c.result));
        if (c.nextSelection >= 0) {
            EXPECT_EQ(m_editor.selectionStart(), c.nextSelection);
        }
        // A warning comes exactly when no next match was selected.
        EXPECT_EQ(m_notFound.isEmpty(), c.nextSelection >= 0);
        // The same replace dialog serves every round, so its match case and replacement field are
        // reset before the next case.
        dialog->setMatchCase(false);
        dialog->replaceEdit->clear();
    }
}

TEST_F(SearchTest, ReplaceAllNeverRevisitsItsOwnReplacements)
{
    for (const bool down : {true, false}) {
        m_editor.assignText(QStringLiteral("a a a"));
        m_editor.setSelection(down ? 0 : 4, down ? 1 : 5, false); // the first match in the direction
        // "aa" contains "a", so a run that searched its own output would replace again. Each of
        // the three must become exactly "aa".
        replaceDialog(QStringLiteral("a"), QStringLiteral("aa"), false, down)->replaceAllButton->click();
        EXPECT_EQ(m_editor.text(), QStringLiteral("aa aa aa")) << down;
    }
}

TEST_F(SearchTest, ReplaceAllLeavesProtectedMatchesAndCountsOnlyWhatItReplaced)
{
    m_editor.assignText(QStringLiteral("cat cat cat"));
    // The "cat" at 4-7 is protected, and the run replaces around it.
    markRange(4, 7, CharProp::Protected, true);
    m_editor.setSelection(0, 3, false);
    replaceDialog(QStringLiteral("cat"), QStringLiteral("dog"), false, true)->replaceAllButton->click();
    EXPECT_EQ(m_editor.text(), QStringLiteral("dog cat dog"));
    // Something was replaced, so no warning comes even though one match was left.
    EXPECT_TRUE(m_notFound.isEmpty());

    // Nothing but a protected match after the selection: nothing was replaced.
    m_editor.setSelection(0, 3, false);
    resetCounts();
    replaceDialog(QStringLiteral("cat"), QStringLiteral("cow"), false, true)->replaceAllButton->click();
    EXPECT_EQ(m_editor.text(), QStringLiteral("dog cat dog"));
    // The selected "dog" is no match and the only cat ahead is protected. Nothing changes, and the
    // warning comes.
    EXPECT_EQ(m_notFound, QStringList{QStringLiteral("cat")});
}

TEST_F(SearchTest, ReplaceReplacesTheSelectionAndSelectsTheNextMatch)
{
    m_editor.assignText(QStringLiteral("red, red and red"));
    FindDialog* dialog = replaceDialog(QStringLiteral("red"), QStringLiteral("blue"), false, true);
    // Find next first selects the "red" at 0, so the replace has a match to work on.
    dialog->findNextButton->click();
    dialog->replaceButton->click();
    EXPECT_EQ(m_editor.text(), QStringLiteral("blue, red and red"));
    // "blue" takes 0-3, so the next "red" starts at 6 and is selected.
    EXPECT_EQ(m_editor.selectionStart(), 6);
    EXPECT_EQ(m_editor.selectedText(), QStringLiteral("red"));
}

TEST(FindDialogPlacement, MovesOnlyADialogThatCoversTheMatch)
{
    struct Case {
        QRect dialog;
        QPoint topLeft;
        int screenHeight;
        std::optional<QPoint> expected;
    };
    // A dialog 150 high that covers a match at y 450-470 moves above it, to 450 - 150 - 20 = 280.
    // With the match at y 100-120 there is no room above (100 - 170 < 0), so the dialog goes
    // below, at 120 + 20 = 140. On a screen 200 high, below would end at 140 + 150 = 290, so it
    // does not move. x stays at 100 in every move.
    const Case cases[] = {
        {QRect(100, 100, 300, 150), QPoint(600, 600), 1024, std::nullopt},    // clear of it
        {QRect(100, 400, 300, 150), QPoint(200, 450), 1024, QPoint(100, 280)}, // room above
        {QRect(100, 50, 300, 150), QPoint(200, 100), 1024, QPoint(100, 140)},  // else below
        {QRect(0, 0, 300, 150), QPoint(50, 100), 200, std::nullopt},           // room nowhere
        // Only the end of the match, moved down, is under the dialog.
        {QRect(100, 300, 300, 150), QPoint(50, 290), 1024, QPoint(100, 120)},
    };
    for (const Case& c : cases) {
        // The match box is 100 wide and 20 tall.
        const QPoint bottomRight = c.topLeft + QPoint(100, 20);
        // In the last case topLeft (50, 290) lies outside the dialog but bottomRight (150, 310)
        // falls inside it. So the dialog still moves above, to 290 - 170 = 120.
        EXPECT_EQ(positionOutOfTheWay(c.dialog, c.topLeft, bottomRight, c.screenHeight), c.expected)
            << c.topLeft.y();
    }
}

} // namespace
} // namespace scrivolt::test
