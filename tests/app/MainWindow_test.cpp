// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "MainWindowFixture.h"

#include "FileSizeLimit.h"
#include "TestSupport.h"

#include "app/CommandRegistry.h"
#include "app/ErrorDialog.h"
#include "app/ScrivoltApplication.h"
#include "app/widgets/DocumentStatusBar.h"
#include "app/widgets/FontSizeEdit.h"
#include "dialogs/DocumentHistoryDialog.h"
#include "editor/TextAttributes.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWindow>

#include <stdexcept>

namespace scrivolt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using MainWindowTest = MainWindowFixture;

// Writes the bytes to `name` inside `dir` and returns the full path, so a test can pass that path
// on the command line or drop it.
QString writeDocument(const QTemporaryDir& dir, const QString& name, const QByteArray& rtf)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(rtf);
    return path;
}

// With no ini file, the boxes and margins take their defaults: Arial, size 11 and 26 on every
// side. Destroying the window writes those same values to DoroVedOzad.ini.
TEST_F(MainWindowTest, SettingsDefaultToTheDocumentedValuesAndAreWrittenOnDestruction)
{
    createForm();
    EXPECT_EQ(m_form->fontName().currentText(), "Arial");
    EXPECT_EQ(m_form->fontSize().value(), 11);
    EXPECT_EQ(m_form->session().printMargins.top, 26);
    EXPECT_EQ(m_form->session().printMargins.bottom, 26);
    // The settings are written when the window is destroyed, so the ini is read only after the
    // reset.
    m_form.reset();

    const ProfileFile ini = settings();
    EXPECT_EQ(ini.readString("Font Name", "Name", "?"), "Arial");
    EXPECT_EQ(ini.readInteger("Font Size", "Size", -1), 11);
    for (const char* key : {"TopSize", "LeftSize", "RightSize", "BottomSize"})
        EXPECT_EQ(ini.readInteger("Print Margins", key, -1), 26) << key;
}

TEST_F(MainWindowTest, StoredSettingsReachTheBoxesTheTypingSizeAndTheMargins)
{
    // Sections and keys use CRLF line ends, the same layout settings() reads back.
    writeHomeFile("DoroVedOzad.ini", "[Font Name]\r\nName=Courier New\r\n[Font Size]\r\nSize=20\r\n"
                                     "[Print Margins]\r\nTopSize=10\r\nLeftSize=11\r\nRightSize=12\r\nBottomSize=13\r\n");
    createForm();
    EXPECT_EQ(m_form->fontName().currentText(), "Courier New");
    EXPECT_EQ(m_form->fontSize().value(), 20);
    EXPECT_EQ(m_form->session().printMargins.top, 10);
    EXPECT_EQ(m_form->session().printMargins.left, 11);
    EXPECT_EQ(m_form->session().printMargins.right, 12);
    EXPECT_EQ(m_form->session().printMargins.bottom, 13);

    // Types one character and selects it, so the selection attributes reflect what typing
    // produces: size 20 from the stored size.
    QTest::keyClicks(&editor(), "x");
    editor().setSelection(0, 1, false);
    EXPECT_EQ(editor().selectionAttributes().size(), 20);
    // The stored name is only shown; the typed text keeps the editor's font, which the box
    // shows as soon as the selection moves.
    const QString typedFont = editor().selectionAttributes().name();
    EXPECT_NE(typedFont, "Courier New");
    EXPECT_EQ(m_form->fontName().currentText(), typedFont);

    // The size box, the margin and a cleared modified flag are changed before the reset. Clearing
    // the flag keeps the destructor from asking to save.
    m_form->fontSize().setValue(14);
    m_form->session().printMargins.left = 30;
    editor().setModified(false);
    m_form.reset();
    EXPECT_EQ(settings().readInteger("Font Size", "Size", -1), 14);
    EXPECT_EQ(settings().readInteger("Print Margins", "LeftSize", -1), 30);
    // The font name written back is the name the box ended up showing, not the stored "Courier
    // New".
    EXPECT_EQ(settings().readString("Font Name", "Name", "?"), typedFont);
}

