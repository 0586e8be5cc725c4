// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once
// Every control of the preview suite names itself and the suite's version; the text is
// read only.
#include <QString>

namespace scrivolt {

inline constexpr char previewSuiteVersion[] = "2.96.6";

inline QString aboutText(const char* className)
{
    return QString::fromLatin1(className) + QStringLiteral(" v") + QLatin1String(previewSuiteVersion);
}

} // namespace scrivolt
