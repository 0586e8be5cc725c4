// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "document/TextModel.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextListFormat>

#include <memory>
#include <vector>

class QTextList;

namespace scrivolt {

// How a finished paragraph looks: its block format, the character format of its end
// (what an empty paragraph shows), and the list it belongs to.
struct RtfParagraphFormat {
    QTextBlockFormat block;
    int charFormat = 0;
    int listKey = -1; // paragraphs with the same key share one QTextList
    QTextListFormat list;
};

// The order of the four sides in border and padding arrays.
enum RtfSide { SideTop, SideLeft, SideBottom, SideRight };

enum class RtfMerge : unsigned char { None, First, Continued };

struct RtfCellFormat {
    int rightTwips = 0; // \cellx
    QColor background;  // invalid: none
    BorderLine borders[4]; // RtfSide order
    QTextCharFormat::VerticalAlignment alignment = QTextCharFormat::AlignTop;
    RtfMerge horizontalMerge = RtfMerge::None;
    RtfMerge verticalMerge = RtfMerge::None;
    int padding[4] = {-1, -1, -1, -1}; // twips, RtfSide order; -1: the row's
};

struct RtfRowFormat {
    std::vector<RtfCellFormat> cells;
    BorderLine borders[4]; // the row's own (\trbrdr*)
    int gapTwips = 0;
    int leftTwips = 0; // \trleft
    int heightTwips = 0; // \trrh
    int padding[4] = {-1, -1, -1, -1};
};

// Appends the reader's runs and paragraphs to a document through one cursor. A
// paragraph is collected while it is read and inserted when it ends, its text in as
// few insertions as it has runs; table rows wait until their outermost table ends,
// because a QTextTable is created with its size. A depth says where a paragraph, cell
// or row belongs: 0 the body, 1 a table, N a table nested N - 1 levels in cells.
class RtfReaderBuilder {
public:
    // Deeper input is kept at this depth. Qt lays a nested table out about twice for
    // each level around it, so every level doubles what laying it out costs: one table
    // nested 16 deep took 1 s to print, fifty nested 12 deep 4 s.
    static constexpr int maxTableDepth = 8;

    explicit RtfReaderBuilder(QTextCursor& cursor);

    int addFormat(const QTextCharFormat& format);
    const QTextCharFormat& format(int index) const { return m_formats.at(std::size_t(index)); }
    // Gives the last `length` characters of the paragraph being read another format;
    // false when it has fewer.
    bool reformatLast(qsizetype length, int format);
    void appendText(const QString& text, int format);
    void appendObject(int format); // a picture or object character
    // Text of a list marker written for readers without lists ({\pntext ...}): kept
    // only when the paragraph turns out not to be a list we know.
    void appendListText(const QString& text, int format);
    qint64 characterCount() const { return m_characterCount; }
    bool paragraphIsEmpty() const { return m_current.text.isEmpty() && m_listText.text.isEmpty(); }

    void endParagraph(const RtfParagraphFormat& format, int depth);
    void endCell(int depth);
    void endRow(const RtfRowFormat& format, int depth);
    // Ends the input: the unfinished paragraph, when it has text, is the last one.
    void finish(const RtfParagraphFormat& format, int depth);

private:
    struct Run {
        qsizetype length;
        int format;
    };
    struct Paragraph {
        QString text;
        std::vector<Run> runs;
        RtfParagraphFormat format;
    };
    struct Table;
    // One piece of a cell: a paragraph, or a table nested in the cell.
    struct Item {
        Paragraph paragraph;
        std::unique_ptr<Table> table;
    };
    using Cell = std::vector<Item>;
    struct Row {
        std::vector<Cell> cells;
        RtfRowFormat format;
    };
    struct Table {
        std::vector<Row> rows;
        std::vector<Cell> cells; // of the row being read
        Cell cellItems;          // of the cell being read
    };
    // How the next paragraph reaches the document.
    enum class Placement {
        Merge, // into the block at the cursor, keeping its format (reading into a paragraph)
        Fresh, // into the empty block at the cursor, giving it the paragraph's format
        Break, // into a new block after the cursor
    };

    static void append(Paragraph& paragraph, const QString& text, int format);
    void takeParagraph(Paragraph& into, const RtfParagraphFormat& format);
    void insertParagraph(QTextCursor& cursor, const Paragraph& paragraph, Placement& placement);
    Table& tableAt(int depth);
    void closeTables(int depth); // those nested deeper than depth
    static void endCell(Table& table);
    static void endRow(Table& table, const RtfRowFormat& format);
    void insertTable(QTextCursor& cursor, Placement& placement, const Table& table, bool nested);

    QTextCursor& m_cursor;
    std::vector<QTextCharFormat> m_formats;
    QHash<int, QTextList*> m_lists;
    Paragraph m_current;
    Paragraph m_listText;
    Placement m_placement;
    bool m_textFollows;
    QTextBlockFormat m_followingBlockFormat;
    qint64 m_characterCount = 0;
    std::vector<Table> m_tables; // the open tables, outermost first
};

} // namespace scrivolt
