// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "layout/RangeFormatter.h"

#include "document/DocumentCopy.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <climits>
#include <limits>

namespace scrivolt {

namespace {

constexpr double kTwipsPerInch = 1440.0;

// A paint device that only reports a resolution: laying a document out against it
// measures text as a device of that resolution would, without drawing anywhere.
class MeasuringDevice final : public QPaintDevice {
public:
    explicit MeasuringDevice(int dpi) : dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi_;
        case PdmWidth:
        case PdmHeight: return INT_MAX / 4;
        case PdmWidthMM:
        case PdmHeightMM: return int(INT_MAX / 4 / double(dpi_) * 25.4);
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int dpi_;
};

// One unit of pagination: a line, or a whole table row. Coordinates are layout pixels
// at the measuring resolution.
struct Unit {
    int position = 0;
    double top = 0;
    double bottom = 0;
    bool startsPage = false;
    bool isLine = true;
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

} // namespace

std::unique_ptr<QTextDocument> copyDocument(const QTextDocument& source)
{
    auto copy = std::make_unique<QTextDocument>();
    copy->setUndoRedoEnabled(false);
    copyDocumentContent(source, *copy);
    // Positions are the contract between the source and its layout: a structure the walk
    // does not reproduce exactly falls back to Qt's own copy.
    if (copy->characterCount() != source.characterCount()
        || copy->blockCount() != source.blockCount()) {
        copy.reset(source.clone());
        copy->setUndoRedoEnabled(false);
    }
    return copy;
}

struct RangeFormatter::Session {
    explicit Session(int dpi) : device(dpi), dpi(dpi) {}

    MeasuringDevice device;
    std::unique_ptr<QTextDocument> document;
    int dpi;
    int widthTwips = 0;
    int endPosition = 0; // TextLength of the copy
    std::vector<Unit> units;

    void measure(const QTextDocument& source, int width);
    void collectUnits();
};

void RangeFormatter::Session::measure(const QTextDocument& source, int width)
{
    widthTwips = width;
    document = copyDocument(source);
    scaleLayoutLengths(*document, dpi / 96.0);
    // The area is the text's whole width: no frame margin of the document's own.
    document->setDocumentMargin(0);
    // The device must be set before the width, which starts the layout.
    document->documentLayout()->setPaintDevice(&device);
    document->setTextWidth(std::max(1, twipsToDevice(width, dpi)));
    document->documentLayout()->documentSize();
    endPosition = document->characterCount() - 1;
    collectUnits();
}

void RangeFormatter::Session::collectUnits()
{
    units.clear();
    QAbstractTextDocumentLayout* layout = document->documentLayout();

    // Rows of a table are collected by their content's extent first, then given
    // boundaries halfway between neighbouring rows so a page break falls between them.
    QTextTable* table = nullptr;
    int row = -1;
    std::size_t tableFirstUnit = 0;
    bool breakPending = false;
    auto closeTable = [&] {
        if (!table)
            return;
        const QRectF frame = layout->frameBoundingRect(table);
        units[tableFirstUnit].top = std::min(units[tableFirstUnit].top, frame.top());
        for (std::size_t i = tableFirstUnit; i + 1 < units.size(); ++i) {
            const double middle = (units[i].bottom + units[i + 1].top) / 2;
            units[i].bottom = middle;
            units[i + 1].top = middle;
        }
        units.back().bottom = std::max(units.back().bottom, frame.bottom());
        breakPending = breakPending || breaksAfter(table->format());
        table = nullptr;
    };

    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* textLayout = block.layout();
        if (!block.isVisible() || !textLayout || textLayout->lineCount() == 0)
            continue;
        const QRectF blockRect = layout->blockBoundingRect(block);
        QTextTable* blockTable = outermostTable(block);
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
                unit.position = block.position();
                unit.top = blockRect.top();
                unit.bottom = blockRect.bottom();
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
            unit.position = block.position() + line.textStart();
            unit.top = originY + line.y();
            unit.bottom = unit.top + line.height();
            unit.startsPage = i == 0 && (breakPending || breaksBefore(block.blockFormat()));
            units.push_back(unit);
        }
        breakPending = breaksAfter(block.blockFormat());
    }
    closeTable();
}

