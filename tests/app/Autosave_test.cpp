// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/Autosave.h"

#include "MainWindowFixture.h"
#include "TestSupport.h"
#include "app/CommandId.h"
#include "app/CommandRegistry.h"
#include "app/StartupRecovery.h"
#include "document/DocumentDump.h"
#include "editor/EditorLines.h"
#include "formats/DocumentStream.h"
#include "formats/RtcFormat.h"
#include "formats/rtf/RtfWriter.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace scrivolt {
namespace {

using testing::HasSubstr;

// The letter that orphan recovery files are built from and that the crash child opens.
const QString kCorpusLetter = QStringLiteral(SCRIVOLT_CORPUS "/libreoffice/characters.rtf");

// The document as the recovery file holds it.
QByteArray recoveredDump(const QString& recoveryFile)
{
    // The recovery file is loaded into a document of its own, so the editor is untouched; the dump
    // lets a test look for typed text with a substring match.
    QTextDocument document;
    QTextCursor cursor(&document);
    loadFromBytes(cursor, readRtcFile(recoveryFile), StreamSettings{});
    return dumpDocument(document);
}

// Helpers that reach the Autosave of the fixture's window; they need m_form to exist.
class AutosaveTest : public test::MainWindowFixture {
protected:
    Autosave& autosave() { return m_form->autosave(); }
    // The store belongs to the current window, so this is read again after each createForm().
    QString recoveryFile() { return autosave().store().file(); }

    // The rest of the settings fall back to a default-constructed AutosaveSettings.
    void useInterval(std::chrono::milliseconds interval)
    {
        AutosaveSettings settings;
        settings.interval = interval;
        autosave().setSettings(settings);
    }

