// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <stdexcept>

namespace scrivolt {

// A failure of a page writer, with the message the user sees.
class ExportError : public std::runtime_error {
public:
    explicit ExportError(const QString& message);
    QString message() const;
};

} // namespace scrivolt
