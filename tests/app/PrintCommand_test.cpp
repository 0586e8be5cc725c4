// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/PrintCommand.h"

#include "desktop/QtPrinting.h"
#include "support/FakePrinting.h"
#include "support/ScopedService.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

QString writeRtf(const QTemporaryDir& dir, const QString& name, int paragraphs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 ";
    for (int i = 0; i < paragraphs; ++i)
        rtf += "Paragraph " + QByteArray::number(i)
               + " holds printable words that wrap over the line.\\par\n";
    rtf += "}";
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(rtf);
    return path;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PrintCommandTest, PrintsIntoAPdfFileWithVectorText)
{
    QTemporaryDir dir;
    const QString in = writeRtf(dir, QStringLiteral("letter.rtf"), 60);
    const QString out = dir.filePath(QStringLiteral("letter.pdf"));
    QtPrinting system;
    ScopedService<Printing> guard(&Services::printing, &system);

    testing::internal::CaptureStderr();
    EXPECT_EQ(runPrintCommand({QStringLiteral("--print"), in, QStringLiteral("--to"), out}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    const QByteArray pdf = readAll(out);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    // Sixty paragraphs do not fit in the default printing rectangle of a 300-dpi page.
    EXPECT_GE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 2);
    // Text is drawn with fonts, not as a picture of the page.
    EXPECT_TRUE(pdf.contains("/FontFile"));
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QProcess extract;
    extract.start(pdftotext, {out, QStringLiteral("-")});
    ASSERT_TRUE(extract.waitForFinished(20000));
    const QString text = QString::fromUtf8(extract.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Paragraph 0 holds printable words")));
    EXPECT_TRUE(text.contains(QStringLiteral("Paragraph 59")));
}

TEST(PrintCommandTest, PrintsOnTheNamedPrinterAndPutsTheSettingsBack)
{
    QTemporaryDir dir;
    const QString in = writeRtf(dir, QStringLiteral("memo.rtf"), 3);
    FakePrinting fake(FakePrinting::sheet(QSize(1400, 2000), 300), {"Office", "Hall"});
    ScopedService<Printing> guard(&Services::printing, &fake);

    EXPECT_EQ(runPrintCommand({QStringLiteral("--print"), in, QStringLiteral("--printer"),
                               QStringLiteral("Hall")}),
              0);
    EXPECT_EQ(fake.lastJobSettings().printerName, QStringLiteral("Hall"));
    EXPECT_TRUE(fake.lastJobSettings().outputFile.isEmpty());
    EXPECT_EQ(fake.lastTitle(), QStringLiteral("memo.rtf"));
    EXPECT_EQ(fake.pages().size(), 1u);
    EXPECT_TRUE(fake.settings().printerName.isEmpty());
}

TEST(PrintCommandTest, FailuresGoToStandardErrorWithStatusOne)
{
    QTemporaryDir dir;
    const QString in = writeRtf(dir, QStringLiteral("memo.rtf"), 3);
    const QString missing = dir.filePath(QStringLiteral("missing.rtf"));
    FakePrinting noPrinter(noPrinterMetrics(), {});
    ScopedService<Printing> guard(&Services::printing, &noPrinter);

    struct Case {
        QStringList arguments;
        const char* message;
    };
    for (const Case& c : {
             Case{{QStringLiteral("--print")}, "usage: scrivolt --print IN"},
             Case{{QStringLiteral("--print"), in, QStringLiteral("--to")}, "usage:"},
             Case{{QStringLiteral("--print"), in, QStringLiteral("--copies"), QStringLiteral("2")},
                  "usage:"},
             Case{{QStringLiteral("--print"), in, QStringLiteral("--to"), QStringLiteral("a.pdf"),
                   QStringLiteral("--to"), QStringLiteral("b.pdf")},
                  "usage:"},
             Case{{QStringLiteral("--print"), missing}, "File does not exist or has been moved."},
             Case{{QStringLiteral("--print"), in}, "Unable to print... No Printer available."},
         }) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(runPrintCommand(c.arguments), 1) << c.arguments.join(u' ').toStdString();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    EXPECT_EQ(noPrinter.jobsBegun(), 0);
}

TEST(PrintCommandTest, TheProgramPrintsIntoAPdfWithoutADisplay)
{
    QTemporaryDir dir;
    const QString in = writeRtf(dir, QStringLiteral("report.rtf"), 5);
    const QString out = dir.filePath(QStringLiteral("report.pdf"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SCRIVOLT_BINARY),
                  {QStringLiteral("--print"), in, QStringLiteral("--to"), out});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(readAll(out).startsWith("%PDF-"));
}

} // namespace
} // namespace scrivolt
