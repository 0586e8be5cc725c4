// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/EditorSpellingDocument.h"
#include "editor/RichTextEdit.h"
#include "spelling/SpellCheckControl.h"
#include "spelling/SpellingPass.h"
#include "support/TestDoubles.h"

#include <QHash>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scrivolt::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// The editor's document for the pass, remembering the selection the pass made last (the
// editor shows it only when asked).
class RecordingDocument : public EditorSpellingDocument {
public:
    using EditorSpellingDocument::EditorSpellingDocument;
    // Records the range and then forwards it, so the editor's real selection still changes as the
    // pass expects.
    void select(int start, int length) override
    {
        selection = {start, length};
        EditorSpellingDocument::select(start, length);
    }
    // A default-constructed pair is {0, 0} until the pass first selects.
    std::pair<int, int> selection;
};

// A checker that knows every word except the ones the test scripts: those get their
// replacement, or cancel the check. Like some real controls it raises both replacement
// events for one word. It notes each word with the document selection at that moment.
class ScriptedSpellControl : public SpellCheckControl {
public:
    // A script value meaning "cancel the check" rather than a replacement word.
    static constexpr const char* cancel = "<cancel>";

    explicit ScriptedSpellControl(RecordingDocument& document) : m_document(document) {}

    void clearCounts() override
    {
        m_words = 0;
        m_replaced = 0;
    }
    // For each word, the control records the text and the selection the pass made just before
    // asking, then resets the result and counts the word. A scripted word raises misspelled and
    // then afterPopup. Every word ends with complete. The replacement is counted once in
    // m_replaced even though two events fire.
    void checkText(const QString& text) override
    {
        checked.append(text);
        if (onCheck)
            onCheck();
        selections.append(m_document.selection);
        m_replacement.clear();
        m_result = resultOk;
        ++m_words;
        // A word missing from the script keeps resultOk and an empty replacement.
        const auto answer = script.constFind(text);
        if (answer != script.cend()) {
            if (*answer == QLatin1String(cancel)) {
                m_result = resultCancelled;
            } else {
                m_replacement = *answer;
                ++m_replaced;
            }
            raise(events().misspelled);
            raise(events().afterPopup);
        }
        raise(events().complete);
    }
    QString replacementWord() const override { return m_replacement; }
    int resultCode() const override { return m_result; }
    int wordCount() const override { return m_words; }
    int replaceCount() const override { return m_replaced; }
    void setPopupError(bool) override {}

    QHash<QString, QString> script;
    // Runs before anything is recorded, so a test can re-enter the pass in the middle of a check.
    std::function<void()> onCheck;
    QStringList checked;
    QList<std::pair<int, int>> selections;

private:
    RecordingDocument& m_document;
    QString m_replacement;
    int m_result = resultOk;
    int m_words = 0;
    int m_replaced = 0;
};

// The text is built with CRLF breaks and fixed indentation, so it must match the pass's summary
// character for character.
QString summaryText(int words, int replaced)
{
    return QStringLiteral("*** Document Spell-Check Completed ***\r\n\r\n              %1 words checked.\r\n\r\n"
                          "              %2 words replaced.")
        .arg(words)
        .arg(replaced);
}

class SpellingPassTest : public testing::Test {
protected:
    // The members are declared so that each one is built after the object it refers to: editor,
    // then document, then control, then pass. Reordering the declarations would hand out
    // references to unbuilt objects.
    SpellingPassTest() : m_document(m_editor, [] {}), m_control(m_document), m_pass(m_document, m_control) {}

    // The whole check on `text`, answering its summary box.
    void check(const QString& text)
    {
        m_editor.setPlainText(text);
        // The answer for the summary box is queued before run, because each completed pass ends
        // with that box.
        m_doubles.prompts.expectMessage(MessageResult::Ok);
        m_pass.run();
    }

    TestDoubles m_doubles;
    RichTextEdit m_editor;
    RecordingDocument m_document;
    ScriptedSpellControl m_control;
    SpellingPass m_pass;
};

TEST_F(SpellingPassTest, WordsAreSplitByTheLetterSetWithApostrophesInside)
{
    const struct {
        const char16_t* text;
        QStringList words;
    } cases[] = {
        {u"it's done", {"it's", "done"}},
        {u"rock'n'roll", {"rock'n'roll"}},
        {u"dogs' bones", {"dogs", "bones"}},
        {u"'quoted'", {"quoted"}},
        {u"abc123def", {"abc", "def"}},
        {u"snake_case", {"snake", "case"}},
        {u"caf\u00e9 na\u00efve", {QString::fromUtf16(u"caf\u00e9"), QString::fromUtf16(u"na\u00efve")}},
        // × (215) and ÷ (247) are no letters; 412 is the last letter, 413 is not.
        {u"a\u00d7b\u00f7c \u019c\u019d", {"a", "b", "c", QString::fromUtf16(u"\u019c")}},
    };
    for (const auto& testCase : cases) {
        // The control lives across all cases, so its word list is cleared for each one.
        m_control.checked.clear();
        check(QString::fromUtf16(testCase.text));
        EXPECT_EQ(m_control.checked, testCase.words) << QString::fromUtf16(testCase.text).toStdString();
    }
}

