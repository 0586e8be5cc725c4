// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "formats/rtf/RtfReaderBuilder.h"

#include "document/TextModel.h"

#include <QTextBlock>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <iterator>

namespace scrivolt {

namespace {

constexpr std::size_t kMaxColumns = 63;

// Characters that QTextCursor::insertText would turn into structure (block and frame
// separators, object characters) or that a paragraph cannot hold.
bool needsCleaning(char16_t c)
{
    return (c < 0x20 && c != u'\t') || c == 0x2029 || c == 0xFFFC || c == 0xFDD0 || c == 0xFDD1;
}

QString cleaned(const QString& text)
{
    const auto first = std::find_if(text.begin(), text.end(),
                                    [](QChar c) { return needsCleaning(c.unicode()); });
    if (first == text.end())
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!needsCleaning(u))
            out.append(c);
        else if (u == 0x0B || u == 0x2029)
            out.append(QChar::LineSeparator);
        else if (u >= 0x20)
            out.append(QChar::ReplacementCharacter);
    }
    return out;
}

} // namespace

RtfReaderBuilder::RtfReaderBuilder(QTextCursor& cursor) : m_cursor(cursor)
{
    const QTextBlock block = cursor.block();
    m_placement = block.length() <= 1 ? Placement::Fresh : Placement::Merge;
    m_textFollows = !cursor.atEnd();
    m_followingBlockFormat = cursor.blockFormat();
}

int RtfReaderBuilder::addFormat(const QTextCharFormat& format)
{
    m_formats.push_back(format);
    return int(m_formats.size()) - 1;
}

void RtfReaderBuilder::append(Paragraph& paragraph, const QString& text, int format)
{
    if (text.isEmpty())
        return;
    if (!paragraph.runs.empty() && paragraph.runs.back().format == format)
        paragraph.runs.back().length += text.size();
    else
        paragraph.runs.push_back({text.size(), format});
    paragraph.text.append(text);
}

void RtfReaderBuilder::appendText(const QString& text, int format)
{
    const QString clean = cleaned(text);
    m_characterCount += clean.size();
    append(m_current, clean, format);
}

void RtfReaderBuilder::appendObject(int format)
{
    // An object character is a run of its own: its format is an image format.
    m_current.runs.push_back({1, format});
    m_current.text.append(QChar::ObjectReplacementCharacter);
    ++m_characterCount;
}

void RtfReaderBuilder::appendListText(const QString& text, int format)
{
    append(m_listText, cleaned(text), format);
}

void RtfReaderBuilder::takeParagraph(Paragraph& into, const RtfParagraphFormat& format)
{
    if (format.listKey < 0 && !m_listText.text.isEmpty()) {
        // Not a list we know: the marker text is all that is left of the numbering.
        into.text = m_listText.text + m_current.text;
        into.runs = m_listText.runs;
        into.runs.insert(into.runs.end(), m_current.runs.begin(), m_current.runs.end());
    } else {
        into.text = std::move(m_current.text);
        into.runs = std::move(m_current.runs);
    }
    into.format = format;
    m_current = Paragraph();
    m_listText = Paragraph();
}

void RtfReaderBuilder::endParagraph(const RtfParagraphFormat& format, bool inTable)
{
    Paragraph p;
    takeParagraph(p, format);
    if (inTable) {
        m_cellParagraphs.push_back(std::move(p));
        return;
    }
    if (tablePending())
        insertTable();
    insertParagraph(m_cursor, p, m_placement);
}

void RtfReaderBuilder::endCell()
{
    m_cells.push_back(std::move(m_cellParagraphs));
    m_cellParagraphs.clear();
}

void RtfReaderBuilder::endRow(const RtfRowFormat& format)
{
    if (!m_cellParagraphs.empty())
        endCell();
    if (m_cells.size() > kMaxColumns) {
        // Word's limit; wider rows keep their text in the last column.
        Cell& last = m_cells[kMaxColumns - 1];
        for (std::size_t c = kMaxColumns; c < m_cells.size(); ++c)
            std::move(m_cells[c].begin(), m_cells[c].end(), std::back_inserter(last));
        m_cells.resize(kMaxColumns);
    }
    m_rows.push_back({std::move(m_cells), format});
    m_cells.clear();
}

