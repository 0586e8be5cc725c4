// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/EditorLayout.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>

#include <algorithm>
#include <climits>
#include <cmath>

namespace scrivolt {

namespace {

constexpr qreal defaultDpi = 96.0;
// About what a slice of layout gets through, in plain paragraphs.
constexpr qint64 charactersPerMillisecond = 2500;

// Qt's layout counts in 1/64 pixel and drops the rest of a real number towards zero; the
// same rounding at the same steps gives the same lines at the same places.
qreal fixed(qreal value)
{
    return qreal(int(value * 64.0)) / 64.0;
}

// A frame edge: whole pixels, rounded half up.
qreal roundedEdge(qreal value)
{
    return qreal((int(value * 64.0) + 32) & -64) / 64.0;
}

Qt::Alignment visualAlignment(Qt::LayoutDirection direction, Qt::Alignment alignment)
{
    if (!(alignment & Qt::AlignHorizontal_Mask))
        alignment |= Qt::AlignLeft;
    if (!(alignment & Qt::AlignAbsolute) && (alignment & (Qt::AlignLeft | Qt::AlignRight))) {
        if (direction == Qt::RightToLeft)
            alignment ^= (Qt::AlignLeft | Qt::AlignRight);
        alignment |= Qt::AlignAbsolute;
    }
    return alignment;
}

struct LineHeights {
    qreal adjustment = 0;
    qreal height = 0;
    qreal bottom = 0;
};

LineHeights lineHeights(const QTextBlockFormat& format, const QTextLine& line, qreal scaling)
{
    const qreal natural = line.height();
    const qreal raw = std::ceil(line.ascent() + line.descent() + line.leading());
    LineHeights out;
    out.height = fixed(format.lineHeight(raw, scaling));
    out.bottom = fixed(format.lineHeight(natural, scaling));
    const int type = format.lineHeightType();
    if (type == QTextBlockFormat::FixedHeight)
        out.adjustment = fixed(line.ascent() + std::max<qreal>(line.leading(), 0)) - fixed(out.height * 4 / 5);
    else if (type == QTextBlockFormat::MinimumHeight)
        out.adjustment = fixed(natural) - out.height;
    return out;
}

// Qt's layout stays idle while layout is off or the document has no page size yet.
bool layoutPossible(const QTextDocument& document)
{
    return document.isLayoutEnabled() && !document.pageSize().isNull();
}

} // namespace

EditorLayout::EditorLayout(QTextDocument* document) : QAbstractTextDocumentLayout(document)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &EditorLayout::layOutInSlices);
    // Pictures are drawn and sized by the handler Qt's own layout uses, borrowed from a
    // document of our own that keeps it alive.
    auto* source = new QTextDocument(this);
    if (auto* images = dynamic_cast<QObject*>(source->documentLayout()->handlerForObject(QTextFormat::ImageObject)))
        registerHandler(QTextFormat::ImageObject, images);
}

EditorLayout::~EditorLayout() = default;

bool EditorLayout::canLayOut(const QTextDocument& document)
{
    const QList<QTextFrame*> frames = document.rootFrame()->childFrames();
    return document.pageSize().height() <= 0 && std::all_of(frames.begin(), frames.end(), [](const QTextFrame* frame) {
               return qobject_cast<const QTextTable*>(frame)
                   && frame->frameFormat().position() == QTextFrameFormat::InFlow;
           });
}

QVariant EditorLayout::loadResource(int type, const QUrl& name)
{
    return document()->resource(type, name);
}

qreal EditorLayout::deviceScale() const
{
    const QPaintDevice* device = paintDevice();
    return device ? qreal(device->logicalDpiY()) / defaultDpi : 1.0;
}

// What is asked for is laid out at once, the rest in short idle slices from the top. Qt's
// layout runs from the top only, in ever longer steps, up to tens of milliseconds each,
// which stall typing while a long document settles.
void EditorLayout::ensureStarted() const
{
    if (!m_started)
        restart();
}

void EditorLayout::restart() const
{
    const QTextDocument& doc = *document();
    const QTextFrameFormat format = doc.rootFrame()->frameFormat();
    const qreal scale = deviceScale();
    const auto edge = [scale](qreal value) { return roundedEdge(fixed(value * scale)); };
    const qreal top = edge(format.topMargin());
    const qreal bottom = edge(format.bottomMargin());
    const qreal left = edge(format.leftMargin());
    const qreal right = edge(format.rightMargin());
    const qreal border = edge(format.border());
    const qreal padding = edge(format.padding());
    const qreal available = std::max<qreal>(0, doc.pageSize().width());
    qreal width = fixed(format.width().value(available));
    if (format.width().type() == QTextLength::FixedLength)
        width = fixed(width * scale);
    m_frame.left = left + border + padding;
    m_frame.marginWidth = 2 * (border + padding) + left + right;
    m_frame.contentsWidth = width - m_frame.marginWidth;
    m_frame.right = m_frame.left + m_frame.contentsWidth;
    m_frame.top = top + border + padding;
    m_frame.bottomExtra = border + padding + bottom;

    const auto count = std::size_t(doc.blockCount());
    m_heights.reset(std::vector<qreal>(count, 0));
    m_rightEdges.assign(count, 0);
    m_laid.assign(count, 0);
    m_estimated = int(count);
    m_fillFrom = 0;
    m_estimate = {};
    m_wholeReported = false;
    m_tables.clear();
    m_started = true;
    // A first slice at once: a short document is then whole, and a long one gives the
    // measure its estimates are taken from.
    fillFor(m_sliceLength);
    calibrate();
    if (m_estimated > 0)
        m_idle.start();
}

// Estimates follow the lines of what the first slice laid out: their height and how many
// characters they hold, so that the scroll bar needs no full layout and moves little as
// the holes fill.
void EditorLayout::calibrate() const
{
    const QTextDocument& doc = *document();
    qreal height = 0;
    qreal characters = 0;
    int lines = 0;
    int paragraphs = 0;
    for (QTextBlock block = doc.begin(); block.isValid() && block.blockNumber() < m_fillFrom; block = block.next()) {
        if (outerTable(block) || !block.isVisible() || block.layout()->lineCount() == 0)
            continue;
        height += m_heights.height(block.blockNumber());
        characters += block.length() - 1;
        lines += block.layout()->lineCount();
        ++paragraphs;
    }
    if (lines > 0) {
        m_estimate.lineHeight = height / lines;
        // A paragraph's last line is half full on average.
        m_estimate.charactersPerLine = std::max<qreal>(8, characters / std::max(0.5, lines - paragraphs / 2.0));
    } else {
        const QFontMetricsF metrics(doc.defaultFont());
        m_estimate.lineHeight = metrics.lineSpacing();
        m_estimate.charactersPerLine =
            std::max<qreal>(8, m_frame.contentsWidth / std::max<qreal>(1, metrics.averageCharWidth()));
    }
    m_estimate.estimatedLines = 0;
    m_estimate.laidLines = 0;
    if (m_estimated == 0)
        return;
    std::vector<qreal> heights(std::size_t(doc.blockCount()), 0);
    int number = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next(), ++number)
        heights[std::size_t(number)] = m_laid[std::size_t(number)] ? m_heights.height(number) : estimatedHeight(block);
    m_heights.reset(heights);
}

