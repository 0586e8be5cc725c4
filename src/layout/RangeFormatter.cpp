// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "layout/RangeFormatter.h"

#include "document/DocumentCopy.h"
#include "document/TextModel.h"
#include "layout/LayoutThread.h"
#include "layout/TextDecorations.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QThread>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace scrivolt {

namespace {

constexpr double kTwipsPerInch = 1440.0;

// Qt lays text out in 26.6 fixed point (coordinates overflow past 2^25 pixels) and pages
// its own layout every 2^24 pixels. Each part of the copy is kept, by an upper bound on
// its height, far below both.
constexpr double kPartBudget = 4.0e6;
// Past this a part is cut even inside a numbered list: numbers that start again are
// better than coordinates that overflow.
constexpr double kPartLimit = 1.2e7;
// The largest font size word processors offer.
constexpr double kMaxPointSize = 1638;
constexpr double kMaxLineSpacingPercent = 1000;
// A line is at most this many times its font's size: ascent, descent and leading.
constexpr double kLineToFontSize = 1.6;

// A paint device that only reports a resolution: laying a document out against it
// measures text as a device of that resolution would, without drawing anywhere.
class MeasuringDevice final : public QPaintDevice {
public:
    explicit MeasuringDevice(int dpi) : m_dpi(dpi) {}
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return m_dpi;
        case PdmWidth:
        case PdmHeight: return INT_MAX / 4;
        case PdmWidthMM:
        case PdmHeightMM: return int(INT_MAX / 4 / double(m_dpi) * 25.4);
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int m_dpi;
};

// One unit of pagination: a line, or a whole table row. Positions are the source's,
// coordinates layout pixels at the measuring resolution from the top of the copy.
struct Unit {
    int position = 0;
    double top = 0;
    double bottom = 0;
    std::size_t part = 0;
    bool startsPage = false;
    bool isLine = true;
};

// Where the copy of a part has no text of the source: positions of the copy map to the
// source by adding what was left out before them.
class PositionMap {
public:
    explicit PositionMap(int base = 0) : m_base(base) {}

    void omit(int position, int length)
    {
        if (length <= 0)
            return;
        m_gaps.push_back({position, length, m_omitted});
        m_omitted += length;
    }
    int omitted() const { return m_omitted; }

    // Text left out just before a position of the copy belongs to what precedes it.
    int toSource(int local) const
    {
        const auto after = std::upper_bound(m_gaps.begin(), m_gaps.end(), local,
                                            [this](int value, const Gap& gap) {
                                                return value < gap.position - m_base - gap.before;
                                            });
        const int before = after == m_gaps.begin() ? 0 : (after - 1)->before + (after - 1)->length;
        return m_base + local + before;
    }

    int toLocal(int source) const
    {
        const auto after = std::upper_bound(
            m_gaps.begin(), m_gaps.end(), source,
            [](int value, const Gap& gap) { return value < gap.position; });
        if (after == m_gaps.begin())
            return source - m_base;
        const Gap& gap = *(after - 1);
        return source - m_base - gap.before - std::min(gap.length, source - gap.position);
    }

private:
    struct Gap {
        int position;
        int length;
        int before; // left out before this gap
    };
    int m_base;
    int m_omitted = 0;
    std::vector<Gap> m_gaps;
};

bool isHidden(const QTextCharFormat& format)
{
    return format.boolProperty(CharProp::Hidden);
}

// Holds lengths of the model (points, and pixels of 1/96 inch) to what one page of the
// area can show. Applied to the copy only: the document keeps what its file said.
struct PageLimits {
    double height = 0; // 1/96 inch
    double width = 0;

    double maxPointSize() const { return std::clamp(height * 0.75, 1.0, kMaxPointSize); }

    void adapt(QTextBlockFormat& format) const
    {
        for (int property : {QTextFormat::BlockTopMargin, QTextFormat::BlockBottomMargin}) {
            if (format.hasProperty(property))
                format.setProperty(property,
                                   std::clamp(format.doubleProperty(property), 0.0, height));
        }
        for (int property : {QTextFormat::BlockLeftMargin, QTextFormat::BlockRightMargin,
                             QTextFormat::TextIndent}) {
            if (format.hasProperty(property))
                format.setProperty(property,
                                   std::clamp(format.doubleProperty(property), -width, width));
        }
        if (format.hasProperty(QTextFormat::LineHeight)) {
            const double limit = format.lineHeightType() == QTextBlockFormat::ProportionalHeight
                                     ? kMaxLineSpacingPercent
                                     : height;
            format.setLineHeight(std::clamp(format.lineHeight(), 0.0, limit),
                                 format.lineHeightType());
        }
    }

    void adapt(QTextCharFormat& format) const
    {
        if (format.hasProperty(QTextFormat::FontPointSize)
            && format.fontPointSize() > maxPointSize())
            format.setFontPointSize(maxPointSize());
        if (format.isImageFormat()) {
            QTextImageFormat image = format.toImageFormat();
            const double w = image.width();
            const double h = image.height();
            const double scale = std::min({1.0, w > width ? width / w : 1.0,
                                           h > height ? height / h : 1.0});
            if (scale < 1.0) {
                image.setWidth(w * scale);
                image.setHeight(h * scale);
                format = image;
            }
        }
    }

