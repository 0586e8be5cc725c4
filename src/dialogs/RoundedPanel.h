// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

namespace scrivolt {

// The white middle area of the frameless tool windows: rounded corners inside a wide
// silver border, with an optional shadowed caption at its top left.
class RoundedPanel : public QWidget {
public:
    // `corner` is the size of the ellipse that rounds each corner.
    RoundedPanel(int corner, const QString& caption, QWidget* parent);

    QString caption() const { return m_caption; }

    static constexpr int borderWidth = 7;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_corner;
    QString m_caption;
    QFont m_captionFont;
};

} // namespace scrivolt
