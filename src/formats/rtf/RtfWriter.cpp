// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "formats/rtf/RtfWriter.h"

#include "document/DocumentSettings.h"
#include "document/KeptField.h"
#include "document/KeptRtfGroup.h"
#include "document/PageSetup.h"
#include "document/TextModel.h"
#include "formats/rtf/RtfEmitter.h"
#include "formats/rtf/RtfKeptGroup.h"

#include <QBuffer>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace scrivolt {

namespace {

constexpr int kSymbolCharset = 2;
constexpr int kTableWidthTwips = 9360; // 6.5 inches, a letter page's text width
constexpr int kCellGapTwips = 108;
constexpr int defaultHalfPoints = 24; // what \plain gives: 12 pt

// Pitch is part of a font's identity: text in the same face with and without it must
// read back as it was.
struct FontKey {
    QString face;
    int charset = 0;
    FontPitch pitch = fpDefault;
    friend bool operator==(const FontKey&, const FontKey&) = default;
};

size_t qHash(const FontKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.face, key.charset, int(key.pitch));
}

struct FontEntry {
    QString face;
    int charset = 0;
    FontPitch pitch = fpDefault;
    std::optional<QFont::StyleHint> family; // as read; else guessed from the face
};

struct ListEntry {
    NumberingStyle numbering = nmBullet;
    QString prefix;
    QString suffix;
    int hangTwips = 0;
    int textIndentTwips = 0; // \li of the items: where their text starts
    int start = 1;
    QString bullet;
    int bulletFont = 0; // a text font: Symbol codes draw larger, or not at all, elsewhere
};

// Characters as \uN? escapes, whatever the code page could hold: the way list markers
// are written, so that no reader takes them as glyph numbers of a symbol font.
QByteArray unicodeEscapes(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        out += "\\u" + QByteArray::number(int(qint16(c.unicode()))) + " ?";
    }
    return out;
}

QString letters(int n, char16_t a)
{
    QString text;
    for (; n > 0; n = (n - 1) / 26)
        text.prepend(QChar(char16_t(a + (n - 1) % 26)));
    return text;
}

