// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The resources the pages of one list share. Only the editor copies are used by this
// program; the drawing resources serve page objects, which share equal brushes, fonts,
// pens and (when pictures are compared) pictures.

#include "preview/EditorCopyList.h"
#include "preview/ResourceList.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>

namespace scrivolt {

class ResourceTable {
public:
    ResourceTable() = default;
    ResourceTable(const ResourceTable&) = delete;
    ResourceTable& operator=(const ResourceTable&) = delete;

    ResourceList<QBrush>& brushes() { return m_brushes; }
    EditorCopyList& editorCopies() { return m_editorCopies; }
    const EditorCopyList& editorCopies() const { return m_editorCopies; }
    ResourceList<QFont>& fonts() { return m_fonts; }
    ResourceList<QPen>& pens() { return m_pens; }
    // Merges equal pictures only while comparing pictures is switched on.
    ResourceList<QImage>& pictures() { return m_pictures; }

    void clear()
    {
        m_brushes.clear();
        m_editorCopies.clear();
        m_fonts.clear();
        m_pens.clear();
        m_pictures.clear();
    }

private:
    ResourceList<QBrush> m_brushes;
    EditorCopyList m_editorCopies;
    ResourceList<QFont> m_fonts;
    ResourceList<QPen> m_pens;
    ResourceList<QImage> m_pictures;
};

} // namespace scrivolt
