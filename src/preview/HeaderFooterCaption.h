// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "preview/Value.h"

#include <QFont>
#include <QString>

namespace scrivolt {

// One of the three texts of a header or footer, placeholders allowed (expandCaption).
class HeaderFooterCaption {
public:
    HeaderFooterCaption();
    HeaderFooterCaption(const HeaderFooterCaption&) = delete;
    HeaderFooterCaption& operator=(const HeaderFooterCaption&) = delete;

    void setChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);
    const QFont& font() const { return m_font; }
    // Tells the owner on every assignment, as a font dialog's answer is always applied.
    void setFont(const QFont& font);

    // Copies the text and the font.
    void assign(const HeaderFooterCaption& other);

private:
    void changed() const;

    QString m_caption;
    QFont m_font;
    ChangeHandler m_onChange;
};

} // namespace scrivolt
