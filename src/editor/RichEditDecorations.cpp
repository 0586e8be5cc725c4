// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/RichEditDecorations.h"

#include "document/TextModel.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace scrivolt {

namespace {

bool needsDecoration(const QTextCharFormat& f)
{
    if (f.boolProperty(CharProp::Hidden) || f.boolProperty(CharProp::Disabled)
        || f.boolProperty(CharProp::Protected))
        return true;
    const int kind = f.intProperty(CharProp::UnderlineKind);
    return kind == ulDouble || kind == ulThick;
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
    switch (f.intProperty(CharProp::UnderlineKind)) {
    case ulDouble: // Qt draws the first line; the second goes below it
        painter.fillRect(QRectF(span.left(), underline + 2 * width, span.width(), width), ink);
        break;
    case ulThick:
        painter.fillRect(QRectF(span.left(), underline, span.width(), 2 * width), ink);
        break;
    default: break;
    }
}

} // namespace

void paintCharacterDecorations(QPainter& painter, const QTextDocument& document, const QRect& exposed,
                               const QPointF& offset, const QPalette& palette)
{
    QAbstractTextDocumentLayout* docLayout = document.documentLayout();
    const QPointF topInDocument = QPointF(0, exposed.top()) - offset;
    int position = docLayout->hitTest(topInDocument, Qt::FuzzyHit);
    QTextBlock block = document.findBlock(std::max(0, position));
    for (; block.isValid(); block = block.next()) {
        const QRectF bounds = docLayout->blockBoundingRect(block).translated(offset);
        if (bounds.top() > exposed.bottom())
            break;
        if (bounds.bottom() < exposed.top() || !block.isVisible())
            continue;
        const QTextLayout* layout = block.layout();
        const QPointF origin = bounds.topLeft() - layout->boundingRect().topLeft();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            if (!needsDecoration(f))
                continue;
            const int from = fragment.position() - block.position();
            const int to = from + fragment.length();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const int lineFrom = std::max(from, line.textStart());
                const int lineTo = std::min(to, line.textStart() + line.textLength());
                if (lineTo <= lineFrom)
                    continue;
                const qreal x1 = line.cursorToX(lineFrom);
                const qreal x2 = line.cursorToX(lineTo);
                const QRectF span(origin.x() + std::min(x1, x2), origin.y() + line.y(), std::abs(x2 - x1),
                                  line.height());
                decorateSpan(painter, f, span, origin.y() + line.y() + line.ascent(), palette);
            }
        }
    }
}

} // namespace scrivolt