qreal EditorLayout::estimatedLineCount(const QTextBlock& block) const
{
    return std::ceil(std::max(1, block.length() - 1) / m_estimate.charactersPerLine);
}

qreal EditorLayout::estimatedHeight(const QTextBlock& block) const
{
    return block.isVisible() ? fixed(estimatedLineCount(block) * m_estimate.lineHeight) : 0;
}

// A block laid out above the top of the view moves the view along with what it shows.
void EditorLayout::setLaidHeight(int blockNumber, qreal height) const
{
    const qreal before = m_heights.height(blockNumber);
    if (before != height) {
        const qreal top = m_heights.top(blockNumber);
        if (top < m_viewTop && top + before <= m_viewTop) {
            m_viewTop += fixed(height) - before;
            m_viewShift += fixed(height) - before;
        }
        m_heights.setHeight(blockNumber, height);
    }
    char& laid = m_laid[std::size_t(blockNumber)];
    if (!laid) {
        laid = 1;
        --m_estimated;
    }
}

bool EditorLayout::ensureItem(const QTextBlock& block) const
{
    ensureStarted();
    if (m_busy || !block.isValid())
        return false;
    // A paragraph with a line tucked after a table is placed at the table's corner.
    const bool tucked = block.length() == 1 || document()->characterAt(block.position()) == QChar::LineSeparator;
    bool laid = tucked && tableJustBefore(block) && ensureItem(block.previous());
    if (!m_laid[std::size_t(block.blockNumber())]) {
        layOutItem(block);
        laid = true;
    }
    return laid;
}

// A block asked for by its rectangle: what a slice would lay out anyway before it is laid
// out from the top, which leaves no hole. Drawing and hit testing never do so, as that
// would move what they have placed already.
bool EditorLayout::ensureAsked(const QTextBlock& block) const
{
    ensureStarted();
    if (!m_busy && block.isValid() && m_fillFrom < block.blockNumber() && !m_laid[std::size_t(block.blockNumber())]
        && block.position() - document()->findBlockByNumber(m_fillFrom).position()
            < m_sliceLength * charactersPerMillisecond)
        ensureLaidThrough(block.blockNumber() - 1);
    const bool jump = !m_busy && block.isValid() && !m_laid[std::size_t(block.blockNumber())];
    bool laid = ensureItem(block);
    if (jump)
        laid = layOutViewAbove(block) || laid;
    return laid;
}

// A view scrolled to show a block far from what is laid out shows what stands a view's
// height above it too: laid out now, the scroll position taken from the block's rectangle
// holds when that is drawn, and the block stays in view.
bool EditorLayout::layOutViewAbove(const QTextBlock& block) const
{
    bool laid = false;
    const int number = block.blockNumber();
    for (QTextBlock above = itemStart(block).previous(); m_viewHeight > 0 && above.isValid();
         above = above.previous()) {
        above = itemStart(above);
        laid = ensureItem(above) || laid;
        if (m_heights.top(number) - m_heights.top(above.blockNumber()) >= m_viewHeight)
            break;
    }
    return laid;
}

void EditorLayout::layOutItem(const QTextBlock& block) const
{
    // Copying a table moves a cursor in the document, which asks this layout for a block:
    // that must not start the same step again.
    const QScopedValueRollback<bool> busy(m_busy, true);
    if (const QTextTable* table = outerTable(block)) {
        layOutTable(table);
        return;
    }
    const int number = block.blockNumber();
    const bool wasEstimated = !m_laid[std::size_t(number)];
    setLaidHeight(number, layOutBlock(block));
    // How far the estimates are off so far, for line figures taken from them.
    if (wasEstimated && block.isVisible()) {
        m_estimate.estimatedLines += estimatedLineCount(block);
        m_estimate.laidLines += block.layout()->lineCount();
    }
}

void EditorLayout::fillFor(qint64 milliseconds) const
{
    QElapsedTimer slice;
    slice.start();
    const int count = int(m_laid.size());
    // One item at least, however short the slice.
    for (bool first = true; m_estimated > 0 && !m_busy && (first || slice.elapsed() < milliseconds); first = false) {
        while (m_fillFrom < count && m_laid[std::size_t(m_fillFrom)])
            ++m_fillFrom;
        if (m_fillFrom >= count)
            break;
        ensureItem(document()->findBlockByNumber(m_fillFrom));
    }
}

void EditorLayout::ensureLaidThrough(int blockNumber) const
{
    ensureStarted();
    const int last = std::min(blockNumber, int(m_laid.size()) - 1);
    while (!m_busy && m_estimated > 0) {
        while (m_fillFrom <= last && m_laid[std::size_t(m_fillFrom)])
            ++m_fillFrom;
        if (m_fillFrom > last)
            break;
        ensureItem(document()->findBlockByNumber(m_fillFrom));
    }
}

void EditorLayout::layOutThrough(const QTextBlock& block) const
{
    if (layoutPossible(*document()) && block.isValid())
        ensureLaidThrough(block.blockNumber());
}

bool EditorLayout::isLaidThrough(const QTextBlock& block) const
{
    if (!layoutPossible(*document()) || !m_started)
        return false;
    if (m_estimated == 0)
        return true;
    for (int& from = m_fillFrom; from < int(m_laid.size()) && m_laid[std::size_t(from)];)
        ++from;
    return block.blockNumber() < m_fillFrom;
}

QTextBlock EditorLayout::firstEstimated() const
{
    if (!layoutPossible(*document()) || !m_started)
        return document()->firstBlock();
    if (m_estimated == 0 || isLaidThrough(document()->lastBlock()))
        return {};
    return document()->findBlockByNumber(m_fillFrom);
}

int EditorLayout::estimatedLines(const QTextBlock& from, const QTextBlock& to) const
{
    if (!m_started || !from.isValid() || !to.isValid())
        return 0;
    const qreal span = m_heights.top(to.blockNumber()) - m_heights.top(from.blockNumber());
    const qreal correction =
        m_estimate.estimatedLines > 0 ? m_estimate.laidLines / m_estimate.estimatedLines : 1.0;
    return int(std::lround(span / m_estimate.lineHeight * correction));
}

