// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The comma text of stored settings: items separated by commas, an item that holds a
// comma, a blank, a double quote or nothing at all written in double quotes with its
// quotes doubled. Unquoted blanks also separate items when read.

#include <QString>
#include <QStringList>

namespace scrivolt {

QString joinCommaText(const QStringList& items);
QStringList splitCommaText(const QString& text);

} // namespace scrivolt
