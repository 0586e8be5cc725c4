// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/LinkPolicy.h"

#include "platform/Prompts.h"
#include "platform/Services.h"
#include "platform/Shell.h"

#include <QFileInfo>
#include <QSet>

namespace scrivolt {
namespace {

// Types the desktop would run rather than show.
const QSet<QString> kProgramSuffixes = {
    QStringLiteral("appimage"), QStringLiteral("apk"), QStringLiteral("bash"),  QStringLiteral("bat"),
    QStringLiteral("bin"),      QStringLiteral("cmd"), QStringLiteral("com"),   QStringLiteral("command"),
    QStringLiteral("csh"),      QStringLiteral("deb"), QStringLiteral("desktop"), QStringLiteral("exe"),
    QStringLiteral("jar"),      QStringLiteral("js"),  QStringLiteral("ksh"),   QStringLiteral("msi"),
    QStringLiteral("pif"),      QStringLiteral("pl"),  QStringLiteral("ps1"),   QStringLiteral("py"),
    QStringLiteral("rb"),       QStringLiteral("rpm"), QStringLiteral("run"),   QStringLiteral("scr"),
    QStringLiteral("sh"),       QStringLiteral("vbs"), QStringLiteral("zsh"),
};

// Builds a refused check: `allowed` stays false and `url` stays empty, so callers use only the
// message.
LinkCheck refuse(const QString& text)
{
    LinkCheck check;
    check.refusal = text;
    return check;
}

} // namespace

LinkCheck checkLink(const QString& linkText)
{
    const QString text = linkText.trimmed();
    QUrl url(text.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ? QStringLiteral("http://") + text : text,
             QUrl::TolerantMode);
    // The scheme is lowercased so that "HTTP:" or "Mailto:" pass the same test as their lowercase
    // forms.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid()
        || !(scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp")
             || scheme == QLatin1String("mailto") || scheme == QLatin1String("file")))
        return refuse(QStringLiteral("The link \"%1\" was not opened: only web (http, https, ftp), mail (mailto) "
                                     "and document (file) links are opened.")
                          .arg(linkText));
    // Only file links get further checks; the other accepted schemes go to the desktop as parsed.
    if (scheme == QLatin1String("file")) {
        const QFileInfo file(url.toLocalFile());
        if (!file.exists())
            return refuse(QStringLiteral("The link \"%1\" was not opened: the file \"%2\" was not found.")
                              .arg(linkText, file.filePath()));
        if (!file.isFile())
            return refuse(QStringLiteral("The link \"%1\" was not opened: \"%2\" is not a document.")
                              .arg(linkText, file.filePath()));
        // Either test refuses: the file's executable flag, or its last suffix compared in
        // lowercase, so "notes.txt.SH" is refused by its "sh" suffix.
        if (file.isExecutable() || kProgramSuffixes.contains(file.suffix().toLower()))
            return refuse(QStringLiteral("The link \"%1\" was not opened: it leads to a program or script, "
                                         "and links do not start programs.")
                              .arg(linkText));
    }
    LinkCheck check;
    check.allowed = true;
    check.url = url;
    return check;
}

bool openLink(const QString& linkText, Qt::MouseButton button)
{
    // A button other than the left one does nothing at all: no check and no warning.
    if (button != Qt::LeftButton)
        return false;
    const LinkCheck check = checkLink(linkText);
    QString problem = check.refusal;
    if (check.allowed) {
        Shell& shell = *services().shell;
        // Local files are opened by path, every other URL as a URL.
        if (check.url.isLocalFile() ? shell.openFile(check.url.toLocalFile()) : shell.openUrl(check.url))
            return true;
        // The desktop refused an allowed link, so the empty refusal is replaced; the warning below
        // then covers both refused and failed links.
        problem = QStringLiteral("The link \"%1\" could not be opened.").arg(linkText);
    }
    services().prompts->message(MessageKind::Warning, problem);
    return false;
}

} // namespace scrivolt