qreal EditorLayout::viewTop() const
{
    return m_viewTop;
}

void EditorLayout::setSliceLength(qint64 milliseconds)
{
    m_sliceLength = milliseconds;
}

qreal EditorLayout::setViewTop(qreal y, qreal viewHeight)
{
    if (!layoutPossible(*document()))
        return y;
    ensureStarted();
    m_viewHeight = viewHeight;
    // The scroll position is in whole pixels: a move keeps the fraction of the top.
    y += m_viewTop - qRound(m_viewTop) - m_viewShift;
    // The view was drawn as far up as what is pending for it to follow (see draw()).
    y += std::exchange(m_viewShift, 0);
    const qreal before = m_viewTop;
    m_viewTop = y;
    if (y >= before || before - y > 2 * viewHeight || m_estimated == 0)
        return y;
    // A short move up lays out what comes into view with the old top as the anchor, then
    // starts as far above what was shown as asked.
    m_viewTop = before;
    for (QTextBlock block = itemStart(document()->findBlockByNumber(m_heights.blockAt(y - m_frame.top)));
         block.isValid() && m_frame.top + m_heights.top(block.blockNumber()) < m_viewTop; block = nextItem(block))
        ensureItem(block);
    m_viewTop = y + (m_viewTop - before);
    m_viewShift = 0;
    // The scroll range first, or the view could not go where it now should.
    reportSize();
    return m_viewTop;
}

void EditorLayout::layOutInSlices()
{
    ensureStarted();
    fillFor(m_sliceLength);
    const bool whole = m_estimated == 0;
    if (!whole)
        m_idle.start();
    reportSize();
    if (m_viewShift != 0)
        followView();
    if (whole && !std::exchange(m_wholeReported, true))
        emit laidOutWhole();
}

void EditorLayout::reportSize()
{
    if (const QSizeF now = documentSize(); now != m_reportedSize) {
        // Blocks above the view that shrank move it up before the scroll range shrinks:
        // at the end of the range the range would push it up instead, and the pixels on
        // screen would move though what they show has not.
        if (m_viewShift < 0)
            followView();
        m_reportedSize = now;
        emit documentSizeChanged(now);
    }
}

void EditorLayout::followView()
{
    m_viewShift = 0;
    emit viewTopMoved(m_viewTop);
}

// The gap above a paragraph is the larger of its top margin and the bottom margin of the
// paragraph before it, hidden or not; after a table there is none.
qreal EditorLayout::gapAbove(const QTextBlock& block) const
{
    const QTextBlock previous = block.previous();
    if (!previous.isValid() || outerTable(previous))
        return 0;
    qreal margin = std::max(block.blockFormat().topMargin(), previous.blockFormat().bottomMargin());
    if (margin > 0 && paintDevice())
        margin *= deviceScale();
    return fixed(margin);
}

qreal EditorLayout::layOutBlock(const QTextBlock& block) const
{
    QTextLayout* layout = block.layout();
    if (!block.isVisible()) {
        layout->clearLayout();
        return 0;
    }
    const QTextDocument& doc = *document();
    const QTextBlockFormat format = block.blockFormat();
    const qreal scale = deviceScale();

    const qreal gap = gapAbove(block);

    const Qt::LayoutDirection direction = block.textDirection();
    qreal extraMargin = 0;
    if (doc.defaultTextOption().flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        extraMargin = fixed(QFontMetricsF(block.charFormat().font()).horizontalAdvance(QChar(0x21B5)));
    qreal indent = format.indent();
    if (const QTextObject* list = doc.objectForFormat(format))
        indent += list->format().toListFormat().indent();
    indent = qFuzzyIsNull(indent) ? 0 : fixed(indent * scale * doc.indentWidth());
    const bool rightToLeft = direction == Qt::RightToLeft;
    const qreal leftMargin = fixed(format.leftMargin()) + (rightToLeft ? extraMargin : indent);
    const qreal rightMargin = fixed(format.rightMargin()) + (rightToLeft ? indent : extraMargin);

    layout->setPosition(QPointF(m_frame.left, 0));
    QTextOption option = doc.defaultTextOption();
    option.setTextDirection(direction);
    option.setTabs(format.tabPositions());
    Qt::Alignment alignment = doc.defaultTextOption().alignment();
    if (format.hasProperty(QTextFormat::BlockAlignment))
        alignment = format.alignment();
    option.setAlignment(visualAlignment(direction, alignment));
    if (format.nonBreakableLines() || doc.pageSize().width() < 0)
        option.setWrapMode(QTextOption::ManualWrap);
    layout->setTextOption(option);
    const bool wrapsAnywhere = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;

    const qreal lineScale = paintDevice() && paintDevice()->logicalDpiY() != int(defaultDpi) ? scale : 1.0;
    const qreal low = m_frame.left + leftMargin;
    const qreal high = m_frame.right - rightMargin;
    qreal y = 0;
    qreal bottom = 0;
    qreal rightEdge = 0;
    bool firstLine = true;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        qreal textIndent = 0;
        if (firstLine) {
            textIndent = fixed(format.textIndent());
            firstLine = false;
        }
        qreal left = std::max(m_frame.left, low) + (rightToLeft ? 0 : textIndent);
        qreal right = std::min(m_frame.right, high) - (rightToLeft ? textIndent : 0);
        line.setLineWidth(right - left);
        if (fixed(line.naturalTextWidth()) > right - left) {
            // A word wider than the line: Qt breaks it anywhere rather than let it run out.
            line.setLineWidth(right - left);
            if (fixed(line.naturalTextWidth()) > right - left) {
                if (wrapsAnywhere) {
                    option.setWrapMode(QTextOption::WrapAnywhere);
                    layout->setTextOption(option);
                }
                left = std::max(m_frame.left, low) + (rightToLeft ? 0 : textIndent);
                right = std::min(m_frame.right, high) - (rightToLeft ? textIndent : 0);
                line.setLineWidth(std::max<qreal>(line.naturalTextWidth(), right - left));
                if (wrapsAnywhere) {
                    option.setWrapMode(QTextOption::WordWrap);
                    layout->setTextOption(option);
                }
            }
        }
        const LineHeights heights = lineHeights(format, line, lineScale);
        line.setPosition(QPointF(left - m_frame.left, y - heights.adjustment));
        bottom = y + heights.bottom;
        y += heights.height;
        rightEdge = std::max(rightEdge, fixed(line.x() + line.naturalTextWidth()) + rightMargin);
    }
    layout->endLayout();
    m_rightEdges[std::size_t(block.blockNumber())] = rightEdge;
    // The empty paragraph Qt keeps before a table hides in the table's border and takes
    // only its spacing; the one after a table sits at the table's lower right and takes
    // nothing.
    if (emptyBeforeTable(block)) {
        const QTextBlock previous = block.previous();
        const qreal above = previous.isValid() && !outerTable(previous) ? previous.blockFormat().bottomMargin() : 0;
        return fixed(std::max(above, format.topMargin()));
    }
    if (emptyAfterTable(block))
        return 0;
    if (const qreal tucked = tuckAfterTable(block); tucked > 0) {
        const QTextTable* table = tableJustBefore(block);
        if (m_tables.find(table) == m_tables.end())
            layOutTable(table);
        const QPointF corner = m_tables.at(table).corner + tableOrigin(table);
        QTextLine first = layout->lineAt(0);
        first.setPosition(QPointF(corner.x() - m_frame.left, first.y()));
        return gap + std::max(y, bottom) - tucked;
    }
    return gap + std::max(y, bottom);
}

