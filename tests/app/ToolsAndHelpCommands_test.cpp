// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "MainWindowFixture.h"

#include "app/CommandRegistry.h"
#include "app/commands/HelpCommands.h"
#include "app/commands/ToolsCommands.h"
#include "app/widgets/AlarmClock.h"
#include "app/widgets/ClockDisplay.h"
#include "dialogs/HelpViewer.h"
#include "dialogs/SpellingCorrectionDialog.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

namespace scrivolt::test {
namespace {

using testing::ElementsAre;

// The alarm rings at 14:25:00 but not again at :01 or :59 of the same minute, nor late in the day.
// After midnight the time of day is earlier again, which re-arms it, so the next 14:25:00 rings.
TEST(AlarmClock, GoesOffOnceInTheAlarmMinuteAndAgainOnlyAfterTheTimeOfDayWasEarlier)
{
    AlarmClock alarm;
    EXPECT_FALSE(alarm.check(QTime(0, 0, 0))) << "no alarm before one is set";
    alarm.setAlarmTime(QTime(14, 25, 0));
    const struct {
        QTime now;
        bool raised;
    } ticks[] = {
        {QTime(14, 24, 59), false}, {QTime(14, 25, 0), true},   {QTime(14, 25, 1), false},
        {QTime(14, 25, 59), false}, {QTime(23, 59, 59), false}, {QTime(0, 0, 0), false},
        {QTime(14, 25, 0), true},   {QTime(14, 25, 2), false},
    };
    for (const auto& tick : ticks)
        EXPECT_EQ(alarm.check(tick.now), tick.raised) << tick.now.toString().toStdString();

    // A tick skipped by a busy moment still raises it within the minute, from its seconds on.
    alarm.setAlarmTime(QTime(9, 5, 30));
    EXPECT_FALSE(alarm.check(QTime(9, 5, 29)));
    // 9:05:42 is still in the alarm minute and past its 30 seconds, so it rings though the :30
    // tick never came. 9:06:00 is outside the minute.
    EXPECT_TRUE(alarm.check(QTime(9, 5, 42)));
    EXPECT_FALSE(alarm.check(QTime(9, 6, 0)));
}

// Accepted input is hours 0 to 23 and minutes 0 to 59, with optional seconds 0 to 59, and
// surrounding spaces are ignored. One part, four parts, a sign, letters, an empty string, the
// wrong separator and a three-digit hour are all refused. value_or maps a refusal to an invalid
// QTime, which is how the table marks it.
TEST(AlarmClock, AcceptsHoursMinutesAndOptionalSecondsWithTheLocaleSeparator)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const struct {
        const char* text;
        QTime time; // invalid: refused
    } cases[] = {
        {"14:25", QTime(14, 25)}, {"14:25:30", QTime(14, 25, 30)}, {" 9:05 ", QTime(9, 5)}, {"0:00:00", QTime(0, 0)},
        {"25:00", QTime()},       {"14:60", QTime()},              {"14:25:60", QTime()}, {"14", QTime()},
        {"1:2:3:4", QTime()},     {"-1:00", QTime()},              {"ab:cd", QTime()},    {"14.25", QTime()},
        {"", QTime()},            {"123:00", QTime()},
    };
    for (const auto& testCase : cases) {
        const std::optional<QTime> parsed = AlarmClock::parseTime(QLatin1String(testCase.text), english);
        EXPECT_EQ(parsed.value_or(QTime()), testCase.time) << testCase.text;
    }
    // A locale that separates with a dot takes the dot.
    const QLocale finnish(QLocale::Finnish, QLocale::Finland);
    // The separator is read from the locale, and parseTime then accepts that separator.
    EXPECT_EQ(AlarmClock::timeSeparator(finnish), QLatin1Char('.'));
    EXPECT_EQ(AlarmClock::parseTime(QStringLiteral("14.25"), finnish).value_or(QTime()), QTime(14, 25));
}

class ToolsAndHelpCommandsTest : public MainWindowFixture {
protected:
    // Fires the registered action, the same path a menu click takes.
    void trigger(CommandId id) { m_form->commands().action(id)->trigger(); }
    QAction* action(CommandId id) { return m_form->commands().action(id); }
};

TEST_F(ToolsAndHelpCommandsTest, TheAlarmIsSetByTheInputBoxAndRingsOnceOnTheClockTick)
{
    createForm();
    // Prompt answers are used in order: first the input text, then the Ok for the error box that
    // follows.
    m_doubles.prompts.expectInput(QStringLiteral("25:00"));
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    trigger(CommandId::SetAlarm);
    // The one beep comes from the refused entry.
    EXPECT_EQ(m_doubles.sound.beeps(), 1);
    EXPECT_EQ(m_doubles.prompts.records().at(0).caption, "Set the Timer Alarm");
    EXPECT_EQ(m_doubles.prompts.records().at(0).text, "Enter Alarm Time in 24-Hour Format eg.hh:mm:ss - 14:25:30");
    EXPECT_EQ(m_doubles.prompts.records().at(1).text, "Invalid Format! - Try Again.");
    EXPECT_EQ(m_doubles.prompts.records().at(1).messageKind, MessageKind::Error);
    // A refused entry leaves the alarm unset.
    EXPECT_FALSE(m_form->clock().alarm().alarmTime().isValid());

    m_doubles.prompts.expectInput(QStringLiteral("14:25"));
    trigger(CommandId::SetAlarm);
    EXPECT_EQ(m_form->clock().alarm().alarmTime(), QTime(14, 25));

    // Cancel keeps the alarm as it was.
    m_doubles.prompts.expectInput(std::nullopt);
    trigger(CommandId::SetAlarm);
    EXPECT_EQ(m_form->clock().alarm().alarmTime(), QTime(14, 25));

    const int messagesBefore = m_doubles.messages.calls();
    // The fake clock is moved to the alarm time, and tick reads that clock.
    m_doubles.clock.set(QDateTime(QDate(2026, 1, 2), QTime(14, 25, 0)));
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    m_form->clock().tick();
    EXPECT_EQ(m_doubles.sound.beeps(), 1 + ToolsCommands::alarmBeeps);
    EXPECT_GE(m_doubles.messages.calls() - messagesBefore, ToolsCommands::alarmBeeps);
    EXPECT_EQ(m_doubles.prompts.records().last().text, "Your Alarm has been Activated!");
    EXPECT_EQ(m_doubles.prompts.records().last().messageKind, MessageKind::Information);
    // The clock shows 12-hour time with seconds and AM/PM.
    EXPECT_EQ(m_form->clock().text(), "2:25:00 PM");

    // One second later, in the same minute, there are no further beeps.
    m_doubles.clock.set(QDateTime(QDate(2026, 1, 2), QTime(14, 25, 1)));
    m_form->clock().tick();
    EXPECT_EQ(m_doubles.sound.beeps(), 1 + ToolsCommands::alarmBeeps);
}

TEST_F(ToolsAndHelpCommandsTest, CompanionsStartByNameAndMailAndUpdatesGoToTheDesktop)
{
    createForm();
    // Each companion is started by program name with no arguments.
    for (const CommandId id : {CommandId::StartEnvelopePrinter, CommandId::StartTextSorter, CommandId::StartSpreadsheet,
                               CommandId::StartWebBrowser, CommandId::StartEmailProgram})
        trigger(id);
    // A companion that does not start is not reported.
    m_doubles.shell.accepts = false;
    trigger(CommandId::StartTextSorter);
    QStringList started;
    for (const RecordingShell::Call& call : m_doubles.shell.calls()) {
        EXPECT_EQ(call.request, RecordingShell::Request::StartProgram);
        EXPECT_TRUE(call.arguments.isEmpty());
        started << call.target;
    }
    EXPECT_THAT(started, ElementsAre("scrivolt-envelopes", "scrivolt-sorter", "scrivolt-spreadsheet",
                                     "scrivolt-browser", "scrivolt-mail", "scrivolt-sorter"));
    EXPECT_TRUE(m_doubles.prompts.records().isEmpty());

    m_doubles.prompts.expectMessage(MessageResult::Ok);
    // The shell still refuses here, so composing mail shows an error box.
    trigger(CommandId::ComposeMail);
    EXPECT_EQ(m_doubles.shell.calls().last().request, RecordingShell::Request::ComposeMail);
    EXPECT_EQ(m_doubles.prompts.records().last().text, "Error sending mail");
    EXPECT_EQ(m_doubles.prompts.records().last().messageKind, MessageKind::Error);
    m_doubles.shell.accepts = true;
    trigger(CommandId::ComposeMail);
    // Once the shell accepts, no new prompt is added and the record count stays 1.
    EXPECT_EQ(m_doubles.prompts.records().size(), 1);

    trigger(CommandId::CheckForUpdates);
    EXPECT_EQ(m_doubles.shell.calls().last().request, RecordingShell::Request::OpenUrl);
    EXPECT_EQ(m_doubles.shell.calls().last().target, "https://scrivolt.org/updates");

    m_doubles.prompts.expectMessage(MessageResult::Ok);
    // The version is shown in an information box.
    trigger(CommandId::ShowApplicationVersion);
    EXPECT_EQ(m_doubles.prompts.records().last().text, "Application Version - 4.6.4.2");
    EXPECT_EQ(m_doubles.prompts.records().last().messageKind, MessageKind::Information);
}

TEST_F(ToolsAndHelpCommandsTest, TheHelpLanguageChoiceOpensThatHelpAndIsStored)
{
    createForm();
    // The help index opens a viewer on the English help by default.
    trigger(CommandId::HelpIndex);
    auto* viewer = m_form->findChild<HelpViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->browser().source(), QUrl("qrc:/help/en/index.html"));

