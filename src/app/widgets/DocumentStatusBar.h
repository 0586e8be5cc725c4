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
    static constexpr int PanelCount = 6;

    explicit DocumentStatusBar(QWidget* parent = nullptr);

    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);
    int PanelWidth(int index) const;

    // Empty text brings the panels back.
    void SetSimpleText(const QString& text);
    bool SimplePanel() const { return !currentMessage().isEmpty(); }

private:
    std::array<QLabel*, PanelCount> panels_{};
};

} // namespace scrivolt