const QTextTable* EditorLayout::outerTable(const QTextBlock& block) const
{
    const QTextFrame* root = document()->rootFrame();
    const QTextFrame* frame = document()->frameAt(block.position());
    if (!frame || frame == root)
        return nullptr;
    while (frame->parentFrame() != root)
        frame = frame->parentFrame();
    return qobject_cast<const QTextTable*>(frame);
}

bool EditorLayout::emptyBeforeTable(const QTextBlock& block) const
{
    if (block.length() != 1)
        return false;
    const QTextBlockFormat format = block.blockFormat();
    if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)
        || format.hasProperty(QTextFormat::BackgroundBrush))
        return false;
    const QTextTable* table = outerTable(block.next());
    return table && table->firstPosition() == block.position() + 1;
}

const QTextTable* EditorLayout::tableJustBefore(const QTextBlock& block) const
{
    const QTextTable* table = outerTable(block.previous());
    return table && table->lastPosition() == block.position() - 1 ? table : nullptr;
}

bool EditorLayout::emptyAfterTable(const QTextBlock& block) const
{
    return block.length() == 1 && tableJustBefore(block);
}

// Qt lays the table out in a document that holds it alone, as wide as our text; its cells'
// lines are then laid out again in our blocks at the widths and places the copy gave them.
void EditorLayout::layOutTable(const QTextTable* table) const
{
    if (!table)
        return;
    // Copying the table moves a cursor in the document, which asks this layout for blocks.
    const QScopedValueRollback<bool> busy(m_busy, true);
    const QTextDocument& doc = *document();
    TableCopy& entry = m_tables[table];
    entry.table = const_cast<QTextTable*>(table);
    entry.copy = std::make_unique<QTextDocument>(const_cast<EditorLayout*>(this));
    QTextDocument& copy = *entry.copy;
    copy.setUndoRedoEnabled(false);
    copy.setDefaultFont(doc.defaultFont());
    copy.setDefaultTextOption(doc.defaultTextOption());
    copy.setIndentWidth(doc.indentWidth());
    copy.setDocumentMargin(0);
    copy.documentLayout()->setPaintDevice(paintDevice());
    copy.setTextWidth(doc.pageSize().width() < 0 ? -1 : m_frame.contentsWidth);
    QTextCursor source(const_cast<QTextDocument*>(&doc));
    source.setPosition(table->firstPosition() - 1);
    source.setPosition(table->lastPosition() + 1, QTextCursor::KeepAnchor);
    QTextCursor(&copy).insertFragment(source.selection());
    // The copy's empty paragraph before the table is not ours to draw: a selection reaching
    // the table would show on it. Hidden, it still takes its place in the flow.
    copy.firstBlock().setVisible(false);
    copy.markContentsDirty(0, 1);
    // Text being composed in a cell is laid out and drawn with the cell.
    const int start = table->firstPosition() - 1;
    for (QTextBlock block = doc.findBlock(table->firstPosition());
         block.isValid() && block.position() <= table->lastPosition(); block = block.next()) {
        if (const QTextLayout* layout = block.layout(); !layout->preeditAreaText().isEmpty()) {
            const QTextBlock model = copy.findBlock(block.position() - start);
            model.layout()->setPreeditArea(layout->preeditAreaPosition(), layout->preeditAreaText());
            copy.markContentsDirty(model.position(), model.length());
        }
    }
    const QList<QTextFrame*> frames = copy.rootFrame()->childFrames();
    entry.copyTable = frames.isEmpty() ? nullptr : qobject_cast<QTextTable*>(frames.constFirst());
    if (!entry.copyTable) {
        m_tables.erase(table);
        return;
    }
    entry.rect = copy.documentLayout()->frameBoundingRect(entry.copyTable);
    // The copy's flow starts at its top left with the table, so what the table adds to the
    // flow is the copy's height; the empty paragraph after it marks where Qt tucks ours.
    entry.advance = copy.documentLayout()->documentSize().height();
    const QTextBlock trailing = copy.findBlock(entry.copyTable->lastPosition() + 1);
    const QRectF trailingRect = copy.documentLayout()->blockBoundingRect(trailing);
    entry.corner = QPointF(trailingRect.left(), trailingRect.bottom());
    // The table's own box: Qt's frame rectangle of a table starts at its first cell.
    entry.box = QRectF(entry.corner.x() - entry.rect.width(), 0, entry.rect.width(), entry.advance);

    const QTextBlock first = doc.findBlock(table->firstPosition());
    for (QTextBlock block = first; block.isValid() && block.position() <= table->lastPosition(); block = block.next()) {
        setLaidHeight(block.blockNumber(), 0);
        m_rightEdges[std::size_t(block.blockNumber())] = 0;
        QTextLayout* layout = block.layout();
        layout->clearLayout();
        if (!block.isVisible())
            continue;
        const QTextBlock model = copy.findBlock(block.position() - entry.offset());
        copy.documentLayout()->blockBoundingRect(model);
        const QTextLayout* modelLayout = model.layout();
        layout->setTextOption(modelLayout->textOption());
        layout->beginLayout();
        for (int i = 0; i < modelLayout->lineCount(); ++i) {
            const QTextLine modelLine = modelLayout->lineAt(i);
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLeadingIncluded(true);
            line.setLineWidth(modelLine.width());
            line.setPosition(modelLine.position());
        }
        layout->endLayout();
        layout->setPosition(modelLayout->position());
    }
    // The table stands in the flow as one item: its height goes on its first block.
    setLaidHeight(first.blockNumber(), entry.advance);
    m_rightEdges[std::size_t(first.blockNumber())] = entry.rect.width();
}

