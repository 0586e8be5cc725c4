// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
// The main window's settings file and help-language file.
#include "app/Autosave.h"
#include "app/CommandRegistry.h"
#include "app/MainWindow.h"
#include "app/widgets/FontSizeEdit.h"
#include "editor/RichTextEdit.h"
#include "editor/TextAttributes.h"
#include "platform/Messages.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/Services.h"

#include <QAction>
#include <QComboBox>
#include <QFile>

namespace scrivolt {

namespace {

const QString kLastOpenFile = QStringLiteral("LastOpenFile");
const QString kFontName = QStringLiteral("Font Name");
const QString kFontSize = QStringLiteral("Font Size");

} // namespace

void MainWindow::loadSettings()
{
    const ProfileFile ini = settingsFile();
    // The box only shows the name; the text keeps its font until the user picks one.
    m_fontName->setCurrentText(ini.readString(kFontName, QStringLiteral("Name"), QStringLiteral("Arial")));
    m_fontSize->setValue(ini.readInteger(kFontSize, QStringLiteral("Size"), 11));
    // The box's limits hold for the typing size too.
    m_editor.selectionAttributes().setSize(m_fontSize->value());
    m_session.printMargins = readPrintMargins(ini);
    m_autosave->setSettings(readAutosaveSettings(ini));
    services().messages->processPending();
}

void MainWindow::saveSettings()
{
    // One replacement of the file for all of them: either every setting is kept or, when
    // the file cannot be written, the previous file stays whole.
    QList<ProfileFile::Entry> entries{
        {kFontName, QStringLiteral("Name"), m_fontName->currentText()},
        {kFontSize, QStringLiteral("Size"), QString::number(m_fontSize->value())},
    };
    entries.append(printMarginEntries(m_session.printMargins));
    entries.append(autosaveEntries(m_autosave->settings()));
    settingsFile().writeEntries(entries);
    services().messages->processPending();
}

void MainWindow::saveLastOpenFile()
{
    settingsFile().writeString(kLastOpenFile, QStringLiteral("FileName"), m_session.lastOpenFileName);
}

void MainWindow::readHelpLanguage()
{
    QFile file(ProgramFolder::filePath(QStringLiteral("WordHelp.dat")));
    QString firstLine;
    if (!file.open(QIODevice::ReadOnly)) {
        services().prompts->message(MessageKind::Plain, QStringLiteral("HelpFile not Found!"));
    } else {
        firstLine = QString::fromLocal8Bit(file.readLine());
        while (firstLine.endsWith(QLatin1Char('\n')) || firstLine.endsWith(QLatin1Char('\r')))
            firstLine.chop(1);
    }
    const bool afrikaans = firstLine == QLatin1String("WordAfr.hlp");
    if (afrikaans)
        m_helpFile = QStringLiteral("WordAfr.hlp");
    m_commands->action(CommandId::UseAfrikaansHelp)->setChecked(afrikaans);
    m_commands->action(CommandId::UseEnglishHelp)->setChecked(!afrikaans);
}

} // namespace scrivolt
