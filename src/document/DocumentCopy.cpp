// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/DocumentCopy.h"

#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace scrivolt {

namespace {

class DocumentCopier {
public:
    DocumentCopier(const QTextDocument& source, QTextDocument& target,
                   CopyPolicy* policy = nullptr)
        : source_(source), target_(target), cursor_(&target), policy_(policy)
    {
    }

    void copy()
    {
        begin();
        copyItems(source_.rootFrame()->begin(), source_.rootFrame()->end());
        cursor_.endEditBlock();
    }

    void copy(const std::vector<CopyPiece>& pieces)
    {
        begin();
        for (const CopyPiece& piece : pieces) {
            if (piece.frame)
                copyFrame(*piece.frame);
            else
                copyBlock(piece.block, piece.from, piece.to, true);
        }
        cursor_.endEditBlock();
    }

private:
    void begin()
    {
        target_.setDefaultFont(source_.defaultFont());
        target_.setDefaultTextOption(source_.defaultTextOption());
        target_.setIndentWidth(source_.indentWidth());
        target_.setUseDesignMetrics(source_.useDesignMetrics());
        QTextFrameFormat root = source_.rootFrame()->frameFormat();
        if (policy_)
            policy_->adaptRoot(root);
        target_.rootFrame()->setFrameFormat(root);
        cursor_.beginEditBlock();
    }

    void copyItems(QTextFrame::iterator it, const QTextFrame::iterator& end)
    {
        for (; it != end; ++it) {
            if (QTextFrame* frame = it.currentFrame())
                copyFrame(*frame);
            else
                copyBlock(it.currentBlock(), 0, it.currentBlock().length() - 1, false);
        }
    }

    // Copies the characters [from, to) of the block as a paragraph of the copy.
    void copyBlock(const QTextBlock& block, int from, int to, bool mayOmit)
    {
        const int end = block.length() - 1;
        // Leaving a paragraph out takes the paragraph end before it, which only exists
        // when the previous item was a paragraph of the same flow.
        if (policy_ && mayOmit && !fresh_ && from == 0 && to == end
            && policy_->omitsParagraph(block)) {
            policy_->omitted(block.position() - 1, block.length());
            return;
        }
        const bool continues = from > 0;
        const QTextBlockFormat& format = blockFormat(block, continues, to < end);
        const QTextCharFormat& endFormat = charFormat(block.charFormatIndex(), block).format;
        if (fresh_) {
            cursor_.setBlockFormat(format);
            cursor_.setBlockCharFormat(endFormat);
            fresh_ = false;
        } else {
            cursor_.insertBlock(format, endFormat);
        }
        if (policy_ && policy_->keepsGlyphs())
            cursor_.block().layout()->setCacheEnabled(true);
        if (QTextList* list = block.textList(); list && !continues) {
            QTextList*& copy = lists_[list];
            if (copy)
                copy->add(cursor_.block());
            else
                copy = cursor_.createList(list->format());
        }
        // An empty paragraph has no fragment; asking for them costs a position lookup.
        if (from >= to)
            return;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = fragment.position() - block.position();
            const int first = std::max(from, start);
            const int last = std::min(to, start + fragment.length());
            if (first >= last)
                continue;
            const CharFormat& charFormat = this->charFormat(fragment.charFormatIndex(), fragment);
            if (charFormat.omitted) {
                policy_->omitted(block.position() + first, last - first);
                continue;
            }
            if (charFormat.format.isImageFormat())
                copyImage(charFormat.format.toImageFormat().name());
            const bool whole = first == start && last == start + fragment.length();
            cursor_.insertText(whole ? fragment.text()
                                     : fragment.text().mid(first - start, last - first),
                               charFormat.format);
        }
    }

    // A document has few formats and many paragraphs: each format is adapted once.
    const QTextBlockFormat& blockFormat(const QTextBlock& block, bool continues, bool broken)
    {
        const qint64 key = qint64(block.blockFormatIndex()) * 4 + continues * 2 + broken;
        auto found = blockFormats_.constFind(key);
        if (found != blockFormats_.cend())
            return *found;
        QTextBlockFormat format = block.blockFormat();
        format.setObjectIndex(-1); // list membership is rebuilt below
        if (continues) {
            format.setTextIndent(0);
            format.setTopMargin(0);
        }
        if (broken)
            format.setBottomMargin(0);
        if (continues || broken)
            format.setPageBreakPolicy(pageBreaks(format, continues, broken));
        if (policy_)
            policy_->adapt(format);
        return *blockFormats_.insert(key, format);
    }

    struct CharFormat {
        QTextCharFormat format;
        bool omitted = false;
    };

    template <typename Item>
    const CharFormat& charFormat(int index, const Item& item)
    {
        auto found = charFormats_.constFind(index);
        if (found != charFormats_.cend())
            return *found;
        CharFormat entry{item.charFormat()};
        if (policy_) {
            entry.omitted = policy_->omits(entry.format);
            policy_->adapt(entry.format);
        }
        return *charFormats_.insert(index, entry);
    }

    // A paragraph cut in pieces breaks pages before its first piece and after its last.
    static QTextFormat::PageBreakFlags pageBreaks(const QTextBlockFormat& format, bool continues,
                                                  bool broken)
    {
        QTextFormat::PageBreakFlags flags = format.pageBreakPolicy();
        if (continues)
            flags &= ~QTextFormat::PageBreak_AlwaysBefore;
        if (broken)
            flags &= ~QTextFormat::PageBreak_AlwaysAfter;
        return flags;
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
        QTextTableFormat format = table->format();
        if (policy_)
            policy_->adaptTable(format, *table);
        QTextTable* copy = cursor_.insertTable(table->rows(), table->columns(), format);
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
    CopyPolicy* policy_;
    bool fresh_ = true;
    QHash<const QTextList*, QTextList*> lists_;
    QSet<QString> images_;
    QHash<qint64, QTextBlockFormat> blockFormats_;
    QHash<int, CharFormat> charFormats_;
};

} // namespace

void copyDocumentContent(const QTextDocument& source, QTextDocument& target)
{
    DocumentCopier(source, target).copy();
}

void copyDocumentPieces(const QTextDocument& source, const std::vector<CopyPiece>& pieces,
                        QTextDocument& target, CopyPolicy& policy)
{
    DocumentCopier(source, target, &policy).copy(pieces);
}

} // namespace scrivolt