    // Waits for the next recovery file to be written.
    bool waitForRecovery()
    {
        // The spy is made before waiting, so only a write after this call counts; it gives false
        // after 20 seconds without one.
        QSignalSpy written(&autosave(), &Autosave::recoveryWritten);
        return written.wait(20'000);
    }

    // Goes through the registry's action, the same path a menu or shortcut takes.
    void trigger(CommandId id) { m_form->commands().action(id)->trigger(); }

    QString recoveryFolder() const { return homeFile(QStringLiteral("recovery")); }
};

// For each way the document can be let go, typing first makes no file within a 60 second interval,
// then a 50 ms interval writes one with the text and a side file, and letting go removes every
// file in the recovery folder.
TEST_F(AutosaveTest, ChangesGetARecoveryFileAfterTheIntervalThatSaveNewOpenAndExitRemove)
{
    QTemporaryDir docs;
    const QString existing = docs.filePath(QStringLiteral("existing.rtf"));
    ASSERT_TRUE(test::writeFile(existing, "{\\rtf1 existing\\par}"));
    const struct {
        const char* name;
        std::function<void()> letGo;
    } cases[] = {
        {"save", [&] {
             m_doubles.prompts.expectSaveFile(docs.filePath(QStringLiteral("saved.rtf")));
             trigger(CommandId::SaveDocument);
         }},
        {"new, changes not saved", [&] {
             m_doubles.prompts.expectMessage(MessageResult::No);
             trigger(CommandId::NewDocument);
         }},
        {"open, changes not saved", [&] {
             m_doubles.prompts.expectMessage(MessageResult::No);
             m_doubles.prompts.expectOpenFile(existing);
             trigger(CommandId::OpenDocument);
         }},
        {"exit", [&] { m_form.reset(); }},
    };
    // The window is created on the first case and again only if a case destroyed it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!m_form)
            createForm();
        const QString file = recoveryFile();
        // A long interval, so the 200 ms wait below shows that typing alone writes nothing yet.
        useInterval(std::chrono::seconds(60));
        QTest::keyClicks(&editor(), QStringLiteral("Typed "));
        // Nothing before the interval has passed.
        QTest::qWait(200);
        EXPECT_FALSE(QFileInfo::exists(file));

        // Shortening the interval while changes are pending is what starts the write here.
        useInterval(std::chrono::milliseconds(50));
        ASSERT_TRUE(waitForRecovery());
        ASSERT_TRUE(QFileInfo::exists(file));
        EXPECT_THAT(recoveredDump(file).toStdString(), HasSubstr("Typed "));
        const QByteArray side = test::readFile(autosave().store().sideFile());
        EXPECT_THAT(side.toStdString(), HasSubstr("Document=" + m_form->session().fileName.toStdString() + "\n"));
        // The Time line is compared to one fixed value, so the time the window reads must be the
        // fixture's, not the clock's.
        EXPECT_THAT(side.toStdString(), HasSubstr("Time=2026-01-02T14:25:30.000\n"));

        // Both the recovery file and its side file must be gone, which the empty folder check
        // covers.
        c.letGo();
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_TRUE(QDir(recoveryFolder()).isEmpty(QDir::Files));
    }
}

// The copy for the recovery file is taken in slices; an edit made between slices must still reach
// the file that is written.
TEST_F(AutosaveTest, AChangeWhileTheCopyIsTakenIsInTheRecoveryFile)
{
    createForm();
    QByteArray text;
    // 20,000 CR LF paragraphs, so the copy cannot finish in one event pass.
    for (int i = 0; i < 20'000; ++i)
        text += "A paragraph of the long document, number " + QByteArray::number(i) + "\r\n";
    QBuffer stream(&text);
    stream.open(QIODevice::ReadOnly);
    editor().lines().loadFromStream(stream);
    // Marked changed so that there is something for autosave to keep after the stream load.
    editor().setModified(true);

    autosave().saveNow();
    // One pass of events runs the first slice only, which the next assertion checks.
    QCoreApplication::processEvents();
    // The copy of 20,000 paragraphs takes more than one slice.
    ASSERT_FALSE(autosave().idle());
    // Inserting at position 0 changes paragraph 0, which the copy took first.
    editor().setSelection(0, 0, false);
    editor().setSelectedText(QStringLiteral("Late "));
    ASSERT_TRUE(waitForRecovery());

    QTextDocument recovered;
    QTextCursor cursor(&recovered);
    loadFromBytes(cursor, readRtcFile(recoveryFile()), StreamSettings{});
    EXPECT_EQ(recovered.firstBlock().text(), QStringLiteral("Late A paragraph of the long document, number 0"));
    // An equal block count shows the whole document was written, not just the part copied before
    // the edit.
    EXPECT_EQ(recovered.blockCount(), editor().document()->blockCount());
}

// A missing section, a zero or a non-number interval falls back to 60 seconds, enabled; only
// Enabled=0 switches it off.
TEST_F(AutosaveTest, SettingsComeFromTheirOwnSectionAndAreKept)
{
    const struct {
        const char* ini;
        bool enabled;
        int seconds;
    } cases[] = {
        {"", true, 60},
        {"[Autosave]\r\nEnabled=0\r\n", false, 60},
        {"[Autosave]\r\nInterval=5\r\n", true, 5},
        {"[Autosave]\r\nInterval=0\r\n", true, 60},
        {"[Autosave]\r\nInterval=soon\r\n", true, 60},
    };
    for (const auto& c : cases) {
        // Each case replaces the whole ini file, so no case sees an earlier one's keys.
        writeHomeFile(QStringLiteral("DoroVedOzad.ini"), c.ini);
        const AutosaveSettings settings = readAutosaveSettings(this->settings());
        EXPECT_EQ(settings.enabled, c.enabled) << c.ini;
        EXPECT_EQ(settings.interval, std::chrono::seconds(c.seconds)) << c.ini;
    }

    // Closing the window writes the settings back: the other section must survive, and Enabled is
    // written as 1 though the file never had it.
    writeHomeFile(QStringLiteral("DoroVedOzad.ini"), "[Font Size]\r\nSize=14\r\n[Autosave]\r\nInterval=30\r\n");
    createForm();
    EXPECT_EQ(autosave().settings().interval, std::chrono::seconds(30));
    m_form.reset();
    EXPECT_EQ(settings().readInteger(QStringLiteral("Font Size"), QStringLiteral("Size"), 0), 14);
    EXPECT_EQ(settings().readInteger(QStringLiteral("Autosave"), QStringLiteral("Interval"), 0), 30);
    // The default of -1 tells a missing key from a written 0.
    EXPECT_EQ(settings().readInteger(QStringLiteral("Autosave"), QStringLiteral("Enabled"), -1), 1);
}

// Even an explicit saveNow and a wait of more than the one second interval write nothing while
// switched off.
TEST_F(AutosaveTest, SwitchedOffItWritesNothing)
{
    writeHomeFile(QStringLiteral("DoroVedOzad.ini"), "[Autosave]\r\nEnabled=0\r\nInterval=1\r\n");
    createForm();
    editor().setSelectedText(QStringLiteral("Typed"));
    autosave().saveNow();
    QTest::qWait(1'500);
    EXPECT_TRUE(autosave().idle());
    EXPECT_FALSE(QFileInfo::exists(recoveryFile()));
}

// ---- Recovery at start ------------------------------------------------------------------------

// The identity of a process that has ended.
ProcessIdentity endedProcess()
{
    // The process has finished, so the store built with its identity looks like one left by a run
    // that ended without cleaning up.
    QProcess process;
    process.start(QStringLiteral("true"), {});
    process.waitForFinished();
    return {process.processId(), 1};
}

class StartupRecoveryTest : public AutosaveTest {
protected:
    // Leaves a recovery file as a crashed run would, with the corpus letter in it.
    RecoveryStore leaveOrphan(const QString& documentName)
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        openDocumentFile(cursor, kCorpusLetter, StreamSettings{});
        m_letterDump = dumpDocument(document);
        const RecoveryStore crashed(recoveryFolder(), endedProcess());
        crashed.write(writeRtf(document), documentName, QDateTime(QDate(2026, 5, 6), QTime(7, 8)));
        return crashed;
    }

    // Answers the recovery question and records what it was asked.
    void answer(RecoveryDialog::Choice choice, QList<int> rows = {0})
    {
        // The recovery question callback returns this; rows default to the first offered entry.
        m_recoveryAnswer = {choice, rows};
    }

    MainWindow& start(const QStringList& arguments = {})
    {
        // The window is built here rather than by the fixture so the recovery question can be
        // answered; the tests check m_offered as soon as start returns.
        m_form = std::make_unique<MainWindow>(QStringList{QStringLiteral("scrivolt")} + arguments);
        m_form->setFadeOutDuration(0);
        m_form->setRecoveryQuestion([this](const QList<RecoveryEntry>& entries) {
            m_offered = entries;
            return m_recoveryAnswer;
        });
        m_form->show();
        QApplication::processEvents();
        return *m_form;
    }

    QByteArray m_letterDump;
    // Without answer(), every file offered is kept.
    RecoveryAnswer m_recoveryAnswer{RecoveryDialog::Choice::Keep, {}};
    QList<RecoveryEntry> m_offered;
};

// Recovering opens the letter exactly, under its old name and marked changed; the old run's file
// moves to this run's store and goes on a normal close.
TEST_F(StartupRecoveryTest, ARecoveredDocumentOpensExactlyUnderItsNameAndUnsaved)
{
    const RecoveryStore crashed = leaveOrphan(QStringLiteral("/letters/aunt.rtf"));
    answer(RecoveryDialog::Choice::Recover);
    start();

    ASSERT_EQ(m_offered.size(), 1);
    EXPECT_EQ(m_offered.first().documentName, QStringLiteral("/letters/aunt.rtf"));
    EXPECT_EQ(dumpDocument(*editor().document()), m_letterDump);
    EXPECT_EQ(m_form->session().fileName, QStringLiteral("/letters/aunt.rtf"));
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Scrivolt 2 - /letters/aunt.rtf"));
    EXPECT_TRUE(editor().modified());
    // The file is now this run's: kept if this run ends badly, gone after a normal end.
    EXPECT_FALSE(QFileInfo::exists(crashed.file()));
    EXPECT_TRUE(QFileInfo::exists(recoveryFile()));
    m_form.reset();
    EXPECT_TRUE(QDir(recoveryFolder()).isEmpty(QDir::Files));
}

// Keep leaves the file through a whole run; Discard removes it and its side file, and after that
// the next start asks nothing.
TEST_F(StartupRecoveryTest, KeptFilesStayAndDiscardedOnesGo)
{
    const RecoveryStore crashed = leaveOrphan(QStringLiteral("Untitled.rtf"));
    answer(RecoveryDialog::Choice::Keep);
    start();
    EXPECT_EQ(m_offered.size(), 1);
    EXPECT_FALSE(editor().modified());
    EXPECT_TRUE(QFileInfo::exists(crashed.file()));
    m_form.reset();
    EXPECT_TRUE(QFileInfo::exists(crashed.file()));

    answer(RecoveryDialog::Choice::Discard);
    start();
    EXPECT_EQ(m_offered.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(crashed.file()));
    EXPECT_FALSE(QFileInfo::exists(crashed.sideFile()));
    // Cleared so an empty list after the third start cannot be left over from the second.
    m_offered.clear();
    m_form.reset();

    // Nothing left: no question at all.
    start();
    EXPECT_TRUE(m_offered.isEmpty());
}

TEST_F(StartupRecoveryTest, ADamagedRecoveryFileIsReportedAndKept)
{
    const RecoveryStore crashed = leaveOrphan(QStringLiteral("/letters/aunt.rtf"));
    QByteArray bytes = test::readFile(crashed.file());
    // Cutting off the last six bytes leaves an RTF copy that cannot be read.
    bytes.chop(6);
    ASSERT_TRUE(test::writeFile(crashed.file(), bytes));
    answer(RecoveryDialog::Choice::Recover);
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    start();

    ASSERT_EQ(m_doubles.prompts.records().size(), 1);
    EXPECT_EQ(m_doubles.prompts.records().first().messageKind, MessageKind::Error);
    EXPECT_THAT(m_doubles.prompts.records().first().text.toStdString(),
                HasSubstr("The recovered copy of /letters/aunt.rtf cannot be read"));
    // The failed recovery leaves an empty, unchanged document, and the damaged file keeps its
    // bytes after the window closes.
    EXPECT_EQ(editor().textLength(), 0);
    EXPECT_FALSE(editor().modified());
    m_form.reset();
    EXPECT_EQ(test::readFile(crashed.file()), bytes);
}

// ---- A real crash ---------------------------------------------------------------------------

// Run by the next test in a child process: the program opens the letter named by
// SCRIVOLT_CRASH_DOCUMENT, is typed into, writes its document's dump, waits for its recovery
// file and then for its end.
TEST(AutosaveCrashChild, DISABLED_TypesWaitsForTheRecoveryFileAndHangs)
{
    // The doubles must live as long as the window does.
    TestDoubles doubles;
    const QString folder = qEnvironmentVariable("SCRIVOLT_CRASH_FOLDER");
    MainWindow window({QStringLiteral("scrivolt"), qEnvironmentVariable("SCRIVOLT_CRASH_DOCUMENT")});
    window.show();
    QApplication::processEvents();
    RichTextEdit& editor = window.editor();
    // The caret goes to position 5, so the typing lands inside the letter's text.
    editor.setSelection(5, 5, false);
    QTest::keyClicks(&editor, QStringLiteral("typed before the crash "));
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, QStringLiteral("and a new paragraph"));
    // Written before waiting, since no edit follows; the parent compares the recovered document
    // against this dump.
    ASSERT_TRUE(test::writeFile(folder + QStringLiteral("/expected.jsonl"), dumpDocument(*editor.document())));
    QSignalSpy written(&window.autosave(), &Autosave::recoveryWritten);
    ASSERT_TRUE(written.wait(30'000));
    // The parent waits for this line; flushing sends it at once through the pipe.
    std::fputs("autosaved\n", stdout);
    std::fflush(stdout);
    // Never returns, so the process ends only when the parent kills it, as in a crash.
    for (;;)
        QTest::qWait(1'000);
}

TEST_F(StartupRecoveryTest, AKilledProgramLeavesItsDocumentForTheNextStartExactly)
{
    QTemporaryDir work;
    // A one-second interval; the child reads this file because its SCRIVOLT_HOME is the fixture's
    // home.
    writeHomeFile(QStringLiteral("DoroVedOzad.ini"), "[Autosave]\r\nInterval=1\r\n");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SCRIVOLT_HOME"), homeFile(QString()));
    environment.insert(QStringLiteral("SCRIVOLT_CRASH_FOLDER"), work.path());
    environment.insert(QStringLiteral("SCRIVOLT_CRASH_DOCUMENT"), kCorpusLetter);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs this same test binary, limited to the disabled child test.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=AutosaveCrashChild.DISABLED_TypesWaitsForTheRecoveryFileAndHangs")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray output;
    // Reads until the marker arrives, the child stops, or 60 seconds pass without output.
    while (!output.contains("autosaved\n") && child.state() == QProcess::Running && child.waitForReadyRead(60'000))
        output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains("autosaved\n")) << output.constData();
    // A kill ends the child as a crash, so no normal close removes its recovery file.
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    // This window starts in the same home and must find exactly the child's file, named after the
    // letter, with the child's document in it.
    answer(RecoveryDialog::Choice::Recover);
    start();
    ASSERT_EQ(m_offered.size(), 1);
    EXPECT_EQ(m_offered.first().documentName, kCorpusLetter);
    const QByteArray expected = test::readFile(work.filePath(QStringLiteral("expected.jsonl")));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_THAT(expected.toStdString(), HasSubstr("typed before the crash "));
    EXPECT_EQ(dumpDocument(*editor().document()), expected);
    EXPECT_TRUE(editor().modified());
}

} // namespace
} // namespace scrivolt
