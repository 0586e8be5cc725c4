// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/RichEditLinks.h"

#include "document/UrlDetector.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace scrivolt {
namespace {

class BlockLinks : public QTextBlockUserData {
public:
    explicit BlockLinks(QList<UrlSpan> spans) : spans(std::move(spans)) {}
    QList<UrlSpan> spans;
};

QTextCharFormat linkFormat()
{
    QTextCharFormat format;
    format.setForeground(QColor(0, 0, 255));
    format.setFontUnderline(true);
    format.setUnderlineColor(QColor(0, 0, 255));
    return format;
}

const BlockLinks* linksOf(const QTextBlock& block)
{
    return dynamic_cast<const BlockLinks*>(block.userData());
}

// A block's layout drops its lines when its formats are set, so blocks whose links
// stay as they were are left alone.
void showLinks(QTextBlock block, const QList<UrlSpan>& spans)
{
    const BlockLinks* shown = linksOf(block);
    if (shown ? shown->spans == spans : spans.isEmpty())
        return;
    static const QTextCharFormat format = linkFormat();
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(spans.size());
    for (const UrlSpan& span : spans)
        ranges.append({span.start, span.length, format});
    block.layout()->setFormats(ranges);
    block.setUserData(spans.isEmpty() ? nullptr : new BlockLinks(spans));
}

// Each block's links, or none, in one edit of the document: its layout (if any) then
// redoes the blocks once, from the first to the last that changed.
void showAll(QTextDocument& document, bool detect)
{
    QTextCursor edit(&document);
    edit.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        showLinks(block, detect ? detectUrls(block.text()) : QList<UrlSpan>());
    edit.endEditBlock();
}

} // namespace

RichEditLinks::RichEditLinks(QTextDocument& document) : QObject(&document), m_document(document)
{
    connect(&document, &QTextDocument::contentsChange, this, &RichEditLinks::onContentsChange);
}

void RichEditLinks::showInDetachedDocument(QTextDocument& document)
{
    showAll(document, true);
}

void RichEditLinks::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    showAll(m_document, enabled);
}

void RichEditLinks::onContentsChange(int position, int, int added)
{
    if (!m_enabled)
        return;
    // Emitted inside the edit: the formats set here join the range the layout redoes.
    const QTextBlock last = m_document.findBlock(position + added);
    for (QTextBlock block = m_document.findBlock(position); block.isValid(); block = block.next()) {
        showLinks(block, detectUrls(block.text()));
        if (block == last)
            break;
    }
}

std::optional<std::pair<int, int>> RichEditLinks::linkAt(int position) const
{
    if (!m_enabled || position < 0)
        return std::nullopt;
    const QTextBlock block = m_document.findBlock(position);
    const BlockLinks* links = linksOf(block);
    if (!links)
        return std::nullopt;
    const int offset = position - block.position();
    for (const UrlSpan& span : links->spans)
        if (offset >= span.start && offset < span.start + span.length)
            return std::pair{block.position() + span.start, block.position() + span.start + span.length};
    return std::nullopt;
}

} // namespace scrivolt
