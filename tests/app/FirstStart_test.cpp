// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "MainWindowFixture.h"

#include "dialogs/DocumentHistoryDialog.h"

namespace scrivolt::test {
namespace {

using FirstStartTest = MainWindowFixture;

// SCRIVOLT_HOME naming a folder that is not there yet: the first start used to say
// "HelpFile not Found!" and complain about the history before the window showed.
TEST_F(FirstStartTest, ANewProgramFolderStartsWithoutQuestions)
{
    const QString fresh = homeFile(QStringLiteral("not/there/yet"));
    qputenv("SCRIVOLT_HOME", fresh.toUtf8());
    createForm();
    EXPECT_TRUE(m_doubles.prompts.records().isEmpty()) << promptTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_form->helpFile(), QStringLiteral("WordEng.hlp"));
    EXPECT_TRUE(m_form->fileList()->items().isEmpty());
    EXPECT_TRUE(QFile::exists(fresh + QStringLiteral("/WordHelp.dat")));
}

} // namespace
} // namespace scrivolt::test