QRectF EditorLayout::tableRect(const QTextTable* table) const
{
    return m_tables.at(table).box.translated(tableOrigin(table));
}

// Where the copy's top left falls in our document. Qt aligns a table against the right
// edge of the text counted from the frame's left edge, not from the text's, so a centred
// or right-aligned table sits further right by (part of) that margin than in the copy,
// whose text starts at its edge.
QPointF EditorLayout::tableOrigin(const QTextTable* table) const
{
    const TableCopy& entry = m_tables.at(table);
    const int first = document()->findBlock(table->firstPosition()).blockNumber();
    qreal x = m_frame.left;
    const qreal width = entry.rect.width();
    if (m_frame.contentsWidth > width) {
        const Qt::Alignment alignment = table->format().alignment();
        // Halving as Qt does: in whole 1/64 pixels, dropping the rest.
        const auto half = [](qreal value) { return qreal(int(value * 64.0) / 2) / 64.0; };
        if (alignment & Qt::AlignRight)
            x = 2 * m_frame.left;
        else if (alignment & Qt::AlignHCenter)
            x = m_frame.left + half(m_frame.right - width) - half(m_frame.contentsWidth - width);
    }
    return {x, m_frame.top + m_heights.top(first)};
}

QPointF EditorLayout::blockTopLeft(const QTextBlock& block) const
{
    if (emptyAfterTable(block)) {
        const QTextTable* table = tableJustBefore(block);
        const QPointF corner = m_tables.at(table).corner + tableOrigin(table);
        return {corner.x(), corner.y() - block.layout()->boundingRect().height()};
    }
    return {m_frame.left,
            m_frame.top + m_heights.top(block.blockNumber()) + gapAbove(block) - tuckAfterTable(block)};
}

// A paragraph after a table that starts with a line break has its empty first line at the
// table's lower right, as the empty paragraph there has: the paragraph moves up that line.
qreal EditorLayout::tuckAfterTable(const QTextBlock& block) const
{
    const QTextLayout* layout = block.layout();
    if (layout->lineCount() < 2 || document()->characterAt(block.position()) != QChar::LineSeparator
        || !tableJustBefore(block))
        return 0;
    return layout->lineAt(1).y() - layout->lineAt(0).y();
}

QRectF EditorLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (!layoutPossible(*document()) || !block.isValid() || !block.isVisible())
        return {};
    // The caret's rectangle sets the scroll range: it must know the real height at once.
    if (ensureAsked(block))
        const_cast<EditorLayout*>(this)->reportSize();
    if (const QTextTable* table = outerTable(block)) {
        const TableCopy& entry = m_tables.at(table);
        const QRectF inCopy =
            entry.copy->documentLayout()->blockBoundingRect(entry.copy->findBlock(block.position() - entry.offset()));
        return inCopy.translated(tableOrigin(table));
    }
    QRectF rect = block.layout()->boundingRect();
    rect.moveTopLeft(blockTopLeft(block));
    return rect;
}

QRectF EditorLayout::frameBoundingRect(QTextFrame* frame) const
{
    const QTextDocument& doc = *document();
    if (!frame || !layoutPossible(doc))
        return {};
    if (frame == doc.rootFrame())
        return QRectF(QPointF(0, 0), documentSize());
    const QTextTable* table = outerTable(doc.findBlock(frame->firstPosition()));
    if (!table)
        return {};
    ensureAsked(doc.findBlock(table->firstPosition()));
    const TableCopy& entry = m_tables.at(table);
    const int first = frame->firstPosition() - entry.offset();
    QTextFrame* model = entry.copy->frameAt(first);
    while (model && model->firstPosition() != first)
        model = model->parentFrame();
    if (!model)
        return {};
    return entry.copy->documentLayout()->frameBoundingRect(model).translated(tableOrigin(table));
}

// Blocks not laid out yet count at their estimated heights: the scroll bar needs no full
// layout and settles as the idle layout goes on.
QSizeF EditorLayout::documentSize() const
{
    const QTextDocument& doc = *document();
    if (!layoutPossible(doc))
        return {};
    ensureStarted();
    const qreal reach = m_rightEdges.empty() ? 0 : *std::max_element(m_rightEdges.begin(), m_rightEdges.end());
    const qreal height = m_heights.total();
    return {std::max(m_frame.contentsWidth, reach) + m_frame.marginWidth, m_frame.top + height + m_frame.bottomExtra};
}

int EditorLayout::pageCount() const
{
    return 1;
}

EditorLayout::Hit EditorLayout::hitBlock(const QTextBlock& block, const QPointF& point, Qt::HitTestAccuracy accuracy,
                                         int& position) const
{
    if (const QTextTable* table = outerTable(block)) {
        const QRectF rect = tableRect(table);
        if (point.y() < rect.top() || point.x() < rect.left()) {
            position = table->firstPosition() - 1;
            return Hit::Before;
        }
        if (point.y() > rect.bottom() || point.x() > rect.right()) {
            position = table->lastPosition() + 1;
            return Hit::After;
        }
        const TableCopy& entry = m_tables.at(table);
        const int inCopy =
            entry.copy->documentLayout()->hitTest(point - tableOrigin(table), accuracy);
        position = inCopy < 0 ? -1 : inCopy + entry.offset();
        return inCopy < 0 ? Hit::Inside : Hit::Exact;
    }
    const QTextLayout* layout = block.layout();
    const QPointF topLeft = blockTopLeft(block);
    const QRectF text = layout->boundingRect().translated(topLeft);
    position = block.position();
    if (point.y() < text.top() - block.blockFormat().topMargin())
        return Hit::Before;
    if (point.y() > text.bottom()) {
        position += block.length();
        return Hit::After;
    }
    // Lines above the point push the position past them; the line that holds the point
    // gives the position at its x.
    const QPointF inside = point - topLeft;
    Hit hit = Hit::Inside;
    int offset = 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const QRectF lineRect = line.naturalTextRect();
        if (lineRect.top() > inside.y()) {
            offset = std::min(offset, line.textStart());
        } else if (lineRect.bottom() <= inside.y()) {
            offset = std::max(offset, line.textStart() + line.textLength());
        } else {
            if (lineRect.left() <= inside.x() && lineRect.right() >= inside.x())
                hit = Hit::Exact;
            offset = line.xToCursor(inside.x(), accuracy == Qt::ExactHit ? QTextLine::CursorOnCharacter
                                                                          : QTextLine::CursorBetweenCharacters);
            break;
        }
    }
    position += offset;
    return hit;
}

// The first item of the flow, a paragraph or a whole table, at or above the block.
QTextBlock EditorLayout::itemStart(const QTextBlock& block) const
{
    const QTextTable* table = outerTable(block);
    return table ? document()->findBlock(table->firstPosition()) : block;
}

