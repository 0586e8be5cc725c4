// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// A main window in a program folder of its own (SCRIVOLT_HOME on a temporary folder),
// with every prompt scripted. The folder starts with an English "WordHelp.dat" and an
// empty "FileList.dat", so creating the window asks nothing; a test changes them (or
// removes them) before createForm().

#include "app/MainWindow.h"
#include "editor/RichTextEdit.h"
#include "platform/ProfileFile.h"
#include "support/TestDoubles.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace scrivolt::test {

class MainWindowFixture : public testing::Test {
protected:
    MainWindowFixture() : m_previousHome(qgetenv("SCRIVOLT_HOME"))
    {
        qputenv("SCRIVOLT_HOME", m_home.path().toUtf8());
        writeHomeFile(QStringLiteral("WordHelp.dat"), "WordEng.hlp\r\n");
        writeHomeFile(QStringLiteral("FileList.dat"), "");
    }

    ~MainWindowFixture() override
    {
        m_form.reset();
        EXPECT_THAT(m_doubles.prompts.problems(), testing::IsEmpty());
        qputenv("SCRIVOLT_HOME", m_previousHome);
    }

    // Creates and shows the window as the program does; `arguments` after the program name.
    MainWindow& createForm(const QStringList& arguments = {})
    {
        m_form = std::make_unique<MainWindow>(QStringList{QStringLiteral("scrivolt")} + arguments);
        m_form->setFadeOutDuration(0);
        m_form->resize(800, 600);
        m_form->show();
        QApplication::processEvents();
        return *m_form;
    }

    RichTextEdit& editor() { return m_form->editor(); }

    QString homeFile(const QString& name) const { return m_home.filePath(name); }

    void writeHomeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(homeFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(bytes);
    }

    void removeHomeFile(const QString& name) { QFile::remove(homeFile(name)); }

    ProfileFile settings() const { return ProfileFile(homeFile(QStringLiteral("DoroVedOzad.ini"))); }

    QStringList promptTexts() const
    {
        QStringList texts;
        for (const PromptRecord& record : m_doubles.prompts.records())
            texts << record.text;
        return texts;
    }

    TestDoubles m_doubles;
    std::unique_ptr<MainWindow> m_form;

private:
    QTemporaryDir m_home;
    QByteArray m_previousHome;
};

} // namespace scrivolt::test