RangeFormatter::RangeFormatter(const QTextDocument& source) : source_(source)
{
    // contentsChanged, unlike contentsChange, also fires for a document without a layout.
    sourceChanged_ = QObject::connect(&source, &QTextDocument::contentsChanged, &source,
                                      [this] { release(); });
}

RangeFormatter::~RangeFormatter()
{
    QObject::disconnect(sourceChanged_);
}

int RangeFormatter::textLength() const
{
    return source_.characterCount() - 1;
}

void RangeFormatter::release()
{
    session_.reset();
}

RangeFormatter::Session& RangeFormatter::sessionFor(int measureDpi, int widthTwips)
{
    if (!session_ || session_->dpi != measureDpi || session_->widthTwips != widthTwips) {
        session_ = std::make_unique<Session>(measureDpi);
        session_->measure(source_, widthTwips);
    }
    return *session_;
}

int RangeFormatter::formatRange(QPainter* renderPainter, int measureDpi,
                                const QRect& areaTwips, const QRect& pageTwips, int from,
                                int to, bool render)
{
    measureDpi = std::max(1, measureDpi);
    Session& session = sessionFor(measureDpi, areaTwips.width());
    const int end = (to < 0 || to > session.endPosition) ? session.endPosition : to;
    from = std::max(0, from);
    if (from >= end)
        return from;

    const std::vector<Unit>& units = session.units;
    // The unit holding `from`: the last one that starts at or before it.
    auto it = std::upper_bound(units.begin(), units.end(), from,
                               [](int position, const Unit& u) { return position < u.position; });
    const std::size_t first = it == units.begin() ? 0 : std::size_t(it - units.begin()) - 1;
    if (first >= units.size())
        return end;

    const double height = areaTwips.height() * measureDpi / kTwipsPerInch;
    const double top = units[first].top;
    std::size_t stop = first;
    while (stop < units.size() && units[stop].position < end) {
        const Unit& unit = units[stop];
        if (stop > first && (unit.startsPage || unit.bottom - top > height))
            break;
        ++stop;
    }

    if (render && renderPainter)
        this->render(*renderPainter, session, first, stop, from, end, height, areaTwips,
                     pageTwips);
    return stop < units.size() ? std::min(units[stop].position, end) : end;
}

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
    QPainterPath clip;
    clip.addRect(QRectF(-kWide, top, 2 * kWide, bottom - top));
    auto cutLine = [&](const Unit& unit, int position, bool keepAfter) {
        const QTextBlock block = session.document->findBlock(position);
        const QTextLayout* layout = block.layout();
        const QTextLine line = layout->lineForTextPosition(position - block.position());
        if (!line.isValid())
            return;
        const QPointF origin = layout->position();
        const double x = origin.x() + line.cursorToX(position - block.position());
        const bool rightToLeft = block.textDirection() == Qt::RightToLeft;
        const bool cutLeft = keepAfter != rightToLeft;
        QPainterPath cut;
        cut.addRect(cutLeft ? QRectF(-kWide, unit.top, x + kWide, unit.bottom - unit.top)
                            : QRectF(x, unit.top, kWide, unit.bottom - unit.top));
        clip = clip.subtracted(cut);
    };
    if (units[first].isLine && from > units[first].position)
        cutLine(units[first], from, true);
    const std::size_t last = stop - 1;
    if (units[last].isLine && end > units[last].position
        && (stop == units.size() || end < units[stop].position)
        && end < session.endPosition)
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
    painter.setClipPath(clip, Qt::IntersectClip);

    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip.boundingRect();
    // Automatic colours print as black text on white paper, whatever the screen uses.
    context.palette.setColor(QPalette::Text, Qt::black);
    context.palette.setColor(QPalette::Base, Qt::white);
    session.document->documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace scrivolt
