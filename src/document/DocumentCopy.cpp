// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/DocumentCopy.h"

#include "document/TextModel.h"

#include <QFont>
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

#include <QElapsedTimer>

#include <algorithm>
#include <optional>

namespace scrivolt {

namespace detail {

class DocumentCopier {
public:
    DocumentCopier(const QTextDocument& source, QTextDocument& target,
                   CopyPolicy* policy = nullptr)
        : m_source(source), m_target(target), m_cursor(&target), m_policy(policy)
    {
    }

    void copy()
    {
        begin();
        copyItems(m_source.rootFrame()->begin(), m_source.rootFrame()->end());
        m_cursor.endEditBlock();
    }

    // The stepped copy: begin(), then each item of the source's root frame in order, then end().
    void copyItem(const QTextFrame::iterator& item)
    {
        if (QTextFrame* frame = item.currentFrame())
            copyFrame(*frame);
        else
            copyBlock(item.currentBlock(), 0, item.currentBlock().length() - 1, false);
    }

    void end() { m_cursor.endEditBlock(); }

    void copy(const std::vector<CopyPiece>& pieces)
    {
        begin();
        for (const CopyPiece& piece : pieces) {
            if (piece.frame)
                copyFrame(*piece.frame);
            else
                copyBlock(piece.block, piece.from, piece.to, true);
        }
        m_cursor.endEditBlock();
    }

    void begin()
    {
        m_target.setDefaultFont(m_source.defaultFont());
        m_target.setDefaultTextOption(m_source.defaultTextOption());
        m_target.setIndentWidth(m_source.indentWidth());
        m_target.setUseDesignMetrics(m_source.useDesignMetrics());
        QTextFrameFormat root = m_source.rootFrame()->frameFormat();
        if (m_policy)
            m_policy->adaptRoot(root);
        m_target.rootFrame()->setFrameFormat(root);
        m_cursor.beginEditBlock();
    }

private:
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
        if (m_policy && mayOmit && !m_fresh && from == 0 && to == end
            && m_policy->omitsParagraph(block)) {
            m_policy->omitted(block.position() - 1, block.length());
            return;
        }
        const bool continues = from > 0;
        const QTextBlockFormat& format = blockFormat(block, continues, to < end);
        const QTextCharFormat& endFormat = charFormat(block.charFormatIndex(), block).format;
        if (m_fresh) {
            m_cursor.setBlockFormat(format);
            m_cursor.setBlockCharFormat(endFormat);
            m_fresh = false;
        } else {
            m_cursor.insertBlock(format, endFormat);
        }
        if (m_policy && m_policy->keepsGlyphs())
            m_cursor.block().layout()->setCacheEnabled(true);
        if (QTextList* list = block.textList(); list && !continues) {
            QTextList*& copy = m_lists[list];
            if (copy)
                copy->add(m_cursor.block());
            else
                copy = m_cursor.createList(list->format());
        }
        // An empty paragraph has no fragment; asking for them costs a position lookup.
        if (from >= to)
            return;
        // A fragment's position is a lookup in the whole document: fragments of a block
        // follow one another, so their offsets are summed instead.
        int next = 0;
        for (auto it = block.begin(); !it.atEnd() && next < to; ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = next;
            next += fragment.length();
            const int first = std::max(from, start);
            const int last = std::min(to, next);
            if (first >= last)
                continue;
            const CharFormat& charFormat = this->charFormat(fragment.charFormatIndex(), fragment);
            if (charFormat.omitted) {
                m_policy->omitted(block.position() + first, last - first);
                continue;
            }
            if (charFormat.format.isImageFormat())
                copyImage(charFormat.format.toImageFormat().name());
            const bool whole = first == start && last == next;
            const QString text = whole ? fragment.text()
                                       : fragment.text().mid(first - start, last - first);
            const QTextCharFormat& format = charFormat.plainFormat && needsNoShaping(text)
                                                ? *charFormat.plainFormat
                                                : charFormat.format;
            if (charFormat.bareSpaces)
                insertUnderlinedWords(text, format);
            else
                m_cursor.insertText(text, format);
        }
    }