// The write is capped at the size of the old file, so the new settings no longer fit. The old file
// must come through byte for byte, and one error box must give the path and the reason.
TEST_F(MainWindowTest, SettingsThatCannotBeWrittenKeepTheOldFileWholeAndSaySo)
{
    const QByteArray stored("[Font Size]\r\nSize=20\r\n[Print Margins]\r\nTopSize=10\r\n");
    writeHomeFile("DoroVedOzad.ini", stored);
    createForm();
    m_form->fontSize().setValue(14);
    m_form->session().printMargins.top = 30;
    // Scripts the OK answer for the single error box that the failed write raises while the window
    // is destroyed.
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    {
        // The limit lives only in this block, so it is in force just while the destructor writes
        // the settings.
        const test::FileSizeLimit limit(stored.size());
        m_form.reset();
    }
    ASSERT_EQ(m_doubles.prompts.records().size(), 1);
    EXPECT_EQ(m_doubles.prompts.records().first().text,
              QStringLiteral("Unable to write to %1: File too large").arg(homeFile("DoroVedOzad.ini")));
    EXPECT_EQ(m_doubles.prompts.records().first().messageKind, MessageKind::Error);
    // The ini still holds exactly the stored bytes, so the failed write did not truncate or partly
    // replace it.
    EXPECT_EQ(test::readFile(homeFile("DoroVedOzad.ini")), stored);
}

TEST_F(MainWindowTest, TheHelpLanguageFileChoosesTheHelpFile)
{
    struct Case {
        const char* content; // nullptr: no file
        bool afrikaans;
    };
    // Only a first line reading exactly "WordAfr.hlp" picks the Afrikaans help. Lines after the
    // first are ignored, the match is case-sensitive, and an empty or missing file falls back to
    // English.
    const Case cases[] = {
        {"WordAfr.hlp\r\nignored", true},
        {"WordAfr.hlp", true},
        {"wordafr.HLP\r\n", false},
        {"WordEng.hlp\r\n", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "<missing>");
        if (c.content) {
            writeHomeFile("WordHelp.dat", c.content);
        } else {
            removeHomeFile("WordHelp.dat");
            // Only the missing file produces a prompt, which is why exactly one record is expected
            // after the loop.
            m_doubles.prompts.expectMessage(MessageResult::Ok);
        }
        createForm();
        EXPECT_EQ(m_form->helpFile(), c.afrikaans ? "WordAfr.hlp" : "WordEng.hlp");
        EXPECT_EQ(m_form->commands().action(CommandId::UseAfrikaansHelp)->isChecked(), c.afrikaans);
        EXPECT_EQ(m_form->commands().action(CommandId::UseEnglishHelp)->isChecked(), !c.afrikaans);
        // Each case destroys its window, so the next createForm reads WordHelp.dat afresh.
        m_form.reset();
    }
    ASSERT_EQ(m_doubles.prompts.records().size(), 1);
    EXPECT_EQ(m_doubles.prompts.records().first().text, "HelpFile not Found!");
    EXPECT_EQ(m_doubles.prompts.records().first().messageKind, MessageKind::Plain);
}

TEST_F(MainWindowTest, AMissingCommandLineFileGivesAnUntitledDocumentWithoutAQuestion)
{
    // A path that does not exist does not fail: the window shows "Untitled.rtf" unmodified and
    // asks nothing.
    createForm({"/no/such/folder/letter.rtf"});
    EXPECT_EQ(m_form->session().fileName, "Untitled.rtf");
    EXPECT_EQ(m_form->windowTitle(), "Scrivolt 2 - Untitled.rtf");
    EXPECT_FALSE(editor().modified());
    EXPECT_THAT(m_doubles.prompts.records(), IsEmpty());
}

// Opening from the command line sets the file name and title and loads the text unmodified. The
// path is also added to the recent-file list, which the fixture starts empty.
TEST_F(MainWindowTest, AnExistingCommandLineFileIsOpened)
{
    QTemporaryDir docs;
    const QString path = writeDocument(docs, "letter.rtf", "{\\rtf1\\ansi Dear John,\\par}");
    createForm({path});
    EXPECT_EQ(m_form->session().fileName, path);
    EXPECT_EQ(editor().text(), "Dear John,");
    EXPECT_FALSE(editor().modified());
    EXPECT_EQ(m_form->windowTitle(), "Scrivolt 2 - " + path);
    EXPECT_THAT(m_form->fileList()->items(), ElementsAre(path));
    // Laid out at the width it is shown in: right-aligned text would otherwise be clipped.
    EXPECT_EQ(qRound(editor().document()->pageSize().width()), editor().viewport()->width());
}