QTextBlock EditorLayout::nextItem(const QTextBlock& block) const
{
    const QTextTable* table = outerTable(block);
    return table ? document()->findBlock(table->lastPosition() + 1) : block.next();
}

QRectF EditorLayout::itemRect(const QTextBlock& block) const
{
    const QTextTable* table = outerTable(block);
    return table ? tableRect(table) : blockBoundingRect(block);
}

int EditorLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    const QTextDocument& doc = *document();
    if (!layoutPossible(doc))
        return -1;
    ensureStarted();
    // The first item, in order, whose box holds the point takes the hit. A box can reach
    // below the top of the next item's span, so start a few items up; those not laid out
    // yet hold no lines and stay so, which keeps the point where it is.
    QTextBlock block = itemStart(doc.findBlockByNumber(m_heights.blockAt(point.y() - m_frame.top)));
    ensureItem(block);
    for (int step = 0; step < 3 && block.previous().isValid(); ++step) {
        const QTextBlock previous = itemStart(block.previous());
        if (!m_laid[std::size_t(previous.blockNumber())]
            || (previous.isVisible() && itemRect(previous).bottom() < point.y()))
            break;
        block = previous;
    }
    int position = block.position();
    Hit hit = Hit::Before;
    const QTextLayout* hitLayout = nullptr;
    for (; block.isValid(); block = nextItem(block)) {
        if (!block.isVisible())
            continue;
        ensureItem(block);
        int at = -1;
        const Hit blockHit = hitBlock(block, point, accuracy, at);
        if (blockHit >= Hit::Inside) {
            // The paragraph hidden in a table's border is never hit: the table is.
            if (emptyBeforeTable(block))
                continue;
            hit = blockHit;
            position = at;
            hitLayout = outerTable(block) ? nullptr : block.layout();
            break;
        }
        // Items passed pull the position forward, items ahead pull it back.
        if ((blockHit == Hit::After && at > position) || (blockHit == Hit::Before && at < position)) {
            position = at;
            hit = blockHit;
        }
        // Every later paragraph starts further down and further on; a table or the
        // paragraph tucked at its corner may still take the point.
        if (blockHit == Hit::Before && !outerTable(block) && !emptyAfterTable(block))
            break;
    }
    if (accuracy == Qt::ExactHit && hit != Hit::Exact)
        return -1;
    if (position < 0)
        return -1;
    int last = doc.rootFrame()->lastPosition();
    if (hitLayout && !hitLayout->preeditAreaText().isEmpty())
        last += int(hitLayout->preeditAreaText().size());
    return std::clamp(position, 0, last);
}

void EditorLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    Q_UNUSED(charsRemoved);
    QTextDocument& doc = *document();
    QTextBlock first = doc.findBlock(from);
    QTextBlock last = doc.findBlock(std::max(from, from + charsAdded - 1));
    if (!first.isValid())
        first = doc.lastBlock();
    if (!last.isValid())
        last = doc.lastBlock();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        block.clearLayout();
        if (block == last)
            break;
    }
    if (!layoutPossible(doc) || !m_started)
        return;
    if (!canLayOut(doc))
        emit contentsOutOfReach();
    const QSizeF before = documentSize();
    const bool whole = from == 0 && charsAdded >= doc.characterCount() - 1;
    if (whole) {
        restart();
        m_reportedSize = documentSize();
        emit documentSizeChanged(m_reportedSize);
        emit update(QRectF(0, 0, qreal(INT_MAX), qreal(INT_MAX)));
        return;
    }
    // Paragraphs split or joined by the edit come or go right after the first one it
    // touches; everything after them keeps its height. New paragraphs are laid out if
    // the one they come from was, and are estimated if not.
    const int added = doc.blockCount() - m_heights.size();
    const int at = first.blockNumber() + 1;
    const bool firstLaid = m_laid[std::size_t(first.blockNumber())] != 0;
    if (added > 0) {
        m_heights.insert(at, added);
        m_rightEdges.insert(m_rightEdges.begin() + at, std::size_t(added), 0);
        m_laid.insert(m_laid.begin() + at, std::size_t(added), 0);
        m_estimated += added;
    } else if (added < 0) {
        m_heights.erase(at, -added);
        m_rightEdges.erase(m_rightEdges.begin() + at, m_rightEdges.begin() + at - added);
        m_estimated -= int(std::count(m_laid.begin() + at, m_laid.begin() + at - added, 0));
        m_laid.erase(m_laid.begin() + at, m_laid.begin() + at - added);
    }
    m_fillFrom = std::min(m_fillFrom, first.blockNumber());
    for (auto it = m_tables.begin(); it != m_tables.end();)
        it = it->second.table ? std::next(it) : m_tables.erase(it);
    // The paragraph after the change takes its gap from the last changed one; a table
    // touched anywhere is copied again whole. Edits are not the view's to follow.
    const qreal viewTop = std::exchange(m_viewTop, -1);
    std::vector<const QTextTable*> tables;
    const QTextBlock after = last.next();
    for (QTextBlock block = itemStart(first); block.isValid(); block = block.next()) {
        const int number = block.blockNumber();
        const bool isNew = number >= at && number < at + std::max(0, added);
        const bool laid = m_laid[std::size_t(number)] || (isNew && firstLaid);
        if (const QTextTable* table = outerTable(block)) {
            if (laid && std::find(tables.begin(), tables.end(), table) == tables.end())
                tables.push_back(table);
            else if (!laid)
                m_heights.setHeight(number, estimatedHeight(block));
        } else if (laid) {
            setLaidHeight(number, layOutBlock(block));
        } else {
            m_heights.setHeight(number, estimatedHeight(block));
        }
        if (block == after)
            break;
    }
    for (const QTextTable* table : tables)
        layOutTable(table);
    m_viewTop = viewTop;
    if (m_estimated > 0)
        m_idle.start();

    const QSizeF now = documentSize();
    const qreal top = m_frame.top + m_heights.top(itemStart(first).blockNumber());
    if (now != before) {
        m_reportedSize = now;
        emit documentSizeChanged(now);
        emit update(QRectF(0, top, qreal(INT_MAX), qreal(INT_MAX)));
    } else {
        const QTextBlock end = after.isValid() ? nextItem(after) : QTextBlock();
        const qreal bottom = end.isValid() ? m_frame.top + m_heights.top(end.blockNumber()) : now.height();
        emit update(QRectF(0, top, qreal(INT_MAX), bottom - top));
    }
}

