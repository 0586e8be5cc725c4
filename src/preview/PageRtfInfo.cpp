// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/PageRtfInfo.h"

#include "preview/EditorCopyList.h"

#include <stdexcept>

namespace scrivolt {

PageRtfInfo::PageRtfInfo(EditorCopyList& copies) : m_copies(copies) {}

PageRtfInfo::~PageRtfInfo()
{
    // The page's one reference to its copy goes back to the list.
    m_copies.releaseMemo(m_editorCopy);
}

void PageRtfInfo::setRange(int startChar, int endChar)
{
    m_startChar = startChar;
    m_endChar = endChar;
    if (m_onChange)
        m_onChange();
}

QRect PageRtfInfo::formatAreaTwips() const
{
    // Inches become twips, 1440 to the inch. Left 1 and right 7.5 inches give 1440 and 10800, a
    // width of 9360.
    const int left = m_formatRect.left().asTwips();
    const int top = m_formatRect.top().asTwips();
    return QRect(left, top, m_formatRect.right().asTwips() - left,
                 m_formatRect.bottom().asTwips() - top);
}

void PageRtfInfo::setEditorCopy(const QTextDocument* copy)
{
    // This early return keeps a page from taking a second reference to the copy it already shows.
    if (copy == m_editorCopy)
        return;
    // The new reference is taken before the old one is released. A rejected copy therefore leaves
    // the page on its previous copy. A null copy just drops the old one.
    if (copy && !m_copies.addReference(copy))
        throw std::invalid_argument("a page can only show a copy made by its page list");
    m_copies.releaseMemo(m_editorCopy);
    m_editorCopy = copy;
}

} // namespace scrivolt