QString roman(int n, bool upper)
{
    if (n <= 0 || n >= 4000)
        return QString::number(n);
    static constexpr std::pair<int, const char*> numerals[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
    QString text;
    for (const auto& [value, digits] : numerals) {
        for (; n >= value; n -= value)
            text.append(QLatin1String(digits));
    }
    return upper ? text.toUpper() : text;
}

// The marker of a numbered item as a reader without list support shows it.
QString itemMarker(const ListEntry& entry, int number)
{
    QString digits;
    switch (entry.numbering) {
    case nmLowerLetter: digits = letters(number, u'a'); break;
    case nmUpperLetter: digits = letters(number, u'A'); break;
    case nmLowerRoman: digits = roman(number, false); break;
    case nmUpperRoman: digits = roman(number, true); break;
    default: digits = QString::number(number); break;
    }
    return entry.prefix + digits + entry.suffix;
}

// What a character format writes, worked out once per format of the document.
struct RunStyle {
    bool ready = false;
    QByteArray controls; // the words that follow \plain
    QByteArray unshifted; // the same without raising or lowering
    bool shifted = false; // super- or subscript, or an \up/\dn offset
    bool complexFont = false; // names the font of complex scripts, ending in \ltrch
    QString link;        // the target when the run is a link
    int fontIndex = 0;
    int charset = 0;
    bool image = false; // a picture or object character
    std::vector<int> fields; // the kept fields the run is in, outermost first
};

// What a paragraph format writes after \pard, worked out once per format.
struct ParagraphStyle {
    QByteArray controls;
    bool pageBreak = false;
};

// A fragment of the current paragraph, clipped to the range (offsets in the fragment).
struct Run {
    QTextFragment fragment;
    int from = 0;
    int to = 0;
    int formatIndex = 0;
};

const char* familyWord(const QString& face, int charset, std::optional<QFont::StyleHint> family)
{
    if (charset == kSymbolCharset)
        return "\\ftech";
    switch (family.value_or(QFont::AnyStyle)) {
    case QFont::Serif: return "\\froman";
    case QFont::SansSerif: return "\\fswiss";
    case QFont::TypeWriter: return "\\fmodern";
    case QFont::Cursive: return "\\fscript";
    case QFont::Decorative: return "\\fdecor";
    default: break;
    }
    static const QHash<QString, const char*> families = {
        {QStringLiteral("arial"), "\\fswiss"},
        {QStringLiteral("helvetica"), "\\fswiss"},
        {QStringLiteral("verdana"), "\\fswiss"},
        {QStringLiteral("tahoma"), "\\fswiss"},
        {QStringLiteral("calibri"), "\\fswiss"},
        {QStringLiteral("segoe ui"), "\\fswiss"},
        {QStringLiteral("ms sans serif"), "\\fswiss"},
        {QStringLiteral("liberation sans"), "\\fswiss"},
        {QStringLiteral("dejavu sans"), "\\fswiss"},
        {QStringLiteral("times new roman"), "\\froman"},
        {QStringLiteral("times"), "\\froman"},
        {QStringLiteral("georgia"), "\\froman"},
        {QStringLiteral("cambria"), "\\froman"},
        {QStringLiteral("garamond"), "\\froman"},
        {QStringLiteral("liberation serif"), "\\froman"},
        {QStringLiteral("dejavu serif"), "\\froman"},
        {QStringLiteral("courier new"), "\\fmodern"},
        {QStringLiteral("courier"), "\\fmodern"},
        {QStringLiteral("consolas"), "\\fmodern"},
        {QStringLiteral("lucida console"), "\\fmodern"},
        {QStringLiteral("liberation mono"), "\\fmodern"},
        {QStringLiteral("dejavu sans mono"), "\\fmodern"},
        {QStringLiteral("comic sans ms"), "\\fscript"},
        {QStringLiteral("wingdings"), "\\ftech"},
        {QStringLiteral("webdings"), "\\ftech"},
        {QStringLiteral("symbol"), "\\ftech"},
    };
    return families.value(face.toLower(), "\\fnil");
}

// Word's highlight palette: only these survive \highlight in Word; others snap to it.
bool isHighlightColour(QRgb rgb)
{
    static constexpr std::array<QRgb, 16> palette = {
        0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000, 0xFFFF00, 0xFFFFFF,
        0x000080, 0x008080, 0x008000, 0x800080, 0x800000, 0x808000, 0x808080, 0xC0C0C0,
    };
    return std::find(palette.begin(), palette.end(), rgb & 0xFFFFFF) != palette.end();
}

const char* underlineWord(UnderlineType kind)
{
    switch (kind) {
    case ulNone: return nullptr;
    case ulWord: return "\\ulw";
    case ulDouble: return "\\uldb";
    case ulDotted: return "\\uld";
    case ulDash: return "\\uldash";
    case ulDashDot: return "\\uldashd";
    case ulDashDotDot: return "\\uldashdd";
    case ulWave: return "\\ulwave";
    case ulThick: return "\\ulth";
    case ulHairline: return "\\ulhair";
    default: return "\\ul";
    }
}

const char* borderStyleWord(QTextFrameFormat::BorderStyle style)
{
    switch (style) {
    case QTextFrameFormat::BorderStyle_Dotted: return "\\brdrdot";
    case QTextFrameFormat::BorderStyle_Dashed: return "\\brdrdash";
    case QTextFrameFormat::BorderStyle_Double: return "\\brdrdb";
    case QTextFrameFormat::BorderStyle_DotDash: return "\\brdrdashd";
    case QTextFrameFormat::BorderStyle_DotDotDash: return "\\brdrdashdd";
    case QTextFrameFormat::BorderStyle_Groove: return "\\brdrengrave";
    case QTextFrameFormat::BorderStyle_Ridge: return "\\brdremboss";
    case QTextFrameFormat::BorderStyle_Inset: return "\\brdrinset";
    case QTextFrameFormat::BorderStyle_Outset: return "\\brdroutset";
    default: return "\\brdrs";
    }
}

const char* exactUnderlineWord(ExactUnderline kind)
{
    switch (kind) {
    case ExactUnderline::ThickDotted: return "\\ulthd";
    case ExactUnderline::ThickDash: return "\\ulthdash";
    case ExactUnderline::ThickDashDot: return "\\ulthdashd";
    case ExactUnderline::ThickDashDotDot: return "\\ulthdashdd";
    case ExactUnderline::ThickLongDash: return "\\ulthldash";
    case ExactUnderline::LongDash: return "\\ulldash";
    case ExactUnderline::HeavyWave: return "\\ulhwave";
    case ExactUnderline::DoubleWave: return "\\ululdbwave";
    case ExactUnderline::None: break;
    }
    return nullptr;
}

const char* tabLeaderWord(TabLeader leader)
{
    switch (leader) {
    case TabLeader::Dots: return "\\tldot";
    case TabLeader::MiddleDots: return "\\tlmdot";
    case TabLeader::Hyphens: return "\\tlhyph";
    case TabLeader::Underline: return "\\tlul";
    case TabLeader::ThickLine: return "\\tlth";
    case TabLeader::Equals: return "\\tleq";
    case TabLeader::None: break;
    }
    return nullptr;
}

const char* numberingWord(NumberingStyle numbering)
{
    switch (numbering) {
    case nmLowerLetter: return "\\pnlcltr";
    case nmUpperLetter: return "\\pnucltr";
    case nmLowerRoman: return "\\pnlcrm";
    case nmUpperRoman: return "\\pnucrm";
    default: return "\\pndec";
    }
}

int levelNumberFormat(NumberingStyle numbering)
{
    switch (numbering) {
    case nmBullet: return 23;
    case nmUpperRoman: return 1;
    case nmLowerRoman: return 2;
    case nmUpperLetter: return 3;
    case nmLowerLetter: return 4;
    default: return 0;
    }
}

// \picw/\pich: pixels for bitmaps, the picture's own extent for metafiles.
QSize pictureSourceSize(PictureType type, const QByteArray& data, const QTextImageFormat& format,
                        const PictureInfo& info)
{
    if (type == PictureType::Emf || type == PictureType::Wmf) {
        if (format.hasProperty(ObjectProp::PictureSourceWidth))
            return {format.intProperty(ObjectProp::PictureSourceWidth),
                    format.intProperty(ObjectProp::PictureSourceHeight)};
        // Without a stored extent, the goal size in hundredths of a millimetre.
        return {int(qint64(info.widthTwips) * 2540 / 1440),
                int(qint64(info.heightTwips) * 2540 / 1440)};
    }
    if (type == PictureType::Bmp) {
        if (data.size() >= 12) {
            // A device-independent bitmap's header: size, then width and height.
            return {qFromLittleEndian<qint32>(data.constData() + 4),
                    std::abs(qFromLittleEndian<qint32>(data.constData() + 8))};
        }
    } else {
        QByteArray copy = data;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        const QSize size = QImageReader(&buffer).size();
        if (size.isValid())
            return size;
    }
    return {int(twipsToPixels(info.widthTwips)), int(twipsToPixels(info.heightTwips))};
}

// Where a table's columns end, in twips, and the gap the rows keep between cells.
struct TableGrid {
    std::vector<int> rightEdges;
    int left = 0;
    int gap = 0;
};

// The cells a row writes, in order: a cell spanning columns is written as merged
// cells, one per column, so that the table's grid comes back as it was.
struct TableCell {
    QTextTableCell cell;
    int column;
    bool merged; // into the cell before
};
using TableCells = std::vector<TableCell>;

class Writer {
public:
    Writer(const QTextDocument& document, const RtfWriteOptions& options);
    QByteArray write();

private:
    void writeFrame(QTextFrame* frame);
    // depth: 1 a table in the body, N one nested in a cell of depth N - 1.
    void writeTable(QTextTable* table, int depth);
    void writeRowDefinition(const QTextTable* table, int row, const TableCells& cells, const TableGrid& grid);
    void writeCell(const QTextTableCell& cell, int depth, const std::function<void()>& afterNested);
    void writeEmptyCell(int depth);
    void writeBlock(const QTextBlock& block, int tableDepth, const char* end);
    void writeBorder(RtfEmitter& out, const char* side, const BorderLine& line);
    void writeCellFormat(const QTextTableCellFormat& cell, const QTextTableFormat& table);
    void writeRuns(int markIndex);
    void writeListText(const QTextBlock& block, const QTextList* list, const RunStyle& mark);
    void openLink(const QString& target);
    void syncFields(const std::vector<int>& ids, int formatIndex);
    void closeFields(std::size_t keep);
    std::size_t fieldsGoingOn(const QTextBlock& block);
    std::size_t openFieldsShared(const std::vector<int>& ids) const;
    void writeImage(const QTextImageFormat& format);
    void writePicture(const QTextImageFormat& format);
    void writePictureGoal(const QTextImageFormat& format, const PictureInfo& info);

    const RunStyle& runStyle(int formatIndex);
    const ParagraphStyle& paragraphStyle(const QTextBlock& block);
    int fontIndex(const QString& face, int charset, FontPitch pitch);
    int colourIndex(QRgb rgb);
    void keepFontPlaces(const QList<FontTableEntry>& table);
    void writeRunControls(const RunStyle& style, bool unshifted = false);
    // An entry of the face, under any pitch (and any charset when none is given); a new
    // one only when the table has none.
    int faceIndex(const QString& face, std::optional<int> charset = std::nullopt);
    QByteArray renumbered(const KeptRtfGroup& group);
    int listNumber(const QTextList* list, const QTextBlock& block);
    QByteArray header();
    bool tableInRange(const QTextTable* table) const;

    const QTextDocument& m_document;
    const RtfWriteOptions m_options;
    const int m_documentEnd;
    int m_from = 0;
    int m_to = 0;
    bool m_wholeTail = false; // the range runs to the document's end by request
    bool m_baseStyle = false; // the file defined its base paragraph style
    bool m_rightToLeft = false; // the paragraph being written runs right to left
    QString m_defaultFace;
    double m_defaultSize = 11;

    QList<QTextFormat> m_formats;
    std::vector<RunStyle> m_runStyles;
    QHash<int, ParagraphStyle> m_paragraphStyles;
    std::vector<Run> m_runs; // the current paragraph's fragments in the range
    QList<FontEntry> m_fonts;
    QHash<FontKey, int> m_fontIndices;
    QList<QRgb> m_colours;
    QHash<QRgb, int> m_colourIndices;
    QList<ListEntry> m_lists;
    QHash<const QTextList*, int> m_listNumbers;
    QList<QByteArray> m_charStyles; // style sheet entries that kept groups name
    struct OpenField {
        int id;
        bool carried; // opened in an earlier paragraph
    };
    std::vector<OpenField> m_openFields; // outermost first
    QByteArray m_paragraphState; // sets the current paragraph's state again after a group
    RtfEmitter m_body;
};

Writer::Writer(const QTextDocument& document, const RtfWriteOptions& options)
    : m_document(document)
    , m_options(options)
    , m_documentEnd(document.characterCount() - 1)
    , m_formats(document.allFormats())
    , m_runStyles(m_formats.size())
{
    m_to = (options.to < 0 || options.to > m_documentEnd) ? m_documentEnd : options.to;
    m_wholeTail = options.to < 0;
    m_from = std::clamp(options.from, 0, m_to);
    const QFont font = document.defaultFont();
    m_defaultFace = font.families().value(0, font.family());
    if (font.pointSizeF() > 0)
        m_defaultSize = font.pointSizeF();
}

QByteArray Writer::write()
{
    // The body grows to roughly the document's size in bytes; reserving avoids most
    // reallocations of a many-megabyte buffer.
    m_body.reserve(qsizetype(m_to - m_from) * 3 / 2 + 1024);
    if (m_from == 0 && m_wholeTail && !m_options.plainRtf) {
        const DocumentSettings settings = readDocumentSettings(m_document);
        m_baseStyle = settings.baseStyle;
        if (m_baseStyle)
            keepFontPlaces(settings.fontTable);
    }
    writeFrame(m_document.rootFrame());
    closeFields(0);
    QByteArray out = header();
    out.reserve(out.size() + m_body.bytes().size() + 1);
    out.append(m_body.bytes());
    out.append('}');
    return out;
}

bool Writer::tableInRange(const QTextTable* table) const
{
    return m_from < table->firstPosition() && table->lastPosition() < m_to;
}

void Writer::writeFrame(QTextFrame* frame)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            auto* table = qobject_cast<QTextTable*>(child);
            if (table && tableInRange(table))
                writeTable(table, 1);
            else
                writeFrame(child);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (isTableLead(block))
            continue;
        const int start = block.position();
        const int separator = start + block.length() - 1;
        // The document's last paragraph has no paragraph end of its own; a save of the
        // whole document writes one, as the rich-edit control does, and readers drop a
        // final \par, so an empty last paragraph is kept. A selection never holds that
        // end: writing it would add a paragraph break wherever the selection is pasted.
        const bool last = separator == m_documentEnd && m_wholeTail;
        if (separator < m_from || start > m_to || (start == m_to && start != m_from && !last))
            continue;
        const bool ends = separator < m_to || last;
        writeBlock(block, false, ends ? "\\par" : "");
    }
}

