// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The main window's status bar: six fixed-width panels, or one simple panel holding a
// hint. QStatusBar's temporary message is that simple panel: it hides the panels while
// it shows and brings them back when cleared.

#include <QStatusBar>

#include <array>

class QLabel;

namespace scrivolt {

class DocumentStatusBar : public QStatusBar {
public:
    static constexpr int panelCount = 6;

    explicit DocumentStatusBar(QWidget* parent = nullptr);

    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);
    int panelWidth(int index) const;

    // Empty text brings the panels back.
    void setSimpleText(const QString& text);
    bool simplePanel() const { return !currentMessage().isEmpty(); }

private:
    std::array<QLabel*, panelCount> m_panels{};
};

} // namespace scrivolt
