// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "desktop/DesktopShell.h"

#include <QDesktopServices>
#include <QProcess>

namespace scrivolt {

bool DesktopShell::openUrl(const QUrl& url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool DesktopShell::openFile(const QString& path)
{
    return !path.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments)
{
    return !program.isEmpty() && QProcess::startDetached(program, arguments);
}

bool DesktopShell::composeMail(const QString& to, const QString& subject, const QString& body)
{
    return QDesktopServices::openUrl(mailtoUrl(to, subject, body));
}

QUrl mailtoUrl(const QString& to, const QString& subject, const QString& body)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(to);
    // Spaces travel as %20 (mail programs read "+" literally) and "&", "=", "#" are
    // encoded so that the text cannot split or end the query.
    QStringList fields;
    const auto add = [&fields](const char* name, const QString& text) {
        if (!text.isEmpty())
            fields << QLatin1String(name) + QLatin1Char('=')
                          + QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    add("subject", subject);
    add("body", body);
    if (!fields.isEmpty())
        url.setQuery(fields.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

} // namespace scrivolt