    // An upper bound of the height of one line of text in `format`, in 1/96 inch.
    double lineBound(const QTextCharFormat& format) const
    {
        if (format.isImageFormat())
            return std::min(format.toImageFormat().height(), height) + 1;
        const double points = format.hasProperty(QTextFormat::FontPointSize)
                                  ? std::min(format.fontPointSize(), maxPointSize())
                                  : 12.0;
        return points / 0.75 * kLineToFontSize;
    }
    // The tallest line of a paragraph format, from the tallest text line `text`, in 1/96
    // inch, and the spacing above and below it.
    struct BlockRule {
        QTextBlockFormat::LineHeightTypes type = QTextBlockFormat::SingleHeight;
        double lineHeight = 0;
        double spacing = 0;

        double line(double text) const
        {
            switch (type) {
            case QTextBlockFormat::FixedHeight: text = lineHeight; break;
            case QTextBlockFormat::MinimumHeight: text = std::max(text, lineHeight); break;
            case QTextBlockFormat::ProportionalHeight:
                text *= std::max(100.0, lineHeight) / 100;
                break;
            case QTextBlockFormat::LineDistanceHeight: text += lineHeight; break;
            default: break;
            }
            return std::max(text, 1.0);
        }
    };

    BlockRule blockRule(QTextBlockFormat format) const
    {
        adapt(format);
        return {QTextBlockFormat::LineHeightTypes(format.lineHeightType()), format.lineHeight(),
                format.topMargin() + format.bottomMargin()};
    }
};

// Upper bounds of paragraph heights. They depend only on formats, of which a document has
// few, so each is worked out once per format rather than once per paragraph.
class HeightBounds {
public:
    explicit HeightBounds(const PageLimits& limits) : m_limits(limits) {}

    // An upper bound of a paragraph's height with `characters` characters, in 1/96 inch,
    // and of one of its lines (`line`).
    double block(const QTextBlock& block, int characters, double* line = nullptr)
    {
        double tallest = text(block.charFormatIndex(), block);
        // An empty paragraph has no fragment; asking for them costs a position lookup.
        if (block.length() > 1) {
            for (auto it = block.begin(); !it.atEnd(); ++it)
                tallest = std::max(tallest, text(it.fragment()));
        }
        const int index = block.blockFormatIndex();
        auto rule = m_rules.constFind(index);
        if (rule == m_rules.cend())
            rule = m_rules.insert(index, m_limits.blockRule(block.blockFormat()));
        tallest = rule->line(tallest);
        if (line)
            *line = tallest;
        return rule->spacing + std::max(1, characters) * tallest;
    }

    // Format numbers are a document's own: another document must not meet them.
    void clear()
    {
        m_lines.clear();
        m_rules.clear();
    }

private:
    template <typename Item>
    double text(int index, const Item& item)
    {
        auto found = m_lines.constFind(index);
        if (found == m_lines.cend())
            found = m_lines.insert(index, m_limits.lineBound(item.charFormat()));
        return *found;
    }
    double text(const QTextFragment& fragment) { return text(fragment.charFormatIndex(), fragment); }

    const PageLimits& m_limits;
    QHash<int, double> m_lines;
    QHash<int, PageLimits::BlockRule> m_rules;
};

bool hasCellBorders(const QTextTable& table)
{
    for (int r = 0; r < table.rows(); ++r) {
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCellFormat format = table.cellAt(r, c).format().toTableCellFormat();
            if (format.topBorder() > 0 || format.bottomBorder() > 0 || format.leftBorder() > 0
                || format.rightBorder() > 0)
                return true;
        }
    }
    return false;
}

// The copy's side of the limits: hidden text left out, lengths held to the page.
class LayoutCopyPolicy final : public CopyPolicy {
public:
    LayoutCopyPolicy(const PageLimits& limits, double scale, PositionMap& map)
        : m_limits(limits), m_scale(scale), m_map(map)
    {
    }

    bool omits(const QTextCharFormat& format) const override { return isHidden(format); }

    // A paragraph whose text and end are all hidden takes no line at all.
    bool omitsParagraph(const QTextBlock& block) const override
    {
        if (!isHidden(block.charFormat()))
            return false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!isHidden(it.fragment().charFormat()))
                return false;
        }
        return true;
    }

    // Qt scales fonts, pictures, vertical spacing, line heights, tab stops and tables to
    // the paint device's resolution, but takes a paragraph's left and right margins and
    // its first-line indent as device pixels: the model holds them in 1/96 inch.
    void adapt(QTextBlockFormat& format) const override
    {
        m_limits.adapt(format);
        for (int property : {QTextFormat::BlockLeftMargin, QTextFormat::BlockRightMargin,
                             QTextFormat::TextIndent}) {
            if (format.hasProperty(property))
                format.setProperty(property, format.doubleProperty(property) * m_scale);
        }
    }
    void adapt(QTextCharFormat& format) const override
    {
        m_limits.adapt(format);
        // Qt scales absolute letter spacing to the device itself, as it does tab stops; a
        // character is not spaced wider than the area.
        if (format.fontLetterSpacingType() == QFont::AbsoluteSpacing)
            format.setFontLetterSpacing(
                std::clamp(format.fontLetterSpacing(), -m_limits.width, m_limits.width));
    }
    // The area is the text's whole width: no frame margin of the document's own.
    void adaptRoot(QTextFrameFormat& format) const override { format.setMargin(0); }
    // Qt's collapsed borders take about half of the time a long table takes to lay out and
    // draw, and where no border is drawn they decide nothing.
    void adaptTable(QTextTableFormat& format, const QTextTable& table) const override
    {
        if (format.borderCollapse() && format.border() <= 0 && !hasCellBorders(table))
            format.setBorderCollapse(false);
    }
    // Drawing would otherwise shape every line a second time; a part is small.
    bool keepsGlyphs() const override { return true; }
    // Shaping was a third of the layout's time, and Word too sets Latin text without
    // ligatures or kerning unless a document asks for them.
    bool skipsNeedlessShaping() const override { return true; }
    bool underlinesWordsOnly() const override { return true; }
    void omitted(int position, int length) override { m_map.omit(position, length); }

