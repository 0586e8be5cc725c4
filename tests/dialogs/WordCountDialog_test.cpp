// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/WordCountDialog.h"

#include "editor/RichTextEdit.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace scrivolt::test {
namespace {

class WordCountDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The line figure follows the editor's layout, as WordsPerLineKeepsLongValuesWhole shows,
        // so the editor is sized and shown before any counting.
        m_editor.resize(600, 400);
        m_editor.show();
    }

    void activate()
    {
        // A synthetic activation reaches the form without showing it; recounting happens on this
        // event.
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(&m_form, &activation);
    }

    QStringList figures() const
    {
        return {m_form.wordsValue->text(), m_form.charactersValue->text(), m_form.separatorsValue->text(),
                m_form.totalCharactersValue->text(), m_form.linesValue->text(), m_form.wordsPerLineValue->text()};
    }

    RichTextEdit m_editor;
    // Declared after m_editor, so the form is built once the editor exists.
    WordCountDialog m_form{m_editor};
};

TEST_F(WordCountDialogTest, ShowsTheSixFiguresOfTheDocument)
{
    struct Case {
        const char* text;
        QStringList figures; // words, characters, non-alphanumeric, total, lines, per line
    };
    // "e-mail" and "don't" count as one word each, while '.' and ',' split "a.b,c" into three
    // words. A one-paragraph total equals the string length (18, 15). A two-paragraph total is one
    // more: "one\ntwo" has 7 characters but a total of 8. Words per line is right-aligned to eight
    // places, for example 5 / 2 = "    2.50".
    const Case cases[] = {
        {"", {"0", "0", "0", "0", "0", "    0.00"}},
        {"one\ntwo", {"2", "6", "2", "8", "2", "    1.00"}},
        {"a b c\nd e", {"5", "5", "5", "10", "2", "    2.50"}},
        {"e-mail don't a.b,c", {"5", "14", "4", "18", "1", "    5.00"}},
        {"caf\xc3\xa9 \xc3\xa0 la carte", {"4", "12", "3", "15", "1", "    4.00"}},
    };
    for (const Case& c : cases) {
        m_editor.assignText(QString::fromUtf8(c.text));
        activate();
        EXPECT_EQ(figures(), c.figures) << c.text;
    }
}

TEST_F(WordCountDialogTest, RecountsAtEveryActivationOnly)
{
    m_editor.assignText(QStringLiteral("three little words"));
    activate();
    EXPECT_EQ(m_form.wordsValue->text(), QStringLiteral("3"));
    m_editor.assignText(QStringLiteral("now four little words"));
    // Changing the text alone does not recount.
    EXPECT_EQ(m_form.wordsValue->text(), QStringLiteral("3")) << "not while the user looks at it";
    activate();
    EXPECT_EQ(m_form.wordsValue->text(), QStringLiteral("4"));
}

TEST_F(WordCountDialogTest, WordsPerLineKeepsLongValuesWhole)
{
    QString many;
    for (int i = 0; i < 123456; ++i)
        many += QStringLiteral("w ");
    // Without wrapping, all 123456 words sit on one line, giving 123456.00: nine characters, wider
    // than the eight-place padding, with nothing cut off.
    m_editor.setWordWrap(false);
    m_editor.assignText(many);
    activate();
    EXPECT_EQ(m_form.wordsPerLineValue->text(), QStringLiteral("123456.00"));
}

} // namespace
} // namespace scrivolt::test
