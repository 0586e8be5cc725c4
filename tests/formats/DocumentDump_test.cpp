// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "WriterFixtures.h"

#include <QTextTable>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

// The dump is what other tests and the fidelity checks compare: its exact form must not
// drift.
TEST(DocumentDump, WritesOneStableLinePerParagraph)
{
    // The document holds each kind of thing the dump writes: escaped text, a coloured styled run,
    // a link, a picture, an object, an empty paragraph and table cells.
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold = test::font();
    setStyle(bold, fsBold | fsUnderline);
    // The colour's low byte is red: 0x0000FF appears as "#FF0000" in the dump.
    setColor(bold, 0x0000FF);
    cursor.insertText(QStringLiteral("He said \"hi\"\t\\ \u00e9\u2028"), test::font());
    // A character beyond 16 bits is written as its raw 4-byte UTF-8 form, not as escapes.
    cursor.insertText(QString::fromUtf8("\xF0\x9F\x98\x80"), bold);
    QTextBlockFormat next;
    // "PageBreak":true appears only on paragraphs with this policy and is absent from the others.
    next.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    next.setAlignment(alignmentToQt(paCenter));
    cursor.insertBlock(next, test::font());
    QTextCharFormat link = test::font(QStringLiteral("Times New Roman"), 9);
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org/"));
    cursor.insertText(QStringLiteral("site"), link);
    cursor.insertImage(makePictureFormat(&document, PictureType::Jpeg, test::imageBytes("JPEG"), 300, 150));
    // The object's run shows nothing but its class name.
    cursor.insertImage(makeObjectFormat(&document, QStringLiteral("Package"), "{\\object}", {}, 0, 0));
    cursor.insertBlock(QTextBlockFormat(), test::font());
    // The table's two cells become the fourth and fifth lines; the first cell stays empty, so its
    // Runs list is empty.
    QTextTable* table = cursor.insertTable(1, 2);
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("c"), test::font());

    // The tail shared by every run in the default Arial 11 font, from Name through the closing
    // brace.
    const QByteArray plainRun =
        "\"Name\":\"Arial\",\"Size\":11,\"Style\":[],\"UnderlineKind\":\"ulNone\",\"Color\":\"clWindowText\","
        "\"BackColor\":\"clWindow\",\"VerticalPosition\":\"vpNormal\",\"Protected\":false,\"Hidden\":false,"
        "\"Disabled\":false,\"Charset\":0}";
    const QByteArray paragraph =
        "\"FirstIndent\":0,\"LeftIndent\":0,\"RightIndent\":0,\"SpaceBefore\":0,\"SpaceAfter\":0,"
        "\"LineSpacing\":0,\"LineSpacingRule\":\"lsSingle\",\"Numbering\":\"nmNone\",";
    // Splitting on the newline after the last paragraph leaves an empty final element.
    const QList<QByteArray> lines = dumpDocument(document).split('\n');
    // Text, link line, an empty paragraph, two cells, the paragraph after the table, and
    // the final line end.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "{\"Alignment\":\"paLeft\"," + paragraph + "\"Table\":null,\"Runs\":["
                        "{\"Text\":\"He said \\\"hi\\\"\\t\\\\ \xC3\xA9\\u2028\"," + plainRun + ","
                        "{\"Text\":\"\xF0\x9F\x98\x80\",\"Name\":\"Arial\",\"Size\":11,"
                        "\"Style\":[\"fsBold\",\"fsUnderline\"],\"UnderlineKind\":\"ulSingle\",\"Color\":\"#FF0000\","
                        "\"BackColor\":\"clWindow\",\"VerticalPosition\":\"vpNormal\",\"Protected\":false,"
                        "\"Hidden\":false,\"Disabled\":false,\"Charset\":0}]}");
    EXPECT_EQ(lines[1], "{\"Alignment\":\"paCenter\"," + paragraph + "\"Table\":null,\"PageBreak\":true,\"Runs\":["
                        "{\"Text\":\"site\",\"Name\":\"Times New Roman\",\"Size\":9,\"Style\":[],"
                        "\"UnderlineKind\":\"ulNone\",\"Color\":\"clWindowText\",\"BackColor\":\"clWindow\","
                        "\"VerticalPosition\":\"vpNormal\",\"Protected\":false,\"Hidden\":false,\"Disabled\":false,"
                        "\"Charset\":0,\"Link\":\"https://example.org/\"},"
                        "{\"Picture\":\"jpeg\",\"WidthTwips\":300,\"HeightTwips\":150},{\"Object\":\"Package\"}]}");
    EXPECT_EQ(lines[4], "{\"Alignment\":\"paLeft\"," + paragraph + "\"Table\":{\"Row\":0,\"Cell\":1},\"Runs\":["
                        "{\"Text\":\"c\"," + plainRun + "]}");
    // Only the tail is compared; the rest has the same form as the other cell's line.
    EXPECT_TRUE(lines[3].contains("\"Table\":{\"Row\":0,\"Cell\":0},\"Runs\":[]}"));
    EXPECT_EQ(lines[6], "");
}

} // namespace
} // namespace scrivolt