// A cell's content in order: its paragraphs and the tables nested in it (the
// paragraphs of other frames count as the cell's own). Qt's empty block before a
// nested table is no paragraph of the cell.
void collectCellContent(QTextFrame::iterator it, std::vector<std::variant<QTextBlock, QTextTable*>>& content)
{
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(child))
                content.emplace_back(table);
            else
                collectCellContent(child->begin(), content);
        } else if (!isTableLead(it.currentBlock())) {
            content.emplace_back(it.currentBlock());
        }
    }
}

// How a paragraph in a cell at this depth starts, and how a cell's last one ends.
QByteArray cellParagraph(int depth)
{
    return depth > 1 ? "\\pard\\intbl\\itap" + QByteArray::number(depth) : QByteArray("\\pard\\intbl");
}

const char* cellEnd(int depth)
{
    return depth > 1 ? "\\nestcell{\\nonesttables\\par }" : "\\cell";
}

TableGrid tableGrid(const QTextTable* table)
{
    const QTextTableFormat format = table->format();
    const int columns = table->columns();
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    TableGrid grid;
    grid.left = format.intProperty(TableProp::TableLeftTwips);
    grid.gap = format.hasProperty(QTextFormat::TableCellPadding) ? pixelsToTwips(format.cellPadding()) : kCellGapTwips;
    int edge = grid.left;
    for (int c = 0; c < columns; ++c) {
        int width = kTableWidthTwips / columns;
        if (c < constraints.size()) {
            const QTextLength& length = constraints[c];
            if (length.type() == QTextLength::FixedLength)
                width = pixelsToTwips(length.rawValue());
            else if (length.type() == QTextLength::PercentageLength)
                width = int(length.rawValue() * kTableWidthTwips / 100);
        }
        edge += std::max(width, 1);
        grid.rightEdges.push_back(edge);
    }
    return grid;
}

TableCells rowCells(const QTextTable* table, int row)
{
    TableCells cells;
    const int columns = table->columns();
    for (int c = 0; c < columns;) {
        const QTextTableCell cell = table->cellAt(row, c);
        const int span = std::clamp(cell.columnSpan(), 1, columns - c);
        for (int k = 0; k < span; ++k)
            cells.push_back({cell, c + k, k > 0});
        c += span;
    }
    return cells;
}

void Writer::writeRowDefinition(const QTextTable* table, int row, const TableCells& cells, const TableGrid& grid)
{
    m_body.raw("\\trowd");
    m_body.word("trgaph", grid.gap);
    m_body.word("trleft", grid.left);
    const QTextTableFormat tableFormat = table->format();
    // A row's height is on its cells; a row that has none of its own, all of them
    // merged from above, finds it on the table.
    const auto starts = std::find_if(cells.begin(), cells.end(), [row](const TableCell& c) { return c.cell.row() == row; });
    const QList<int> heights = tableFormat.property(TableProp::RowHeightsTwips).value<QList<int>>();
    const int height = starts != cells.end() ? starts->cell.format().intProperty(TableProp::RowHeightTwips)
                       : row < heights.size() ? heights[row]
                                              : 0;
    if (height != 0)
        m_body.word("trrh", height);
    for (const TableCell& c : cells) {
        if (c.cell.columnSpan() > 1)
            m_body.raw(c.merged ? "\\clmrg" : "\\clmgf");
        if (c.cell.rowSpan() > 1)
            m_body.raw(c.cell.row() == row ? "\\clvmgf" : "\\clvmrg");
        writeCellFormat(c.cell.format().toTableCellFormat(), tableFormat);
        m_body.word("cellx", grid.rightEdges[std::size_t(c.column)]);
        m_body.newline();
    }
}

void Writer::writeTable(QTextTable* table, int depth)
{
    const TableGrid grid = tableGrid(table);
    // Word's layout of nested tables: every paragraph says its depth (\itap), a
    // nested cell ends with \nestcell and a nested row with its definition in
    // \nesttableprops; the \nonesttables groups give readers without nesting
    // paragraph breaks where the cells end.
    for (int r = 0; r < table->rows(); ++r) {
        const TableCells cells = rowCells(table, r);
        // Readers take an outer row's definition from the last one they saw: it is
        // repeated after each nested table, whose own definitions came in between.
        const auto definition = [&] { writeRowDefinition(table, r, cells, grid); };
        if (depth == 1)
            definition();
        m_body.newline();
        for (const TableCell& c : cells) {
            if (c.cell.row() != r || c.merged) {
                writeEmptyCell(depth);
                continue;
            }
            writeCell(c.cell, depth, depth == 1 ? std::function<void()>(definition) : std::function<void()>());
        }
        if (depth == 1) {
            m_body.raw("\\row");
        } else {
            m_body.raw(cellParagraph(depth));
            m_body.raw("{\\*\\nesttableprops");
            definition();
            m_body.raw("\\nestrow}{\\nonesttables\\par }");
        }
        m_body.newline();
    }
}