void EditorLayout::draw(QPainter* painter, const PaintContext& context)
{
    if (!layoutPossible(*document()))
        return;
    ensureStarted();
    if (!context.clip.isValid()) {
        drawShown(painter, context);
        return;
    }
    // Blocks laid out above the top of the view since it last followed its top line moved
    // what it shows: until it catches up, that is drawn where the user sees it.
    layOutShown(context.clip.translated(0, m_viewShift));
    const qreal shift = m_viewShift;
    if (shift == 0) {
        drawShown(painter, context);
        return;
    }
    m_idle.start();
    PaintContext moved = context;
    moved.clip.translate(0, shift);
    painter->save();
    painter->translate(0, -shift);
    drawShown(painter, moved);
    painter->restore();
}

// What is drawn is laid out first, from the item at the top down, so that nothing above
// the top moves; the item before it, if laid out, may reach into view. Returns the first
// item to draw.
QTextBlock EditorLayout::layOutShown(const QRectF& clip) const
{
    const QTextDocument& doc = *document();
    if (!clip.isValid()) {
        ensureLaidThrough(doc.blockCount() - 1);
        return doc.firstBlock();
    }
    QTextBlock first = itemStart(doc.findBlockByNumber(m_heights.blockAt(clip.top() - m_frame.top)));
    if (const QTextBlock previous = first.previous(); previous.isValid() && m_laid[std::size_t(previous.blockNumber())])
        first = itemStart(previous);
    for (QTextBlock block = first; block.isValid(); block = nextItem(block)) {
        ensureItem(block);
        const QTextTable* table = outerTable(block);
        if ((table ? tableRect(table).top() : blockTopLeft(block).y()) > clip.bottom() && !emptyAfterTable(block))
            break;
    }
    return first;
}

void EditorLayout::drawShown(QPainter* painter, const PaintContext& context) const
{
    const QTextDocument& doc = *document();
    // The document's width, and with it the text area, follows from what is laid out.
    const QTextBlock first = layOutShown(context.clip);
    const QSizeF size = documentSize();
    const QTextFrameFormat rootFormat = doc.rootFrame()->frameFormat();
    const qreal scale = deviceScale();
    const QRectF frameRect(QPointF(0, 0), size);
    const QRectF textArea = frameRect.adjusted(roundedEdge(fixed(rootFormat.leftMargin() * scale)), 0,
                                               -roundedEdge(fixed(rootFormat.rightMargin() * scale)), 0);
    const QRectF clip = context.clip.isValid() ? (context.clip & textArea) : textArea;
    if (const QBrush background = rootFormat.background(); background != Qt::NoBrush) {
        painter->save();
        painter->setBrushOrigin(frameRect.topLeft());
        painter->fillRect(frameRect, background);
        painter->restore();
    }
    const qreal to = context.clip.isValid() ? context.clip.bottom() : size.height();
    QTextBlock block = first;
    // The caret in the paragraph hidden in a table's border goes over the table.
    QTextBlock caretBlock;
    for (; block.isValid(); block = nextItem(block)) {
        ensureItem(block);
        if (const QTextTable* table = outerTable(block)) {
            if (tableRect(table).top() > to)
                break;
            drawTable(painter, context, table);
            continue;
        }
        const QPointF topLeft = blockTopLeft(block);
        if (topLeft.y() > to && !emptyAfterTable(block))
            break;
        PaintContext blockContext = context;
        if (emptyAfterTable(block))
            blockContext.selections.clear();
        if (emptyBeforeTable(block) && block.contains(context.cursorPosition)) {
            caretBlock = block;
            blockContext.cursorPosition = -1;
        }
        drawBlock(painter, blockContext, block, topLeft - QPointF(m_frame.left, 0), clip);
    }
    if (caretBlock.isValid()) {
        const QPen pen = painter->pen();
        painter->setPen(context.palette.color(QPalette::Text));
        const QPointF topLeft = blockTopLeft(caretBlock);
        caretBlock.layout()->drawCursor(painter, topLeft - QPointF(m_frame.left, 0),
                                        context.cursorPosition - caretBlock.position(), m_cursorWidth);
        painter->setPen(pen);
    }
}

void EditorLayout::drawTable(QPainter* painter, const PaintContext& context, const QTextTable* table) const
{
    const TableCopy& entry = m_tables.at(table);
    // Selections are cut to the table and the frame marks around it, so that one running
    // past the table still selects it whole rather than cell by cell.
    const int first = table->firstPosition() - 1;
    const int last = table->lastPosition() + 1;
    const auto toCopy = [&](int position) { return std::clamp(position, first, last) - entry.offset(); };
    PaintContext copyContext;
    copyContext.palette = context.palette;
    const int caret = context.cursorPosition;
    copyContext.cursorPosition = caret >= table->firstPosition() && caret <= table->lastPosition() ? caret - entry.offset() : -1;
    // The caret inside composed text: Qt's layout finds it in the copy's composing block.
    if (caret < -1)
        copyContext.cursorPosition = caret;
    for (const Selection& range : context.selections) {
        const QTextCursor& cursor = range.cursor;
        if (cursor.selectionEnd() < first || cursor.selectionStart() > last)
            continue;
        if (!cursor.hasSelection() && !(cursor.position() >= table->firstPosition() && cursor.position() <= table->lastPosition()))
            continue;
        QTextCursor mapped(entry.copy.get());
        mapped.setPosition(toCopy(cursor.anchor()));
        mapped.setPosition(toCopy(cursor.position()), QTextCursor::KeepAnchor);
        copyContext.selections.append({mapped, range.format});
    }
    // Qt draws a table from a whole pixel: shift the copy so that its pixel is ours.
    const QPoint shift = tableRect(table).topLeft().toPoint() - entry.box.topLeft().toPoint();
    if (context.clip.isValid())
        copyContext.clip = context.clip.translated(-shift);
    entry.copy->documentLayout()->setProperty("cursorWidth", m_cursorWidth);
    painter->save();
    painter->translate(shift);
    entry.copy->documentLayout()->draw(painter, copyContext);
    painter->restore();
}