private:
    const PageLimits& m_limits;
    double m_scale;
    PositionMap& m_map;
};

// The table of the root frame that holds the block, if any: nested tables belong to the
// row of their outermost table.
QTextTable* outermostTable(const QTextBlock& block)
{
    QTextTable* outer = nullptr;
    for (QTextFrame* f = QTextCursor(block).currentFrame(); f; f = f->parentFrame()) {
        if (auto* table = qobject_cast<QTextTable*>(f))
            outer = table;
    }
    return outer;
}

bool breaksBefore(const QTextFormat& format)
{
    return format.intProperty(QTextFormat::PageBreakPolicy) & QTextFormat::PageBreak_AlwaysBefore;
}

bool breaksAfter(const QTextFormat& format)
{
    return format.intProperty(QTextFormat::PageBreakPolicy) & QTextFormat::PageBreak_AlwaysAfter;
}

int twipsToDevice(int twips, double dpi)
{
    return int(twips * dpi / kTwipsPerInch);
}

// The list of a paragraph whose marker shows its number; bullets are the same anywhere.
const QTextList* numberedList(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    if (!list)
        return nullptr;
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare: return nullptr;
    default: return list;
    }
}

bool isBreakableSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == QChar::LineSeparator;
}

// A piece of the source with what deciding its part needs.
struct PlanPiece {
    CopyPiece piece;
    int position = 0; // the source position of its first character
    double bound = 0;  // upper bound of its height, 1/96 inch
    std::vector<const QTextList*> lists;
};

// A part of the copy: consecutive pieces of the source, laid out on their own.
struct Part {
    std::size_t firstPiece = 0;
    std::size_t endPiece = 0;
    int position = 0;
    int length = 0; // source positions, the part's paragraph ends included
    std::unique_ptr<QTextDocument> document;
    PositionMap map;
    double offset = 0; // of the part's top from the top of the first part
    // Spacing above its first paragraph and below its last, 1/96 inch: Qt leaves both out
    // at a document's edges, and lets the larger of two neighbours' spacing apply.
    double leading = 0;
    double trailing = 0;
    std::size_t lastUse = 0;
    // The paragraphs (position and bounds in the part's copy) with what Qt does not draw:
    // tab leaders, double and thick underlines.
    struct Decorated {
        int position = 0;
        QRectF bounds;
    };
    std::vector<Decorated> decoratedBlocks;
};

// A part's copy as laying it out made it, before the session takes it in.
struct BuiltPart {
    std::unique_ptr<QTextDocument> document;
    PositionMap map;
    double leading = 0;
    double trailing = 0;
};

// Laid-out parts kept at once: the pages being drawn span at most two, and a part that
// was let go is made again, identically, when a page of it is wanted.
constexpr std::size_t kLiveParts = 3;

// Qt draws a paragraph from the line before the first one that meets the clip, so a page
// that starts inside a paragraph would carry the previous page's last line in its content
// (invisible, but found by search and copied with the text). Such a paragraph's lines are
// drawn one by one here; returns where the layout's own drawing is to begin.
double drawContinuedParagraph(QPainter& painter, const Part& part, int position,
                              const QRectF& clip)
{
    const int local = part.map.toLocal(position);
    const QTextBlock block = part.document->findBlock(local);
    const QTextLayout* layout = block.layout();
    const QTextLine start = layout->lineForTextPosition(local - block.position());
    if (!start.isValid() || start.lineNumber() == 0 || outermostTable(block))
        return clip.top();
    const QRectF blockRect = part.document->documentLayout()->blockBoundingRect(block);
    const QPointF origin = layout->position();
    double top = -1;
    double bottom = -1;
    for (int i = start.lineNumber(); i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const double y = origin.y() + line.y();
        if (y > clip.bottom())
            break;
        if (top < 0)
            top = y;
        bottom = y + line.height();
    }
    if (top >= 0) {
        const QBrush background = block.blockFormat().background();
        if (background.style() != Qt::NoBrush)
            painter.fillRect(QRectF(blockRect.left(), top, blockRect.width(), bottom - top),
                             background);
        // Text of the automatic colour takes the pen, as the layout gives it black.
        painter.setPen(Qt::black);
        for (int i = start.lineNumber(); i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (origin.y() + line.y() > clip.bottom())
                break;
            line.draw(&painter, origin);
        }
    }
    // The next paragraph starts below this one's box.
    return std::max(clip.top(), blockRect.bottom() + 0.5);
}

} // namespace

