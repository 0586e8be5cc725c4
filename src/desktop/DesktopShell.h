// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Shell.h"

namespace scrivolt {

// The desktop's handlers through QDesktopServices (xdg-open on Linux) and QProcess.
class DesktopShell : public Shell {
public:
    bool openUrl(const QUrl& url) override;
    bool openFile(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& arguments = {}) override;
    bool composeMail(const QString& to = {}, const QString& subject = {},
                     const QString& body = {}) override;
};

// The mailto: link that composeMail hands to the desktop.
QUrl mailtoUrl(const QString& to, const QString& subject, const QString& body);

} // namespace scrivolt