void Writer::writeCell(const QTextTableCell& cell, int depth, const std::function<void()>& afterNested)
{
    std::vector<std::variant<QTextBlock, QTextTable*>> content;
    collectCellContent(cell.begin(), content);
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (auto* const* nested = std::get_if<QTextTable*>(&content[i])) {
            writeTable(*nested, depth + 1);
            if (afterNested)
                afterNested();
            continue;
        }
        writeBlock(std::get<QTextBlock>(content[i]), depth, i + 1 == content.size() ? cellEnd(depth) : "\\par");
    }
    // A cell ends with a paragraph of its own.
    if (content.empty() || std::holds_alternative<QTextTable*>(content.back()))
        writeEmptyCell(depth);
}

void Writer::writeEmptyCell(int depth)
{
    m_body.raw(cellParagraph(depth));
    m_body.raw(cellEnd(depth));
    m_body.newline();
}

void Writer::writeBorder(RtfEmitter& out, const char* side, const BorderLine& line)
{
    out.raw(side);
    out.raw(borderStyleWord(line.style));
    out.word("brdrw", std::clamp(line.widthTwips, 1, 255));
    if (line.color.isValid())
        out.word("brdrcf", colourIndex(line.color.rgb()));
    if (line.spaceTwips > 0)
        out.word("brsp", line.spaceTwips);
}

void Writer::writeCellFormat(const QTextTableCellFormat& cell, const QTextTableFormat& table)
{
    switch (cell.verticalAlignment()) {
    case QTextCharFormat::AlignMiddle: m_body.raw("\\clvertalc"); break;
    case QTextCharFormat::AlignBottom: m_body.raw("\\clvertalb"); break;
    default: break;
    }
    // A cell's own borders; without them, the table's frame around every cell.
    const bool own = cell.hasProperty(QTextFormat::TableCellTopBorder);
    const QList<int> spaces = cell.property(TableProp::CellBorderSpacesTwips).value<QList<int>>();
    const auto line = [&](QTextFormat::Property width, QTextFormat::Property style, QTextFormat::Property brush, int side) {
        BorderLine l;
        if (!own) {
            if (table.border() > 0) {
                l.style = QTextFrameFormat::BorderStyle_Solid;
                l.widthTwips = pixelsToTwips(table.border());
            }
            return l;
        }
        const double w = cell.doubleProperty(width);
        if (w <= 0)
            return l;
        l.style = cell.hasProperty(style) ? QTextFrameFormat::BorderStyle(cell.intProperty(style))
                                          : QTextFrameFormat::BorderStyle_Solid;
        l.widthTwips = pixelsToTwips(w);
        const QBrush b = cell.brushProperty(brush);
        if (b.style() != Qt::NoBrush && b.color() != QColor(Qt::black))
            l.color = b.color();
        l.spaceTwips = side < spaces.size() ? spaces[side] : 0;
        return l;
    };
    const std::pair<const char*, BorderLine> sides[] = {
        {"\\clbrdrt", line(QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellTopBorderBrush, 0)},
        {"\\clbrdrl", line(QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellLeftBorderBrush, 1)},
        {"\\clbrdrb", line(QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellBottomBorderBrush, 2)},
        {"\\clbrdrr", line(QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle, QTextFormat::TableCellRightBorderBrush, 3)},
    };
    for (const auto& [side, l] : sides)
        if (l.isSet())
            writeBorder(m_body, side, l);
    // Word, and LibreOffice after it, read \clpadl as the top padding and \clpadt as the left.
    const std::pair<const char*, QTextFormat::Property> paddings[] = {
        {"clpadl", QTextFormat::TableCellTopPadding}, {"clpadt", QTextFormat::TableCellLeftPadding},
        {"clpadb", QTextFormat::TableCellBottomPadding}, {"clpadr", QTextFormat::TableCellRightPadding}};
    for (const auto& [word, property] : paddings) {
        if (!cell.hasProperty(property))
            continue;
        m_body.word(word, pixelsToTwips(cell.doubleProperty(property)));
        m_body.raw(QByteArray("\\clpadf") + word[5] + "3");
    }
    if (cell.hasProperty(QTextFormat::BackgroundBrush) && cell.background().style() != Qt::NoBrush)
        m_body.word("clcbpat", colourIndex(cell.background().color().rgb()));
}

void Writer::writeBlock(const QTextBlock& block, int tableDepth, const char* end)
{
    const int blockStart = block.position();
    const int start = std::max(m_from, blockStart);
    const int stop = std::min(m_to, blockStart + block.length() - 1);

    // One walk over the fragments: asking a fragment for its position costs a search.
    m_runs.clear();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int fragmentStart = fragment.position();
        const int fragmentEnd = fragmentStart + fragment.length();
        if (fragmentEnd <= start)
            continue;
        if (fragmentStart >= stop)
            break;
        m_runs.push_back({fragment, std::max(start, fragmentStart) - fragmentStart,
                         std::min(stop, fragmentEnd) - fragmentStart, fragment.charFormatIndex()});
    }

    // The paragraph's character state: its first text run, or for an empty paragraph
    // its mark, so that an empty line keeps its height. Worked out before the
    // paragraph's list, so that \f0, the default font, is a text font and not the
    // bullets' Symbol.
    int markIndex = block.charFormatIndex();
    for (const Run& run : m_runs) {
        if (!runStyle(run.formatIndex).image) {
            markIndex = run.formatIndex;
            break;
        }
    }
    const RunStyle& mark = runStyle(markIndex);

    const ParagraphStyle& paragraph = paragraphStyle(block);

    const QTextList* list = block.textList();
    if (list && blockStart >= m_from)
        writeListText(block, list, mark);

    m_body.raw("\\pard");
    if (tableDepth > 0)
        m_body.raw("\\intbl");
    if (tableDepth > 1)
        m_body.word("itap", tableDepth);
    m_body.raw(paragraph.controls);
    // The break goes after \pard: before it, readers start the new page's paragraph
    // with the previous one's properties (its tab leaders, its indents).
    if (tableDepth == 0 && blockStart >= m_from && paragraph.pageBreak) {
        // LibreOffice drops a \page that a field right after it follows; it keeps \pagebb.
        const bool fieldFirst = !m_runs.empty() && !runStyle(m_runs.front().formatIndex).fields.empty();
        m_body.raw(fieldFirst ? "\\pagebb" : "\\page");
    }
    m_body.raw("\\plain");
    m_rightToLeft = block.blockFormat().layoutDirection() == Qt::RightToLeft;
    // A paragraph that starts raised or lowered keeps that to a group of its own:
    // LibreOffice joins the next paragraph to one whose state says \super or \sub.
    writeRunControls(mark, mark.shifted);
    m_body.raw(" ");
    if (tableDepth == 0)
        m_paragraphState = "\\pard" + paragraph.controls + "\\plain" + mark.unshifted + ' ';
    writeRuns(mark.shifted ? -1 : markIndex);
    // Fields go on into the next paragraph only in the body: a cell's end closes them.
    closeFields(*end && tableDepth == 0 ? fieldsGoingOn(block) : 0);
    for (OpenField& field : m_openFields)
        field.carried = true;
    m_body.raw(end);
    m_body.newline();
}

