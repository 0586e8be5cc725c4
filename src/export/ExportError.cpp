// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/ExportError.h"

namespace scrivolt {

ExportError::ExportError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString ExportError::message() const
{
    return QString::fromStdString(what());
}

} // namespace scrivolt