struct RangeFormatter::Session {
    Session(const QTextDocument& source, int dpi, QSize areaTwips)
        : source(&source), device(dpi), dpi(dpi), areaTwips(areaTwips)
    {
        limits.height = std::max(1.0, areaTwips.height() / 15.0);
        limits.width = std::max(1.0, areaTwips.width() / 15.0);
        endPosition = source.characterCount() - 1;
    }

    const QTextDocument* source;
    // Every part's layout measures against it, and asks it only for its metrics.
    mutable MeasuringDevice device;
    int dpi;
    QSize areaTwips;
    PageLimits limits;
    HeightBounds bounds{limits};
    int endPosition = 0; // textLength of the source
    std::vector<PlanPiece> pieces;
    std::vector<Part> parts;
    std::size_t laidOut = 0; // parts laid out so far
    double nextOffset = 0;
    bool breakCarried = false; // a page break after the last paragraph of a part
    std::vector<Unit> units;
    std::size_t clock = 0;
    std::size_t live = 0;
    std::size_t keepFrom = 0; // parts used since this tick are not let go
    std::size_t resets = 0;   // layouts started over
    // While set, the part after the one being laid out is laid out on the layout thread
    // meanwhile. Only the caller's promise that the source stays as it is makes that safe.
    bool layingAhead = false;
    struct Ahead {
        std::size_t part = 0;
        std::unique_ptr<BuiltPart> built;
        std::unique_ptr<LayoutTask> task;
    };
    std::optional<Ahead> ahead;

    ~Session() { dropAhead(); }

    void plan();
    void planPieces(QHash<const QTextList*, std::size_t>& lastPiece);
    // Moves the session onto a document with the same content, keeping what was laid out;
    // false when the twin's plan differs after all.
    bool rebase(const QTextDocument& twin);
    void addParagraph(const QTextBlock& block, QHash<const QTextList*, std::size_t>& lastPiece);
    void addFrame(QTextFrame& frame, QHash<const QTextList*, std::size_t>& lastPiece);
    void group(const QHash<const QTextList*, std::size_t>& lastPiece);
    // Lays out the next part and adds its units; false when every part is laid out.
    bool extend();
    void wholeDocumentFallback();
    void build(std::size_t partIndex);
    // Lays a later part out on this thread ahead of its turn.
    void buildEarly(std::size_t partIndex);
    // The first part from `partIndex` on that is neither laid out nor being laid out.
    std::size_t nextToLayOut(std::size_t partIndex) const;
    // Lays out the copy of a part: reads only the source and what the plan fixed, so it
    // may run on the layout thread.
    BuiltPart layOut(std::size_t partIndex) const;
    void adopt(std::size_t partIndex, BuiltPart built);
    void layOutAhead(std::size_t partIndex);
    // Waits for the part laid out ahead and takes it in (collect) or lets it go (drop):
    // until then the layout thread reads the source, which nothing else may touch.
    void collectAhead();
    void dropAhead();
    // The part's laid-out copy, made again if it was let go.
    const Part& use(std::size_t partIndex);
    void collectUnits(std::size_t partIndex);
};

void RangeFormatter::Session::plan()
{
    QHash<const QTextList*, std::size_t> lastPiece;
    planPieces(lastPiece);
    group(lastPiece);
}

void RangeFormatter::Session::planPieces(QHash<const QTextList*, std::size_t>& lastPiece)
{
    settleForSharedReading(*source);
    for (auto it = source->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame())
            addFrame(*frame, lastPiece);
        else
            addParagraph(it.currentBlock(), lastPiece);
    }
}

bool RangeFormatter::Session::rebase(const QTextDocument& twin)
{
    dropAhead();
    if (twin.characterCount() != source->characterCount())
        return false;
    source = &twin;
    // A session laid out from one whole clone no longer reads its source.
    if (resets > 0)
        return true;
    // The old plan points into the other document; parts and lines are kept by index.
    const std::vector<PlanPiece> old = std::exchange(pieces, {});
    bounds.clear();
    QHash<const QTextList*, std::size_t> lastPiece;
    planPieces(lastPiece);
    return std::equal(pieces.begin(), pieces.end(), old.begin(), old.end(),
                      [](const PlanPiece& a, const PlanPiece& b) {
                          return a.position == b.position && a.piece.from == b.piece.from
                              && a.piece.to == b.piece.to
                              && bool(a.piece.frame) == bool(b.piece.frame);
                      });
}