void Writer::writeRuns(int markIndex)
{
    QString link;
    QVariant lastNote;
    for (const Run& run : m_runs) {
        const RunStyle& style = runStyle(run.formatIndex);
        if (style.fields.size() != m_openFields.size() || openFieldsShared(style.fields) != style.fields.size()) {
            // A link inside a field ends before the field does.
            if (!link.isEmpty())
                m_body.raw("}}}");
            link.clear();
            syncFields(style.fields, run.formatIndex);
        }
        if (style.link != link) {
            if (!link.isEmpty())
                m_body.raw("}}}");
            link = style.link;
            if (!link.isEmpty())
                openLink(link);
        }
        if (style.image) {
            const QTextImageFormat format = m_formats.at(run.formatIndex).toImageFormat();
            // Raised or lowered in the paragraph's own state, which sizes the offset.
            const int offset = format.intProperty(CharProp::BaselineOffset);
            if (offset != 0) {
                m_body.raw("{");
                m_body.word(offset > 0 ? "up" : "dn", std::abs(offset));
            }
            for (int i = run.from; i < run.to; ++i)
                writeImage(format);
            if (offset != 0)
                m_body.raw("}");
            continue;
        }
        const QString text = run.fragment.text();
        QStringView part = QStringView(text).sliced(run.from, run.to - run.from);
        const QVariant note = m_formats.at(run.formatIndex).property(CharProp::Footnote);
        if (note.isValid()) {
            // The note goes where its number stood; readers number it themselves. Text
            // typed after the number took the number's format but is no part of it.
            m_body.raw("{\\plain");
            writeRunControls(style);
            if (note != lastNote) {
                qsizetype digits = 0;
                while (digits < part.size() && part.at(digits).isDigit())
                    ++digits;
                part = part.sliced(std::min<qsizetype>(std::max<qsizetype>(digits, 1), part.size()));
                m_body.raw("\\chftn");
                m_body.raw(renumbered(keptGroupFromVariant(note)));
            } else {
                m_body.raw(" ");
            }
            m_body.text(part, style.charset);
            m_body.raw("}");
            lastNote = note;
            continue;
        }
        lastNote = QVariant();
        QString withoutMarks;
        if (!style.fields.empty() && part.contains(QChar(emptyFieldResult))) {
            withoutMarks = part.toString();
            withoutMarks.remove(QChar(emptyFieldResult));
            if (withoutMarks.isEmpty())
                continue;
            part = withoutMarks;
        }
        if (run.formatIndex == markIndex) {
            m_body.text(part, style.charset);
        } else {
            m_body.raw("{\\plain");
            writeRunControls(style);
            m_body.raw(" ");
            m_body.text(part, style.charset);
            m_body.raw("}");
        }
    }
    if (!link.isEmpty())
        m_body.raw("}}}");
}

void Writer::writeRunControls(const RunStyle& style, bool unshifted)
{
    m_body.raw(unshifted ? style.unshifted : style.controls);
    // AbiWord takes \ltrch for a direction override that lasts until the paragraph's
    // direction is stated again, as LibreOffice does after these words.
    if (style.complexFont)
        m_body.raw(m_rightToLeft ? "\\rtlpar" : "\\ltrpar");
}

void Writer::openLink(const QString& target)
{
    // Field instructions double their backslashes and quote the target.
    QString quoted = target;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('"'), QLatin1String("%22"));
    m_body.raw("{\\field{\\*\\fldinst{HYPERLINK \"");
    m_body.text(quoted, 0);
    m_body.raw("\"}}{\\fldrslt{");
}

void Writer::syncFields(const std::vector<int>& ids, int formatIndex)
{
    const std::size_t keep = openFieldsShared(ids);
    closeFields(keep);
    if (keep == ids.size())
        return;
    const std::vector<KeptField> fields = readKeptFields(m_formats.at(formatIndex));
    for (std::size_t i = keep; i < ids.size() && i < fields.size(); ++i) {
        m_body.raw("{\\field");
        m_body.raw(fields[i].group.rtf.isEmpty() ? QByteArray("{\\*\\fldinst }") : renumbered(fields[i].group));
        m_body.raw("{\\fldrslt ");
        m_openFields.push_back({fields[i].id, false});
    }
}

void Writer::closeFields(std::size_t keep)
{
    if (m_openFields.size() <= keep)
        return;
    const bool carried = std::any_of(m_openFields.begin() + std::ptrdiff_t(keep), m_openFields.end(),
                                     [](const OpenField& field) { return field.carried; });
    while (m_openFields.size() > keep) {
        m_body.raw("}}");
        m_openFields.pop_back();
    }
    // The paragraph began inside the closed groups, and its state ended with them.
    if (carried)
        m_body.raw(m_paragraphState);
}

// How many of the open fields the next paragraph goes on with.
std::size_t Writer::fieldsGoingOn(const QTextBlock& block)
{
    if (m_openFields.empty())
        return 0;
    const QTextBlock next = block.next();
    if (!next.isValid() || next.position() >= m_to || isTableLead(next)
        || QTextCursor(next).currentFrame() != QTextCursor(block).currentFrame())
        return 0;
    const auto first = next.begin();
    const std::vector<int>& ids = runStyle(first.atEnd() ? next.charFormatIndex() : first.fragment().charFormatIndex()).fields;
    return openFieldsShared(ids);
}

std::size_t Writer::openFieldsShared(const std::vector<int>& ids) const
{
    std::size_t shared = 0;
    while (shared < m_openFields.size() && shared < ids.size() && m_openFields[shared].id == ids[shared])
        ++shared;
    return shared;
}

void Writer::writeListText(const QTextBlock& block, const QTextList* list, const RunStyle& mark)
{
    const ListEntry& entry = m_lists.at(listNumber(list, block) - 1);
    m_body.raw("{\\pntext");
    if (entry.numbering == nmBullet) {
        m_body.word("f", entry.bulletFont);
        m_body.raw(unicodeEscapes(entry.bullet));
    } else {
        m_body.word("f", mark.fontIndex);
        m_body.raw(" ");
        m_body.text(itemMarker(entry, entry.start + list->itemNumber(block)), mark.charset);
    }
    m_body.raw("\\tab}");
}

void Writer::writeImage(const QTextImageFormat& format)
{
    if (isObject(format)) {
        if (!m_options.noObjects) {
            m_body.raw(format.property(ObjectProp::ObjectRtf).toByteArray());
            return;
        }
        // Without objects only the picture that shows the object remains.
        if (!format.hasProperty(ObjectProp::PictureKind))
            return;
    }
    writePicture(format);
}

void Writer::writePicture(const QTextImageFormat& format)
{
    PictureInfo info = readPicture(format);
    QByteArray data = format.property(ObjectProp::PictureData).toByteArray();
    if (!format.hasProperty(ObjectProp::PictureKind) || data.isEmpty()) {
        // An image that came without its file bytes: write what is shown, as PNG.
        const QImage image = qvariant_cast<QImage>(
            m_document.resource(QTextDocument::ImageResource, QUrl(format.name())));
        if (image.isNull())
            return;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        info.type = PictureType::Png;
        if (format.width() <= 0 || format.height() <= 0) {
            info.widthTwips = pixelsToTwips(image.width());
            info.heightTwips = pixelsToTwips(image.height());
        }
    }
    if (info.type == PictureType::Bmp && data.startsWith("BM") && data.size() > 14)
        data.remove(0, 14); // RTF carries the bitmap without its file header
    const QSize source = pictureSourceSize(info.type, data, format, info);
    m_body.raw("{\\pict");
    m_body.raw(blipWord(info.type));
    m_body.word("picw", source.width());
    m_body.word("pich", source.height());
    writePictureGoal(format, info);
    m_body.hex(data);
    m_body.raw("}");
}