TEST_F(SpellingPassTest, EachWordIsSelectedWithParagraphEndsCountedOnceAndATrailingApostropheCovered)
{
    check(QStringLiteral("dogs' day\none\n\ntwo"));
    EXPECT_THAT(m_control.checked, ElementsAre("dogs", "day", "one", "two"));
    // "dogs'" is selected as 0 to 5, including the trailing apostrophe, though "dogs" is what gets
    // checked. "dogs' day" plus one newline is 10 characters, so "one" starts at 10. Each of the
    // next two newlines adds one position, so "two" starts at 15.
    EXPECT_THAT(m_control.selections, ElementsAreArray({std::pair{0, 5}, {6, 3}, {10, 3}, {15, 3}}));
    // The check ends with the caret at the start.
    EXPECT_EQ(m_editor.selectionStart(), 0);
    EXPECT_EQ(m_editor.selectionLength(), 0);
    EXPECT_EQ(m_pass.summary(), summaryText(4, 0));
    EXPECT_EQ(m_doubles.prompts.records().last().text, summaryText(4, 0));
    EXPECT_EQ(m_doubles.prompts.records().last().messageKind, MessageKind::Information);
}

TEST_F(SpellingPassTest, ReplacementsShiftLaterSelectionsAndAreAppliedOnceThoughBothEventsFire)
{
    m_control.script = {{"teh", "the quick"}, {"sta", "sat"}, {"dgos", "dogs"}};
    check(QStringLiteral("teh cat\nsta dgos' bone"));
    // The editor reports line breaks as CRLF, although the selection offsets above count each
    // break once.
    EXPECT_EQ(m_editor.text(), QStringLiteral("the quick cat\r\nsat dogs' bone"));
    EXPECT_THAT(m_control.checked, ElementsAre("teh", "cat", "sta", "dgos", "bone"));
    EXPECT_THAT(m_control.selections,
                ElementsAreArray({std::pair{0, 3}, {10, 3}, {14, 3}, {18, 5}, {24, 4}}));
    // The 3 replacements are counted once each despite the two events per word.
    EXPECT_EQ(m_pass.summary(), summaryText(5, 3));
}

TEST_F(SpellingPassTest, CancelStopsAtTheWordAndLeavesItSelected)
{
    m_control.script = {{"two", ScriptedSpellControl::cancel}};
    check(QStringLiteral("one two three"));
    EXPECT_THAT(m_control.checked, ElementsAre("one", "two"));
    // The cancelled word "two" stays selected at offsets 4 to 7.
    EXPECT_EQ(m_editor.selectionStart(), 4);
    EXPECT_EQ(m_editor.selectionLength(), 3);
    EXPECT_EQ(m_doubles.prompts.records().last().text, "Spelling check Canceled");
}

TEST_F(SpellingPassTest, ATextWithoutWordsShowsTheSummaryOfThePreviousCheck)
{
    // With no previous check, the box for a wordless text is empty. After a check of "one", a
    // later wordless text repeats that earlier summary.
    check(QStringLiteral("123 456"));
    EXPECT_EQ(m_doubles.prompts.records().last().text, QString());
    check(QStringLiteral("one"));
    check(QStringLiteral("7 8 9"));
    // Digits alone never reach the control.
    EXPECT_TRUE(m_control.checked == QStringList{"one"});
    EXPECT_EQ(m_doubles.prompts.records().last().text, summaryText(1, 0));
}

TEST_F(SpellingPassTest, ASecondCheckStartedWhileOneRunsIsIgnored)
{
    // F7 arriving while the pass lets messages run.
    m_control.onCheck = [this] { m_pass.run(); };
    check(QStringLiteral("one two"));
    EXPECT_THAT(m_control.checked, ElementsAre("one", "two"));
    EXPECT_EQ(m_doubles.prompts.records().size(), 1);
}

TEST_F(SpellingPassTest, AnEmptyDocumentIsRefusedWithAPlainMessage)
{
    // Only one answer is queued, because an empty editor gets a refusal and no summary.
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    m_pass.run();
    ASSERT_EQ(m_doubles.prompts.records().size(), 1);
    EXPECT_EQ(m_doubles.prompts.records().first().text, "There is no Text to Spell Check.");
    EXPECT_EQ(m_doubles.prompts.records().first().messageKind, MessageKind::Plain);
    EXPECT_TRUE(m_control.checked.isEmpty());
}

} // namespace
} // namespace scrivolt::test
