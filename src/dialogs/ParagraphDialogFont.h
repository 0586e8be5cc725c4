// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QFont>

namespace scrivolt {

// The numbering and paragraph windows draw in 13-pixel Arial, group titles bold. Weight
// and size are set explicitly so that a bold group box does not pass its weight on.
inline QFont paraDialogFont(bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(bold);
    return font;
}

// A fixed dialog border: a title and a close box, no resizing.
inline constexpr Qt::WindowFlags kFixedDialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
    | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;

inline void setUpFixedDialog(QDialog& dialog, const QString& caption, QSize clientSize)
{
    dialog.setWindowTitle(caption);
    dialog.setFixedSize(clientSize);
    dialog.setFont(paraDialogFont(false));
}

} // namespace scrivolt