// Drops are tried twice, first directly and then as drag events. Cancel in the save question
// leaves the typed text alone, and No discards it and opens only the first of the two files.
TEST_F(MainWindowTest, DroppedFilesOpenOnlyTheFirstAfterTheSaveQuestion)
{
    QTemporaryDir docs;
    const QString first = writeDocument(docs, "first.rtf", "{\\rtf1\\ansi First\\par}");
    const QString second = writeDocument(docs, "second.rtf", "{\\rtf1\\ansi Second\\par}");
    createForm();
    editor().setSelectedText("typed");

    m_doubles.prompts.expectMessage(MessageResult::Cancel);
    m_form->openDroppedFiles({first, second});
    EXPECT_EQ(editor().text(), "typed");
    EXPECT_TRUE(editor().modified());
    // The question names the current document and offers Yes, No and Cancel.
    EXPECT_THAT(promptTexts(), ElementsAre("Save changes to Untitled.rtf?"));
    EXPECT_EQ(m_doubles.prompts.records().first().buttons, MessageButtons::YesNoCancel);

    m_doubles.prompts.expectMessage(MessageResult::No);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    // The viewport has to accept the drag enter before the drop event is sent, as happens in a
    // real drag.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor().viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor().viewport(), &drop);
    EXPECT_EQ(editor().text(), "First");
    EXPECT_EQ(m_form->session().fileName, first);
}

// Closing an unmodified document asks nothing, and destroying the window then writes the default
// size 11.
TEST_F(MainWindowTest, ClosingAnUnchangedDocumentAsksNothingAndWritesTheSettings)
{
    createForm();
    EXPECT_TRUE(m_form->close());
    EXPECT_THAT(m_doubles.prompts.records(), IsEmpty());
    m_form.reset();
    EXPECT_EQ(settings().readInteger("Font Size", "Size", -1), 11);
}

TEST_F(MainWindowTest, CancelInTheSaveQuestionKeepsTheWindowOpen)
{
    createForm();
    editor().setSelectedText("unsaved");
    m_doubles.prompts.expectMessage(MessageResult::Cancel);
    // close() returns false while Cancel is chosen, and the window and its text stay as they were.
    EXPECT_FALSE(m_form->close());
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_EQ(editor().text(), "unsaved");

    m_doubles.prompts.expectMessage(MessageResult::No);
    EXPECT_TRUE(m_form->close());
    // The second close asked the same question again and was answered No, so two identical prompts
    // were recorded.
    EXPECT_THAT(promptTexts(), ElementsAre("Save changes to Untitled.rtf?", "Save changes to Untitled.rtf?"));
}

// Opens the exception dialog through the guard that wraps every event, reads it while it is
// up, and closes it.
struct DialogView {
    QString title, message, closedCaption, openCaption, address, type, memo;
    // Starts as true so that, if no dialog came up and the timer found nothing to read, the test's
    // check of this field fails.
    bool detailsShownAtFirst = true;
};

// Runs `command` under the event guard and reads the exception dialog while it is up, then closes
// it. Returns what was read; the guard must report that the call did not complete.
DialogView throwThroughTheEventGuard(const std::function<void()>& command)
{
    DialogView view;
    ErrorDialog::install();
    // A zero-delay timer fires inside the dialog's modal loop, so it can read the dialog. It finds
    // the dialog through activeModalWidget and returns without reading if none is up.
    QTimer::singleShot(0, [&view] {
        auto* dialog = dynamic_cast<ErrorDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        view.title = dialog->windowTitle();
        view.message = dialog->messageText();
        view.detailsShownAtFirst = dialog->detailsShown();
        view.closedCaption = dialog->detailsCaption();
        // Opening the details changes the caption and shows the address, type and memo, which are
        // read only after this.
        dialog->toggleDetails();
        view.openCaption = dialog->detailsCaption();
        view.address = dialog->addressText();
        view.type = dialog->typeText();
        view.memo = dialog->memoText();
        dialog->accept();
    });
    // callGuarded returns the callable's result, here true. False is expected because the command
    // threw and the guard caught it.
    const bool delivered = ScrivoltApplication::callGuarded([&] {
        command();
        return true;
    });
    EXPECT_FALSE(delivered);
    return view;
}

