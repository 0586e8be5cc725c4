// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/HelpCommands.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "dialogs/HelpViewer.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramVersion.h"
#include "platform/Prompts.h"
#include "platform/Services.h"
#include "platform/Shell.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QUrl>

#include <stdexcept>

namespace scrivolt {

namespace {

// These are the two help files the language items switch between; useHelp tells them apart only by
// comparing with afrikaansHelp, so any other name counts as English.
const QString englishHelp = QStringLiteral("WordEng.hlp");
const QString afrikaansHelp = QStringLiteral("WordAfr.hlp");

} // namespace

void HelpCommands::registerCommands(CommandRegistry& registry)
{
    using enum CommandId;
    registry.add({
        {HelpIndex, "Help Index", QKeySequence(Qt::Key_F1), "Help Index|Show the Help Index.",
         [this] { showHelpIndex(); }},
        {UseAfrikaansHelp, "Help in Afrikaans", {}, "|Use the Afrikaans Help File.", [this] { useAfrikaansHelp(); }},
        {UseEnglishHelp, "Help in English", {}, "|Use the English Help File.", [this] { useEnglishHelp(); }},
        {CheckForUpdates, "Check for Updates...", {}, "|Open the Updates Page.", [this] { checkForUpdates(); }},
        {ShowApplicationVersion, "Get Application Version...", {}, "|Show the Application's Version.",
         [this] { showApplicationVersion(); }},
        {About, "About Orvane Office Scrivolt2", {}, "|About this Program.", [this] { showAbout(); }},
    });
    // The help language items show which language is in use.
    for (const CommandId id : {CommandId::UseAfrikaansHelp, CommandId::UseEnglishHelp})
        registry.action(id)->setCheckable(true);
}

void HelpCommands::openHelp()
{
    // The viewer is made on first use, parented to the host's widget, and kept, so later calls
    // reuse the same window.
    if (!m_viewer)
        m_viewer = new HelpViewer(&m_host.asWidget());
    const QString helpFile = m_host.helpFile();
    // When showHelp returns false the missing file is reported by name; the help file already
    // chosen stays set.
    if (!m_viewer->showHelp(helpFile, HelpViewer::contentsContext))
        services().prompts->message(MessageKind::Error,
                                    QStringLiteral("Cannot find the help file \"%1\".").arg(helpFile));
}

void HelpCommands::showHelpIndex()
{
    openHelp();
}

void HelpCommands::useHelp(const QString& helpFile)
{
    CommandRegistry& commands = m_host.commands();
    const bool afrikaans = helpFile == afrikaansHelp;
    // chosen is the item for the language asked for and other is its counterpart; both are
    // unchecked first, so if storing the choice throws, neither item is left checked.
    QAction* chosen = commands.action(afrikaans ? CommandId::UseAfrikaansHelp : CommandId::UseEnglishHelp);
    QAction* other = commands.action(afrikaans ? CommandId::UseEnglishHelp : CommandId::UseAfrikaansHelp);
    // A checkable action checks itself when triggered; the item is checked only once
    // the choice has been stored.
    chosen->setChecked(false);
    other->setChecked(false);
    // The host switches to the new file before the help is shown, so openHelp already opens it.
    m_host.setHelpFile(helpFile);
    openHelp();
    const QString path = ProgramFolder::filePath(QStringLiteral("WordHelp.dat"));
    AtomicFile file(path);
    // The name is written as one Latin-1 line ending in CR LF; a failure at open, write or commit
    // throws with the native path and the file's error text.
    if (!file.open(QIODevice::WriteOnly) || file.write((helpFile + QStringLiteral("\r\n")).toLatin1()) < 0
        || !file.commit())
        throw std::runtime_error(QStringLiteral("I/O error writing \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(path), file.errorString())
                                     .toStdString());
    chosen->setChecked(true);
}

void HelpCommands::useAfrikaansHelp()
{
    useHelp(afrikaansHelp);
}

void HelpCommands::useEnglishHelp()
{
    useHelp(englishHelp);
}

void HelpCommands::checkForUpdates()
{
    services().shell->openUrl(QUrl(QString::fromLatin1(updatesPage)));
}

void HelpCommands::showApplicationVersion()
{
    services().prompts->message(MessageKind::Information,
                                QStringLiteral("Application Version - ") + QLatin1String(programVersion));
}

QString HelpCommands::aboutBoxLibrary()
{
    // A non-empty SCRIVOLT_ABOUTBOX environment variable wins; otherwise the name is "AboutBox" in
    // the executable's folder, with no suffix, and QLibrary tries the platform's library suffixes.
    const QString overridden = qEnvironmentVariable("SCRIVOLT_ABOUTBOX");
    if (!overridden.isEmpty())
        return overridden;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("AboutBox"));
}

void HelpCommands::showAbout()
{
    QLibrary library(aboutBoxLibrary());
    if (!library.load()) {
        services().prompts->message(MessageKind::Error, QStringLiteral("Unable to load Quorvel Software DLL."));
        return;
    }
    using ShowForm = void (*)();
    // The library must export a function named ShowForm that takes and returns nothing; a missing
    // symbol gets its own error, different from a library that will not load.
    if (auto showForm = reinterpret_cast<ShowForm>(library.resolve("ShowForm")))
        showForm();
    else
        services().prompts->message(MessageKind::Error, QStringLiteral("Unable to locate DLL."));
    // The library is unloaded after each showing, so every About loads it again.
    library.unload();
}

} // namespace scrivolt
