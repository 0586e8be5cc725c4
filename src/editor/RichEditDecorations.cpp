// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/RichEditDecorations.h"

#include "document/TextModel.h"
#include "editor/EditorLayout.h"
#include "layout/TextDecorations.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace scrivolt {

namespace {

bool needsDecoration(const QTextCharFormat& f)
{
    if (f.boolProperty(CharProp::Hidden) || f.boolProperty(CharProp::Disabled)
        || f.boolProperty(CharProp::Protected))
        return true;
    return hasUnderlineExtra(f);
}

void decorateSpan(QPainter& painter, const QTextCharFormat& f, const QRectF& span, qreal baseline,
                  const QPalette& palette)
{
    if (f.boolProperty(CharProp::Protected))
        painter.fillRect(span, QColor(240, 200, 80, 45));
    if (f.boolProperty(CharProp::Disabled)) {
        QColor veil = palette.color(QPalette::Base);
        veil.setAlpha(150);
        painter.fillRect(span, veil);
    }
    const QFontMetricsF metrics(f.font(), painter.device());
    const qreal width = std::max<qreal>(1.0, metrics.lineWidth());
    const qreal underline = baseline + std::max<qreal>(1.0, metrics.underlinePos());
    const QColor ink = isAutomaticForeground(f) ? palette.color(QPalette::Text) : f.foreground().color();
    if (f.boolProperty(CharProp::Hidden)) {
        QPen pen(QColor(128, 128, 128), width, Qt::DotLine);
        painter.setPen(pen);
        const qreal y = underline + 2 * width;
        painter.drawLine(QPointF(span.left(), y), QPointF(span.right(), y));
    }
    paintUnderlineExtra(painter, f, span, baseline, metrics, ink);
}

void decorateBlock(QPainter& painter, QAbstractTextDocumentLayout& docLayout, const QTextBlock& block,
                   const QPointF& offset, const QRect& exposed, const QPalette& palette)
{
    const QTextLayout* layout = block.layout();
    std::optional<QPointF> origin;
    auto layoutOrigin = [&] {
        if (!origin)
            origin = docLayout.blockBoundingRect(block).translated(offset).topLeft()
                - layout->boundingRect().topLeft();
        return *origin;
    };
    if (hasTabLeaders(block.blockFormat())) {
        DecorationCanvas canvas;
        canvas.painter = &painter;
        canvas.origin = layoutOrigin();
        canvas.clip = exposed;
        canvas.device = docLayout.paintDevice();
        canvas.automaticInk = palette.color(QPalette::Text);
        paintTabLeaders(canvas, block);
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat f = fragment.charFormat();
        if (!needsDecoration(f))
            continue;
        const QPointF at = layoutOrigin();
        const int from = fragment.position() - block.position();
        forEachLineSpan(block, from, from + fragment.length(), [&](const QTextLine& line, const QRectF& span) {
            decorateSpan(painter, f, span.translated(at), at.y() + line.y() + line.ascent(), palette);
        });
    }
}

// The table (or other frame) below the root that holds `position`, if any: its cells are
// side by side, so a hit at one edge of the exposed area says little about the others.
const QTextFrame* outermostFrame(const QTextDocument& document, int position)
{
    const QTextFrame* root = document.rootFrame();
    const QTextFrame* frame = QTextCursor(document.findBlock(position)).currentFrame();
    while (frame && frame != root && frame->parentFrame() != root)
        frame = frame->parentFrame();
    return frame == root ? nullptr : frame;
}

// The top of a laid-out block in document coordinates, when it is laid out. Qt's layout
// keeps it in the block's own layout; the editor's layout keeps only the left edge there.
std::optional<qreal> blockTop(const QTextDocument& document, QAbstractTextDocumentLayout& docLayout,
                              const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return std::nullopt;
    if (qobject_cast<EditorLayout*>(&docLayout) || outermostFrame(document, block.position()))
        return docLayout.blockBoundingRect(block).top();
    return layout->position().y();
}

// The last block that starts at or above `y`, by a binary search over the laid-out
// blocks: Qt's hit test walks every later block when `y` falls between two paragraphs.
QTextBlock blockAtHeight(const QTextDocument& document, QAbstractTextDocumentLayout& docLayout, qreal y)
{
    int low = 0;
    int high = document.blockCount() - 1;
    QTextBlock found = document.firstBlock();
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        QTextBlock block = document.findBlockByNumber(middle);
        std::optional<qreal> top = blockTop(document, docLayout, block);
        // Hidden blocks and the empty one before a table have no lines: judge by the next.
        for (int step = 0; !top && step < 3 && block.next().isValid(); ++step) {
            block = block.next();
            top = blockTop(document, docLayout, block);
        }
        if (top && *top <= y) {
            found = document.findBlockByNumber(middle);
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return found;
}

} // namespace

void paintCharacterDecorations(QPainter& painter, const QTextDocument& document, const QRect& exposed,
                               const QPointF& offset, const QPalette& palette)
{
    QAbstractTextDocumentLayout* docLayout = document.documentLayout();
    const QTextBlock top = blockAtHeight(document, *docLayout, exposed.top() - offset.y());
    const QTextFrame* topFrame = outermostFrame(document, top.position());
    int unlaid = 0;
    for (QTextBlock block = topFrame ? document.findBlock(topFrame->firstPosition()) : top; block.isValid();
         block = block.next()) {
        if (!block.isVisible())
            continue;
        // Everything exposed is laid out, but for the empty paragraph Qt leaves before a
        // table: a run of blocks without lines is past the laid-out part.
        const QTextLayout* layout = block.layout();
        if (layout->lineCount() == 0) {
            if (++unlaid > 1)
                break;
            continue;
        }
        unlaid = 0;
        // The layouts of the root frame's blocks hold document positions; those of table
        // cells are relative to their cell, so never lower than the cell itself.
        if (!outermostFrame(document, block.position()) && blockTop(document, *docLayout, block).value_or(0) + offset.y()
                                                               > exposed.bottom())
            break;
        decorateBlock(painter, *docLayout, block, offset, exposed, palette);
    }
}

} // namespace scrivolt
