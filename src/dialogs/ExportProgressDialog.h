// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The small stay-on-top window that shows how much of the document an export has done.
// It is not modal: the export runs on the window's thread and lets it repaint between
// pages.

#include <QDialog>
#include <QTimer>

class QLabel;

namespace scrivolt {

// A 32 x 32 spinner that turns while it is shown.
class ExportAnimation : public QWidget {
public:
    explicit ExportAnimation(QWidget* parent = nullptr);
    int frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void advance();

    QTimer m_timer;
    int m_frame = 0;
};

class ExportProgressDialog : public QDialog {
public:
    explicit ExportProgressDialog(QWidget* parent = nullptr);

    // Shows the window centred on its parent and lets it paint.
    void showCentred();
    // "n%" in the progress label.
    void setPercent(int percent);

    ExportAnimation* animation = nullptr;
    QLabel* progressLabel = nullptr;
    QLabel* statusLabel = nullptr;

protected:
    void hideEvent(QHideEvent* event) override;
    // The window is white whatever the style fills dialogs with.
    void paintEvent(QPaintEvent* event) override;
};

} // namespace scrivolt
