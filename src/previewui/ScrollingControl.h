// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once
// The base of the preview suite's scrolling controls: a framed, silver area that takes
// clicks and double clicks, tracks the mouse and names itself in about().
#include <QAbstractScrollArea>

namespace scrivolt {

class ScrollingControl : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString about READ about STORED false)

public:
    explicit ScrollingControl(QWidget* parent = nullptr);

    // The class name and the suite's version; there is nothing to set.
    QString about() const;
};

} // namespace scrivolt
