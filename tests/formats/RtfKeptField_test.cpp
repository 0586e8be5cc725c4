// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Fields other than links come back from a save as the fields they were, around the
// same result text, and follow the user's edits of that text.

#include "document/DocumentDump.h"
#include "document/KeptField.h"
#include "document/TextModel.h"
#include "formats/PlainText.h"
#include "formats/ReadDocument.h"
#include "formats/rtf/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace scrivolt {
namespace {

using test::readDocument;

// Wraps a body in a header with two fonts. Callers count "{\field" in this text to learn how many
// fields the source held.
QByteArray rtfOf(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}\n" + body + "}";
}

// Each field by its instruction with the text of its result, in the order the fields
// start; a paragraph break inside a result reads "\n".
using Fields = std::vector<std::pair<QString, QString>>;

// A fragment's format can carry several kept fields, one for each nesting level. Its text is
// appended to every one of them, keyed by field id, in the order their ids are first seen. When a
// field's text goes on in a later block, a "\n" is added first, so a result covering "First" and
// then "Second" reads "First\nSecond".
Fields fieldsOf(const QTextDocument& document)
{
    struct Seen {
        std::size_t order;
        int lastBlock;
    };
    std::map<int, Seen> seen;
    Fields fields;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            for (const KeptField& field : readKeptFields(fragment.charFormat())) {
                // try_emplace keeps the order and block from the field's first sight; later
                // fragments only find the entry.
                auto [entry, added] = seen.try_emplace(field.id, Seen{fields.size(), block.blockNumber()});
                if (added)
                    fields.push_back({field.instruction, {}});
                // The reference is taken after the push_back, so it cannot dangle.
                QString& text = fields[entry->second.order].second;
                // lastBlock starts at the first block, so the first fragment adds no newline.
                if (entry->second.lastBlock != block.blockNumber())
                    text += u'\n';
                entry->second.lastBlock = block.blockNumber();
                text += fragment.text();
            }
        }
    }
    return fields;
}

