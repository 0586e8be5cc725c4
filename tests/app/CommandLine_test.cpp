// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

struct ProgramRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program as a user would from a shell without any display.
ProgramRun runScrivolt(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SCRIVOLT_BINARY), arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(CommandLine, ConvertFollowsTheExtensionsAndDumpPrintsOneLinePerParagraph)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("in.txt"));
    writeBytes(text, "Dear John,\r\nsecond \xC3\xA9");
    const QString rtf = dir.filePath(QStringLiteral("out.rtf"));
    const QString rtc = dir.filePath(QStringLiteral("out.rtc"));
    const QString back = dir.filePath(QStringLiteral("back.pas"));

    for (const auto& [from, to] : {std::pair{text, rtf}, std::pair{rtf, rtc}, std::pair{rtc, back}}) {
        const ProgramRun run = runScrivolt({QStringLiteral("--convert"), from, to});
        EXPECT_EQ(run.status, 0) << run.err.constData();
        EXPECT_FALSE(run.err.contains("scrivolt:")) << run.err.constData();
    }
    EXPECT_TRUE(test::readFile(rtf).startsWith("{\\rtf1"));
    EXPECT_TRUE(test::readFile(rtc).startsWith("\x78\x01"));
    EXPECT_EQ(test::readFile(back), QByteArray("Dear John,\nsecond \xC3\xA9"));

    const ProgramRun dump = runScrivolt({QStringLiteral("--dump"), rtc});
    EXPECT_EQ(dump.status, 0) << dump.err.constData();
    const QList<QByteArray> lines = dump.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << dump.out.constData();
    EXPECT_TRUE(lines.at(0).startsWith("{\"Alignment\":\"paLeft\",\"FirstIndent\":0,"));
    EXPECT_TRUE(lines.at(0).contains("\"Runs\":[{\"Text\":\"Dear John,\",\"Name\":\"Arial\",\"Size\":11,"));
    EXPECT_TRUE(lines.at(1).contains("\"Text\":\"second \xC3\xA9\""));
}

TEST(CommandLine, FailuresExitWithOneAndAMessageAndWriteNoOutput)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("in.txt"));
    writeBytes(text, "text");
    const QString damaged = dir.filePath(QStringLiteral("damaged.rtc"));
    writeBytes(damaged, "\x78\x01garbage");
    const QString out = dir.filePath(QStringLiteral("out.rtf"));
    struct Case {
        QStringList arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--convert", dir.filePath(QStringLiteral("missing.rtf")), out}, "File does not exist or has been moved."},
        {{"--convert", damaged, out}, "damaged"},
        {{"--convert", text, dir.filePath(QStringLiteral("no/folder/out.rtf"))}, "no/folder/out.rtf"},
        {{"--convert", text}, "usage: scrivolt --convert IN OUT"},
        {{"--dump"}, "usage: scrivolt --dump IN"},
        {{"--dump", damaged}, "damaged"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runScrivolt(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.constData();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"damaged.rtc", "in.txt"}));
}

} // namespace
} // namespace scrivolt