void EditorLayout::drawBlock(QPainter* painter, const PaintContext& context, const QTextBlock& block,
                             const QPointF& offset, const QRectF& clip) const
{
    const QTextLayout* layout = block.layout();
    const QRectF rect = layout->boundingRect().translated(offset + layout->position());
    if (!block.isVisible()
        || (context.clip.isValid() && (rect.bottom() < context.clip.y() || rect.top() > context.clip.bottom())))
        return;
    const QTextBlockFormat format = block.blockFormat();
    if (const QBrush background = format.background();
        background != Qt::NoBrush && !format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
        QRectF area = rect;
        if (document()->pageSize().width() <= 0)
            area.setRight(documentSize().width() - roundedEdge(fixed(document()->rootFrame()->frameFormat().rightMargin() * deviceScale())));
        painter->save();
        painter->setBrushOrigin(rect.topLeft());
        painter->fillRect(area, background);
        painter->restore();
    }

    QList<QTextLayout::FormatRange> selections;
    const int start = block.position();
    const int length = block.length();
    const QTextCharFormat* markerSelection = nullptr;
    for (const Selection& range : context.selections) {
        const int from = range.cursor.selectionStart() - start;
        const int to = range.cursor.selectionEnd() - start;
        if (from < length && to > 0 && to > from) {
            selections.append({from, to - from, range.format});
        } else if (!range.cursor.hasSelection() && range.format.hasProperty(QTextFormat::FullWidthSelection)
                   && block.contains(range.cursor.position())) {
            // A full-width selection needs only a position to name its line.
            const QTextLine line = layout->lineForTextPosition(range.cursor.position() - start);
            QTextLayout::FormatRange whole{line.textStart(), line.textLength(), range.format};
            if (whole.start + whole.length == length - 1)
                ++whole.length;
            selections.append(whole);
        }
        if (from < 0 && to >= 1)
            markerSelection = &range.format;
    }

    const QTextObject* list = document()->objectForFormat(format);
    if (list && list->format().toListFormat().style() != QTextListFormat::ListStyleUndefined)
        drawListMarker(painter, context, block, offset, markerSelection);

    const QPen pen = painter->pen();
    painter->setPen(context.palette.color(QPalette::Text));
    layout->draw(painter, offset, selections, clip);
    if (context.cursorPosition >= start && context.cursorPosition < start + length)
        layout->drawCursor(painter, offset, context.cursorPosition - start, m_cursorWidth);
    else if (context.cursorPosition < -1 && !layout->preeditAreaText().isEmpty())
        layout->drawCursor(painter, offset, layout->preeditAreaPosition() - (context.cursorPosition + 2), m_cursorWidth);
    painter->setPen(pen);
}

void EditorLayout::drawListMarker(QPainter* painter, const PaintContext& context, const QTextBlock& block,
                                  const QPointF& offset, const QTextCharFormat* selectionFormat) const
{
    const QTextLayout* layout = block.layout();
    if (layout->lineCount() == 0)
        return;
    const QTextBlockFormat blockFormat = block.blockFormat();
    const QTextCharFormat charFormat = block.charFormat();
    QFont font(charFormat.font());
    if (paintDevice())
        font = QFont(font, paintDevice());
    const QFontMetrics metrics(font);
    const auto* list = static_cast<const QTextList*>(document()->objectForFormat(blockFormat));
    int style = list->format().style();
    if (blockFormat.hasProperty(QTextFormat::ListStyle))
        style = blockFormat.intProperty(QTextFormat::ListStyle);
    const Qt::LayoutDirection direction = block.textDirection();
    QPointF position = (offset + layout->position()).toPoint();
    const QRectF firstLine = layout->lineAt(0).naturalTextRect();
    position += firstLine.topLeft().toPoint();
    if (direction == Qt::RightToLeft)
        position.rx() += firstLine.width();

    QString itemText;
    QSizeF size;
    switch (style) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        itemText = list->itemText(block);
        size = QSizeF(metrics.horizontalAdvance(itemText), metrics.height());
        break;
    case QTextListFormat::ListSquare:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListDisc:
        size = QSizeF(metrics.lineSpacing() / 3, metrics.lineSpacing() / 3);
        break;
    default: return;
    }
    QRectF marker(position, size);
    qreal shift = metrics.horizontalAdvance(QLatin1Char(' '));
    if (direction == Qt::LeftToRight)
        shift = -shift - size.width();
    marker.translate(shift, (metrics.height() / 2) - (size.height() / 2));

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool checkBox = blockFormat.marker() != QTextBlockFormat::MarkerType::NoMarker;
    if (selectionFormat) {
        painter->setPen(QPen(selectionFormat->foreground(), 0));
        if (!checkBox)
            painter->fillRect(marker, selectionFormat->background());
    } else {
        QBrush ink = charFormat.foreground();
        if (ink == Qt::NoBrush)
            ink = context.palette.text();
        painter->setPen(QPen(ink, 0));
    }
    const QBrush brush = context.palette.brush(QPalette::Text);
    if (checkBox) {
        const int step = metrics.lineSpacing() / 6;
        marker.adjust(-step, 0, -step, 0);
        const QRectF outer = marker.adjusted(-step, -step, step, step);
        if (selectionFormat)
            painter->fillRect(outer, selectionFormat->background());
        if (blockFormat.marker() == QTextBlockFormat::MarkerType::Checked) {
            painter->setPen(QPen(painter->pen().color(), 2));
            painter->drawLine(marker.topLeft(), marker.bottomRight());
            painter->drawLine(marker.topRight(), marker.bottomLeft());
            painter->setPen(QPen(painter->pen().color(), 0));
        }
        painter->drawRect(outer);
    }
    switch (style) {
    case QTextListFormat::ListSquare:
        if (!checkBox)
            painter->fillRect(marker, brush);
        break;
    case QTextListFormat::ListCircle:
        if (!checkBox) {
            painter->setPen(QPen(brush, 0));
            painter->drawEllipse(marker.translated(0.5, 0.5));
        }
        break;
    case QTextListFormat::ListDisc:
        if (!checkBox) {
            painter->setBrush(brush);
            painter->setPen(Qt::NoPen);
            painter->drawEllipse(marker);
        }
        break;
    default: {
        QTextLayout number(itemText, font, paintDevice());
        number.setCacheEnabled(true);
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setTextDirection(direction);
        number.setTextOption(option);
        number.beginLayout();
        if (QTextLine line = number.createLine(); line.isValid())
            line.setLeadingIncluded(true);
        number.endLayout();
        number.draw(painter, QPointF(marker.left(), position.y()));
    }
    }
    painter->restore();
}

void EditorLayout::resizeInlineObject(QTextInlineObject item, int position, const QTextFormat& format)
{
    const QTextCharFormat charFormat = format.toCharFormat();
    QTextObjectInterface* handler = handlerForObject(charFormat.objectType());
    if (!handler)
        return;
    const QSizeF size = handler->intrinsicSize(document(), position, format);
    item.setWidth(size.width());
    if (charFormat.verticalAlignment() == QTextCharFormat::AlignMiddle) {
        const qreal halfX = QFontMetrics(charFormat.font()).xHeight() / 2.0;
        item.setAscent((size.height() + halfX) / 2.0);
        item.setDescent((size.height() - halfX) / 2.0);
    } else {
        item.setDescent(0);
        item.setAscent(size.height());
    }
}

} // namespace scrivolt
