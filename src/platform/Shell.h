// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace scrivolt {

// The desktop's handlers for files, links, programs and mail. Each call reports whether
// the desktop accepted the request; what the started program then does is not known.
class Shell {
public:
    virtual ~Shell() = default;
    // A link or web page with its default handler.
    virtual bool openUrl(const QUrl& url) = 0;
    // A local file with the program the desktop associates with its type.
    virtual bool openFile(const QString& path) = 0;
    // A program by executable name (searched on PATH) or path, not waited for.
    virtual bool startProgram(const QString& program, const QStringList& arguments = {}) = 0;
    // A new message in the user's mail program; every field may be empty.
    virtual bool composeMail(const QString& to = {}, const QString& subject = {},
                             const QString& body = {}) = 0;
};

} // namespace scrivolt
