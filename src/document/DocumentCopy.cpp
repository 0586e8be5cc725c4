// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/DocumentCopy.h"

#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace scrivolt {

namespace {

class DocumentCopier {
public:
    DocumentCopier(const QTextDocument& source, QTextDocument& target)
        : source_(source), target_(target), cursor_(&target)
    {
    }

    void copy()
    {
        target_.setDefaultFont(source_.defaultFont());
        target_.setDefaultTextOption(source_.defaultTextOption());
        target_.setIndentWidth(source_.indentWidth());
        target_.setUseDesignMetrics(source_.useDesignMetrics());
        target_.rootFrame()->setFrameFormat(source_.rootFrame()->frameFormat());
        cursor_.beginEditBlock();
        copyItems(source_.rootFrame()->begin(), source_.rootFrame()->end());
        cursor_.endEditBlock();
    }

private:
    void copyItems(QTextFrame::iterator it, const QTextFrame::iterator& end)
    {
        for (; it != end; ++it) {
            if (QTextFrame* frame = it.currentFrame())
                copyFrame(*frame);
            else
                copyBlock(it.currentBlock());
        }
    }

    void copyBlock(const QTextBlock& block)
    {
        QTextBlockFormat format = block.blockFormat();
        format.setObjectIndex(-1); // list membership is rebuilt below
        if (fresh_) {
            cursor_.setBlockFormat(format);
            cursor_.setBlockCharFormat(block.charFormat());
            fresh_ = false;
        } else {
            cursor_.insertBlock(format, block.charFormat());
        }
        if (QTextList* list = block.textList()) {
            QTextList*& copy = lists_[list];
            if (copy)
                copy->add(cursor_.block());
            else
                copy = cursor_.createList(list->format());
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat())
                copyImage(format.toImageFormat().name());
            cursor_.insertText(fragment.text(), format);
        }
    }

    void copyFrame(QTextFrame& frame)
    {
        auto* table = qobject_cast<QTextTable*>(&frame);
        if (!table) {
            QTextFrame* copy = cursor_.insertFrame(frame.frameFormat());
            fresh_ = true;
            copyItems(frame.begin(), frame.end());
            leave(*copy);
            return;
        }
        QTextTable* copy = cursor_.insertTable(table->rows(), table->columns(), table->format());
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue;
                if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
                    copy->mergeCells(r, c, cell.rowSpan(), cell.columnSpan());
                QTextTableCell target = copy->cellAt(r, c);
                target.setFormat(cell.format());
                cursor_ = target.firstCursorPosition();
                fresh_ = true;
                copyItems(cell.begin(), cell.end());
            }
        }
        leave(*copy);
    }

    // Continues in the block that follows a frame.
    void leave(QTextFrame& frame)
    {
        cursor_ = frame.lastCursorPosition();
        cursor_.movePosition(QTextCursor::NextBlock);
        fresh_ = true;
    }

    void copyImage(const QString& name)
    {
        if (images_.contains(name))
            return;
        images_.insert(name);
        const QUrl url(name);
        const QVariant image = source_.resource(QTextDocument::ImageResource, url);
        if (image.isValid())
            target_.addResource(QTextDocument::ImageResource, url, image);
    }

    const QTextDocument& source_;
    QTextDocument& target_;
    QTextCursor cursor_;
    bool fresh_ = true;
    QHash<const QTextList*, QTextList*> lists_;
    QSet<QString> images_;
};

} // namespace

void scaleLayoutLengths(QTextDocument& document, double factor)
{
    if (factor == 1.0)
        return;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        bool changed = false;
        for (int property : {QTextFormat::BlockLeftMargin, QTextFormat::BlockRightMargin,
                             QTextFormat::TextIndent}) {
            const double value = format.doubleProperty(property);
            if (value != 0) {
                format.setProperty(property, value * factor);
                changed = true;
            }
        }
        if (changed) {
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
    }
    cursor.endEditBlock();
}

void copyDocumentContent(const QTextDocument& source, QTextDocument& target)
{
    DocumentCopier(source, target).copy();
}

} // namespace scrivolt
