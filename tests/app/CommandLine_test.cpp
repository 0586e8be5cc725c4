// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "FileSizeLimit.h"
#include "FullDisk.h"
#include "SpecialFiles.h"
#include "TestSupport.h"
#include "app/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace scrivolt {
namespace {

// Checks the program's command-line modes from outside. runScrivolt starts the built binary as a
// separate process with no display and collects its exit status, standard output and standard
// error, and each test compares these and the files left behind. The expected statuses are 0 for
// work done, 1 for work that failed and 2 for wrong arguments, with every message on standard
// error. One test calls parseCommandLine in this process to check how arguments are sorted into a
// mode and passed on. Full disks, file-size limits and special files from test helpers make writes
// and reads fail.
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
    // Removing every display variable makes the run match a shell with no graphical session, so a
    // mode that needed a display would fail here.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    // SCRIVOLT_BINARY is the built program's path, given when the test is compiled.
    process.start(QStringLiteral(SCRIVOLT_BINARY), arguments);
    ProgramRun run;
    // A timeout or a crash returns the default run, whose status of -1 fails every status check.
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
    // An ASSERT here ends only this helper, not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(CommandLine, ConvertFollowsTheExtensionsAndDumpPrintsOneLinePerParagraph)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("in.txt"));
    // CRLF line endings and a non-ASCII UTF-8 sequence go in, to be checked at the end of the
    // chain.
    writeBytes(text, "Dear John,\r\nsecond \xC3\xA9");
    const QString rtf = dir.filePath(QStringLiteral("out.rtf"));
    const QString rtc = dir.filePath(QStringLiteral("out.rtc"));
    const QString back = dir.filePath(QStringLiteral("back.pas"));

    // Each conversion reads the previous output, and each output format follows its extension:
    // text to RTF, RTF to .rtc, and .rtc back to text through .pas.
    for (const auto& [from, to] : {std::pair{text, rtf}, std::pair{rtf, rtc}, std::pair{rtc, back}}) {
        const ProgramRun run = runScrivolt({QStringLiteral("--convert"), from, to});
        EXPECT_EQ(run.status, 0) << run.err.constData();
        // A successful run writes nothing prefixed with the program's name to standard error.
        EXPECT_FALSE(run.err.contains("scrivolt:")) << run.err.constData();
    }
    EXPECT_TRUE(test::readFile(rtf).startsWith("{\\rtf1"));
    EXPECT_TRUE(test::readFile(rtc).startsWith("\x78\x01"));
    // Back in text, CRLF has become LF and the non-ASCII bytes are unchanged.
    EXPECT_EQ(test::readFile(back), QByteArray("Dear John,\nsecond \xC3\xA9"));