    // Choosing Afrikaans switches the viewer, sets the help file name and checks only that menu
    // item. The name is also written with CRLF to a file in the home folder.
    trigger(CommandId::UseAfrikaansHelp);
    EXPECT_EQ(viewer->browser().source(), QUrl("qrc:/help/af/index.html"));
    EXPECT_EQ(m_form->helpFile(), "WordAfr.hlp");
    EXPECT_TRUE(action(CommandId::UseAfrikaansHelp)->isChecked());
    EXPECT_FALSE(action(CommandId::UseEnglishHelp)->isChecked());
    QFile stored(homeFile("WordHelp.dat"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), "WordAfr.hlp\r\n");
    stored.close();

    // A help language file that cannot be written: the help still opens, the error
    // reaches the exception dialog, and neither item stays checked.
    removeHomeFile("WordHelp.dat");
    // A folder in place of the file makes the write fail. The viewer and the help file name have
    // already changed when trigger throws, and both menu items are left unchecked.
    ASSERT_TRUE(QDir(homeFile({})).mkdir("WordHelp.dat"));
    EXPECT_THROW(trigger(CommandId::UseEnglishHelp), std::runtime_error);
    EXPECT_EQ(viewer->browser().source(), QUrl("qrc:/help/en/index.html"));
    EXPECT_EQ(m_form->helpFile(), "WordEng.hlp");
    EXPECT_FALSE(action(CommandId::UseAfrikaansHelp)->isChecked());
    EXPECT_FALSE(action(CommandId::UseEnglishHelp)->isChecked());
}