void RangeFormatter::Session::addParagraph(const QTextBlock& block,
                                           QHash<const QTextList*, std::size_t>& lastPiece)
{
    const int length = block.length() - 1;
    double line = 0;
    const double bound = bounds.block(block, length, &line);
    const double budget = kPartBudget * 96 / dpi;
    // A paragraph that could outgrow a part is cut at spaces into pieces that cannot.
    QString text;
    int perPiece = length;
    if (bound > budget) {
        text = block.text();
        perPiece = std::max(64, int(std::min(budget / line, double(INT_MAX / 2))));
    }
    int from = 0;
    while (from < length) {
        int to = length;
        if (length - from > perPiece) {
            int cut = from + perPiece;
            while (cut > from + perPiece / 2 && !isBreakableSpace(text.at(cut)))
                --cut;
            if (!isBreakableSpace(text.at(cut))) {
                cut = from + perPiece;
                while (cut < length && !isBreakableSpace(text.at(cut)))
                    ++cut;
            }
            to = cut;
        }
        PlanPiece piece;
        piece.piece.block = block;
        piece.piece.from = from;
        piece.piece.to = to;
        piece.position = block.position() + from;
        piece.bound = to == length && from == 0 ? bound : std::max(1, to - from) * line;
        if (const QTextList* list = numberedList(block)) {
            piece.lists.push_back(list);
            lastPiece[list] = pieces.size();
        }
        pieces.push_back(std::move(piece));
        from = to + 1;
    }
    if (length == 0) {
        PlanPiece piece;
        piece.piece.block = block;
        piece.position = block.position();
        piece.bound = bound;
        if (const QTextList* list = numberedList(block)) {
            piece.lists.push_back(list);
            lastPiece[list] = pieces.size();
        }
        pieces.push_back(std::move(piece));
    }
}

void RangeFormatter::Session::addFrame(QTextFrame& frame,
                                       QHash<const QTextList*, std::size_t>& lastPiece)
{
    PlanPiece piece;
    piece.piece.frame = &frame;
    piece.position = frame.firstPosition() - 1;
    // Cell padding and borders: a generous allowance per paragraph.
    for (QTextBlock block = source->findBlock(frame.firstPosition());
         block.isValid() && block.position() < frame.lastPosition(); block = block.next()) {
        piece.bound += bounds.block(block, block.length() - 1) + 24;
        if (const QTextList* list = numberedList(block)) {
            if (piece.lists.empty() || piece.lists.back() != list)
                piece.lists.push_back(list);
            lastPiece[list] = pieces.size();
        }
    }
    pieces.push_back(std::move(piece));
}

void RangeFormatter::Session::group(const QHash<const QTextList*, std::size_t>& lastPiece)
{
    const double budget = kPartBudget * 96 / dpi;
    const double limit = kPartLimit * 96 / dpi;
    double sum = 0;
    std::size_t first = 0;
    std::size_t listsReach = 0; // the last piece of any list begun so far
    auto close = [&](std::size_t end) {
        Part part;
        part.firstPiece = first;
        part.endPiece = end;
        part.position = pieces[first].position;
        const int next = end < pieces.size() ? pieces[end].position : source->characterCount();
        part.length = next - part.position;
        part.map = PositionMap(part.position);
        parts.push_back(std::move(part));
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // A part starts only with a paragraph after a paragraph, so that its positions
        // follow on from the previous part's, and not inside a numbered list, whose
        // numbers count within one document.
        const bool canStart = i > first && !pieces[i].piece.frame && !pieces[i - 1].piece.frame;
        const double height = sum + pieces[i].bound;
        if (canStart && ((height > budget && listsReach < i) || height > limit)) {
            close(i);
            first = i;
            sum = 0;
        }
        sum += pieces[i].bound;
        for (const QTextList* list : pieces[i].lists)
            listsReach = std::max(listsReach, lastPiece.value(list));
    }
    if (!pieces.empty())
        close(pieces.size());
}

BuiltPart RangeFormatter::Session::layOut(std::size_t partIndex) const
{
    const Part& part = parts[partIndex];
    BuiltPart built;
    built.map = PositionMap(part.position);
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    // Device and width come before the content, so that it is laid out once, as measured
    // here; the device before the width, which starts a layout.
    document->documentLayout()->setPaintDevice(&device);
    document->setTextWidth(std::max(1, twipsToDevice(areaTwips.width(), dpi)));
    LayoutCopyPolicy policy(limits, dpi / 96.0, built.map);
    std::vector<CopyPiece> slice;
    for (std::size_t i = part.firstPiece; i < part.endPiece; ++i)
        slice.push_back(pieces[i].piece);
    copyDocumentPieces(*source, slice, *document, policy);
    built.leading = document->begin().blockFormat().topMargin();
    built.trailing = document->lastBlock().blockFormat().bottomMargin();
    document->documentLayout()->documentSize();
    built.document = std::move(document);
    return built;
}

void RangeFormatter::Session::adopt(std::size_t partIndex, BuiltPart built)
{
    Part& part = parts[partIndex];
    part.document = std::move(built.document);
    part.map = std::move(built.map);
    part.leading = built.leading;
    part.trailing = built.trailing;
    part.lastUse = ++clock;
    if (++live <= kLiveParts)
        return;
    Part* oldest = nullptr;
    for (Part& other : parts) {
        if (other.document && other.lastUse < keepFrom
            && (!oldest || other.lastUse < oldest->lastUse))
            oldest = &other;
    }
    if (oldest) {
        oldest->document.reset();
        --live;
    }
}

void RangeFormatter::Session::build(std::size_t partIndex)
{
    if (ahead && ahead->part == partIndex)
        collectAhead();
    if (!parts[partIndex].document)
        adopt(partIndex, layOut(partIndex));
}

void RangeFormatter::Session::buildEarly(std::size_t partIndex)
{
    if (partIndex < parts.size() && !parts[partIndex].document)
        adopt(partIndex, layOut(partIndex));
}