TEST_F(MainWindowTest, AnExceptionInACommandIsShownByTheExceptionDialog)
{
    createForm();
    // The window's own commands are all declared, so the failing one lives in a registry of
    // its own, owned by the window like theirs.
    CommandRegistry commands(m_form.get());
    // The exception text has two lines, to show how the dialog splits the first line from the
    // rest.
    commands.add({CommandId::NewDocument, "Failing", {}, {}, [] {
                      throw std::runtime_error("Disk gone\nwhile writing letter.rtf");
                  }});
    const DialogView view = throwThroughTheEventGuard(
        [&commands] { commands.action(CommandId::NewDocument)->trigger(); });

    EXPECT_EQ(view.title, "Error");
    // The message is the exception text up to its first line break, with a full stop added.
    EXPECT_EQ(view.message, "Disk gone.");
    EXPECT_FALSE(view.detailsShownAtFirst);
    EXPECT_EQ(view.closedCaption, "&Details >>");
    EXPECT_EQ(view.openCaption, "<< &Details");
    // The address is at least eight upper-case hex digits; its value differs from run to run, so
    // only the form is checked.
    EXPECT_THAT(view.address.toStdString(), testing::MatchesRegex("Error address: [0-9A-F]{8,}"));
    EXPECT_EQ(view.type, "Error Type: std::runtime_error");
    // The memo names the running executable, then holds the whole exception text with "\n" turned
    // into "\r\n".
    EXPECT_EQ(view.memo, "Exception in module " + QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                             + ".\r\nDisk gone\r\nwhile writing letter.rtf");
    // The program goes on: the window still works.
    EXPECT_TRUE(m_form->isVisible());
}

// A text that already ends with "." gets no second full stop.
TEST_F(MainWindowTest, AMessageThatEndsASentenceGetsNoSecondStop)
{
    const DialogView view = throwThroughTheEventGuard([] { throw std::logic_error("Already done."); });
    EXPECT_EQ(view.message, "Already done.");
}

// A failure raised while the exception dialog is up goes to a plain error prompt instead of a
// second dialog.
TEST_F(MainWindowTest, AnExceptionWhileTheDialogIsUpGoesToAPlainErrorBox)
{
    ErrorDialog::install();
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<ErrorDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Thrown from the timer inside the first dialog's modal loop, so the first dialog is still
        // showing.
        ScrivoltApplication::callGuarded([]() -> bool { throw std::runtime_error("Second failure"); });
        dialog->accept();
    });
    ScrivoltApplication::callGuarded([]() -> bool { throw std::runtime_error("First failure"); });
    // Only the second failure is a prompt record; the first one was shown by the exception dialog,
    // which the prompt doubles do not record.
    ASSERT_EQ(m_doubles.prompts.records().size(), 1);
    EXPECT_EQ(m_doubles.prompts.records().first().text, "Second failure");
    EXPECT_EQ(m_doubles.prompts.records().first().messageKind, MessageKind::Error);
}

// Every menu entry as "Menu|Submenu|Caption|Shortcut".
void collect(const QMenu& menu, const QString& path, QStringList& out)
{
    // Walks submenus recursively, adding their captions to the path. Each leaf adds its shortcut,
    // or nothing, so a trailing "|" means the item has no shortcut.
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        if (action->menu())
            collect(*action->menu(), path + "|" + action->text(), out);
        else
            out << path + "|" + action->text() + "|" + action->shortcut().toString();
    }
}