// The goal size, as the file gave it: a scale read with it stays a scale (so a resized
// picture keeps its file's scale and gets the goal that yields its size), and so do crops.
void Writer::writePictureGoal(const QTextImageFormat& format, const PictureInfo& info)
{
    // The goal as read while the picture keeps the size it gave; else the goal of its size.
    const auto goal = [&format](int size, int scaleProp, int goalProp) {
        const int scale = format.intProperty(scaleProp);
        const int read = format.intProperty(goalProp);
        if (read > 0 && qint64(read) * scale / 100 == size)
            return read;
        return int(std::lround(size * 100.0 / scale));
    };
    if (format.intProperty(PictureScaleX) > 0 && format.intProperty(PictureScaleY) > 0) {
        m_body.word("picwgoal", goal(info.widthTwips, PictureScaleX, PictureGoalWidth));
        m_body.word("pichgoal", goal(info.heightTwips, PictureScaleY, PictureGoalHeight));
        m_body.word("picscalex", format.intProperty(PictureScaleX));
        m_body.word("picscaley", format.intProperty(PictureScaleY));
    } else {
        m_body.word("picwgoal", info.widthTwips);
        m_body.word("pichgoal", info.heightTwips);
    }
    static constexpr std::pair<int, const char*> crops[] = {{PictureCropLeft, "piccropl"},
                                                            {PictureCropRight, "piccropr"},
                                                            {PictureCropTop, "piccropt"},
                                                            {PictureCropBottom, "piccropb"}};
    for (const auto& [prop, word] : crops) {
        if (const int crop = format.intProperty(prop))
            m_body.word(word, crop);
    }
}

const RunStyle& Writer::runStyle(int formatIndex)
{
    static const RunStyle none;
    if (formatIndex < 0 || size_t(formatIndex) >= m_runStyles.size())
        return none;
    RunStyle& style = m_runStyles[size_t(formatIndex)];
    if (style.ready)
        return style;
    style.ready = true;
    style.image = m_formats.at(formatIndex).isImageFormat();
    const QTextCharFormat format = m_formats.at(formatIndex).toCharFormat();
    style.fields = keptFieldIds(format);
    if (format.isAnchor())
        style.link = format.anchorHref();
    // A picture is written in its paragraph's state: a face or colour of its own would
    // only add table entries that no text uses.
    if (style.image)
        return style;
    const CharAttributes a = readCharAttributes(format);
    style.charset = a.charset;
    style.fontIndex = fontIndex(a.name.isEmpty() ? m_defaultFace : a.name, a.charset, a.pitch);
    FontEntry& font = m_fonts[style.fontIndex];
    if (!font.family && format.hasProperty(QTextFormat::FontStyleHint))
        font.family = QFont::StyleHint(format.fontStyleHint());
    const double size = format.fontPointSize() > 0 ? format.fontPointSize() : m_defaultSize;

    RtfEmitter out;
    out.word("f", style.fontIndex);
    out.word("fs", qRound(size * 2));
    if (a.style & fsBold)
        out.raw("\\b");
    if (a.style & fsItalic)
        out.raw("\\i");
    const ExactUnderline exact = readExactUnderline(format);
    if (const char* underline = exactUnderlineWord(exact))
        out.raw(underline);
    else if (const char* underline = underlineWord(a.underlineKind))
        out.raw(underline);
    if (format.boolProperty(CharProp::DoubleStrike) && (a.style & fsStrikeOut))
        out.raw("\\striked1");
    else if (a.style & fsStrikeOut)
        out.raw("\\strike");
    // Readers without \\expndtw take \\expnd, in quarter points, which comes first.
    if (const int spacing = characterSpacing(format)) {
        out.word("expnd", int(std::lround(spacing / 5.0)));
        out.word("expndtw", spacing);
    }
    if (format.fontCapitalization() == QFont::AllUppercase)
        out.raw("\\caps");
    else if (format.fontCapitalization() == QFont::SmallCaps)
        out.raw("\\scaps");
    if (format.boolProperty(CharProp::Outline))
        out.raw("\\outl");
    if (format.boolProperty(CharProp::Shadow))
        out.raw("\\shad");
    if (const QString complex = format.stringProperty(CharProp::ComplexFont); !complex.isEmpty()) {
        // Readers that take defaults from the file's places of fonts otherwise pick one
        // for right-to-left and other complex text that the file did not mean.
        out.raw("\\rtlch");
        out.word("af", faceIndex(complex));
        out.raw("\\ltrch");
        style.complexFont = true;
    }
    if (const QString east = format.stringProperty(CharProp::EastAsianFont); !east.isEmpty()) {
        // The associated font of double-byte text; \loch returns \f to the text's own.
        out.raw("\\dbch");
        out.word("af", faceIndex(east));
        out.raw("\\loch");
    }
    if (const int language = format.intProperty(CharProp::Language); language > 0)
        out.word("lang", language);
    if (a.color != clWindowText)
        out.word("cf", colourIndex(qColorFromColor(a.color).rgb()));
    if (a.backColor != clWindow) {
        const QRgb rgb = qColorFromColor(a.backColor).rgb();
        const int index = colourIndex(rgb);
        if (format.hasProperty(CharProp::BackColorCbOnly)
            && QRgb(format.intProperty(CharProp::BackColorCbOnly)) == (rgb & 0xFFFFFF)) {
            out.word("cb", index);
        } else if (isHighlightColour(rgb)) {
            out.word("highlight", index);
        } else {
            out.raw("\\chshdng0");
            out.word("chcbpat", index);
            out.word("cb", index);
        }
    }
    RtfEmitter shift;
    if (a.verticalPosition == vpSubscript)
        shift.raw("\\sub");
    else if (a.verticalPosition == vpSuperscript)
        shift.raw("\\super");
    if (const int offset = format.intProperty(CharProp::BaselineOffset); offset > 0)
        shift.word("up", offset);
    else if (offset < 0)
        shift.word("dn", -offset);
    style.shifted = !shift.bytes().isEmpty();
    if (a.isProtected)
        out.raw("\\protect");
    if (a.hidden)
        out.raw("\\v");
    if (a.disabled)
        out.raw("\\disabled");
    style.unshifted = out.bytes();
    out.raw(shift.bytes());
    style.controls = out.bytes();
    return style;
}