std::size_t RangeFormatter::Session::nextToLayOut(std::size_t partIndex) const
{
    while (partIndex < parts.size()
           && (parts[partIndex].document || (ahead && ahead->part == partIndex)))
        ++partIndex;
    return partIndex;
}

void RangeFormatter::Session::layOutAhead(std::size_t partIndex)
{
    if (!layingAhead || ahead || partIndex >= parts.size() || parts[partIndex].document)
        return;
    Ahead next;
    next.part = partIndex;
    next.built = std::make_unique<BuiltPart>();
    BuiltPart* built = next.built.get();
    QThread* drawingThread = QThread::currentThread();
    next.task = std::make_unique<LayoutTask>([this, partIndex, built, drawingThread] {
        *built = layOut(partIndex);
        // Shaping leaves this thread's fonts cached in each paragraph's layout; drawing
        // must look fonts up in its own thread's cache instead. Setting a layout's font
        // clears that cache and changes nothing else: the document's formats give the
        // fonts.
        for (QTextBlock block = built->document->begin(); block.isValid(); block = block.next()) {
            if (QTextLayout* layout = block.layout())
                layout->setFont(layout->font());
        }
        built->document->moveToThread(drawingThread);
    });
    ahead = std::move(next);
}

void RangeFormatter::Session::collectAhead()
{
    if (!ahead)
        return;
    Ahead done = std::move(*ahead);
    ahead.reset();
    done.task->wait();
    if (!parts[done.part].document)
        adopt(done.part, std::move(*done.built));
}

void RangeFormatter::Session::dropAhead()
{
    if (!ahead)
        return;
    Ahead dropped = std::move(*ahead);
    ahead.reset();
    try {
        dropped.task->wait();
    } catch (...) {
        // A part nobody will draw: its failure does not matter.
    }
}

const Part& RangeFormatter::Session::use(std::size_t partIndex)
{
    Part& part = parts[partIndex];
    if (part.document)
        part.lastUse = ++clock;
    else
        build(partIndex);
    return parts[partIndex];
}

void RangeFormatter::Session::wholeDocumentFallback()
{
    // A structure the piecewise copy does not reproduce position for position is laid out
    // from Qt's own copy, whole and as it is.
    dropAhead();
    parts.clear();
    units.clear();
    ++resets;
    Part part;
    part.length = source->characterCount();
    part.document.reset(source->clone());
    part.document->setUndoRedoEnabled(false);
    part.document->setDocumentMargin(0);
    part.document->documentLayout()->setPaintDevice(&device);
    part.document->setTextWidth(std::max(1, twipsToDevice(areaTwips.width(), dpi)));
    parts.push_back(std::move(part));
    live = 1;
    laidOut = 0;
    nextOffset = 0;
    breakCarried = false;
}

bool RangeFormatter::Session::extend()
{
    if (laidOut >= parts.size())
        return false;
    if (!parts[laidOut].document && layingAhead) {
        // Both cores stay busy: the layout thread takes the next part while this thread
        // lays out the one it needs, or the one after when the thread is still at work on
        // the one it needs. Both only read the source.
        if (!ahead)
            layOutAhead(laidOut + 1);
        else if (ahead->part == laidOut && !ahead->task->finished())
            buildEarly(laidOut + 1);
    }
    if (!parts[laidOut].document)
        build(laidOut);
    Part& part = parts[laidOut];
    if (part.document->characterCount() + part.map.omitted() != part.length) {
        wholeDocumentFallback();
        return extend();
    }
    layOutAhead(nextToLayOut(laidOut + 1));
    const double gap = laidOut > 0 ? std::max(parts[laidOut - 1].trailing, part.leading) : 0;
    part.offset = nextOffset + gap * dpi / 96;
    nextOffset = part.offset + part.document->documentLayout()->documentSize().height();
    collectUnits(laidOut);
    ++laidOut;
    return true;
}

