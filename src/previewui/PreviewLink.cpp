// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "previewui/PreviewLink.h"

#include "previewui/PreviewWidget.h"

namespace scrivolt {

PreviewLink::PreviewLink(QWidget& owner, std::function<void()> onLost)
    : m_owner(owner), m_onLost(std::move(onLost))
{
}

PreviewLink::~PreviewLink()
{
    release();
}

bool PreviewLink::bind(PreviewWidget* preview)
{
    // Binding the same preview again does nothing and answers false.
    if (preview == m_preview)
        return false;
    // The old preview forgets this owner before the new one learns it.
    release();
    m_preview = preview;
    if (preview) {
        preview->addAssociatedControl(&m_owner);
        // The owner is the connection's context, so the connection ends with the owner; the
        // handler clears the preview and disconnects itself before telling onLost.
        m_destroyed = QObject::connect(preview, &QObject::destroyed, &m_owner, [this] {
            m_preview = nullptr;
            QObject::disconnect(m_destroyed);
            if (m_onLost)
                m_onLost();
        });
    }
    return true;
}

void PreviewLink::release()
{
    QObject::disconnect(m_destroyed);
    // The QPointer is already null for a destroyed preview, so only a live one is told to forget
    // the owner.
    if (m_preview)
        m_preview->removeAssociatedControl(&m_owner);
    m_preview = nullptr;
}

} // namespace scrivolt
