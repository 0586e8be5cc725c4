// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/RichEditLinks.h"

#include "document/UrlDetector.h"

#include <QTextBlock>
#include <QTextDocument>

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

} // namespace

// Owned by the document but not attached to it yet: setEnabled attaches it.
RichEditLinks::RichEditLinks(QTextDocument* document)
    : QSyntaxHighlighter(static_cast<QObject*>(document)), m_document(document)
{
}

void RichEditLinks::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // Detaching clears the display formats; attaching detects the links of the whole text
    // at once rather than from the event loop.
    setDocument(enabled ? m_document : nullptr);
    if (enabled)
        rehighlight();
}

void RichEditLinks::highlightBlock(const QString& text)
{
    const QList<UrlSpan> spans = detectUrls(text);
    static const QTextCharFormat format = linkFormat();
    for (const UrlSpan& span : spans)
        setFormat(span.start, span.length, format);
    setCurrentBlockUserData(spans.isEmpty() ? nullptr : new BlockLinks(spans));
}

std::optional<std::pair<int, int>> RichEditLinks::linkAt(int position) const
{
    if (!m_enabled || position < 0)
        return std::nullopt;
    const QTextBlock block = m_document->findBlock(position);
    const auto* links = dynamic_cast<const BlockLinks*>(block.userData());
    if (!links)
        return std::nullopt;
    const int offset = position - block.position();
    for (const UrlSpan& span : links->spans)
        if (offset >= span.start && offset < span.start + span.length)
            return std::pair{block.position() + span.start, block.position() + span.start + span.length};
    return std::nullopt;
}

} // namespace scrivolt
