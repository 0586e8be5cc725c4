// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The splash window shown for about half a second while the program starts.

#include <QTimer>
#include <QWidget>

namespace scrivolt {

class SplashScreen : public QWidget {
public:
    explicit SplashScreen(QWidget* parent = nullptr);

    // Enabled until its first tick.
    QTimer showTimer;

    // The 72 by 72 program picture, also the window icon.
    static QPixmap programPicture();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace scrivolt
