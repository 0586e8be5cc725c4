// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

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

// A new folder starts as an installation leaves the program's own folder: English help
// and an empty history, so the first start asks no questions about missing files.
void seedNewFolder(const QString& folder)
{
    const QDir dir(folder);
    const std::pair<const char*, QByteArray> defaults[] = {
        {"WordHelp.dat", QByteArrayLiteral("WordEng.hlp\r\n")},
        {"FileList.dat", QByteArray()},
    };
    for (const auto& [name, content] : defaults) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.write(content);
    }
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
        // An installation is shared by every user of the machine even where it happens to be
        // writable (run as root, or installed into the user's own prefix).
        const bool installed = QFileInfo::exists(QDir(executableFolder).filePath(QStringLiteral("scrivolt.installed")));
        const bool userFolder = executableFolder.isEmpty() || !info.isDir() || !info.isWritable() || installed;
        folder = userFolder ? userConfigFolder() : executableFolder;
    }
    folder = QDir::cleanPath(QDir(folder).absolutePath());
    // A folder that cannot be made shows up as an error of the first write into it. Only
    // a folder made here, or one still empty, is seeded: any other holds the user's files.
    if (QDir().mkpath(folder) && QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        seedNewFolder(folder);
    return folder;
}

} // namespace scrivolt