void RangeFormatter::Session::collectUnits(std::size_t partIndex)
{
    Part& part = parts[partIndex];
    QTextDocument& document = *part.document;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const double offset = part.offset;

    // Rows of a table are collected by their content's extent first, then given
    // boundaries halfway between neighbouring rows so a page break falls between them.
    QTextTable* table = nullptr;
    int row = -1;
    std::size_t tableFirstUnit = 0;
    bool breakPending = breakCarried;
    // Qt tucks an empty paragraph after a table into the table's last line; placed there,
    // a range ending before it would cut the table's last row off.
    double belowTable = -1;
    auto closeTable = [&] {
        if (!table)
            return;
        const QRectF frame = layout->frameBoundingRect(table).translated(0, offset);
        units[tableFirstUnit].top = std::min(units[tableFirstUnit].top, frame.top());
        for (std::size_t i = tableFirstUnit; i + 1 < units.size(); ++i) {
            const double middle = (units[i].bottom + units[i + 1].top) / 2;
            units[i].bottom = middle;
            units[i + 1].top = middle;
        }
        units.back().bottom = std::max(units.back().bottom, frame.bottom());
        breakPending = breakPending || breaksAfter(table->format());
        belowTable = units.back().bottom;
        table = nullptr;
    };

    // Finding a paragraph's frame costs a lookup; most parts have no frame at all.
    const bool hasFrames = !document.rootFrame()->childFrames().isEmpty();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* textLayout = block.layout();
        if (!block.isVisible() || !textLayout || textLayout->lineCount() == 0)
            continue;
        const QRectF bounds = layout->blockBoundingRect(block);
        if (needsBlockDecorations(block))
            part.decoratedBlocks.push_back({block.position(), bounds});
        const QRectF blockRect = bounds.translated(0, offset);
        QTextTable* blockTable = hasFrames ? outermostTable(block) : nullptr;
        if (blockTable != table)
            closeTable();

        if (blockTable) {
            const int blockRow = blockTable->cellAt(block.position()).row();
            const bool newTable = blockTable != table;
            if (newTable) {
                table = blockTable;
                tableFirstUnit = units.size();
            }
            // A cell spanning rows overlaps the next row: such rows move as one.
            const bool overlaps = !newTable && blockRect.top() < units.back().bottom
                && blockRow != row;
            if (newTable || (blockRow != row && !overlaps)) {
                Unit unit;
                unit.position = part.map.toSource(block.position());
                unit.top = blockRect.top();
                unit.bottom = blockRect.bottom();
                unit.part = partIndex;
                unit.startsPage = breakPending || (newTable && breaksBefore(table->format()));
                unit.isLine = false;
                units.push_back(unit);
                breakPending = false;
            } else {
                units.back().top = std::min(units.back().top, blockRect.top());
                units.back().bottom = std::max(units.back().bottom, blockRect.bottom());
            }
            row = blockRow;
            continue;
        }

        const double originY = blockRect.top() - textLayout->boundingRect().top();
        for (int i = 0; i < textLayout->lineCount(); ++i) {
            const QTextLine line = textLayout->lineAt(i);
            Unit unit;
            unit.position = part.map.toSource(block.position() + line.textStart());
            unit.top = originY + line.y();
            unit.bottom = unit.top + line.height();
            unit.part = partIndex;
            unit.startsPage = i == 0 && (breakPending || breaksBefore(block.blockFormat()));
            if (unit.top < belowTable) {
                unit.bottom += belowTable - unit.top;
                unit.top = belowTable;
            }
            units.push_back(unit);
        }
        belowTable = -1;
        breakPending = breaksAfter(block.blockFormat());
    }
    closeTable();
    breakCarried = breakPending;
}

RangeFormatter::RangeFormatter(const QTextDocument& source) : m_source(source)
{
    // contentsChanged, unlike contentsChange, also fires for a document without a layout.
    m_sourceChanged = QObject::connect(&source, &QTextDocument::contentsChanged, &source,
                                      [this] { release(); });
}

RangeFormatter::~RangeFormatter()
{
    QObject::disconnect(m_sourceChanged);
}

int RangeFormatter::textLength() const
{
    return m_source.characterCount() - 1;
}

void RangeFormatter::release()
{
    m_session.reset();
}

void RangeFormatter::setLayingAhead(bool on)
{
    m_layingAhead = on;
    if (m_session) {
        m_session->layingAhead = on;
        if (!on)
            m_session->dropAhead();
    }
}

void RangeFormatter::adoptLayout(RangeFormatter& twin)
{
    std::unique_ptr<Session> session = std::move(twin.m_session);
    if (!session || !session->rebase(m_source)) {
        m_session.reset();
        return;
    }
    session->layingAhead = m_layingAhead;
    m_session = std::move(session);
}

RangeFormatter::Session& RangeFormatter::sessionFor(int measureDpi, const QSize& areaTwips)
{
    if (!m_session || m_session->dpi != measureDpi || m_session->areaTwips != areaTwips) {
        m_session = std::make_unique<Session>(m_source, measureDpi, areaTwips);
        m_session->layingAhead = m_layingAhead;
        m_session->plan();
    }
    return *m_session;
}

int RangeFormatter::formatRange(QPainter* renderPainter, int measureDpi,
                                const QRect& areaTwips, const QRect& pageTwips, int from,
                                int to, bool render)
{
    measureDpi = std::max(1, measureDpi);
    Session& session = sessionFor(measureDpi, areaTwips.size());
    const int end = (to < 0 || to > session.endPosition) ? session.endPosition : to;
    from = std::max(0, from);
    if (from >= end)
        return from;

    const std::vector<Unit>& units = session.units;
    const double height = areaTwips.height() * measureDpi / kTwipsPerInch;
    session.keepFrom = session.clock + 1;
    // Places the units of one page as far as they are laid out, laying out more as the
    // page needs it; false when the layout had to start over meanwhile.
    std::size_t first = 0;
    std::size_t stop = 0;
    auto place = [&] {
        const std::size_t resets = session.resets;
        // The unit holding `from`: the last one that starts at or before it.
        while ((units.empty() || units.back().position <= from) && session.extend()) {
        }
        auto it = std::upper_bound(
            units.begin(), units.end(), from,
            [](int position, const Unit& u) { return position < u.position; });
        first = it == units.begin() ? 0 : std::size_t(it - units.begin()) - 1;
        stop = first;
        while (stop < units.size() || session.extend()) {
            if (stop == units.size())
                continue; // a part without a visible line
            const Unit& unit = units[stop];
            if (unit.position >= end)
                break;
            if (stop > first && (unit.startsPage || unit.bottom - units[first].top > height))
                break;
            ++stop;
        }
        return session.resets == resets;
    };
    while (!place()) {
    }
    if (first >= units.size())
        return end;
    // Nothing of the range is shown (its text is hidden): it is done.
    if (stop == first)
        return end;

    if (render && renderPainter) {
        for (std::size_t p = units[first].part; p <= units[stop - 1].part; ++p)
            session.use(p);
        this->render(*renderPainter, session, first, stop, from, end, height, areaTwips,
                     pageTwips);
    }
    return stop < units.size() ? std::min(units[stop].position, end) : end;
}