    // A document has few formats and many paragraphs: each format is adapted once.
    const QTextBlockFormat& blockFormat(const QTextBlock& block, bool continues, bool broken)
    {
        const qint64 key = qint64(block.blockFormatIndex()) * 4 + continues * 2 + broken;
        auto found = m_blockFormats.constFind(key);
        if (found != m_blockFormats.cend())
            return *found;
        QTextBlockFormat format = ownFormat(block.blockFormat()).toBlockFormat();
        format.setObjectIndex(-1); // list membership is rebuilt below
        if (continues) {
            format.setTextIndent(0);
            format.setTopMargin(0);
        }
        if (broken)
            format.setBottomMargin(0);
        if (continues || broken)
            format.setPageBreakPolicy(pageBreaks(format, continues, broken));
        if (m_policy)
            m_policy->adapt(format);
        return *m_blockFormats.insert(key, format);
    }

    struct CharFormat {
        QTextCharFormat format;
        // The format for text that needs no shaping, where the policy skips it.
        std::optional<QTextCharFormat> plainFormat;
        bool omitted = false;
        // A words-only underline that the copy leaves off the spaces.
        bool bareSpaces = false;
    };

    void insertUnderlinedWords(const QString& text, const QTextCharFormat& format)
    {
        QTextCharFormat bare = format;
        bare.setFontUnderline(false);
        for (qsizetype start = 0; start < text.size();) {
            const bool space = text.at(start).isSpace();
            qsizetype end = start + 1;
            while (end < text.size() && text.at(end).isSpace() == space)
                ++end;
            m_cursor.insertText(text.mid(start, end - start), space ? bare : format);
            start = end;
        }
    }

    template <typename Item>
    const CharFormat& charFormat(int index, const Item& item)
    {
        auto found = m_charFormats.constFind(index);
        if (found != m_charFormats.cend())
            return *found;
        CharFormat entry{ownFormat(item.charFormat()).toCharFormat(), std::nullopt, false, false};
        if (m_policy) {
            entry.omitted = m_policy->omits(entry.format);
            m_policy->adapt(entry.format);
            entry.bareSpaces = m_policy->underlinesWordsOnly() && entry.format.fontUnderline()
                && entry.format.intProperty(CharProp::UnderlineKind) == ulWord;
            if (m_policy->skipsNeedlessShaping() && !entry.format.isImageFormat()) {
                QTextCharFormat plain = entry.format;
                plain.setFontStyleStrategy(
                    QFont::StyleStrategy(plain.fontStyleStrategy() | QFont::PreferNoShaping));
                entry.plainFormat = std::move(plain);
            }
        }
        return *m_charFormats.insert(index, entry);
    }

