// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Files on disk whose name and content disagree, or whose text uses another line end
// or code page: what opening them through the conversion table gives.

#include "TestSupport.h"
#include "formats/DocumentStream.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

struct TextFileCase {
    const char* file;
    QStringList paragraphs; // the document's paragraphs, a final empty one not counted
    const char* boldWord;   // a word that must be bold, or nullptr for plain text
};

// GoogleTest finds its value printers by this exact name.
void PrintTo(const TextFileCase& c, std::ostream* os) { *os << c.file; } // NOLINT(readability-identifier-naming)

QStringList paragraphsOf(const QTextDocument& document)
{
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        paragraphs << block.text();
    if (paragraphs.size() > 1 && paragraphs.last().isEmpty())
        paragraphs.removeLast();
    return paragraphs;
}

bool anyBold(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontWeight() > QFont::Normal)
                return true;
    return false;
}

bool isBold(const QTextDocument& document, const QString& word)
{
    const QTextCursor found = document.find(word);
    if (found.isNull())
        return false;
    QTextCursor inside(found);
    inside.setPosition(found.selectionStart() + 1);
    return inside.charFormat().fontWeight() > QFont::Normal;
}

class PlainTextFile : public ::testing::TestWithParam<TextFileCase> {};

TEST_P(PlainTextFile, OpensAsItsNameAndContentSay)
{
    const TextFileCase& c = GetParam();
    QTextDocument document;
    QTextCursor cursor(&document);
    loadFromFile(cursor, test::dataPath(QStringLiteral("text/") + QString::fromUtf8(c.file)), {});

    EXPECT_EQ(paragraphsOf(document), c.paragraphs);
    if (c.boldWord)
        EXPECT_TRUE(isBold(document, QString::fromUtf8(c.boldWord)));
    else
        EXPECT_FALSE(anyBold(document));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlainTextFile,
    ::testing::Values(
        // The conversion table ignores case: an upper-case TXT stays text even when it
        // holds RTF.
        TextFileCase{"UPPER.TXT", {QStringLiteral("{\\rtf1\\ansi {\\b Bold} words}")}, nullptr},
        // Other extensions read RTF when the bytes are RTF ...
        TextFileCase{"rtf-inside.doc", {QStringLiteral("RTF saved as doc")}, "doc"},
        TextFileCase{"rich-saved-as.cpp", {QStringLiteral("Written by hand as rich text")}, nullptr},
        // ... and fall back to plain text when they are not.
        TextFileCase{"plain-text.xml",
                     {QStringLiteral("<note>"), QStringLiteral("  <to>Tove</to>"), QStringLiteral("</note>")},
                     nullptr},
        TextFileCase{"lf-only.txt",
                     {QStringLiteral("First line"), QStringLiteral("Second line"), QString(),
                      QStringLiteral("Fourth after an empty line")},
                     nullptr},
        TextFileCase{"cr-only.txt", {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}, nullptr},
        TextFileCase{"crlf.txt", {QStringLiteral("Alpha"), QStringLiteral("Beta")}, nullptr},
        TextFileCase{"windows-1252.txt",
                     {QStringLiteral(u"Café € 5 “quoted”"), QStringLiteral(u"naïve")}, nullptr},
        TextFileCase{"utf-8.txt",
                     {QStringLiteral(u"Café € 5 “quoted”"), QStringLiteral(u"naïve αβγ 😀")}, nullptr},
        TextFileCase{"utf-8-bom.txt", {QStringLiteral(u"With a mark é")}, nullptr}),
    [](const ::testing::TestParamInfo<TextFileCase>& info) {
        std::string name = info.param.file;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(PlainTextFile, ItalicSurvivesInRichTextUnderASourceExtension)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    loadFromFile(cursor, test::dataPath(QStringLiteral("text/rich-saved-as.cpp")), {});
    const QTextCursor found = document.find(QStringLiteral("rich"));
    ASSERT_FALSE(found.isNull());
    EXPECT_TRUE(found.charFormat().fontItalic());
}

TEST(PlainTextFile, MissingFileIsAnErrorAndLeavesTheDocument)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("kept"));
    QTextCursor cursor(&document);
    EXPECT_THROW(loadFromFile(cursor, test::dataPath(QStringLiteral("text/no-such-file.txt")), {}),
                 StreamError);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("kept"));
}

} // namespace
} // namespace scrivolt
