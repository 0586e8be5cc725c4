// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "formats/rtf/RtfReaderBuilder.h"

#include "document/TextModel.h"

#include <QTextBlock>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace scrivolt {

namespace {

// The widest row kept. endRow folds any cells past it into the last kept cell, and insertTable
// gives up the edge grid when the rows' edges would make more columns than this.
constexpr std::size_t kMaxColumns = 63;

// Characters that QTextCursor::insertText would turn into structure (block and frame
// separators, object characters) or that a paragraph cannot hold.
bool needsCleaning(char16_t c)
{
    // A tab passes untouched; every other code below 0x20 is cleaned, whatever it is.
    return (c < 0x20 && c != u'\t') || c == 0x2029 || c == 0xFFFC || c == 0xFDD0 || c == 0xFDD1;
}

// Returns the input itself when no character needs cleaning, so plain text costs one scan.
// Otherwise a vertical tab or paragraph separator becomes a line separator (a break inside the
// paragraph), other codes below 0x20 are dropped, and the object and frame characters become the
// replacement character. Example: "a", vertical tab, "b", 0x01, "c" comes out as "a", line
// separator, "bc".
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

// A block of length 1 holds only its terminator. An empty paragraph at the cursor therefore takes
// the first paragraph's format (Fresh), while a paragraph that already has text keeps its format
// and the first paragraph's text joins it (Merge).
RtfReaderBuilder::RtfReaderBuilder(QTextCursor& cursor) : m_cursor(cursor)
{
    const QTextBlock block = cursor.block();
    m_placement = block.length() <= 1 ? Placement::Fresh : Placement::Merge;
    // finish uses this to decide whether the input's last paragraph end needs a block of its own.
    m_textFollows = !cursor.atEnd();
    // The format the cursor's block had before reading. Blocks split off before a table in Merge
    // placement, or at the end in finish, get this format.
    m_followingBlockFormat = cursor.blockFormat();
}

// Indices are positions in m_formats, which only grows, so every index handed out stays valid for
// the whole read. Equal formats are not merged here; callers cache them.
int RtfReaderBuilder::addFormat(const QTextCharFormat& format)
{
    m_formats.push_back(format);
    return int(m_formats.size()) - 1;
}

// Only the last run can be split. With a last run of 5 characters, length 2 shortens it to 3 and
// adds a run of 2 in the new format. Length 5 just changes its format, and length 6 returns false
// and changes nothing.
bool RtfReaderBuilder::reformatLast(qsizetype length, int format)
{
    if (length <= 0 || m_current.runs.empty() || m_current.runs.back().length < length)
        return false;
    Run& last = m_current.runs.back();
    if (last.length == length) {
        last.format = format;
    } else {
        last.length -= length;
        m_current.runs.push_back({length, format});
    }
    return true;
}

// Adjacent text in the same format extends the last run: "ab" then "cd" in format 3 make one run
// of length 4. This is what keeps insertParagraph to one insertText per run.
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
    // The count is of cleaned characters, the ones that reach the document. The reader compares it
    // before and after a group to tell whether the group added text.
    const QString clean = cleaned(text);
    m_characterCount += clean.size();
    append(m_current, clean, format);
}

void RtfReaderBuilder::appendObject(int format)
{
    // An object character is a run of its own: its format is an image format.
    m_current.runs.push_back({1, format});
    // Appended directly rather than through cleaned(), which would turn this object replacement
    // character into the replacement character. It counts as one character like text does.
    m_current.text.append(QChar::ObjectReplacementCharacter);
    ++m_characterCount;
}

void RtfReaderBuilder::appendListText(const QString& text, int format)
{
    // Marker text is cleaned but not counted in m_characterCount, since takeParagraph may drop it.
    append(m_listText, cleaned(text), format);
}

