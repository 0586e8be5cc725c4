// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <optional>

namespace scrivolt {

// A bar of the frameless tool windows: a vertical gradient with an optional centred
// caption. A title bar moves its window when pressed, as a frame's title would.
class GradientBar : public QWidget {
public:
    GradientBar(const QList<QColor>& stops, const QString& caption, QWidget* parent);

    QString caption() const { return m_caption; }
    bool movesWindow() const { return m_movesWindow; }
    void setMovesWindow(bool moves) { m_movesWindow = moves; }

    // The blue title gradient runs there and back; the green bottom gradient one way.
    static QList<QColor> titleColours();
    static QList<QColor> bottomColours();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<QColor> m_stops;
    QString m_caption;
    QFont m_captionFont;
    bool m_movesWindow = false;
    // Where the press grabbed the window, when the platform cannot move it itself.
    std::optional<QPoint> m_grabOffset;
};

} // namespace scrivolt