const ParagraphStyle& Writer::paragraphStyle(const QTextBlock& block)
{
    const int key = block.blockFormatIndex();
    auto found = m_paragraphStyles.constFind(key);
    if (found != m_paragraphStyles.constEnd())
        return *found;

    const QTextBlockFormat format = block.blockFormat();
    const QTextList* list = block.textList();
    const Indents indents = readIndents(format, list != nullptr);
    RtfEmitter out;
    if (list) {
        const int number = listNumber(list, block);
        const ListEntry& entry = m_lists.at(number - 1);
        if (entry.numbering == nmBullet) {
            out.raw("{\\*\\pn\\pnlvlblt");
            out.word("pnf", entry.bulletFont);
            out.word("pnindent", entry.hangTwips);
            out.raw("\\pnhang{\\pntxtb ");
            out.raw(unicodeEscapes(entry.bullet));
            out.raw("}}");
        } else {
            out.raw("{\\*\\pn\\pnlvlbody");
            out.word("pnindent", entry.hangTwips);
            out.raw("\\pnhang");
            out.word("pnstart", entry.start);
            out.raw(numberingWord(entry.numbering));
            if (!entry.prefix.isEmpty()) {
                out.raw("{\\pntxtb ");
                out.text(entry.prefix, 0);
                out.raw("}");
            }
            out.raw("{\\pntxta ");
            out.text(entry.suffix, 0);
            out.raw("}}");
        }
        out.word("ls", number);
        out.raw("\\ilvl0");
    }
    switch (alignmentFromQt(format.alignment())) {
    case paRight: out.raw("\\qr"); break;
    case paCenter: out.raw("\\qc"); break;
    case paJustify: out.raw("\\qj"); break;
    case paLeft: out.raw("\\ql"); break;
    }
    out.word("fi", -indents.leftTwips);
    out.word("li", indents.firstTwips + indents.leftTwips);
    out.word("ri", indents.rightTwips);
    out.word("sb", pixelsToTwips(format.topMargin()));
    out.word("sa", pixelsToTwips(format.bottomMargin()));
    const int twips = format.intProperty(BlockProp::LineSpacingTwips);
    switch (SpacingRule(format.intProperty(BlockProp::LineSpacingRule))) {
    case lsOneAndHalf: out.raw("\\sl360\\slmult1"); break;
    case lsDouble: out.raw("\\sl480\\slmult1"); break;
    case lsAtLeast:
        if (twips > 0) {
            out.word("sl", twips);
            out.raw("\\slmult0");
        }
        break;
    case lsExactly:
        if (twips > 0) {
            out.word("sl", -twips);
            out.raw("\\slmult0");
        }
        break;
    case lsMultiple:
        if (const int exact = format.intProperty(BlockProp::LineSpacingExact); exact / 12 == twips && twips > 0) {
            out.word("sl", exact);
            out.raw("\\slmult1");
        } else if (twips > 0) {
            out.word("sl", qint64(twips) * 12); // twentieths of a line to 240ths
            out.raw("\\slmult1");
        }
        break;
    case lsSingle: break;
    }
    if (format.layoutDirection() == Qt::RightToLeft)
        out.raw("\\rtlpar");
    if (format.boolProperty(BlockProp::KeepWithNext))
        out.raw("\\keepn");
    if (format.nonBreakableLines())
        out.raw("\\keep");
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
        out.word("cbpat", colourIndex(format.background().color().rgb()));
    const ParagraphBorderSet borders = readParagraphBorders(format);
    const std::pair<const char*, const BorderLine*> sides[] = {
        {"\\brdrt", &borders.top}, {"\\brdrl", &borders.left}, {"\\brdrb", &borders.bottom}, {"\\brdrr", &borders.right}};
    for (const auto& [side, line] : sides)
        if (line->isSet())
            writeBorder(out, side, *line);
    for (const TabStop& tab : readTabStops(format)) {
        switch (tab.type) {
        case QTextOption::RightTab: out.raw("\\tqr"); break;
        case QTextOption::CenterTab: out.raw("\\tqc"); break;
        case QTextOption::DelimiterTab: out.raw("\\tqdec"); break;
        case QTextOption::LeftTab: break;
        }
        if (const char* leader = tabLeaderWord(tab.leader))
            out.raw(leader);
        out.word("tx", tab.positionTwips);
    }
    const bool pageBreak = format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    return *m_paragraphStyles.insert(key, {out.bytes(), pageBreak});
}

int Writer::fontIndex(const QString& face, int charset, FontPitch pitch)
{
    const FontKey key{face, charset, pitch};
    auto found = m_fontIndices.constFind(key);
    if (found != m_fontIndices.constEnd())
        return *found;
    const int index = int(m_fonts.size());
    m_fonts.append({face, charset, pitch, std::nullopt});
    m_fontIndices.insert(key, index);
    return index;
}

// Other programs may pick faces by their places in the table (see DocumentSettings), so
// the file's fonts come first and in their order, the ones no text uses as well.
void Writer::keepFontPlaces(const QList<FontTableEntry>& table)
{
    for (const FontTableEntry& entry : table) {
        const FontKey key{entry.face, entry.charset, entry.pitch};
        if (!m_fontIndices.contains(key))
            m_fontIndices.insert(key, int(m_fonts.size()));
        m_fonts.append({entry.face, entry.charset, entry.pitch, std::nullopt});
    }
}

// Associated fonts and the style sheet's faces name a face, not a run's exact font: an
// entry the body already has serves.
int Writer::faceIndex(const QString& face, std::optional<int> charset)
{
    const auto sameFace = [&](const FontEntry& f) { return f.face == face && (!charset || f.charset == *charset); };
    const auto found = std::find_if(m_fonts.cbegin(), m_fonts.cend(), sameFace);
    return found != m_fonts.cend() ? int(found - m_fonts.cbegin()) : fontIndex(face, charset.value_or(0), fpDefault);
}

int Writer::colourIndex(QRgb rgb)
{
    rgb &= 0xFFFFFF;
    auto found = m_colourIndices.constFind(rgb);
    if (found != m_colourIndices.constEnd())
        return *found;
    m_colours.append(rgb);
    const int index = int(m_colours.size()); // entry 0 is the automatic colour
    m_colourIndices.insert(rgb, index);
    return index;
}

// A kept group with its font and colour numbers those of our tables.
QByteArray Writer::renumbered(const KeptRtfGroup& group)
{
    const auto font = [this](const KeptRtfGroup::Font& f) { return fontIndex(f.face, f.charset, f.pitch); };
    const auto colour = [this](QRgb rgb) { return colourIndex(rgb); };
    if (!group.charStyles.isEmpty()) {
        KeptRtfGroup styles = group;
        styles.rtf = group.charStyles;
        const QByteArray entries = renumberKeptGroup(styles, font, colour, 0);
        if (!m_charStyles.contains(entries))
            m_charStyles.append(entries);
    }
    return renumberKeptGroup(group, font, colour, 0);
}

int Writer::listNumber(const QTextList* list, const QTextBlock& block)
{
    auto found = m_listNumbers.constFind(list);
    if (found != m_listNumbers.constEnd())
        return *found;
    const QTextListFormat format = list->format();
    ListEntry entry;
    entry.numbering = numberingFor(format.style());
    entry.prefix = format.numberPrefix();
    // Qt numbers with a full stop after the number unless told otherwise.
    entry.suffix = format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix()
                                                                     : QStringLiteral(".");
    if (format.hasProperty(ListProp::ListStart))
        entry.start = format.intProperty(ListProp::ListStart);
    const Indents indents = readIndents(block.blockFormat(), true);
    entry.hangTwips = indents.leftTwips;
    entry.textIndentTwips = indents.firstTwips + indents.leftTwips;
    if (entry.numbering == nmBullet) {
        entry.bullet = bulletText(format);
        const CharAttributes mark = readCharAttributes(block.charFormat());
        entry.bulletFont = format.hasProperty(ListProp::BulletFace)
                               ? fontIndex(format.stringProperty(ListProp::BulletFace), 0, fpDefault)
                               : fontIndex(mark.name.isEmpty() ? m_defaultFace : mark.name, mark.charset, mark.pitch);
    }
    m_lists.append(entry);
    const int number = int(m_lists.size());
    m_listNumbers.insert(list, number);
    return number;
}

