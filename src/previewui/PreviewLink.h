// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once
// A companion's tie to its preview: registering with the preview's associated controls,
// leaving them again, and forgetting the preview when it is destroyed first.
#include <QMetaObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace scrivolt {

class PreviewWidget;

class PreviewLink {
public:
    // `onLost` runs when the bound preview is destroyed while still bound.
    PreviewLink(QWidget& owner, std::function<void()> onLost);
    ~PreviewLink();
    PreviewLink(const PreviewLink&) = delete;
    PreviewLink& operator=(const PreviewLink&) = delete;

    PreviewWidget* preview() const { return m_preview.data(); }
    // Answers whether the preview changed.
    bool bind(PreviewWidget* preview);

private:
    void release();

    QWidget& m_owner;
    QPointer<PreviewWidget> m_preview;
    QMetaObject::Connection m_destroyed;
    std::function<void()> m_onLost;
};

} // namespace scrivolt