void RtfReaderBuilder::finish(const RtfParagraphFormat& format, bool inTable)
{
    const bool content = !paragraphIsEmpty();
    if (content)
        endParagraph(format, inTable);
    if (tablePending()) {
        insertTable();
        return;
    }
    if (content)
        return;
    // The last paragraph end of the input is the end of the inserted text; it needs a
    // block of its own only when text of the document follows.
    if (m_placement == Placement::Break && m_textFollows)
        m_cursor.insertBlock(m_followingBlockFormat);
}

void RtfReaderBuilder::insertParagraph(QTextCursor& cursor, const Paragraph& paragraph,
                                       Placement& placement)
{
    const QTextCharFormat& blockChar = m_formats[std::size_t(paragraph.format.charFormat)];
    const Placement used = placement;
    switch (placement) {
    case Placement::Break: cursor.insertBlock(paragraph.format.block, blockChar); break;
    case Placement::Fresh:
        cursor.setBlockFormat(paragraph.format.block);
        cursor.setBlockCharFormat(blockChar);
        break;
    case Placement::Merge: break;
    }
    placement = Placement::Break;
    if (paragraph.runs.size() == 1) {
        cursor.insertText(paragraph.text, m_formats[std::size_t(paragraph.runs.front().format)]);
    } else {
        qsizetype at = 0;
        for (const Run& run : paragraph.runs) {
            cursor.insertText(paragraph.text.mid(at, run.length), m_formats[std::size_t(run.format)]);
            at += run.length;
        }
    }
    if (paragraph.format.listKey < 0 || used == Placement::Merge)
        return;
    if (QTextList* list = m_lists.value(paragraph.format.listKey))
        list->add(cursor.block());
    else
        m_lists.insert(paragraph.format.listKey, cursor.createList(paragraph.format.list));
}

void RtfReaderBuilder::insertTable()
{
    if (!m_cellParagraphs.empty() || !m_cells.empty()) {
        // A row the input did not end: keep its cells as a row of their own.
        RtfRowFormat format = m_rows.empty() ? RtfRowFormat() : m_rows.back().format;
        endRow(format);
    }
    std::size_t columns = 1;
    for (const Row& row : m_rows)
        columns = std::max(columns, row.cells.size());
    const RtfRowFormat& first = m_rows.front().format;

    QTextTableFormat tableFormat;
    tableFormat.setCellSpacing(0);
    tableFormat.setCellPadding(twipsToPixels(std::clamp(first.gapTwips, 0, 1440)));
    tableFormat.setBorder(first.borders ? 1 : 0);
    tableFormat.setBorderCollapse(true);
    if (first.cellRightTwips.size() == columns) {
        QList<QTextLength> widths;
        int left = 0;
        for (const int right : first.cellRightTwips) {
            widths.append(QTextLength(QTextLength::FixedLength, twipsToPixels(std::max(right - left, 15))));
            left = right;
        }
        tableFormat.setColumnWidthConstraints(widths);
    }
    if (m_placement == Placement::Merge)
        m_cursor.insertBlock(m_followingBlockFormat);
    QTextTable* table = m_cursor.insertTable(int(m_rows.size()), int(columns), tableFormat);
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        const Row& row = m_rows[r];
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            QTextTableCell cell = table->cellAt(int(r), int(c));
            QTextCursor cellCursor = cell.firstCursorPosition();
            Placement placement = Placement::Fresh;
            for (const Paragraph& p : row.cells[c])
                insertParagraph(cellCursor, p, placement);
            // The cell's format lives in its first block's character format, which the
            // paragraphs set: apply it after them.
            if (c < row.format.cellBackgrounds.size() && row.format.cellBackgrounds[c].isValid()) {
                QTextTableCellFormat cellFormat;
                cellFormat.setBackground(row.format.cellBackgrounds[c]);
                cell.setFormat(cellFormat);
            }
        }
    }
    m_rows.clear();
    m_cursor = table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_placement = Placement::Fresh;
}

} // namespace scrivolt