TEST_F(MainWindowTest, TheMenuBarHoldsEveryCaptionAndShortcut)
{
    createForm();
    QStringList titles;
    QStringList entries;
    for (QAction* top : m_form->menuBar()->actions()) {
        titles << top->text();
        // Every menu bar action is taken to carry a menu, and its title starts the path.
        collect(*top->menu(), top->text(), entries);
    }
    EXPECT_THAT(titles, ElementsAre("&File", "&Edit", "&Insert", "F&ormat", "&Tools", "&Help"));
    const char* const expected[] = {
        "&File|&New|Ctrl+N", "&File|&Open...|Ctrl+O", "&File|Open Last Edited Document|",
        "&File|&Save|Ctrl+S", "&File|Save &As...|", "&File|Save Selec&ted As...|",
        "&File|Export Document as PDF...|", "&File|Export Document as|Windows Bitmap (*.bmp)...|",
        "&File|Export Document as|Tagged Information File Format 6.0 (*.tiff)...|",
        "&File|Print Preview...|", "&File|&Print...|Ctrl+P", "&File|Send|E-Mail Program|Ctrl+E",
        "&File|Send|MS E-Mail...|", "&File|Document History...|Ctrl+H", "&File|E&xit|",
        "&Edit|&Undo |Ctrl+Z", "&Edit|&Redo |Ctrl+Y", "&Edit|Cu&t|Ctrl+X", "&Edit|&Copy|Ctrl+C",
        "&Edit|&Paste|Ctrl+V", "&Edit|Paste &Special...|", "&Edit|Select A&ll|", "&Edit|&Find...|Ctrl+F",
        "&Edit|Find &Next|F3", "&Edit|Find and R&eplace...|Ctrl+R", "&Edit|&Object Properties...|",
        "&Insert|&Object...|F4", "&Insert|&Picture...|F5", "&Insert|From Character Map...|",
        "&Insert|Emotional Icons...|", "&Insert|&DateTime|Long Date - dd mmmm yyyy|",
        "&Insert|Afrikaanse Skrif|Brief inleiding|Heil die leser|",
        "&Insert|English Text|Letter ending|Take care|", "&Insert|Characters|Copyright \u00a9|",
        "F&ormat|Font...|F6", "F&ormat|&Paragraph...|", "F&ormat|&Numbering...|",
        "F&ormat|Underline Type|DashDotDot|", "F&ormat|Pr&otected Text|", "F&ormat|&Disabled Text|",
        "F&ormat|&Hidden Text|", "F&ormat|WordWrap On|", "F&ormat|Set Right Margin...|",
        "F&ormat|Default Right Margin|", "F&ormat|Bold|Ctrl+B", "F&ormat|UnderLine Text|Ctrl+U",
        "F&ormat|Italic|Ctrl+I", "&Tools|Spelling...|F7", "&Tools|&Word Count...|",
        "&Tools|Set Timer Alarm...|", "&Tools|Envelope Printer|F8", "&Tools|Text Sorter|F9",
        "&Tools|&Protect Document...|F10", "&Tools|&Unprotect Document...|F11", "&Help|Help Index|F1",
        "&Help|Help in Afrikaans|", "&Help|Help in English|", "&Help|Check for Updates...|",
        "&Help|Get Application Version...|", "&Help|About Orvane Office Scrivolt2|",
    };
    // Checks with contains, not full equality, so further entries may exist. Captions are compared
    // as they stand, including the trailing space in "&Undo " and "&Redo ".
    for (const char* entry : expected)
        EXPECT_TRUE(entries.contains(QString::fromUtf8(entry))) << entry;
}

