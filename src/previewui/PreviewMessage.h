// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once
// What a preview tells the controls that work beside it (navigator, thumbnails, pickers).
// The numbers are the messages' long-standing ones, kept so that every companion agrees
// on their meaning.
#include <QEvent>

namespace scrivolt {

class PreviewWidget;

enum class PreviewMessage : int {
    PagesPerSheetChanged = 7034,
    HeaderFooterChanged = 7035, // header, footer or margins
    OrientationChanged = 7036,
    PagesChanged = 7038,
    PageCountChanged = 7039,
    PrinterChanged = 7042,
    UpdateBegun = 7043,
    UpdateEnded = 7044,
    PaperSizeChanged = 7045,
    CurrentPageChanged = 7047,
};

// Delivered synchronously to each associated control (QWidget::event).
class PreviewMessageEvent final : public QEvent {
public:
    PreviewMessageEvent(PreviewMessage message, PreviewWidget& preview)
        : QEvent(type()), m_message(message), m_preview(preview)
    {
    }

    static QEvent::Type type();

    PreviewMessage message() const { return m_message; }
    PreviewWidget& preview() const { return m_preview; }

private:
    PreviewMessage m_message;
    PreviewWidget& m_preview;
};

} // namespace scrivolt