TEST_F(ToolsAndHelpCommandsTest, TheAboutBoxComesFromItsLibraryOrTheMissingPartIsNamed)
{
    createForm();
    // The variable is saved here and restored after the loop, so other tests see it unchanged.
    const QByteArray previous = qgetenv("SCRIVOLT_ABOUTBOX");
    const struct {
        const char* library;
        const char* message; // nullptr: the box shows
    } cases[] = {
        {SCRIVOLT_ABOUTBOX_LIBRARY, nullptr},
        {"/nonexistent/AboutBox", "Unable to load Quorvel Software DLL."},
        {SCRIVOLT_OTHER_LIBRARY, "Unable to locate DLL."},
    };
    // Each case points SCRIVOLT_ABOUTBOX at a library. The build's about-box library shows the
    // box, a missing path gives one error, and the other library gives a different one.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.library);
        qputenv("SCRIVOLT_ABOUTBOX", testCase.library);
        QString shownTitle;
        QStringList shownLines;
        if (testCase.message) {
            m_doubles.prompts.expectMessage(MessageResult::Ok);
        } else {
            // The zero-delay timer runs once the modal box's event loop is spinning. It reads the
            // title and every label, then closes the box so trigger can return.
            QTimer::singleShot(0, [&] {
                QWidget* box = QApplication::activeModalWidget();
                ASSERT_NE(box, nullptr);
                shownTitle = box->windowTitle();
                for (const QLabel* label : box->findChildren<QLabel*>())
                    shownLines << label->text();
                box->close();
            });
        }
        trigger(CommandId::About);
        if (testCase.message) {
            EXPECT_EQ(m_doubles.prompts.records().last().text, testCase.message);
            EXPECT_EQ(m_doubles.prompts.records().last().messageKind, MessageKind::Error);
        } else {
            EXPECT_EQ(shownTitle, "About Orvane Office Scrivolt2");
            EXPECT_TRUE(shownLines.contains("Version 4.6.4.2"));
        }
    }
    qputenv("SCRIVOLT_ABOUTBOX", previous);
}

TEST_F(ToolsAndHelpCommandsTest, SpellingCorrectsThroughTheDialogAndSummarises)
{
    createForm();
    editor().setPlainText(QStringLiteral("Teh cat sat\non teh mat"));
    int asked = 0;
    // The correction dialog answered as a user would: each misspelling changed by hand.
    std::function<void()> answer;
    // Polls every 10 ms until the active modal widget is the correction dialog. It types the
    // replacement by hand, capitalised for the first misspelling, clicks Change, and waits again
    // for the second.
    answer = [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != "SpellingCorrectionDialog") {
            QTimer::singleShot(10, answer);
            return;
        }
        auto* correction = static_cast<SpellingCorrectionDialog*>(dialog);
        ++asked;
        correction->replacementEdit().setText(asked == 1 ? "The" : "the");
        correction->button(CorrectionAnswer::Action::Change)->click();
        if (asked < 2)
            QTimer::singleShot(10, answer);
    };
    QTimer::singleShot(10, answer);
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    trigger(CommandId::CheckSpelling);
    EXPECT_EQ(asked, 2);
    // The six words are Teh, cat, sat, on, teh and mat; two of them were changed.
    EXPECT_EQ(editor().text(), "The cat sat\r\non the mat");
    EXPECT_EQ(m_doubles.prompts.records().last().text,
              "*** Document Spell-Check Completed ***\r\n\r\n              6 words checked.\r\n\r\n"
              "              2 words replaced.");
}

} // namespace
} // namespace scrivolt::test