TEST_F(MainWindowTest, TheContextMenuPopsUpOnTheRightButtonOnly)
{
    createForm();
    QStringList captions;
    for (QAction* action : m_form->popupMenu().actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // Separators appear as "-", so their places in the context menu are checked along with the
    // captions.
    EXPECT_THAT(captions, ElementsAre("Cu&t", "&Copy", "&Paste", "-", "P&rint Preview...", "-", "Select &All",
                                      "&Delete", "-", "&Undo", "R&edo"));

    // A left click leaves the menu hidden, while a right press brings it up at once.
    QTest::mouseClick(editor().viewport(), Qt::LeftButton);
    EXPECT_FALSE(m_form->popupMenu().isVisible());
    QTest::mousePress(editor().viewport(), Qt::RightButton);
    EXPECT_TRUE(m_form->popupMenu().isVisible());
    m_form->popupMenu().hide();
}

// Select All and Cut empty the editor, and Paste brings the text back. Deleting the first 6
// characters removes "alpha ", Undo restores it and the context menu's redo removes it again.
TEST_F(MainWindowTest, TheEditCommandsWorkThroughTheEditor)
{
    createForm();
    editor().setSelectedText("alpha beta");
    m_form->commands().action(CommandId::SelectAll)->trigger();
    m_form->commands().action(CommandId::Cut)->trigger();
    EXPECT_EQ(editor().text(), "");
    m_form->commands().action(CommandId::Paste)->trigger();
    EXPECT_EQ(editor().text(), "alpha beta");
    editor().setSelection(0, 6, false);
    m_form->commands().action(CommandId::DeleteSelection)->trigger();
    EXPECT_EQ(editor().text(), "beta");
    m_form->commands().action(CommandId::Undo)->trigger();
    EXPECT_EQ(editor().text(), "alpha beta");
    m_form->commands().action(CommandId::ContextRedo)->trigger();
    EXPECT_EQ(editor().text(), "beta");
}

TEST_F(MainWindowTest, LaterVersionFeaturesAreOffWithTheFirstEditorVersion)
{
    // The editor version is 1 only while the window is created and is set back to 3 at once. The
    // actions stay disabled, so that state is fixed when the window is built.
    RichTextEdit::setRichEditVersionForTesting(1);
    createForm();
    RichTextEdit::setRichEditVersionForTesting(3);
    for (const CommandId id : {CommandId::Superscript, CommandId::Subscript, CommandId::BackgroundColour,
                               CommandId::Underline, CommandId::ToggleDisabledText, CommandId::ToggleHiddenText})
        EXPECT_FALSE(m_form->commands().action(id)->isEnabled()) << commandName(id).toStdString();
}

TEST_F(MainWindowTest, EveryCommandIsDeclaredUnderItsNameAndEveryPictureIsShown)
{
    createForm();
    // Every id in allCommandIds must be in the window's registry, and its action's objectName must
    // equal commandName(id).
    for (const CommandId id : allCommandIds) {
        ASSERT_TRUE(m_form->commands().contains(id)) << commandName(id).toStdString();
        EXPECT_EQ(m_form->commands().action(id)->objectName(), commandName(id));
    }

    // Buttons and menu items take their pictures by name: a picture that nothing shows, or a
    // button whose picture is missing, means the two fell apart.
    const auto drawn = [](const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); };
    QList<QImage> shown;
    for (const QToolBar* bar : m_form->findChildren<QToolBar*>()) {
        for (const QAction* action : bar->actions()) {
            if (action->isSeparator() || action->objectName().isEmpty())
                continue; // the calculator, the font boxes and the clock are widgets
            EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
            shown << drawn(action->icon());
        }
    }
    // Menu items of the menu bar and the context menu add their pictures too. Items without one
    // add the rendering of a null icon, which matches no picture file.
    QList<QMenu*> menus = m_form->menuBar()->findChildren<QMenu*>();
    menus << &m_form->popupMenu();
    for (const QMenu* menu : std::as_const(menus))
        for (const QAction* action : menu->actions())
            shown << drawn(action->icon());
    const QStringList pictures = QDir(QStringLiteral(":/icons")).entryList();
    // An empty resource listing would pass the loop below without checking anything.
    EXPECT_FALSE(pictures.isEmpty());
    // Each picture file in the resources must match at least one picture that a button or menu
    // item shows.
    for (const QString& picture : pictures)
        EXPECT_TRUE(shown.contains(drawn(QIcon(QStringLiteral(":/icons/") + picture)))) << picture.toStdString();
}

