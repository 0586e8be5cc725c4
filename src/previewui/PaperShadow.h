// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once
// The shadow the paper casts on the control, below and to the right of it.
#include "preview/Value.h"

#include <QColor>

namespace scrivolt {

class PaperShadow {
public:
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    int width() const { return m_width; }
    void setWidth(int width);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    void setChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }

private:
    void changed() const;

    QColor m_color = Qt::black;
    int m_width = 3;
    bool m_visible = true;
    ChangeHandler m_onChange;
};

} // namespace scrivolt
