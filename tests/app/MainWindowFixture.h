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
    MainWindowFixture() : previousHome_(qgetenv("SCRIVOLT_HOME"))
    {
        qputenv("SCRIVOLT_HOME", home_.path().toUtf8());
        writeHomeFile(QStringLiteral("WordHelp.dat"), "WordEng.hlp\r\n");
        writeHomeFile(QStringLiteral("FileList.dat"), "");
    }

    ~MainWindowFixture() override
    {
        form.reset();
        EXPECT_THAT(doubles.prompts.problems(), testing::IsEmpty());
        qputenv("SCRIVOLT_HOME", previousHome_);
    }

    // Creates and shows the window as the program does; `arguments` after the program name.
    MainWindow& createForm(const QStringList& arguments = {})
    {
        form = std::make_unique<MainWindow>(QStringList{QStringLiteral("scrivolt")} + arguments);
        form->SetFadeOutDuration(0);
        form->resize(800, 600);
        form->show();
        QApplication::processEvents();
        return *form;
    }

    RichTextEdit& editor() { return form->Editor; }

    QString homeFile(const QString& name) const { return home_.filePath(name); }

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
        for (const PromptRecord& record : doubles.prompts.records())
            texts << record.text;
        return texts;
    }

    TestDoubles doubles;
    std::unique_ptr<MainWindow> form;

private:
    QTemporaryDir home_;
    QByteArray previousHome_;
};

} // namespace scrivolt::test