TEST_F(MainWindowTest, HintsSplitIntoTooltipAndStatusBarText)
{
    createForm();
    QAction* newDocument = m_form->commands().action(CommandId::NewDocument);
    // The tooltip and status tip come from one hint split at "|".
    EXPECT_EQ(newDocument->toolTip(), "New Document");
    EXPECT_EQ(newDocument->statusTip(), "Start a New Blank Document.");

    // A non-empty status tip switches the bar to its single simple panel with that text, and an
    // empty one brings the panels back.
    QStatusTipEvent hover("Start a New Blank Document.");
    QApplication::sendEvent(m_form.get(), &hover);
    EXPECT_TRUE(m_form->documentStatusBar().simplePanel());
    EXPECT_EQ(m_form->documentStatusBar().currentMessage(), "Start a New Blank Document.");
    QStatusTipEvent leave("");
    QApplication::sendEvent(m_form.get(), &leave);
    EXPECT_FALSE(m_form->documentStatusBar().simplePanel());
}

TEST_F(MainWindowTest, TheWindowSystemIsHandedTheCaptionWithNothingAppended)
{
    // Qt on X11 and Wayland appends " — " and the display name to a title unless the title
    // ends with that name; the program's display name is the application title.
    const QString savedName = QGuiApplication::applicationDisplayName();
    // The display name is set to the application title before the window is created and is
    // restored at the end.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Scrivolt 2"));
    createForm();
    QWindow& window = *m_form->windowHandle();
    // Records the display name and the window title at every display name change, to see what the
    // window system was handed.
    QList<std::pair<QString, QString>> states; // display name and window title at each change
    const QMetaObject::Connection watch = QObject::connect(
        qApp, &QGuiApplication::applicationDisplayNameChanged,
        [&] { states.append({QGuiApplication::applicationDisplayName(), window.title()}); });

    ScrivoltApplication::showExactTitle(*m_form);
    QObject::disconnect(watch);
    EXPECT_EQ(window.title(), "Scrivolt 2 - Untitled.rtf");
    // Two changes are expected: the first to the full caption, the second back to the application
    // title.
    ASSERT_EQ(states.size(), 2);
    // At the first change the title ends with the display name, so Qt appends nothing to it.
    EXPECT_TRUE(states[0].second.endsWith(states[0].first)) << states[0].first.toStdString();
    EXPECT_EQ(states[0].second, "Scrivolt 2 - Untitled.rtf");
    // Message boxes still read the application title from it.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Scrivolt 2");
    QGuiApplication::setApplicationDisplayName(savedName);
}

TEST_F(MainWindowTest, TheStatusBarHasSixPanelsOfTheGivenWidths)
{
    createForm();
    // Pixel widths of the six panels in order: line and column, modified state and four more.
    const int widths[] = {120, 60, 50, 175, 175, 50};
    for (int i = 0; i < DocumentStatusBar::panelCount; ++i)
        EXPECT_EQ(m_form->documentStatusBar().panelWidth(i), widths[i]) << i;
    EXPECT_EQ(m_form->documentStatusBar().panelText(0), "Line:   1  Col:   1");
    // Any edit marks the document modified, which panel 1 reports.
    editor().setSelectedText("x");
    EXPECT_EQ(m_form->documentStatusBar().panelText(1), "Modified");
}

TEST_F(MainWindowTest, ALeftClickOnALinkOpensItAndOtherButtonsDoNothing)
{
    createForm();
    // A right-button click on a link reaches no shell call. A left click hands the exact link text
    // to the shell once.
    emit editor().linkClicked("https://example.org/page", Qt::RightButton);
    EXPECT_THAT(m_doubles.shell.calls(), IsEmpty());
    emit editor().linkClicked("https://example.org/page", Qt::LeftButton);
    ASSERT_EQ(m_doubles.shell.calls().size(), 1);
    EXPECT_EQ(m_doubles.shell.calls().first().target, "https://example.org/page");
}

TEST_F(MainWindowTest, ProtectedTextChangesOnlyWhenTheWindowAllowsIt)
{
    createForm();
    bool allow = true;
    // By default the change is refused and `allow` is set to false; after
    // session().allowProtectedChange is set, the same call sets it to true.
    m_form->confirmProtectedChange(0, 1, allow);
    EXPECT_FALSE(allow);
    m_form->session().allowProtectedChange = true;
    m_form->confirmProtectedChange(0, 1, allow);
    EXPECT_TRUE(allow);
}

} // namespace
} // namespace scrivolt::test