namespace {

// What Qt does not draw goes over the text it drew, in the part's coordinates.
void drawDecorations(QPainter& painter, const Part& part, const QRectF& clip,
                     const QPaintDevice& device)
{
    // A page meets few of a part's paragraphs: their bounds decide before any lookup.
    for (const Part::Decorated& decorated : part.decoratedBlocks) {
        if (!decorated.bounds.intersects(clip))
            continue;
        const QTextBlock block = part.document->findBlock(decorated.position);
        const QTextLayout* textLayout = block.layout();
        if (!textLayout)
            continue;
        DecorationCanvas canvas;
        canvas.painter = &painter;
        canvas.origin = decorated.bounds.topLeft() - textLayout->boundingRect().topLeft();
        canvas.clip = clip;
        canvas.device = &device;
        paintBlockDecorations(canvas, block);
    }
}

} // namespace

void RangeFormatter::render(QPainter& painter, const Session& session, std::size_t first,
                            std::size_t stop, int from, int end, double heightPx,
                            const QRect& areaTwips, const QRect& pageTwips) const
{
    const std::vector<Unit>& units = session.units;
    const double top = units[first].top;
    double bottom = top + heightPx;
    if (stop < units.size())
        bottom = std::min(bottom, units[stop].top);

    // Everything is clipped to the lines placed; text of a line that the range enters or
    // leaves part-way is cut at the range's edge.
    constexpr double kWide = 1e7;
    const QRectF band(-kWide, top, 2 * kWide, bottom - top);
    QPainterPath cuts;
    auto cutLine = [&](const Unit& unit, int position, bool keepAfter) {
        const Part& part = session.parts[unit.part];
        const int local = part.map.toLocal(position);
        const QTextBlock block = part.document->findBlock(local);
        const QTextLayout* layout = block.layout();
        const QTextLine line = layout->lineForTextPosition(local - block.position());
        if (!line.isValid())
            return;
        const QPointF origin = layout->position();
        const double x = origin.x() + line.cursorToX(local - block.position());
        const bool rightToLeft = block.textDirection() == Qt::RightToLeft;
        const bool cutLeft = keepAfter != rightToLeft;
        cuts.addRect(cutLeft ? QRectF(-kWide, unit.top, x + kWide, unit.bottom - unit.top)
                             : QRectF(x, unit.top, kWide, unit.bottom - unit.top));
    };
    if (units[first].isLine && from > units[first].position)
        cutLine(units[first], from, true);
    const std::size_t last = stop - 1;
    if (units[last].isLine && end > units[last].position
        && (stop == units.size() || end < units[stop].position) && end < session.endPosition)
        cutLine(units[last], end, false);

    const QPaintDevice* device = painter.device();
    const double dpiX = device->logicalDpiX();
    const double dpiY = device->logicalDpiY();

    painter.save();
    // Only the page's top and bottom clip: Qt draws a list marker to the left of the
    // text, and a marker wider than its paragraph's hang reaches into the left margin,
    // where it must still print rather than be cut to a sliver.
    painter.setClipRect(QRectF(-kWide, pageTwips.top() * dpiY / kTwipsPerInch, 2 * kWide,
                               pageTwips.height() * dpiY / kTwipsPerInch),
                        Qt::IntersectClip);
    painter.translate(areaTwips.left() * dpiX / kTwipsPerInch,
                      areaTwips.top() * dpiY / kTwipsPerInch);
    painter.scale(dpiX / session.dpi, dpiY / session.dpi);
    painter.translate(0, -top);
    if (cuts.isEmpty()) {
        painter.setClipRect(band, Qt::IntersectClip);
    } else {
        QPainterPath clip;
        clip.addRect(band);
        painter.setClipPath(clip.subtracted(cuts), Qt::IntersectClip);
    }

    QAbstractTextDocumentLayout::PaintContext context;
    // Lines are drawn when they meet the context's clip: a hair inside the band keeps the
    // lines of the pages before and after out of this page's content altogether.
    const double hair = std::min(0.5, (bottom - top) / 4);
    // Automatic colours print as black text on white paper, whatever the screen uses.
    context.palette.setColor(QPalette::Text, Qt::black);
    context.palette.setColor(QPalette::Base, Qt::white);
    for (std::size_t p = units[first].part; p <= units[last].part; ++p) {
        const Part& part = session.parts[p];
        painter.save();
        painter.translate(0, part.offset);
        QRectF clip = band.adjusted(0, hair, 0, -hair).translated(0, -part.offset);
        if (p == units[first].part && units[first].isLine)
            clip.setTop(drawContinuedParagraph(painter, part, units[first].position, clip));
        if (clip.height() > 0) {
            context.clip = clip;
            part.document->documentLayout()->draw(&painter, context);
            drawDecorations(painter, part, clip, session.device);
        }
        painter.restore();
    }
    painter.restore();
}

} // namespace scrivolt
