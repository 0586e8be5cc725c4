// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "platform/Prompts.h"

#include <QFileInfo>

namespace scrivolt {

// Same rule as QFileDialog's default suffix, so that the scripted dialog returns what
// the real one would.
QString withDefaultExtension(const QString& fileName, const QString& defaultExtension)
{
    if (fileName.isEmpty() || defaultExtension.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QLatin1Char('.') + defaultExtension;
}

MessageResult dismissedAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageResult::Ok;
    case MessageButtons::YesNo:
        return MessageResult::No;
    case MessageButtons::YesNoCancel:
        break;
    }
    return MessageResult::Cancel;
}

} // namespace scrivolt
