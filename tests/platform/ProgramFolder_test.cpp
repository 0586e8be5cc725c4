// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace scrivolt {
namespace {

// Sets (or unsets) an environment variable for one test and puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<QString> value) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_saved = qgetenv(name);
        if (value)
            qputenv(name, value->toLocal8Bit());
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_saved)
            qputenv(m_name, *m_saved);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<QByteArray> m_saved;
};

TEST(ProgramFolderTest, ScrivoltHomeOverridesAndIsCreated)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("not/yet/there"));
    ScopedEnv env("SCRIVOLT_HOME", home);
    EXPECT_EQ(ProgramFolder::path(), home);
    EXPECT_TRUE(QFileInfo(home).isDir());
    EXPECT_EQ(ProgramFolder::filePath(QStringLiteral("DoroVedOzad.ini")),
              home + QStringLiteral("/DoroVedOzad.ini"));
    // Even a writable executable folder loses against it.
    EXPECT_EQ(ProgramFolder::locate(dir.path()), home);
}

TEST(ProgramFolderTest, WritableExecutableFolderIsUsedOtherwiseTheUserConfigFolder)
{
    QTemporaryDir exe;
    QTemporaryDir config;
    ScopedEnv home("SCRIVOLT_HOME", std::nullopt);
    ScopedEnv xdg("XDG_CONFIG_HOME", config.path());

    EXPECT_EQ(ProgramFolder::locate(exe.path()), exe.path());

    // Tests may run as root, for whom every existing folder is writable; a folder that
    // does not exist cannot be written either.
    const QString unwritable = exe.filePath(QStringLiteral("missing"));
    const QString expected = config.path() + QStringLiteral("/Scrivolt");
    EXPECT_EQ(ProgramFolder::locate(unwritable), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_FALSE(QFileInfo::exists(unwritable));
}

TEST(ProgramFolderTest, AnInstalledProgramUsesTheUserConfigFolderEvenWhenItsFolderIsWritable)
{
    QTemporaryDir exe;
    QTemporaryDir config;
    ScopedEnv home("SCRIVOLT_HOME", std::nullopt);
    ScopedEnv xdg("XDG_CONFIG_HOME", config.path());
    QFile marker(exe.filePath(QStringLiteral("scrivolt.installed")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();

    EXPECT_EQ(ProgramFolder::locate(exe.path()), config.path() + QStringLiteral("/Scrivolt"));
    // Nothing of the user's lands in the installation.
    EXPECT_EQ(QDir(exe.path()).entryList(QDir::Files), QStringList{QStringLiteral("scrivolt.installed")});
}

// Both ways to a folder that does not exist yet: the per-user folder and SCRIVOLT_HOME.
TEST(ProgramFolderTest, ANewFolderStartsWithEnglishHelpAndAnEmptyHistory)
{
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "SCRIVOLT_HOME" : "per-user folder");
        QTemporaryDir config;
        const QString chosen = config.filePath(QStringLiteral("chosen/home"));
        ScopedEnv home("SCRIVOLT_HOME", named ? std::optional<QString>(chosen) : std::nullopt);
        ScopedEnv xdg("XDG_CONFIG_HOME", config.path());
        const QString folder = ProgramFolder::locate(QString());
        EXPECT_EQ(folder, named ? chosen : config.path() + QStringLiteral("/Scrivolt"));
        auto read = [&](const char* name) {
            QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
            return file.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(file.readAll()) : std::nullopt;
        };
        EXPECT_EQ(read("WordHelp.dat"), QByteArray("WordEng.hlp\r\n"));
        EXPECT_EQ(read("FileList.dat"), QByteArray());

        // An existing folder is the user's: nothing is written into it again.
        QFile::remove(QDir(folder).filePath(QStringLiteral("FileList.dat")));
        ProgramFolder::locate(QString());
        EXPECT_EQ(read("FileList.dat"), std::nullopt);
    }
}

// "SCRIVOLT_HOME=$(mktemp -d)": a folder that exists but holds nothing is new as well.
TEST(ProgramFolderTest, AnEmptyExistingFolderIsSeededToo)
{
    QTemporaryDir empty;
    ScopedEnv home("SCRIVOLT_HOME", empty.path());
    ProgramFolder::locate(QString());
    EXPECT_TRUE(QFileInfo(empty.filePath(QStringLiteral("WordHelp.dat"))).isFile());
    EXPECT_TRUE(QFileInfo(empty.filePath(QStringLiteral("FileList.dat"))).isFile());
}

TEST(ProgramFolderTest, UnsetOrRelativeConfigHomeMeansDotConfig)
{
    QTemporaryDir fakeHome;
    ScopedEnv scrivoltHome("SCRIVOLT_HOME", std::nullopt);
    ScopedEnv home("HOME", fakeHome.path());
    const QString expected = fakeHome.path() + QStringLiteral("/.config/Scrivolt");
    for (const std::optional<QString>& value : {std::optional<QString>(), std::optional<QString>(QStringLiteral("relative/cfg"))}) {
        ScopedEnv xdg("XDG_CONFIG_HOME", value);
        EXPECT_EQ(ProgramFolder::locate(QString()), expected) << value.value_or(QStringLiteral("unset")).toStdString();
    }
}

} // namespace
} // namespace scrivolt
