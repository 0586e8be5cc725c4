// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Recognising a protected rich-text document by its first bytes, so that it is never
// opened as if it were plain: shown scrambled and then saved over, it would be lost.

#include <QByteArray>
#include <QString>

namespace scrivolt {

// How many bytes from the start of a file looksProtected() needs.
inline constexpr qsizetype kProtectedHeadLength = 9;

// True when `head` is a check value followed by "{\rtf" with each byte shifted by 0 to
// 9, the shape every protected RTF document has whatever its password.
bool looksProtected(const QByteArray& head);

// looksProtected() on the file's first bytes; false when it cannot be read.
bool fileLooksProtected(const QString& fileName);

} // namespace scrivolt
