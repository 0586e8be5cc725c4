// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "editor/BlockHeightIndex.h"

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QTextBlock>
#include <QTextTable>
#include <QTimer>

#include <memory>
#include <unordered_map>
#include <vector>

namespace scrivolt {

// A layout for the editor's view whose cost per edit does not grow with the document.
// Qt's own layout moves every block after an edit to its new place; this one lays out the
// changed paragraphs again and keeps the others where they are, their tops following from
// a height index. It places lines exactly as Qt's layout does (same breaks, same positions),
// so the two can stand in for each other.
//
// A block's QTextLayout keeps its lines relative to the block: its position holds the
// left edge only, and the top comes from blockBoundingRect().
//
// Tables are laid out and drawn by Qt's layout on a copy of each table alone, which gives
// their exact look; their cells' lines are then taken over line for line. Editing in a
// table copies that table again, so the cost of an edit there grows with the table only.
//
// Blocks are laid out where they are asked for (the view, the caret, a block's rectangle);
// the others stand in the height index at an estimated height until idle slices lay them
// out. A block's lines never depend on the blocks around it, so filling a hole only moves
// what follows it. The view's top line is kept in place while the holes fill.
//
// Not placed: frames other than tables, floating objects, paginated documents. canLayOut()
// says whether a document holds only what this layout places.
class EditorLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
    // The text control sets the caret's width through this property.
    Q_PROPERTY(int cursorWidth MEMBER m_cursorWidth)
public:
    explicit EditorLayout(QTextDocument* document);
    ~EditorLayout() override;

    static bool canLayOut(const QTextDocument& document);

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // Pictures in the table copies come from the edited document.
    Q_INVOKABLE QVariant loadResource(int type, const QUrl& name);

    // Lays out every block up to `block`, for figures that count lines.
    void layOutThrough(const QTextBlock& block) const;
    // Whether every block up to `block` is laid out, without laying any out.
    bool isLaidThrough(const QTextBlock& block) const;
    // The first block not laid out yet; invalid once the whole document is.
    QTextBlock firstEstimated() const;
    // Lines from the top of `from` to the top of `to` as far as their estimated heights tell.
    int estimatedLines(const QTextBlock& from, const QTextBlock& to) const;

    // The top of the view in document coordinates. Blocks laid out above it move it along
    // (see viewTopMoved); moving up a little first lays out what comes into view so that
    // what was on screen stays where it was. Returns where the view should now start.
    qreal setViewTop(qreal y, qreal viewHeight);
    // Where the view's top is drawn from, the view following it or not yet.
    qreal viewTop() const;
    // How long an idle slice lays out for; each lays out one paragraph or table at least.
    void setSliceLength(qint64 milliseconds);

signals:
    // The document now holds what this layout does not place (see canLayOut()): the
    // editor should hand it to Qt's layout.
    void contentsOutOfReach();
    // Blocks above the view took their real heights: the view follows its top line there.
    void viewTopMoved(qreal y);
    // The last estimated block was laid out: line figures are exact from now on.
    void laidOutWhole();

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    void resizeInlineObject(QTextInlineObject item, int position, const QTextFormat& format) override;

private:
    // The root frame's edges and the width its paragraphs are laid out in.
    struct Frame {
        qreal left = 0;
        qreal right = 0;
        qreal top = 0;
        qreal bottomExtra = 0;
        qreal marginWidth = 0;
        qreal contentsWidth = 0;
    };

    enum class Hit { Before, After, Inside, Exact };

    // A table laid out by Qt in a document of its own.
    struct TableCopy {
        QPointer<QTextTable> table;
        std::unique_ptr<QTextDocument> copy;
        QTextTable* copyTable = nullptr;
        // Position in the document less position in the copy: edits before the table move it.
        int offset() const { return table->firstPosition() - copyTable->firstPosition(); }
        QRectF rect;    // Qt's frame rectangle of the table in the copy
        QRectF box;     // where the table stands in the copy's flow
        qreal advance = 0;
        QPointF corner; // lower left of the empty paragraph after the table, in the copy
    };

    const QTextTable* outerTable(const QTextBlock& block) const;
    bool emptyBeforeTable(const QTextBlock& block) const;
    const QTextTable* tableJustBefore(const QTextBlock& block) const;
    bool emptyAfterTable(const QTextBlock& block) const;
    qreal tuckAfterTable(const QTextBlock& block) const;
    void layOutTable(const QTextTable* table) const;
    // The table's box in the flow.
    QRectF tableRect(const QTextTable* table) const;
    QPointF tableOrigin(const QTextTable* table) const;
    QPointF blockTopLeft(const QTextBlock& block) const;
    QTextBlock itemStart(const QTextBlock& block) const;
    QTextBlock nextItem(const QTextBlock& block) const;
    QRectF itemRect(const QTextBlock& block) const;
    QTextBlock layOutShown(const QRectF& clip) const;
    void drawShown(QPainter* painter, const PaintContext& context) const;
    void drawTable(QPainter* painter, const PaintContext& context, const QTextTable* table) const;

    void ensureStarted() const;
    void restart() const;
    // What an estimated block counts until it is laid out.
    struct Estimate {
        qreal lineHeight = 16;
        qreal charactersPerLine = 80;
        // Lines that blocks laid out since were estimated at and took.
        qreal estimatedLines = 0;
        qreal laidLines = 0;
    };
    void calibrate() const;
    qreal estimatedLineCount(const QTextBlock& block) const;
    qreal estimatedHeight(const QTextBlock& block) const;
    // Lays out the item (paragraph or whole table) that holds the block, if it is not yet;
    // true if it did.
    bool ensureItem(const QTextBlock& block) const;
    bool ensureAsked(const QTextBlock& block) const;
    bool layOutViewAbove(const QTextBlock& block) const;
    void layOutItem(const QTextBlock& block) const;
    void setLaidHeight(int blockNumber, qreal height) const;
    void fillFor(qint64 milliseconds) const;
    void ensureLaidThrough(int blockNumber) const;
    void layOutInSlices();
    void reportSize();
    void followView();
    Hit hitBlock(const QTextBlock& block, const QPointF& point, Qt::HitTestAccuracy accuracy, int& position) const;
    // Lays one block out again and returns its height: the gap above it and its lines.
    qreal layOutBlock(const QTextBlock& block) const;
    qreal gapAbove(const QTextBlock& block) const;
    qreal deviceScale() const;
    void drawBlock(QPainter* painter, const PaintContext& context, const QTextBlock& block, const QPointF& offset,
                   const QRectF& clip) const;
    void drawListMarker(QPainter* painter, const PaintContext& context, const QTextBlock& block, const QPointF& origin,
                        const QTextCharFormat* selectionFormat) const;

    mutable Frame m_frame;
    mutable BlockHeightIndex m_heights;
    // How far right each block's lines reach, for the document's width.
    mutable std::vector<qreal> m_rightEdges;
    mutable std::unordered_map<const QTextFrame*, TableCopy> m_tables;
    mutable bool m_started = false;
    // Per block: its lines are laid out (1) or its height is an estimate (0).
    mutable std::vector<char> m_laid;
    mutable int m_estimated = 0;
    // No block before this one is estimated.
    mutable int m_fillFrom = 0;
    mutable Estimate m_estimate;
    mutable qreal m_viewTop = 0;
    mutable qreal m_viewShift = 0;
    qreal m_viewHeight = 0;
    mutable bool m_wholeReported = false;
    QSizeF m_reportedSize;
    qint64 m_sliceLength = 4;
    mutable QTimer m_idle;
    mutable bool m_busy = false;
    int m_cursorWidth = 1;
};

} // namespace scrivolt
