// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "layout/TextDecorations.h"

#include "document/TextModel.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace scrivolt {

namespace {

// However narrow the marks, a gap gets no more of them than this.
constexpr int kMostMarks = 4096;

// Draws what Qt's text layout leaves out: leaders across the gaps that tabs leave before their
// stops, and the extra stroke of double and thick underlines. paintBlockDecorations paints one
// laid-out block: first its tab leaders, then, for each fragment with a double or thick underline,
// a stroke along each line that the fragment spans, skipping whatever falls outside the canvas
// clip. needsBlockDecorations lets a caller skip blocks that have neither. Leaders find their stop
// by comparing x positions with the block's tab stops, which first pass through tabPositionScale:
// a factor measured once per device resolution and kept in a cache shared by all callers under a
// mutex.
QTextCharFormat formatAt(const QTextBlock& block, int offset)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = fragment.position() - block.position();
        if (offset >= start && offset < start + fragment.length())
            return fragment.charFormat();
    }
    return block.charFormat();
}

// Marks (dots or hyphens) on a grid from the layout's origin, so that the leaders of lines
// above one another line up, keeping half a step clear of the text on either side.
template <typename Mark>
void placeMarks(double from, double to, double step, const Mark& mark)
{
    // The step is at least one unit and at least the gap divided by kMostMarks; a 10000-wide gap
    // with a 2-wide step gets a step of about 2.44.
    step = std::max({step, 1.0, (to - from) / kMostMarks});
    // The first mark is the first multiple of step at or past from + step/2. With from 10, to 30
    // and step 4, marks land at 12, 16, 20, 24 and 28, where 28 + 2 still reaches no further than
    // 30.
    for (double x = std::ceil((from + step / 2) / step) * step; x + step / 2 <= to; x += step)
        mark(x);
}

void drawLeader(QPainter& painter, TabLeader kind, double from, double to, double baseline,
                const QFontMetricsF& metrics)
{
    // A floor of half a unit keeps leaders visible when the font reports a thinner line.
    const double stroke = std::max(metrics.lineWidth(), 0.5);
    const double middle = baseline - metrics.xHeight() / 2;
    switch (kind) {
    case TabLeader::Dots:
    case TabLeader::MiddleDots: {
        const double step = metrics.horizontalAdvance(u'.');
        // Dots take 40% of a period's advance, or more when the stroke is thick.
        const double size = std::max(stroke * 1.2, step * 0.4);
        // Plain dots rest on the baseline, with their centre half a dot above it; middle dots are
        // centred half an x-height above it.
        const double y = kind == TabLeader::Dots ? baseline - size / 2 : middle;
        placeMarks(from, to, step, [&](double x) {
            painter.drawEllipse(QPointF(x, y), size / 2, size / 2);
        });
        break;
    }
    case TabLeader::Hyphens: {
        const double step = metrics.horizontalAdvance(u'-');
        const double length = step * 0.6;
        placeMarks(from, to, step, [&](double x) {
            painter.drawRect(QRectF(x - length / 2, middle - stroke / 2, length, stroke));
        });
        break;
    }
    case TabLeader::Underline:
    case TabLeader::ThickLine: {
        const double height = kind == TabLeader::ThickLine ? 2 * stroke : stroke;
        painter.drawRect(QRectF(from, baseline + metrics.underlinePos(), to - from, height));
        break;
    }
    case TabLeader::Equals:
        // The two strokes run from middle − 1.5 to middle − 0.5 strokes and from middle + 0.5 to
        // middle + 1.5 strokes, so they sit one stroke apart around the middle.
        painter.drawRect(QRectF(from, middle - 1.5 * stroke, to - from, stroke));
        painter.drawRect(QRectF(from, middle + 0.5 * stroke, to - from, stroke));
        break;
    case TabLeader::None: break;
    }
}

} // namespace

bool hasTabLeaders(const QTextBlockFormat& format)
{
    // Only presence is checked; an empty leader string still counts, and paintTabLeaders returns
    // early for it.
    return format.hasProperty(BlockProp::TabLeaders);
}

bool hasUnderlineExtra(const QTextCharFormat& format)
{
    const int kind = format.intProperty(CharProp::UnderlineKind);
    // A single underline is drawn by Qt itself, so only the double and thick kinds need more.
    return kind == ulDouble || kind == ulThick;
}

bool needsBlockDecorations(const QTextBlock& block)
{
    if (hasTabLeaders(block.blockFormat()))
        return true;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (hasUnderlineExtra(it.fragment().charFormat()))
            return true;
    }
    return false;
}

double tabPositionScale(const QPaintDevice* device)
{
    static std::mutex mutex;
    static QHash<int, double> known;
    // Resolution 0 is the key for no device, meaning the screen.
    const int dpi = device ? device->logicalDpiY() : 0;
    const std::lock_guard lock(mutex);
    if (const auto found = known.constFind(dpi); found != known.cend())
        return *found;
    constexpr double kProbe = 100;
    // The probe is "\tx" with a single tab stop at kProbe, so the x position of the character
    // after the tab shows where Qt placed that stop.
    QTextLayout probe(QStringLiteral("\tx"), QFont(), device);
    QTextOption option;
    option.setTabs({QTextOption::Tab(kProbe, QTextOption::LeftTab)});
    probe.setTextOption(option);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    // The line is wide enough that the tab never wraps.
    line.setLineWidth(1e5);
    probe.endLayout();
    const double x = line.cursorToX(1);
    // If Qt put the stop at 133.3, the factor is 1.333; a non-positive result falls back to 1.
    const double scale = x > 0 ? x / kProbe : 1.0;
    known.insert(dpi, scale);
    return scale;
}

