// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// The editor's link clicks: a press and a release of the same button on the same link.

#include "editor/RichEditLinks.h"
#include "editor/RichTextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>

namespace scrivolt {

void RichTextEdit::applyUrlDetection()
{
    // Showing or hiding the links is no change of the text.
    ++m_notifySuppressed;
    m_links->setEnabled(m_autoUrlDetect && richEditVersion() >= 2);
    --m_notifySuppressed;
}

std::optional<std::pair<int, int>> RichTextEdit::linkUnder(const QPointF& point)
{
    if (!m_links->enabled())
        return std::nullopt;
    const QPointF inDocument = point + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int position = document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
    if (position < 0)
        return std::nullopt;
    // The hit is the caret position nearest the point: the character under the point is
    // the one after it, or the one before it when the point is left of the caret.
    QTextCursor caret(document());
    caret.setPosition(position);
    const int character = point.x() < cursorRect(caret).x() ? position - 1 : position;
    return m_links->linkAt(character);
}

void RichTextEdit::mousePressEvent(QMouseEvent* event)
{
    const Qt::MouseButton button = event->button();
    if (button == Qt::LeftButton || button == Qt::RightButton) {
        const auto link = linkUnder(event->position());
        m_linkStart = link ? link->first : -1;
        m_linkEnd = link ? link->second : -1;
        m_linkButton = link ? button : Qt::NoButton;
    }
    QTextEdit::mousePressEvent(event);
}

void RichTextEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QTextEdit::mouseReleaseEvent(event);
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    const auto link = linkUnder(event->position());
    const bool click = m_linkStart >= 0 && button == m_linkButton && link
        && link->first == m_linkStart && link->second == m_linkEnd;
    const QString url = click ? getTextRange(m_linkStart, m_linkEnd) : QString();
    m_linkStart = -1;
    m_linkEnd = -1;
    m_linkButton = Qt::NoButton;
    if (click)
        emit linkClicked(url, button);
}

} // namespace scrivolt