    // A format of the copy's own rather than one sharing the source's data: copies laid out
    // on two threads at once would otherwise count references to the same formats (and
    // their fonts) from both cores, which costs more than the layout itself.
    static QTextFormat ownFormat(const QTextFormat& format)
    {
        QTextFormat own(format.type());
        own.merge(format);
        return own;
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
            QTextFrame* copy = m_cursor.insertFrame(frame.frameFormat());
            m_fresh = true;
            copyItems(frame.begin(), frame.end());
            leave(*copy);
            return;
        }
        QTextTableFormat format = table->format();
        if (m_policy)
            m_policy->adaptTable(format, *table);
        QTextTable* copy = m_cursor.insertTable(table->rows(), table->columns(), format);
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue;
                if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
                    copy->mergeCells(r, c, cell.rowSpan(), cell.columnSpan());
                QTextTableCell target = copy->cellAt(r, c);
                target.setFormat(cell.format());
                m_cursor = target.firstCursorPosition();
                m_fresh = true;
                copyItems(cell.begin(), cell.end());
            }
        }
        leave(*copy);
    }

    // Continues in the block that follows a frame.
    void leave(QTextFrame& frame)
    {
        m_cursor = frame.lastCursorPosition();
        m_cursor.movePosition(QTextCursor::NextBlock);
        m_fresh = true;
    }

    void copyImage(const QString& name)
    {
        if (m_images.contains(name))
            return;
        m_images.insert(name);
        const QUrl url(name);
        const QVariant image = m_source.resource(QTextDocument::ImageResource, url);
        if (image.isValid())
            m_target.addResource(QTextDocument::ImageResource, url, image);
    }

    const QTextDocument& m_source;
    QTextDocument& m_target;
    QTextCursor m_cursor;
    CopyPolicy* m_policy;
    bool m_fresh = true;
    QHash<const QTextList*, QTextList*> m_lists;
    QSet<QString> m_images;
    QHash<qint64, QTextBlockFormat> m_blockFormats;
    QHash<int, CharFormat> m_charFormats;
};

} // namespace detail

using detail::DocumentCopier;

bool needsNoShaping(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // A soft hyphen shows as the font's hyphen only when shaped.
        if ((u < 0x0300 && u != 0x00AD) || u == QChar::LineSeparator
            || u == QChar::ObjectReplacementCharacter)
            continue;
        const bool plain =
            (u >= 0x0370 && u < 0x0483)    // Greek, Cyrillic up to its combining marks
            || (u >= 0x048A && u < 0x0530) // the rest of Cyrillic
            || (u >= 0x1E00 && u < 0x200B) // Latin and Greek extended, spaces of set widths
            || (u >= 0x2010 && u < 0x2028) // dashes, quotes, bullets, leaders
            || (u >= 0x2030 && u < 0x205F) // per mille, primes, guillemets
            || (u >= 0x2070 && u < 0x20D0) // super- and subscripts, currency
            || (u >= 0x2100 && u < 0x2800) // letterlike, numbers, arrows, maths, shapes
            || (u >= 0xE000 && u < 0xF900) // private use: symbol fonts
            || (u >= 0xFF01 && u < 0xFF5F); // full-width forms
        if (!plain)
            return false;
    }
    return true;
}

void copyDocumentContent(const QTextDocument& source, QTextDocument& target)
{
    DocumentCopier(source, target).copy();
}

namespace {

void settleTables(QTextFrame& frame)
{
    if (auto* table = qobject_cast<QTextTable*>(&frame))
        table->rows();
    for (QTextFrame* child : frame.childFrames())
        settleTables(*child);
}

} // namespace

void settleForSharedReading(const QTextDocument& document)
{
    settleTables(*document.rootFrame());
}

void copyDocumentPieces(const QTextDocument& source, const std::vector<CopyPiece>& pieces,
                        QTextDocument& target, CopyPolicy& policy)
{
    DocumentCopier(source, target, &policy).copy(pieces);
}

SteppedDocumentCopy::SteppedDocumentCopy(const QTextDocument& source, QTextDocument& target)
    : m_copier(std::make_unique<DocumentCopier>(source, target)), m_item(source.rootFrame()->begin()),
      m_end(source.rootFrame()->end())
{
    m_copier->begin();
}

SteppedDocumentCopy::~SteppedDocumentCopy() = default;

bool SteppedDocumentCopy::step(std::chrono::nanoseconds budget)
{
    if (m_item == m_end)
        return true;
    QElapsedTimer elapsed;
    elapsed.start();
    // The clock is read after every item: a paragraph of many runs takes longer than a read.
    while (m_item != m_end) {
        m_copier->copyItem(m_item);
        ++m_item;
        if (std::chrono::nanoseconds(elapsed.nsecsElapsed()) >= budget)
            break;
    }
    if (m_item != m_end)
        return false;
    m_copier->end();
    return true;
}

} // namespace scrivolt
