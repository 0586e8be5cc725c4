// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "RichTextEditFixture.h"

#include "document/UndoCaptions.h"
#include "document/WordCount.h"

#include <QTest>

#include <random>

namespace scrivolt::test {
namespace {

// A table-driven check of countWords. In each row, word characters plus separators add up to the
// string's length, and characters() must equal that length.
TEST(WordCount, CountsWordsWordCharactersAndSeparators)
{
    struct Case {
        QString text;
        int words;
        int wordCharacters;
        int separators;
    };
    // Apostrophe, hyphen, plus and underscore join a word, while comma, period, spaces and CR LF
    // separate. For example, "12.5" gives two words, "12" and "5", with one separator.
    const Case cases[] = {
        {QString(), 0, 0, 0},
        {QStringLiteral("don't stop"), 2, 9, 1},
        {QStringLiteral("e-mail"), 1, 6, 0},
        {QStringLiteral("one,two"), 2, 6, 1},
        {QStringLiteral("12.5"), 2, 3, 1},
        {QStringLiteral("x+y"), 1, 3, 0},
        {QStringLiteral("a_b"), 1, 3, 0},
        {QStringLiteral("a.b,c"), 3, 3, 2},
        {QStringLiteral("a\r\nb"), 2, 2, 2},
        {QStringLiteral("one\r\ntwo"), 2, 6, 2},
        {QStringLiteral("  leading and trailing  "), 3, 18, 6},
        {QStringLiteral("caf\u00e9 na\u00efve \u00bfs\u00ed?"), 3, 12, 3},
        {QStringLiteral("a\tb\x01" "c\x7f" "d"), 3, 5, 2},
        // Every separator once, with the characters that look like punctuation but
        // belong to words between them.
        {QStringLiteral("a!b\"c#d$e%f&g'h(i)j*k+l,m-n.o/p:q;r<s=t>u?v@w[x\\y]z^A_B`C{D|E}F~G"), 17, 49, 16},
    };
    for (const Case& c : cases) {
        const TextCounts counts = countWords(c.text);
        EXPECT_EQ(counts.words, c.words) << c.text.toStdString();
        EXPECT_EQ(counts.wordCharacters, c.wordCharacters) << c.text.toStdString();
        EXPECT_EQ(counts.separators, c.separators) << c.text.toStdString();
        EXPECT_EQ(counts.characters(), c.text.size()) << c.text.toStdString();
    }
}

// WordCounter follows document edits incrementally. After each of 400 random edits, its counts
// must equal a fresh countWords over the whole text.
TEST_F(RichTextEditTest, IncrementalCountAlwaysEqualsAFullRecountOfText)
{
    m_editor.assignText(QStringLiteral("Start of a text.\nSecond paragraph, with words"));
    WordCounter counter(*m_editor.document());
    EXPECT_EQ(counter.counts(), countWords(m_editor.text()));

    // The alphabet mixes letters, a space, a period, a newline, an accented letter, a hyphen, the
    // Unicode line separator and a no-break space, so edits join and split words at many kinds of
    // boundary.
    const QString alphabet = QStringLiteral("ab c.\n\u00e9-") + QChar(QChar::LineSeparator) + QChar(0x00A0);
    // The fixed seed makes the edit sequence repeat, so a failing step number can be reproduced.
    std::mt19937 random(12345);
    auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    for (int step = 0; step < 400; ++step) {
        const int length = m_editor.textLength();
        const int a = pick(0, length);
        const int b = pick(0, length);
        QTextCursor c(m_editor.document());
        c.setPosition(std::min(a, b));
        c.setPosition(std::max(a, b), QTextCursor::KeepAnchor);
        // Actions 0 to 3 replace the range with 1 to 12 random characters, and 4 and 5 delete it.
        // Action 6 bolds it, a format-only change that must leave the counts alone. Actions 7 and
        // 8 undo and redo, and 9 replaces the range with CR LF text through the editor.
        const int action = pick(0, 9);
        if (action <= 3) {
            QString inserted;
            for (int n = pick(1, 12); n > 0; --n)
                inserted += alphabet.at(pick(0, int(alphabet.size()) - 1));
            c.insertText(inserted);
        } else if (action <= 5) {
            c.removeSelectedText();
        } else if (action == 6) {
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            c.mergeCharFormat(bold);
        } else if (action == 7) {
            m_editor.document()->undo();
        } else if (action == 8) {
            m_editor.document()->redo();
        } else {
            m_editor.setSelection(std::min(a, b), std::max(a, b), false);
            m_editor.setSelectedText(QStringLiteral("one\r\ntwo three\r\n"));
        }
        ASSERT_EQ(counter.counts(), countWords(m_editor.text())) << "after step " << step << " (action " << action << ")";
    }

    // Clearing must reset the counts to an empty TextCounts, and text loaded afterwards must be
    // counted from scratch.
    m_editor.clearAll();
    EXPECT_EQ(counter.counts(), TextCounts{});
    m_editor.assignText(QStringLiteral("after a clear\nand a reload"));
    EXPECT_EQ(counter.counts(), countWords(m_editor.text()));
}

// Captions put "&Undo " or "&Redo " in front of the name of the last step's kind. With nothing
// done yet the name is empty, which leaves a trailing space.
TEST_F(RichTextEditTest, UndoAndRedoCaptionsNameTheStepKind)
{
    EXPECT_EQ(undoCaption(m_editor.undoKind()), QStringLiteral("&Undo "));
    m_editor.setFocus();
    QTest::keyClicks(&m_editor, QStringLiteral("typed"));
    EXPECT_EQ(undoCaption(m_editor.undoKind()), QStringLiteral("&Undo typing"));

    m_editor.setSelection(0, 2, false);
    m_editor.cutToClipboard();
    EXPECT_EQ(undoCaption(m_editor.undoKind()), QStringLiteral("&Undo cut"));
    m_editor.pasteFromClipboard();
    EXPECT_EQ(undoCaption(m_editor.undoKind()), QStringLiteral("&Undo paste"));
    // The first undo removes the paste and the second removes the cut, so the cut becomes the step
    // to redo.
    m_editor.undoEdit();
    m_editor.undoEdit();
    EXPECT_EQ(redoCaption(m_editor.redoKind()), QStringLiteral("&Redo cut"));

    const std::pair<UndoKind, const char*> names[] = {
        {udDelete, "delete"}, {udDragDrop, "drag and drop"}, {udUnknown, ""}};
    for (const auto& [kind, name] : names)
        EXPECT_EQ(undoKindName(kind), QString::fromLatin1(name));
}

} // namespace
} // namespace scrivolt::test
