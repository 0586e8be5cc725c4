// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace scrivolt {
namespace {

QString userConfigFolder()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG rules ignore a relative value.
    const QString base = QDir::isAbsolutePath(configHome) ? configHome
                                                          : QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/Scrivolt"));
}

} // namespace

QString ProgramFolder::path()
{
    return locate(QCoreApplication::applicationDirPath());
}

QString ProgramFolder::filePath(const QString& name)
{
    return QDir(path()).filePath(name);
}

QString ProgramFolder::locate(const QString& executableFolder)
{
    QString folder = qEnvironmentVariable("SCRIVOLT_HOME");
    if (folder.isEmpty()) {
        const QFileInfo info(executableFolder);
        folder = !executableFolder.isEmpty() && info.isDir() && info.isWritable()
                     ? executableFolder
                     : userConfigFolder();
    }
    folder = QDir::cleanPath(QDir(folder).absolutePath());
    // A folder that cannot be made shows up as an error of the first write into it.
    QDir().mkpath(folder);
    return folder;
}

} // namespace scrivolt