void RtfReaderBuilder::takeParagraph(Paragraph& into, const RtfParagraphFormat& format)
{
    // With a known list (listKey >= 0) the QTextList draws the marker, so the collected marker
    // text is discarded. For an unknown list the marker's runs go first, matching the text order.
    // Both buffers are reset either way, so a marker never carries into the next paragraph.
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

void RtfReaderBuilder::endParagraph(const RtfParagraphFormat& format, int depth)
{
    Paragraph p;
    takeParagraph(p, format);
    // Cell paragraphs wait in the table at their depth. A body paragraph first closes every open
    // table, so those tables reach the document before it.
    if (depth > 0) {
        tableAt(depth).cellItems.push_back({std::move(p), nullptr});
        return;
    }
    closeTables(0);
    insertParagraph(m_cursor, p, m_placement);
}

RtfReaderBuilder::Table& RtfReaderBuilder::tableAt(int depth)
{
    // Depths past maxTableDepth land in the deepest kept table. Closing deeper tables and then
    // opening missing levels works like this: depth 3 with one table open pushes two new tables,
    // and depth 1 with three open closes the inner two into cells of the first.
    depth = std::clamp(depth, 1, maxTableDepth);
    closeTables(depth);
    while (int(m_tables.size()) < depth)
        m_tables.emplace_back();
    return m_tables.back();
}

void RtfReaderBuilder::closeTables(int depth)
{
    // Works from the innermost table outwards. A table with no rows, even after its unfinished row
    // is ended, vanishes. An outermost table goes into the document, and a nested one becomes an
    // item of its parent's current cell.
    while (int(m_tables.size()) > std::max(depth, 0)) {
        Table table = std::move(m_tables.back());
        m_tables.pop_back();
        if (!table.cellItems.empty() || !table.cells.empty()) {
            // A row the input did not end: keep its cells as a row of their own.
            RtfRowFormat format = table.rows.empty() ? RtfRowFormat() : table.rows.back().format;
            endRow(table, format);
        }
        if (table.rows.empty())
            continue;
        if (m_tables.empty())
            insertTable(m_cursor, m_placement, table, false);
        else
            m_tables.back().cellItems.push_back({Paragraph(), std::make_unique<Table>(std::move(table))});
    }
}

void RtfReaderBuilder::endCell(int depth)
{
    endCell(tableAt(depth));
}

void RtfReaderBuilder::endCell(Table& table)
{
    // The items move into the row's cells. The clear leaves the moved-from vector in a known empty
    // state for the next cell.
    table.cells.push_back(std::move(table.cellItems));
    table.cellItems.clear();
}

void RtfReaderBuilder::endRow(const RtfRowFormat& format, int depth)
{
    endRow(tableAt(depth), format);
}

void RtfReaderBuilder::endRow(Table& table, const RtfRowFormat& format)
{
    // Items of a cell the input did not end with \cell become the row's last cell.
    if (!table.cellItems.empty())
        endCell(table);
    std::vector<Cell>& cells = table.cells;
    // For 70 cells, the contents of cells 63 to 69 move after those of cell 62 (index kMaxColumns
    // - 1), and the row is cut to 63 cells.
    if (cells.size() > kMaxColumns) {
        // Word's limit; wider rows keep their text in the last column.
        Cell& last = cells[kMaxColumns - 1];
        for (std::size_t c = kMaxColumns; c < cells.size(); ++c)
            std::move(cells[c].begin(), cells[c].end(), std::back_inserter(last));
        cells.resize(kMaxColumns);
    }
    // The row takes the format and the cells; cells.clear() readies the table for its next row.
    table.rows.push_back({std::move(cells), format});
    cells.clear();
}

void RtfReaderBuilder::finish(const RtfParagraphFormat& format, int depth)
{
    // An unfinished paragraph with text is ended normally. Then any open tables are closed, which
    // inserts them, and nothing else is added.
    const bool content = !paragraphIsEmpty();
    if (content)
        endParagraph(format, depth);
    if (!m_tables.empty()) {
        closeTables(0);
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
    // The paragraph's end format. In the Fresh case it becomes the block's char format, which is
    // what an empty paragraph shows.
    const QTextCharFormat& blockChar = m_formats[std::size_t(paragraph.format.charFormat)];
    const Placement used = placement;
    // Break starts a new block carrying the paragraph's formats. Fresh reformats the empty block
    // already at the cursor. Merge keeps the block the cursor is in, so the first paragraph read
    // into existing text leaves that paragraph's look alone. Every later paragraph uses Break.
    switch (placement) {
    case Placement::Break: cursor.insertBlock(paragraph.format.block, blockChar); break;
    case Placement::Fresh:
        cursor.setBlockFormat(paragraph.format.block);
        cursor.setBlockCharFormat(blockChar);
        break;
    case Placement::Merge: break;
    }
    placement = Placement::Break;
    // One run needs a single insertText of the whole text. Otherwise each run inserts its slice,
    // with at advancing by run lengths whose sum is the text's length.
    if (paragraph.runs.size() == 1) {
        cursor.insertText(paragraph.text, m_formats[std::size_t(paragraph.runs.front().format)]);
    } else {
        qsizetype at = 0;
        for (const Run& run : paragraph.runs) {
            cursor.insertText(paragraph.text.mid(at, run.length), m_formats[std::size_t(run.format)]);
            at += run.length;
        }
    }
    // A merged paragraph is not put in a list, since its block belongs to the document's existing
    // paragraph. The first paragraph with a key creates the QTextList from its format. Later ones
    // with the same key join it, even with other paragraphs between them, so numbering continues.
    if (paragraph.format.listKey < 0 || used == Placement::Merge)
        return;
    if (QTextList* list = m_lists.value(paragraph.format.listKey))
        list->add(cursor.block());
    else
        m_lists.insert(paragraph.format.listKey, cursor.createList(paragraph.format.list));
}

namespace {

QTextFrameFormat::BorderStyle qtBorderStyle(const BorderLine& line)
{
    return line.isSet() ? line.style : QTextFrameFormat::BorderStyle_None;
}

// A cell's look: background, borders, padding and vertical alignment.
QTextTableCellFormat cellFormat(QTextTableCellFormat f, const RtfRowFormat& row, const RtfCellFormat& cell)
{
    if (cell.background.isValid())
        f.setBackground(cell.background);
    const BorderLine* sides = cell.borders;
    // A set border is at least 1 twip wide, so \brdrw0 still draws a line; an unset one has width
    // 0 and style none.
    const auto width = [](const BorderLine& l) { return l.isSet() ? twipsToPixels(std::max(l.widthTwips, 1)) : 0.0; };
    // Lines without a colour draw black.
    const auto brush = [](const BorderLine& l) { return QBrush(l.color.isValid() ? l.color : QColor(Qt::black)); };
    f.setTopBorder(width(sides[SideTop]));
    f.setLeftBorder(width(sides[SideLeft]));
    f.setBottomBorder(width(sides[SideBottom]));
    f.setRightBorder(width(sides[SideRight]));
    f.setTopBorderStyle(qtBorderStyle(sides[SideTop]));
    f.setLeftBorderStyle(qtBorderStyle(sides[SideLeft]));
    f.setBottomBorderStyle(qtBorderStyle(sides[SideBottom]));
    f.setRightBorderStyle(qtBorderStyle(sides[SideRight]));
    f.setTopBorderBrush(brush(sides[SideTop]));
    f.setLeftBorderBrush(brush(sides[SideLeft]));
    f.setBottomBorderBrush(brush(sides[SideBottom]));
    f.setRightBorderBrush(brush(sides[SideRight]));
    // Per-side border spaces are stored only when some set side has one, as a list in RtfSide
    // order with 0 for unset sides.
    if (std::any_of(sides, sides + 4, [](const BorderLine& l) { return l.isSet() && l.spaceTwips > 0; })) {
        QList<int> spaces;
        for (int side = 0; side < 4; ++side)
            spaces.append(sides[side].isSet() ? sides[side].spaceTwips : 0);
        f.setProperty(TableProp::CellBorderSpacesTwips, QVariant::fromValue(spaces));
    }
    // A cell's own padding, else the row's, else half the gap between cells.
    const auto padding = [&](int side, int fallback) {
        const int own = cell.padding[side] >= 0 ? cell.padding[side] : row.padding[side];
        return twipsToPixels(own >= 0 ? own : fallback);
    };
    // The gap between cells is clamped to 0..1440 twips and is the left and right fallback; top
    // and bottom fall back to 0.
    const int gap = std::clamp(row.gapTwips, 0, 1440);
    f.setTopPadding(padding(SideTop, 0));
    f.setBottomPadding(padding(SideBottom, 0));
    f.setLeftPadding(padding(SideLeft, gap));
    f.setRightPadding(padding(SideRight, gap));
    // Top is the default, so only other alignments are set.
    if (cell.alignment != QTextCharFormat::AlignTop)
        f.setVerticalAlignment(cell.alignment);
    if (row.heightTwips != 0)
        f.setProperty(TableProp::RowHeightTwips, row.heightTwips);
    return f;
}

} // namespace

void RtfReaderBuilder::insertTable(QTextCursor& cursor, Placement& placement, const Table& table, bool nested)
{
    const std::vector<Row>& rows = table.rows;
    // Rows may have grids of their own: the table's columns are the union of every
    // row's cell edges, and each cell spans the columns between its edges.
    std::vector<int> edges;
    // described stays true only while every row has at least one cell format and no fewer formats
    // than cells. One row that fails this makes the whole table fall back to one column per cell.
    bool described = true;
    for (const Row& row : rows) {
        described = described && row.format.cells.size() >= row.cells.size() && !row.format.cells.empty();
        if (!row.format.cells.empty())
            edges.push_back(row.format.leftTwips);
        for (const RtfCellFormat& cell : row.format.cells)
            edges.push_back(cell.rightTwips);
    }
    // Sorted and without duplicates, the edges are the grid's column boundaries. Example: rows
    // with \cellx2000\cellx4000 and \cellx3000\cellx4000, both from \trleft0, give edges 0, 2000,
    // 3000 and 4000, which make three columns.
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // More than kMaxColumns + 1 edges would make more columns than a row may keep.
    if (edges.size() > kMaxColumns + 1)
        described = false;
    // Each RTF cell placed on the grid; merged ones are hidden in the cell they join.
    struct Placed {
        std::size_t cell; // index into the row's cells
        int column;
        int span;
        int rowSpan = 1;
        bool hidden = false;
    };
    std::vector<std::vector<Placed>> grid(rows.size());
    std::size_t columns = 1;
    if (described && edges.size() >= 2) {
        columns = edges.size() - 1;
        // Per column, the cell that a vertically continued cell below would join.
        std::vector<std::pair<std::size_t, std::size_t>> anchors(columns, {SIZE_MAX, 0});
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const RtfRowFormat& f = rows[r].format;
            int left = f.leftTwips;
            int nextFree = 0;
            for (std::size_t c = 0; c < f.cells.size(); ++c) {
                const RtfCellFormat& cell = f.cells[c];
                // A \cellx left of the previous edge yields a zero-width cell, never a negative
                // span.
                const int right = std::max(cell.rightTwips, left);
                // first and last are the edge indices of the cell's sides. In the example above,
                // the first row's second cell runs from 2000 to 4000: first is 1 and last is 3, so
                // it starts in column 1 and spans 2.
                const auto first = std::lower_bound(edges.begin(), edges.end(), left) - edges.begin();
                const auto last = std::lower_bound(edges.begin(), edges.end(), right) - edges.begin();
                left = right;
                // A cell starting at the last edge would lie past the grid; it is pinned to the
                // final column.
                const int column = int(std::min<std::ptrdiff_t>(first, std::ptrdiff_t(columns) - 1));
                const int span = std::max(1, int(last - first));
                std::vector<Placed>& placed = grid[r];
                const auto shown = std::find_if(placed.rbegin(), placed.rend(), [](const Placed& q) { return !q.hidden; });
                // A cell that continues a horizontal merge, or starts left of where the last shown
                // cell ends (overlapping it), is hidden. It widens that shown cell up to its own
                // right edge, capped at the grid's width.
                if (shown != placed.rend() && (cell.horizontalMerge == RtfMerge::Continued || column < nextFree)) {
                    Placed& previous = *shown;
                    previous.span = std::max(previous.span, std::min(column + span, int(columns)) - previous.column);
                    nextFree = previous.column + previous.span;
                    placed.push_back({c, previous.column, 1, 1, true});
                    continue;
                }
                // The span is cut so the cell ends at the last column at most.
                Placed here{c, column, std::min(span, int(columns) - column)};
                nextFree = column + here.span;
                auto& anchor = anchors[std::size_t(column)];
                // A vertically continued cell joins the cell above only when both span the same
                // columns and the merge has reached exactly this row. Otherwise it is shown as a
                // cell of its own.
                if (cell.verticalMerge == RtfMerge::Continued && anchor.first != SIZE_MAX) {
                    Placed& top = grid[anchor.first][anchor.second];
                    if (top.span == here.span && anchor.first + std::size_t(top.rowSpan) == r) {
                        ++top.rowSpan;
                        here.hidden = true;
                        placed.push_back(here);
                        continue;
                    }
                }
                // Only a cell that starts a vertical merge leaves an anchor. Any other cell in
                // this column clears it, so a later continued cell has nothing to join.
                anchor = cell.verticalMerge == RtfMerge::First ? std::make_pair(r, placed.size())
                                                                : std::make_pair(SIZE_MAX, std::size_t(0));
                placed.push_back(here);
            }
        }
    } else {
        // Without usable edges there is one grid column per RTF cell, left to right, and as many
        // columns as the longest row has cells.
        for (const Row& row : rows)
            columns = std::max(columns, row.cells.size());
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].cells.size(); ++c)
                grid[r].push_back({c, int(c), 1});
    }

    QTextTableFormat tableFormat;
    tableFormat.setCellSpacing(0);
    // The first row's format gives the whole table its padding, outer border and left offset.
    const RtfRowFormat& first = rows.front().format;
    // The row's own left padding, where it has one, is what peers offset the row by, as
    // they do by \trgaph without it.
    const int gap = first.padding[SideLeft] >= 0 ? first.padding[SideLeft] : first.gapTwips;
    tableFormat.setCellPadding(twipsToPixels(std::clamp(gap, 0, 1440)));
    const BorderLine& outer = first.borders[SideTop];
    // The table's border width follows the first row's top border: a set border is at least 1
    // twip, and an unset one means no table border.
    tableFormat.setBorder(outer.isSet() ? twipsToPixels(std::max(outer.widthTwips, 1)) : 0);
    tableFormat.setBorderCollapse(true);
    // The left offset is kept only when the edges are known and the table does not start at 0.
    if (described && !edges.empty() && edges.front() != 0)
        tableFormat.setProperty(TableProp::TableLeftTwips, edges.front());
    // edges.size() equals columns + 1 only on the described path. Each fixed width is the distance
    // between neighbouring edges, at least 15 twips.
    if (described && edges.size() == columns + 1) {
        QList<QTextLength> widths;
        for (std::size_t c = 0; c < columns; ++c)
            widths.append(QTextLength(QTextLength::FixedLength, twipsToPixels(std::max(edges[c + 1] - edges[c], 15))));
        tableFormat.setColumnWidthConstraints(widths);
    }
    // The merged text stays in its block, and a new block, in the format that block had, holds the
    // table's place after it.
    if (placement == Placement::Merge)
        cursor.insertBlock(m_followingBlockFormat);
    // Qt keeps a block before every table. An empty one that nothing of the input
    // fills (before a table that starts the document or a cell) is marked, so that it
    // is neither shown in a foreign font nor written back as a paragraph.
    const bool lead = placement == Placement::Fresh
                      && (nested || (cursor.position() == 0 && cursor.document()->characterCount() <= 1));
    QTextTable* inserted = cursor.insertTable(int(rows.size()), int(columns), tableFormat);
    // head is moved to the block just before the table's first cell. When that cell starts with a
    // paragraph, the lead takes its block and character formats, so the lead looks like what
    // follows; in every case it gets the lead property.
    if (lead) {
        QTextCursor head(cursor.document());
        head.setPosition(inserted->firstPosition());
        head.movePosition(QTextCursor::PreviousBlock);
        QTextBlockFormat leadFormat;
        const Cell* firstCell = rows.front().cells.empty() ? nullptr : &rows.front().cells.front();
        if (firstCell && !firstCell->empty() && !firstCell->front().table) {
            const Paragraph& p = firstCell->front().paragraph;
            leadFormat = p.format.block;
            head.setBlockCharFormat(m_formats[std::size_t(p.format.charFormat)]);
        }
        leadFormat.setProperty(BlockProp::TableLead, true);
        head.setBlockFormat(leadFormat);
    }
    for (std::size_t r = 0; r < grid.size(); ++r) {
        const Row& row = rows[r];
        for (const Placed& p : grid[r]) {
            QTextTableCell cell = inserted->cellAt(int(r), std::min(p.column, int(columns) - 1));
            // A cell that is still empty takes its first paragraph Fresh. Once it holds text,
            // further RTF cells placed in the same grid cell start new blocks after it.
            QTextCursor cellCursor = cell.lastCursorPosition();
            // Cells merged into this one (or several RTF cells in one grid cell) add
            // their paragraphs after its own.
            Placement cellPlacement = cellCursor.block().length() <= 1 && cell.firstPosition() == cell.lastPosition()
                                          ? Placement::Fresh
                                          : Placement::Break;
            // An index past the row's cells means the row has more cell formats than contents.
            const bool emptyCell = p.cell >= row.cells.size()
                                   || std::all_of(row.cells[p.cell].begin(), row.cells[p.cell].end(), [](const Item& q) {
                                          return !q.table && q.paragraph.text.isEmpty();
                                      });
            // A merged cell's own (empty) paragraph would add a line to the cell it joins.
            if ((p.hidden && emptyCell) || p.cell >= row.cells.size())
                continue;
            // A nested table goes in recursively at the cell's cursor with nested set. It shares
            // cellPlacement with the cell's paragraphs, so whatever follows it starts in a block
            // of its own.
            for (const Item& item : row.cells[p.cell]) {
                if (item.table)
                    insertTable(cellCursor, cellPlacement, *item.table, true);
                else
                    insertParagraph(cellCursor, item.paragraph, cellPlacement);
            }
        }
    }
    // Merged after the paragraphs are in, because a paragraph's character format is
    // its cell's format, spans included; and the cells' looks after the merge.
    for (std::size_t r = 0; r < grid.size(); ++r) {
        for (const Placed& p : grid[r]) {
            if (p.hidden || p.cell >= rows[r].format.cells.size())
                continue;
            // The merge happens only when its columns and rows fit inside the table. Otherwise the
            // cell stays unmerged but still gets its look.
            if ((p.span > 1 || p.rowSpan > 1) && p.column + p.span <= int(columns)
                && r + std::size_t(p.rowSpan) <= grid.size())
                inserted->mergeCells(int(r), p.column, p.rowSpan, p.span);
            // After a merge, cellAt at the top-left position is the merged cell, so the format
            // covers the whole merged area.
            QTextTableCell cell = inserted->cellAt(int(r), p.column);
            cell.setFormat(cellFormat(cell.format().toTableCellFormat(), rows[r].format, rows[r].format.cells[p.cell]));
        }
    }
    // A row whose cells all continue merges from above has no cell to hold its height.
    const auto heightless = [&](std::size_t r) {
        // A row is heightless when it has a height and every placed cell in it is hidden or has no
        // format.
        return rows[r].format.heightTwips != 0 && std::all_of(grid[r].begin(), grid[r].end(), [&](const Placed& p) {
                   return p.hidden || p.cell >= rows[r].format.cells.size();
               });
    };
    // If any row is heightless, every row's height, zeros included, is stored on the table in row
    // order.
    bool keepHeights = false;
    for (std::size_t r = 0; r < grid.size() && !keepHeights; ++r)
        keepHeights = heightless(r);
    if (keepHeights) {
        QList<int> heights;
        for (const Row& row : rows)
            heights.append(row.format.heightTwips);
        QTextTableFormat withHeights = inserted->format();
        withHeights.setProperty(TableProp::RowHeightsTwips, QVariant::fromValue(heights));
        inserted->setFormat(withHeights);
    }
    // NextBlock from the table's last position reaches the block after the table, and the next
    // paragraph goes into that block as Fresh.
    cursor = inserted->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    placement = Placement::Fresh;
}

} // namespace scrivolt