void paintTabLeaders(const DecorationCanvas& canvas, const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    const QString leaders = block.blockFormat().stringProperty(BlockProp::TabLeaders);
    // Right-to-left tabs run towards the left margin; their stops are not placed here.
    if (!layout || leaders.isEmpty() || block.textDirection() == Qt::RightToLeft)
        return;
    // Stop positions are in format units; the loop below multiplies them by scale to compare them
    // with layout x positions.
    const QList<QTextOption::Tab> stops = layout->textOption().tabs();
    const double scale = tabPositionScale(canvas.device);
    const QString text = block.text();
    QPainter& painter = *canvas.painter;
    bool saved = false;
    for (qsizetype i = text.indexOf(u'\t'); i >= 0; i = text.indexOf(u'\t', i + 1)) {
        const QTextLine line = layout->lineForTextPosition(int(i));
        if (!line.isValid())
            continue;
        const QRectF lineRect(canvas.origin + QPointF(line.x(), line.y()),
                              QSizeF(line.width(), line.height()));
        if (!lineRect.intersects(canvas.clip))
            continue;
        // from and to are the left and right edges of the tab's own gap; a gap narrower than one
        // unit gets no leader.
        const double from = line.cursorToX(int(i));
        const double to = line.cursorToX(int(i) + 1);
        if (to - from < 1)
            continue;
        // Qt takes a tab to the first stop past where the tab starts.
        qsizetype stop = 0;
        // The 0.01 tolerance keeps rounding from sending a tab that starts on a stop to that same
        // stop.
        while (stop < stops.size() && stops.at(stop).position * scale <= from + 0.01)
            ++stop;
        // Character i of the leader string holds the leader kind of stop i, so a stop past the
        // string's end has no leader.
        if (stop >= stops.size() || stop >= leaders.size())
            continue;
        const auto kind = TabLeader(leaders.at(stop).unicode());
        if (kind == TabLeader::None)
            continue;
        const QTextCharFormat format = formatAt(block, int(i));
        const QFontMetricsF metrics(format.font(), canvas.device);
        // The painter is saved once, and only when a leader is actually drawn; the matching
        // restore follows the loop.
        if (!saved) {
            painter.save();
            painter.setPen(Qt::NoPen);
            painter.setRenderHint(QPainter::Antialiasing);
            saved = true;
        }
        painter.setBrush(isAutomaticForeground(format) ? canvas.automaticInk
                                                       : format.foreground().color());
        // The inner save undoes only the translation; the brush stays set for the rest of the
        // block.
        painter.save();
        painter.translate(canvas.origin);
        // The baseline is given in layout coordinates, because the painter is already translated
        // to the origin.
        drawLeader(painter, kind, from, to, line.y() + line.ascent(), metrics);
        painter.restore();
    }
    if (saved)
        painter.restore();
}

void paintUnderlineExtra(QPainter& painter, const QTextCharFormat& format, const QRectF& span,
                         double baseline, const QFontMetricsF& metrics, const QColor& ink)
{
    const double width = std::max(1.0, metrics.lineWidth());
    // The underline sits at least one unit below the baseline.
    const double underline = baseline + std::max(1.0, metrics.underlinePos());
    switch (format.intProperty(CharProp::UnderlineKind)) {
    case ulDouble: // Qt draws the first line; the second goes below it
        painter.fillRect(QRectF(span.left(), underline + 2 * width, span.width(), width), ink);
        break;
    case ulThick:
        painter.fillRect(QRectF(span.left(), underline, span.width(), 2 * width), ink);
        break;
    default: break;
    }
}

void forEachLineSpan(const QTextBlock& block, int from, int to,
                     const std::function<void(const QTextLine&, const QRectF&)>& span)
{
    const QTextLayout* layout = block.layout();
    if (!layout)
        return;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        // The range is clamped to each line, and lines it does not touch are skipped.
        const int lineFrom = std::max(from, line.textStart());
        const int lineTo = std::min(to, line.textStart() + line.textLength());
        if (lineTo <= lineFrom)
            continue;
        const double x1 = line.cursorToX(lineFrom);
        const double x2 = line.cursorToX(lineTo);
        // min and abs keep the width positive when x2 lies left of x1, as in right-to-left text.
        span(line, QRectF(std::min(x1, x2), line.y(), std::abs(x2 - x1), line.height()));
    }
}

void paintBlockDecorations(const DecorationCanvas& canvas, const QTextBlock& block)
{
    paintTabLeaders(canvas, block);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (!hasUnderlineExtra(format))
            continue;
        const QFontMetricsF metrics(format.font(), canvas.device);
        // The ink is the underline colour if one is set, else the automatic ink, else the text
        // colour.
        const QColor ink = format.underlineColor().isValid() ? format.underlineColor()
                           : isAutomaticForeground(format)   ? canvas.automaticInk
                                                             : format.foreground().color();
        const int from = fragment.position() - block.position();
        forEachLineSpan(block, from, from + fragment.length(),
                        [&](const QTextLine& line, const QRectF& span) {
                            // Spans are relative to the layout; they are moved into painter
                            // coordinates before the clip test.
                            const QRectF placed = span.translated(canvas.origin);
                            if (placed.intersects(canvas.clip))
                                paintUnderlineExtra(*canvas.painter, format, placed,
                                                    canvas.origin.y() + line.y() + line.ascent(),
                                                    metrics, ink);
                        });
    }
}

} // namespace scrivolt