    const ProgramRun dump = runScrivolt({QStringLiteral("--dump"), rtc});
    EXPECT_EQ(dump.status, 0) << dump.err.constData();
    // One line per paragraph: two paragraphs give exactly two lines.
    const QList<QByteArray> lines = dump.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << dump.out.constData();
    EXPECT_TRUE(lines.at(0).startsWith("{\"Alignment\":\"paLeft\",\"FirstIndent\":0,"));
    // The first run carries the default font name and an 11-point size.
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
    const QString locked = dir.filePath(QStringLiteral("locked.rtf"));
    // "{\rtf1}" protected with the password "pw".
    writeBytes(locked, QByteArray::fromHex("3f10e1027f65777d6f357d"));
    const QString out = dir.filePath(QStringLiteral("out.rtf"));
    struct Case {
        QStringList arguments;
        const char* message;
    };
    // Each case fails at the reading or the writing end: missing or damaged input, a protected
    // file where plain content is needed, an output folder that does not exist, or a file that was
    // never protected.
    const Case cases[] = {
        {{"--convert", dir.filePath(QStringLiteral("missing.rtf")), out}, "File does not exist or has been moved."},
        {{"--convert", damaged, out}, "damaged"},
        {{"--convert", text, dir.filePath(QStringLiteral("no/folder/out.rtf"))}, "no/folder/out.rtf"},
        {{"--dump", damaged}, "damaged"},
        {{"--dump", locked}, "the file is protected; unprotect it first"},
        {{"--print", locked, "--to", dir.filePath(QStringLiteral("out.pdf"))}, "the file is protected; unprotect it first"},
        {{"--protect", dir.filePath(QStringLiteral("missing.rtf")), out, "--password", "k"}, "Cannot open the file ["},
        {{"--protect", text, dir.filePath(QStringLiteral("no/folder/out.sec")), "--password", "k"},
         "no/folder/out.sec"},
        {{"--unprotect", text, "--password", "k"}, "Bad password !"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runScrivolt(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.constData();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
    }
    // Only the three inputs remain, so no failed run left a partial output.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"damaged.rtc", "in.txt", "locked.rtf"}));
}

TEST(CommandLine, HelpAndVersionPrintWithoutADisplay)
{
    // Both spellings of help print the usage to standard output and nothing to standard error.
    for (const char* option : {"--help", "-h"}) {
        const ProgramRun run = runScrivolt({QString::fromLatin1(option)});
        EXPECT_EQ(run.status, 0) << option << run.err.constData();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
        EXPECT_TRUE(run.out.startsWith("Usage: scrivolt [FILE]\n")) << run.out.constData();
        for (const char* mentioned : {"--convert IN OUT", "--dump IN", "--print IN [--printer NAME] [--to OUT.pdf]",
                                      "--protect IN OUT --password P [--force]", "--unprotect FILE --password P",
                                      "--version", "Exit status"})
            EXPECT_TRUE(run.out.contains(mentioned)) << mentioned;
    }
    const ProgramRun version = runScrivolt({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0) << version.err.constData();
    // The version line is compared whole, newline included.
    EXPECT_EQ(version.out, "Scrivolt 2, version 4.6.4.2\n");
    EXPECT_TRUE(version.err.isEmpty()) << version.err.constData();
}

// Wrong arguments are told apart from failed work: status 2, one line saying what is
// wrong and one pointing at --help, and nothing started or written.
TEST(CommandLine, WrongArgumentsExitWithTwoAndPointToHelp)
{
    // The input exists, so each failure below comes from the arguments alone.
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("in.txt"));
    writeBytes(text, "text");
    struct Case {
        QStringList arguments;
        const char* message;
    };
    // Margin cases worked through: on A4, 210 mm wide, left 110 plus right 100 leave nothing; in
    // landscape the 210 mm side is the height, so top 100 plus bottom 110 leave nothing.
    const Case cases[] = {
        {{"--no-such-option"}, "Unknown option 'no-such-option'."},
        {{"--no-such-option", text}, "Unknown option 'no-such-option'."},
        {{"--convert", text}, "--convert expects IN OUT"},
        {{"--dump"}, "--dump expects IN"},
        {{"--print"}, "--print expects IN [--printer NAME] [--to OUT.pdf] [layout options]"},
        {{"--printer"}, "Missing value after '--printer'."},
        {{"--protect", text, dir.filePath(QStringLiteral("out.rtf"))},
         "--protect expects IN OUT --password P [--force]"},
        {{"--dump", text, "--force"}, "--force cannot be used with --dump"},
        {{"--password", "pw", text}, "--password needs --protect or --unprotect"},
        {{"--dump", text, "--convert", text, text}, "--convert and --dump cannot be given together"},
        {{"--dump", text, "-style", "fusion"}, "-style cannot be used with --dump"},
        {{"--print", text, "--paper", "A9"}, "--paper A9: unknown paper (A4, Letter, Legal, A3, A5, ...)"},
        {{"--print", text, "--paper", "Custom"}, "--paper Custom: unknown paper (A4, Letter, Legal, A3, A5, ...)"},
        {{"--print", text, "--margins", "10,10,10"}, "--margins 10,10,10: expects TOP,LEFT,RIGHT,BOTTOM"},
        {{"--print", text, "--margins", "10,-1,10,10"},
         "--margins 10,-1,10,10: each margin must be a number of millimetres, 0 or more"},
        {{"--print", text, "--margins", "10,ten,10,10"},
         "--margins 10,ten,10,10: each margin must be a number of millimetres, 0 or more"},
        {{"--print", text, "--margins", "10,110,100,10"},
         "--margins 10,110,100,10: the margins leave no room on A4 paper"},
        {{"--print", text, "--landscape", "--margins", "100,10,10,110"},
         "--margins 100,10,10,110: the margins leave no room on A4 paper"},
        {{"--print", text, "--per-sheet", "3"}, "--per-sheet 3: expects 1, 2 or 4"},
        {{"--print", text, "--header", "a|b|c|d"}, "--header a|b|c|d: expects at most three captions, LEFT|CENTRE|RIGHT"},
        {{"--print", text, "--footer", ""}, "--footer needs a value"},
        {{"--dump", text, "--landscape"}, "--landscape cannot be used with --dump"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runScrivolt(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments.join(' ').toStdString() << run.err.constData();
        // The whole of standard error is fixed: the prefixed message, then the pointer to --help.
        EXPECT_EQ(run.err, QByteArray("scrivolt: ") + c.message + "\nTry 'scrivolt --help' for more information.\n");
        EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
    }
    // Nothing was written beside the input.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"in.txt"});
}

TEST(CommandLine, ModesGetTheirArgumentsInOneOrder)
{
    using Action = CommandLineRequest::Action;
    struct Case {
        QStringList arguments;
        Action action;
        QStringList passed;
    };
    // Each case gives the arguments, the mode expected and the arguments passed on, which come out
    // in one order whatever order they were typed in.
    const Case cases[] = {
        {{}, Action::Window, {}},
        {{"letter.rtf"}, Action::Window, {"letter.rtf"}},
        {{"--", "-dash.rtf"}, Action::Window, {"-dash.rtf"}},
        {{"-style", "fusion", "letter.rtf"}, Action::Window, {"letter.rtf"}},
        {{"--print", "--to=a.pdf", "in.rtf", "--printer", "P"}, Action::Headless,
         {"--print", "in.rtf", "--printer", "P", "--to", "a.pdf"}},
        {{"--force", "--password", "-pw", "--protect", "in.rtf", "out.rtf"}, Action::Headless,
         {"--protect", "in.rtf", "out.rtf", "--password", "-pw", "--force"}},
        {{"--unprotect", "in.rtf", "--password", "pw"}, Action::Headless,
         {"--unprotect", "in.rtf", "--password", "pw"}},
        {{"--dump", "--", "-dash.rtf"}, Action::Headless, {"--dump", "-dash.rtf"}},
        {{"--version", "letter.rtf"}, Action::Version, {}},
        {{"letter.rtf", "-h"}, Action::Help, {}},
        {{"--print", "in.rtf", "--to", "a.pdf", "--to", "b.pdf"}, Action::UsageError, {}},
        {{"--footer", "{PAGE}", "--print", "in.rtf", "--per-sheet=2", "--landscape", "--paper", "Letter",
          "--margins", "1,2,3,4", "--header", "L|C|R"},
         Action::Headless,
         {"--print", "in.rtf", "--paper", "Letter", "--landscape", "--margins", "1,2,3,4", "--header", "L|C|R",
          "--footer", "{PAGE}", "--per-sheet", "2"}},
        {{"--protect", "in.rtf", "out.rtf", "--password="}, Action::UsageError, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The program name is prepended, as it would come first from the system.
        const CommandLineRequest request = parseCommandLine(QStringList{QStringLiteral("scrivolt")} + c.arguments);
        EXPECT_EQ(request.action, c.action) << request.error.toStdString();
        // Per the cases, "--to=a.pdf" is split into option and value, "--" makes a following dash
        // name a file, -style and its value are not passed on, and print options come back as
        // paper, orientation, margins, header, footer and sheets.
        EXPECT_EQ(request.arguments, c.passed);
        // An error message is present exactly for UsageError; a repeated --to and an empty
        // --password each give one.
        EXPECT_EQ(request.error.isEmpty(), c.action != Action::UsageError);
    }
}

// An RTF document larger than the smallest limit below and than a write buffer.
QByteArray letterRtf()
{
    // \fs22 is 11 points, since RTF font sizes are in half-points.
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 ";
    // 3000 paragraphs of about 35 bytes each come to roughly 100 KB, well past the 1024 given to
    // the size limit below.
    for (int i = 0; i < 3000; ++i)
        rtf += "Paragraph " + QByteArray::number(i * 7919 % 10007) + " of the letter.\\par\n";
    return rtf + "}";
}

std::map<QString, QByteArray> contents(const QStringList& paths)
{
    std::map<QString, QByteArray> files;
    // Keyed by path, so the snapshots taken before and after compare as whole maps.
    for (const QString& path : paths)
        files[path] = test::readFile(path);
    return files;
}

// Every writing mode, once on a full disk and once past a file-size limit (as with
// "ulimit -f 1"): each exits with 1, names the file and the system's reason, and leaves
// every file as it was, the earlier output included.
TEST(CommandLine, WritesThatFailKeepThePreviousFilesAndExitWithOne)
{
    QTemporaryDir source;
    const QString input = source.filePath(QStringLiteral("in.rtf"));
    writeBytes(input, letterRtf());
    // runAll takes a function that maps a file name to its path in the place under test, and the
    // reason text the system gives for the failure.
    const auto runAll = [&](const auto& filePath, const char* reason) {
        const QString doc = filePath(QStringLiteral("doc.rtf"));
        const QString sealed = filePath(QStringLiteral("doc.sec"));
        // Four outputs hold earlier content, doc.rtf is protected in place and doc.sec is
        // unprotected in place, so every writing mode has a file it must keep.
        const QStringList files{filePath(QStringLiteral("out.rtf")), filePath(QStringLiteral("out.rtc")),
                                filePath(QStringLiteral("out.txt")), filePath(QStringLiteral("out.sec")), doc,
                                sealed};
        const std::map<QString, QByteArray> before = contents(files);
        const struct {
            QStringList arguments;
            QString target;
        } runs[] = {
            {{"--convert", input, files.at(0)}, files.at(0)},
            {{"--convert", input, files.at(1)}, files.at(1)},
            {{"--convert", input, files.at(2)}, files.at(2)},
            {{"--protect", input, files.at(3), "--password", "k", "--force"}, files.at(3)},
            {{"--protect", doc, doc, "--password", "k"}, doc},
            {{"--unprotect", sealed, "--password", "k"}, sealed},
        };
        for (const auto& r : runs) {
            const ProgramRun run = runScrivolt(r.arguments);
            EXPECT_EQ(run.status, 1) << r.arguments.join(' ').toStdString();
            // The message must name the file being written and carry the system's reason.
            EXPECT_TRUE(run.err.contains(r.target.toUtf8()) && run.err.contains(reason)) << run.err.constData();
        }
        // Every file, the earlier outputs included, reads as it did before.
        EXPECT_EQ(contents(files), before);
    };
    // Runs before any failure is set up, so doc.sec comes from a successful protect run.
    const auto prepare = [&](const auto& filePath) {
        for (const char* name : {"out.rtf", "out.rtc", "out.txt", "out.sec"})
            writeBytes(filePath(QLatin1String(name)), "previous");
        writeBytes(filePath(QStringLiteral("doc.rtf")), letterRtf());
        ASSERT_EQ(runScrivolt({"--protect", filePath(QStringLiteral("doc.rtf")), filePath(QStringLiteral("doc.sec")),
                               "--password", "k"})
                      .status,
                  0);
    };
    {
        test::FullDisk disk;
        // The full-disk part runs only where the helper could mount its disk.
        if (disk.mounted()) {
            const auto filePath = [&disk](const QString& name) { return disk.filePath(name); };
            prepare(filePath);
            // Filled after preparing, so only the runs under test meet the full disk.
            disk.fill();
            runAll(filePath, "No space left on device");
            // Exactly the six prepared files remain: no failed run left anything behind on the
            // disk.
            EXPECT_EQ(disk.entries().size(), 6);
        }
    }
    QTemporaryDir dir;
    const auto filePath = [&dir](const QString& name) { return dir.filePath(name); };
    prepare(filePath);
    {
        // The limit holds only for this scope; the preparation above ran without it.
        const test::FileSizeLimit limit(1024);
        runAll(filePath, "File too large");
    }
    // Hidden files count too, so no hidden temporary was left behind by a failed write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 6);
}

TEST(CommandLine, DevicesAndFifosAreNeitherReadNorReplaced)
{
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("doc.rtf"));
    writeBytes(doc, "{\\rtf1 text}");
    // One special file per kind the helper could make; the test needs at least one.
    const std::vector<test::SpecialFile> specials = test::makeSpecialFiles(dir);
    ASSERT_FALSE(specials.empty());
    for (const test::SpecialFile& special : specials) {
        const QString& path = special.path;
        // Each special file is tried as the output, as the input, and as the file protected or
        // unprotected in place.
        const QList<QStringList> runs = {
            {"--convert", doc, path},   {"--convert", path, dir.filePath(QStringLiteral("out.rtf"))},
            {"--dump", path},           {"--protect", doc, path, "--password", "k", "--force"},
            {"--protect", path, dir.filePath(QStringLiteral("out.sec")), "--password", "k"},
            {"--unprotect", path, "--password", "k"},
        };
        for (const QStringList& arguments : runs) {
            const ProgramRun run = runScrivolt(arguments);
            EXPECT_EQ(run.status, 1) << arguments.join(' ').toStdString();
            // Documents quote the name, protected files bracket it.
            const QString reason = QStringLiteral(": it is a %1, not a regular file").arg(QLatin1String(special.kind));
            // The name is followed by a quote or a bracket, then the reason naming the file's
            // kind.
            EXPECT_TRUE(run.err.contains((path + QLatin1Char('"') + reason).toUtf8())
                        || run.err.contains((path + QLatin1Char(']') + reason).toUtf8()))
                << arguments.join(' ').toStdString() << ": " << run.err.constData();
            // The helper must report each special file as it was before the run.
            EXPECT_TRUE(special.intact()) << arguments.join(' ').toStdString();
        }
    }
    QStringList expected{QStringLiteral("doc.rtf")};
    // Neither out.rtf nor out.sec was written, whichever run failed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), expected);
}

TEST(CommandLine, ConvertExportsPicturesAndPdfByTheExtensionOfOut)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("a.rtf"));
    // Two page breaks give three pages.
    writeBytes(input, "{\\rtf1\\ansi one\\par\\page two\\par\\page three}");

    // Picture output writes one file per page, numbered from 1, and not the named file itself.
    const ProgramRun pictures = runScrivolt({QStringLiteral("--convert"), input, dir.filePath(QStringLiteral("out.png"))});
    EXPECT_EQ(pictures.status, 0) << pictures.err.constData();
    EXPECT_EQ(pictures.out, "[ 3 ] separate image(s) have been created from your document.\n");
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("out - Page %1.png").arg(page)))) << page;
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out.png"))));

    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const ProgramRun document = runScrivolt({QStringLiteral("--convert"), input, pdf});
    EXPECT_EQ(document.status, 0) << document.err.constData();
    EXPECT_EQ(document.out, "Document succesfully exported to PDF format.\n");
    // "/Count 3" in the PDF's page tree means three pages.
    EXPECT_TRUE(test::readFile(pdf).contains("/Count 3"));

    const QString missing = dir.filePath(QStringLiteral("gone/out.jpg"));
    const ProgramRun failed = runScrivolt({QStringLiteral("--convert"), input, missing});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.err.contains("scrivolt: Cannot create file")) << failed.err.constData();
    EXPECT_TRUE(failed.out.isEmpty());
    // The failed export did not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("gone"))));
}

} // namespace
} // namespace scrivolt