QString textOf(const QTextDocument& document)
{
    // toRawText keeps paragraph separators; mapping them to '\n' gives one character per position,
    // so indexes into this text also serve as cursor positions.
    return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// The one character that holds the place of a field whose result is empty, so the field has a
// fragment to live on.
const QString mark{QChar(emptyFieldResult)};

struct FieldCase {
    const char* name;
    QByteArray body;
    QString text;
    Fields fields;
    // Each entry of `written` is a piece the saved RTF must contain word for word.
    std::vector<QByteArray> written; // parts the saved file must hold
};

class RtfKeptField : public testing::TestWithParam<FieldCase> {};

// The text and fields must match both right after reading and after a save and a second read. The
// save must also write exactly as many field groups as the source had, nested ones and links
// included.
TEST_P(RtfKeptField, ComesBackFromASaveWithItsInstructionAndResult)
{
    const FieldCase& c = GetParam();
    const auto document = readDocument(rtfOf(c.body));
    EXPECT_EQ(textOf(*document), c.text);
    EXPECT_EQ(fieldsOf(*document), c.fields);

    const QByteArray saved = writeRtf(*document);
    for (const QByteArray& part : c.written)
        EXPECT_TRUE(saved.contains(part)) << part.constData() << "\n" << saved.constData();
    // The place holder must not be written as a character escape.
    EXPECT_FALSE(saved.contains("\\u8203")) << "the place holder of an empty result is no text of the file";
    EXPECT_EQ(saved.count("{\\field"), rtfOf(c.body).count("{\\field"));

    const auto again = readDocument(saved);
    EXPECT_EQ(textOf(*again), c.text);
    EXPECT_EQ(fieldsOf(*again), c.fields);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, RtfKeptField,
    testing::Values(
        FieldCase{"WithResult",
                  "\\pard Page {\\field\\flddirty{\\*\\fldinst {\\f1 PAGE }}{\\fldrslt {\\b 3}}} of 9.\\par",
                  "Page 3 of 9.",
                  {{"PAGE", "3"}},
                  {"{\\field{\\*\\fldinst {\\f1 PAGE }}{\\fldrslt "}},
        FieldCase{"EmptyResult",
                  "\\pard Pic {\\field{\\*\\fldinst import bm0.WMF}} here\\par\\pard {\\field{\\*\\fldinst DATE}{\\fldrslt }}\\par",
                  "Pic " + mark + " here\n" + mark,
                  {{"import bm0.WMF", mark}, {"DATE", mark}},
                  {"Pic {\\field{\\*\\fldinst import bm0.WMF}{\\fldrslt }} here\\par",
                   "{\\field{\\*\\fldinst DATE}{\\fldrslt }}\\par"}},
        FieldCase{"AcrossParagraphs",
                  "\\pard\\qc Before {\\field{\\*\\fldinst TOC \\\\o \"1-3\"}{\\fldrslt First\\par Second}}\\pard\\li720  after\\par"
                  "\\pard Next\\par",
                  "Before First\nSecond after\nNext",
                  {{"TOC \\o \"1-3\"", "First\nSecond"}},
                  // The second paragraph's state is said again once the field's groups end.
                  {"First}\\par", "Second}}\\pard\\ql\\fi0\\li720"}},
        FieldCase{"NestedInResultAndInstruction",
                  "\\pard {\\field{\\*\\fldinst TOC}{\\fldrslt {\\field{\\*\\fldinst HYPERLINK \\\\l \"_Toc1\"}{\\fldrslt Intro}} "
                  "{\\field{\\*\\fldinst PAGEREF _Toc1 \\\\h}{\\fldrslt 7}}}}"
                  " {\\field{\\*\\fldinst REF {\\field{\\*\\fldinst QUOTE x}{\\fldrslt x}} \\\\h}{\\fldrslt result}}\\par",
                  "Intro 7 result",
                  {{"TOC", "Intro 7"}, {"PAGEREF _Toc1 \\h", "7"}, {"REF QUOTE xx \\h", "result"}},
                  {"{\\field{\\*\\fldinst PAGEREF _Toc1 \\\\h}{\\fldrslt ",
                   "{\\field{\\*\\fldinst REF {\\field{\\*\\fldinst QUOTE x}{\\fldrslt x}} \\\\h}{\\fldrslt "}}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// A cursor's charFormat is that of the character before it, hence the +1. The const_cast is needed
// only because QTextCursor takes a non-const document, and this cursor only reads.
QTextCharFormat formatAt(const QTextDocument& document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

TEST(RtfKeptFieldDetails, ResultFormattingLinksAndInstructionFontsSurvive)
{
    const auto document = readDocument(rtfOf(
        "\\pard {\\field{\\*\\fldinst {\\f1 PAGE }}{\\fldrslt {\\b 3}}} "
        "{\\field{\\*\\fldinst TOC}{\\fldrslt {\\field{\\*\\fldinst HYPERLINK \\\\l \"_Toc1\"}{\\fldrslt Intro}}}}\\par"));
    const auto again = readDocument(writeRtf(*document));
    const QString text = textOf(*again);
    // The bold on the result's 3 must survive the save.
    EXPECT_TRUE(readCharAttributes(formatAt(*again, int(text.indexOf(u'3')))).style & fsBold);
    // \l "_Toc1" reads back as the anchor #_Toc1.
    EXPECT_EQ(formatAt(*again, int(text.indexOf(u"Intro"))).anchorHref(), "#_Toc1");
    const std::vector<KeptField> page = readKeptFields(formatAt(*again, int(text.indexOf(u'3'))));
    ASSERT_EQ(page.size(), 1u);
    // The instruction's font number points at the same face in the saved file's table.
    ASSERT_EQ(page[0].group.fonts.size(), 1u);
    EXPECT_EQ(page[0].group.fonts.begin()->second.face, u"Arial");
    EXPECT_TRUE(dumpDocument(*again).contains(R"("Field":["TOC"])"));
}

// Applies an edit to the document read from `body` and gives what a save then holds.
template <typename Edit>
QByteArray savedAfter(const QByteArray& body, Edit edit)
{
    // The edit gets the cursor and the '\n'-joined text, whose indexes are cursor positions.
    const auto document = readDocument(rtfOf(body));
    QTextCursor cursor(document.get());
    edit(cursor, textOf(*document));
    return writeRtf(*document);
}

TEST(RtfKeptFieldDetails, FollowsEditsOfItsResult)
{
    const QByteArray field = "\\pard A {\\field{\\*\\fldinst PAGE}{\\fldrslt 12}} B\\par";
    // Typed inside the result: the field holds the new text.
    const QByteArray typed = savedAfter(field, [](QTextCursor& cursor, const QString& text) {
        // Placed between 1 and 2, so the result becomes "1x2".
        cursor.setPosition(int(text.indexOf(u"12")) + 1);
        cursor.insertText(QStringLiteral("x"));
    });
    EXPECT_TRUE(typed.contains(" 1x2}}}")) << typed.constData();
    // The whole result deleted: the field goes with it.
    const QByteArray deleted = savedAfter(field, [](QTextCursor& cursor, const QString& text) {
        cursor.setPosition(int(text.indexOf(u"12")));
        cursor.setPosition(int(text.indexOf(u"12")) + 2, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
    EXPECT_FALSE(deleted.contains("\\field")) << deleted.constData();
    // A field with no result has only the mark; position 1 is just after "A", so deleteChar
    // removes the mark and with it the field.
    const QByteArray markDeleted = savedAfter("\\pard A{\\field{\\*\\fldinst import a.wmf}}B\\par",
                                              [](QTextCursor& cursor, const QString&) {
                                                  cursor.setPosition(1);
                                                  cursor.deleteChar();
                                              });
    EXPECT_FALSE(markDeleted.contains("\\field")) << markDeleted.constData();
    // Two paragraphs of a result joined into one: still one field.
    const QByteArray joined = savedAfter("\\pard {\\field{\\*\\fldinst TOC}{\\fldrslt One\\par Two}}\\par",
                                         [](QTextCursor& cursor, const QString& text) {
                                             // Deletes the paragraph break between One and Two.
                                             cursor.setPosition(int(text.indexOf(u'\n')));
                                             cursor.deleteChar();
                                         });
    EXPECT_EQ(joined.count("{\\field"), 1) << joined.constData();
    EXPECT_TRUE(joined.contains("{\\fldrslt OneTwo}}")) << joined.constData();
}

TEST(RtfKeptFieldDetails, PlainTextLeavesOutTheEmptyFieldsMarkOnly)
{
    // The mark that holds an empty field is ours; a zero-width space the author typed is not.
    const auto document =
        readDocument(rtfOf("\\pard A{\\field{\\*\\fldinst import a.wmf}}B\\zwbo C\\par"));
    // The mark of the empty import field is dropped, while the \zwbo character typed in the file
    // stays.
    EXPECT_EQ(plainTextOfRange(*document, 0, -1), QStringLiteral(u"AB\u200BC"));
}

TEST(RtfKeptFieldDetails, PageBreakBeforeAFieldSurvives)
{
    // A \page before a paragraph that opens with a field.
    const auto document = readDocument(rtfOf("\\pard One\\par\\page\\pard {\\field{\\*\\fldinst TOC}{\\fldrslt Two}}\\par"));
    const QByteArray saved = writeRtf(*document);
    // LibreOffice loses a \page that a field follows.
    EXPECT_TRUE(saved.contains("\\pagebb")) << saved.constData();
    const auto again = readDocument(saved);
    EXPECT_EQ(again->findBlockByNumber(1).blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
}

TEST(RtfKeptFieldDetails, DeepNestingKeepsTheTextAndTheOuterFields)
{
    QByteArray body = "\\pard ";
    // Twelve nested fields, each adding the digit i % 10 to its result. The 24 closing braces end
    // the twelve field groups and their twelve result groups.
    for (int i = 0; i < 12; ++i)
        body += "{\\field{\\*\\fldinst F" + QByteArray::number(i) + "}{\\fldrslt " + QByteArray::number(i % 10);
    body += QByteArray(24, '}') + "\\par";
    const auto document = readDocument(rtfOf(body));
    EXPECT_EQ(textOf(*document), u"012345678901");
    const Fields fields = fieldsOf(*document);
    // Only the eight outer fields, F0 to F7, are kept; the text of the deeper ones stays. F7's
    // result therefore runs from its own 7 to the end: "78901".
    ASSERT_EQ(fields.size(), 8u);
    EXPECT_EQ(fields.front(), std::make_pair(QStringLiteral("F0"), QStringLiteral("012345678901")));
    EXPECT_EQ(fields.back(), std::make_pair(QStringLiteral("F7"), QStringLiteral("78901")));
    EXPECT_EQ(fieldsOf(*readDocument(writeRtf(*document))), fields);
}

} // namespace
} // namespace scrivolt