QByteArray Writer::header()
{
    if (m_fonts.isEmpty())
        fontIndex(m_defaultFace, 0, fpDefault);
    const DocumentSettings settings = readDocumentSettings(m_document);
    int eastAsianFont = -1;
    if (!settings.eastAsianFace.isEmpty() && !m_options.plainRtf)
        eastAsianFont = faceIndex(settings.eastAsianFace, settings.eastAsianCharset);
    // The default paragraph style belongs to a whole document, as the page does. Written
    // when the file had a base style, or else only when its size is not the format's
    // default: any style sheet at all changes how LibreOffice lays out other parts
    // (footnotes among them).
    const bool normalStyle = !m_options.plainRtf && m_from == 0 && m_wholeTail
                             && (m_baseStyle
                                 || (settings.normalHalfPoints
                                     && *settings.normalHalfPoints != defaultHalfPoints));
    int normalFont = -1;
    if (normalStyle && !settings.normalFace.isEmpty())
        normalFont = faceIndex(settings.normalFace, settings.normalCharset);
    // Headers and footers, like the page, belong to a whole document. Renumbered before
    // the tables are written, since they may name faces and colours the body does not.
    QByteArray headerFooters;
    if (m_from == 0 && m_wholeTail) {
        for (const KeptRtfGroup& part : readHeaderFooters(m_document)) {
            headerFooters.append(renumbered(part));
            headerFooters.append("\r\n");
        }
    }
    RtfEmitter out;
    out.raw("{\\rtf1\\ansi\\ansicpg1252\\deff0");
    if (!m_options.plainRtf)
        out.raw("\\deflang1033");
    if (eastAsianFont >= 0)
        out.word("stshfdbch", eastAsianFont);
    out.newline();

    out.raw("{\\fonttbl");
    for (int i = 0; i < m_fonts.size(); ++i) {
        const FontEntry& font = m_fonts.at(i);
        out.raw("{");
        out.word("f", i);
        out.raw(familyWord(font.face, font.charset, font.family));
        out.word("fcharset", font.charset);
        if (font.pitch != fpDefault)
            out.word("fprq", font.pitch == fpFixed ? 1 : 2);
        out.raw(" ");
        // A semicolon would end the name early. Names are text even in symbol fonts.
        out.text(QString(font.face).remove(QLatin1Char(';')), font.charset == kSymbolCharset ? 0 : font.charset);
        out.raw(";}");
        out.newline();
    }
    out.raw("}");
    out.newline();

    out.raw("{\\colortbl ;");
    for (const QRgb rgb : std::as_const(m_colours)) {
        out.word("red", qRed(rgb));
        out.word("green", qGreen(rgb));
        out.word("blue", qBlue(rgb));
        out.raw(";");
        out.newline();
    }
    out.raw("}");
    out.newline();

    if (normalStyle || !m_charStyles.isEmpty()) {
        out.raw("{\\stylesheet");
        for (const QByteArray& entries : std::as_const(m_charStyles))
            out.raw(entries);
        if (normalStyle) {
            // Style 0, the style of every paragraph written. Our paragraphs state all they
            // have; its presence is what other readers heed.
            out.raw("{\\s0");
            if (normalFont >= 0)
                out.word("f", normalFont);
            if (settings.normalHalfPoints)
                out.word("fs", *settings.normalHalfPoints);
            out.raw(" Normal;}");
        }
        out.raw("}");
        out.newline();
    }
    if (!m_lists.isEmpty()) {
        out.raw("{\\*\\listtable");
        for (int i = 0; i < m_lists.size(); ++i) {
            const ListEntry& entry = m_lists.at(i);
            out.raw("{\\list");
            out.word("listtemplateid", i + 1);
            out.raw("\\listsimple{\\listlevel");
            out.word("levelnfc", levelNumberFormat(entry.numbering));
            out.word("levelstartat", entry.start);
            out.raw("\\levelfollow0{\\leveltext");
            if (entry.numbering == nmBullet) {
                out.raw("\\'");
                out.raw(QByteArray::number(std::min<qsizetype>(entry.bullet.size(), 255), 16).rightJustified(2, '0'));
                out.raw(unicodeEscapes(entry.bullet));
                out.raw(";}{\\levelnumbers;}");
                out.word("f", entry.bulletFont);
            } else {
                // Length byte, prefix, the number placeholder \'00, suffix; the number's
                // offset (1-based) goes into \levelnumbers.
                const qsizetype length = entry.prefix.size() + 1 + entry.suffix.size();
                out.raw("\\'");
                out.raw(QByteArray::number(std::min<qsizetype>(length, 255), 16).rightJustified(2, '0'));
                out.text(entry.prefix, 0);
                out.raw("\\'00");
                out.text(entry.suffix, 0);
                out.raw(";}{\\levelnumbers\\'");
                out.raw(QByteArray::number(std::min<qsizetype>(entry.prefix.size() + 1, 255), 16)
                            .rightJustified(2, '0'));
                out.raw(";}");
            }
            out.word("fi", -entry.hangTwips);
            out.word("li", entry.textIndentTwips);
            out.raw("}");
            out.word("listid", i + 1);
            out.raw("}");
            out.newline();
        }
        out.raw("}{\\*\\listoverridetable");
        for (int i = 0; i < m_lists.size(); ++i) {
            out.raw("{\\listoverride");
            out.word("listid", i + 1);
            out.raw("\\listoverridecount0");
            out.word("ls", i + 1);
            out.raw("}");
        }
        out.raw("}");
        out.newline();
    }
    if (!settings.wordLayout)
        out.raw("{\\*\\generator Scrivolt;}");
    out.raw("\\viewkind4\\uc1");
    if (settings.defaultTabTwips)
        out.word("deftab", *settings.defaultTabTwips);
    if (settings.htmlAutoSpacing)
        out.raw("\\htmautsp");
    if (settings.widowControl)
        out.raw("\\widowctrl");
    out.newline();
    // The page travels with a whole document only: a selection pasted elsewhere must
    // not bring its page along. Readers differ in which of the two they use.
    if (settings.facingPages && !headerFooters.isEmpty())
        out.raw("\\facingp");
    const std::optional<PageSetup> page = readPageSetup(m_document);
    if (page && m_from == 0 && m_wholeTail) {
        const bool margins = !settings.marginsUnstated;
        out.word("paperw", page->paperWidthTwips);
        out.word("paperh", page->paperHeightTwips);
        if (margins) {
            out.word("margl", page->leftTwips);
            out.word("margr", page->rightTwips);
            out.word("margt", page->topTwips);
            out.word("margb", page->bottomTwips);
        }
        if (page->landscape)
            out.raw("\\landscape");
        out.raw("\\sectd");
        out.word("pgwsxn", page->paperWidthTwips);
        out.word("pghsxn", page->paperHeightTwips);
        if (margins) {
            out.word("marglsxn", page->leftTwips);
            out.word("margrsxn", page->rightTwips);
            out.word("margtsxn", page->topTwips);
            out.word("margbsxn", page->bottomTwips);
        }
        if (page->landscape)
            out.raw("\\lndscpsxn");
        out.newline();
    }
    // Without these the first-page and left-page headers written after them are void.
    if (settings.titlePage && !headerFooters.isEmpty())
        out.raw("\\titlepg");
    out.raw(headerFooters);
    return out.bytes();
}

} // namespace

QByteArray writeRtf(const QTextDocument& document, const RtfWriteOptions& options)
{
    return Writer(document, options).write();
}

} // namespace scrivolt
