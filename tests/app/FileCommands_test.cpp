// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/FileCommands.h"

#include "FileSizeLimit.h"
#include "MainWindowFixture.h"
#include "app/CommandRegistry.h"
#include "app/MainWindow.h"
#include "dialogs/DocumentHistoryDialog.h"
#include "editor/ParagraphAttributes.h"
#include "editor/RichTextEdit.h"
#include "editor/TextAttributes.h"
#include "formats/DocumentStream.h"
#include "protect/CryptFile.h"
#include "support/FakePrinting.h"
#include "support/ScriptedPrintDialog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

namespace scrivolt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Any zlib inflater must read a ".rtc" file; this one is zlib's own.
QByteArray inflate(const QByteArray& data)
{
    QByteArray out(int(data.size()) * 20 + 1024, '\0');
    uLongf length = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                   reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()))
        != Z_OK)
        return "<not zlib>";
    out.truncate(int(length));
    return out;
}

// The file commands over a main window whose history starts with one entry.
class FileCommandsTest : public test::MainWindowFixture {
protected:
    FileCommandsTest()
    {
        writeHomeFile(QStringLiteral("FileList.dat"), "/earlier/one.rtf\r\n");
        createForm();
        history = form->FileList();
        commands = std::make_unique<FileCommands>(*form, form->session());
    }
    ~FileCommandsTest() override { EXPECT_THAT(printDialog.problems(), IsEmpty()); }

    QString doc(const QString& name) const { return docs_.filePath(name); }

    // Types the text as a user would, so the document counts as changed.
    void type(const QString& text)
    {
        editor().SetSelectedText(text);
        ASSERT_TRUE(editor().Modified());
    }

    // "Hello " plain and "World" bold, modified.
    void typeFormattedLetter()
    {
        type(QStringLiteral("Hello World"));
        editor().SetSelection(6, 11, false);
        editor().SelectionAttributes().SetStyle(fsBold);
        editor().SetSelection(0, 0, false);
    }

    QString caption(const QString& path) const { return QStringLiteral("Scrivolt 2 - ") + path; }

    QString lastOpenFile() const
    {
        return settings().ReadString(QStringLiteral("LastOpenFile"), QStringLiteral("FileName"), QStringLiteral("<none>"));
    }

    QStringList docsFolder() const { return QDir(docs_.path()).entryList(QDir::Files, QDir::Name); }

    ScriptedPrintDialog printDialog;
    DocumentHistoryDialog* history = nullptr;
    std::unique_ptr<FileCommands> commands;

private:
    QTemporaryDir docs_;
};

TEST_F(FileCommandsTest, SaveAsProposesANameFromTheFirstNonEmptyLine)
{
    struct Case {
        const char* name;
        QString text;
        QString proposal;
    };
    const QString fifty(50, QLatin1Char('x'));
    const Case cases[] = {
        {"leading blanks dropped", QStringLiteral("\n  Dear John,\nHow are you?"), QStringLiteral("Dear John,")},
        {"no letter in the line", QStringLiteral("\n\n2024\nReport"), QStringLiteral("Untitled.rtf")},
        {"long lines cut at 35", fifty + QStringLiteral("\nmore"), fifty.left(35)},
        {"an empty document keeps the name", QStringLiteral(""), QStringLiteral("/kept/name.rtf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor().clearAll();
        form->session().fileName = QStringLiteral("/kept/name.rtf");
        editor().SetSelectedText(c.text);
        doubles.prompts.expectSaveFile(std::nullopt);
        commands->saveDocumentAs();
        const PromptRecord& dialog = doubles.prompts.records().constLast();
        EXPECT_EQ(dialog.kind, PromptKind::SaveFile);
        EXPECT_EQ(dialog.file.fileName, c.proposal);
    }
}

TEST_F(FileCommandsTest, SaveDialogOffersTheFileTypesWithRtfAsDefault)
{
    typeFormattedLetter();
    doubles.prompts.expectSaveFile(std::nullopt);
    commands->saveDocumentAs();
    const FileDialogOptions& options = doubles.prompts.records().constLast().file;
    QStringList names;
    for (const FileFilter& filter : options.filters)
        names << filter.name + QLatin1Char('|') + filter.pattern;
    EXPECT_THAT(names, ElementsAre("Rich Text Files (*.rtf)|*.rtf", "Rich Text Compressed (*.rtc)|*.rtc",
                                   "Word 97-2003 & 6.0/95 - RTF ( *.doc ) |*.doc", "Text Files (*.txt)|*.txt",
                                   "Pascal Files (*.pas)|*.pas", "C++ Source Files (*.cpp)|*.cpp",
                                   "C++ Header Files (*.h)|*.h", "All Files (*.*)|*.*"));
    EXPECT_EQ(options.defaultExtension, "rtf");
    EXPECT_TRUE(options.confirmOverwrite);
    EXPECT_FALSE(options.initialDirectory.isEmpty());
    EXPECT_EQ(FileCommands::OpenFilters()[5].name, "C++ Files (*.cpp)");
}

TEST_F(FileCommandsTest, SaveAsPicksTheFormatByTheExactExtension)
{
    struct Case {
        const char* name;
        bool plain;
    };
    const Case cases[] = {
        {"notes.pas", true}, {"notes.PAS", false}, {"notes.txt", true}, {"unit.h", true},
        {"page.html", false}, {"data.xml", false}, {"letter.rtf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor().clearAll();
        typeFormattedLetter();
        const QString path = doc(QLatin1String(c.name));
        doubles.prompts.expectSaveFile(path);
        commands->saveDocumentAs();

        const QByteArray bytes = readBytes(path);
        if (c.plain)
            EXPECT_EQ(bytes.trimmed(), "Hello World");
        else
            EXPECT_TRUE(bytes.startsWith("{\\rtf1")) << bytes.left(40).toStdString();
        EXPECT_EQ(form->windowTitle(), caption(path));
        EXPECT_EQ(form->session().fileName, path);
        EXPECT_EQ(editor().Title(), QLatin1String(c.name));
        EXPECT_FALSE(editor().Modified());
        EXPECT_FALSE(editor().plainTextMode());
        EXPECT_EQ(history->Items().value(0), path);
        EXPECT_EQ(lastOpenFile(), path);
    }
}

// Only the file is plain: the document in the editor keeps its formatting and its undo
// history, through Save As and through a later Save of the plain-text document.
TEST_F(FileCommandsTest, SavingAsPlainTextLeavesTheDocumentsFormattingAlone)
{
    const auto worldIsBold = [this] {
        editor().SetSelection(6, 7, false);
        const bool bold = editor().SelectionAttributes().Style() & fsBold;
        editor().SetSelection(0, 0, false);
        return bold;
    };
    typeFormattedLetter();
    const QString path = doc(QStringLiteral("notes.txt"));
    doubles.prompts.expectSaveFile(path);
    commands->saveDocumentAs();
    EXPECT_EQ(readBytes(path).trimmed(), "Hello World");
    EXPECT_TRUE(worldIsBold());
    EXPECT_TRUE(editor().CanUndo());

    editor().SetSelection(11, 11, false);
    type(QStringLiteral("!"));
    commands->saveDocument();
    EXPECT_EQ(readBytes(path).trimmed(), "Hello World!");
    EXPECT_TRUE(worldIsBold());
    EXPECT_FALSE(editor().Modified());
    EXPECT_FALSE(editor().plainTextMode());
    editor().undoEdit();
    EXPECT_EQ(editor().Text(), "Hello World");
}

TEST_F(FileCommandsTest, APascalFileReopensAsText)
{
    typeFormattedLetter();
    const QString path = doc(QStringLiteral("notes.pas"));
    doubles.prompts.expectSaveFile(path);
    commands->saveDocumentAs();

    commands->OpenDocument(path);
    EXPECT_EQ(editor().Text(), "Hello World");
    editor().SetSelection(6, 7, false);
    EXPECT_EQ(editor().SelectionAttributes().Style() & fsBold, 0u);
    EXPECT_FALSE(editor().Modified());
}

TEST_F(FileCommandsTest, CompressedFilesAreOneZlibStreamOfTheRtfAndLeaveNoTemporaryFile)
{
    typeFormattedLetter();
    const QString path = doc(QStringLiteral("letter.rtc"));
    doubles.prompts.expectSaveFile(path);
    commands->saveDocumentAs();

    const QByteArray bytes = readBytes(path);
    ASSERT_GE(bytes.size(), 6);
    EXPECT_EQ(quint8(bytes[0]), 0x78);
    EXPECT_EQ(quint8(bytes[1]), 0x01);
    const QByteArray rtf = inflate(bytes);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(40).toStdString();
    EXPECT_TRUE(rtf.contains("World"));
    EXPECT_THAT(docsFolder(), ElementsAre("letter.rtc"));
    EXPECT_FALSE(editor().Modified());
    EXPECT_EQ(form->windowTitle(), caption(path));

    // Read back with its formatting.
    editor().clearAll();
    commands->OpenDocument(path);
    EXPECT_EQ(editor().Text(), "Hello World");
    editor().SetSelection(6, 7, false);
    EXPECT_EQ(editor().SelectionAttributes().Style() & fsBold, unsigned(fsBold));
}

TEST_F(FileCommandsTest, AnUnreadableFileThrowsAndLeavesDocumentAndFilesAlone)
{
    const QString damaged = doc(QStringLiteral("damaged.rtc"));
    const QByteArray bytes = QByteArray::fromHex("7801") + QByteArray(64, '\x5a');
    writeBytes(damaged, bytes);
    const QString truncated = doc(QStringLiteral("truncated.rtc"));
    writeBytes(truncated, QByteArray::fromHex("7801"));
    // A folder exists under the name but cannot be read as a file.
    const QString folder = doc(QStringLiteral("folder.rtf"));
    ASSERT_TRUE(QDir().mkdir(folder));
    typeFormattedLetter();
    const QString title = form->windowTitle();
    const QStringList before = history->Items();

    for (const QString& path : {damaged, truncated, folder}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_THROW(commands->OpenDocument(path), StreamError);
        EXPECT_EQ(editor().Text(), "Hello World");
        EXPECT_TRUE(editor().Modified());
        EXPECT_EQ(form->windowTitle(), title);
        EXPECT_EQ(history->Items(), before);
    }
    EXPECT_THAT(docsFolder(), ElementsAre("damaged.rtc", "truncated.rtc"));
    EXPECT_EQ(readBytes(damaged), bytes);
}

TEST_F(FileCommandsTest, AFailedSaveKeepsThePreviousFile)
{
    for (const char* name : {"report.rtf", "report.rtc", "report.txt"}) {
        SCOPED_TRACE(name);
        const QString path = doc(QLatin1String(name));
        writeBytes(path, "the previous version");
        editor().clearAll();
        commands->SetDocumentName(path);
        // Text that compresses badly, so the compressed file also passes the limit.
        QString text;
        quint32 seed = 7;
        for (int i = 0; i < 40000; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += QChar(u'a' + (seed >> 16) % 26);
        }
        type(text);
        {
            test::FileSizeLimit limit(4096);
            EXPECT_THROW(commands->saveDocument(), StreamError);
        }
        EXPECT_EQ(readBytes(path), "the previous version");
        EXPECT_TRUE(editor().Modified());
        EXPECT_FALSE(editor().plainTextMode());
        QStringList files = docsFolder();
        files.removeAll(QLatin1String(name));
        EXPECT_THAT(files, IsEmpty()) << files.join(' ').toStdString();
        QFile::remove(path);
    }
}

TEST_F(FileCommandsTest, TheSaveQuestionBeforeNew)
{
    struct Case {
        const char* name;
        MessageResult answer;
        bool saveAsCancelled;
        bool emptied;
    };
    const Case cases[] = {
        {"yes, then cancel the save dialog: New goes on", MessageResult::Yes, true, true},
        {"no", MessageResult::No, false, true},
        {"cancel", MessageResult::Cancel, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDoubles local;
        editor().clearAll();
        commands->SetDocumentName(QStringLiteral("Untitled.rtf"));
        type(QStringLiteral("draft"));
        local.prompts.expectMessage(c.answer);
        if (c.saveAsCancelled)
            local.prompts.expectSaveFile(std::nullopt);
        commands->newDocument();
        ASSERT_GE(local.prompts.records().size(), 1);
        EXPECT_EQ(local.prompts.records()[0].text, "Save changes to Untitled.rtf?");
        EXPECT_EQ(local.prompts.records()[0].buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(editor().Text().isEmpty(), c.emptied);
        EXPECT_EQ(editor().Modified(), !c.emptied);
        EXPECT_EQ(form->windowTitle(), caption(QStringLiteral("Untitled.rtf")));
        EXPECT_THAT(local.prompts.problems(), IsEmpty());
    }
}

TEST_F(FileCommandsTest, YesInTheSaveQuestionSavesANamedDocument)
{
    const QString path = doc(QStringLiteral("named.txt"));
    commands->SetDocumentName(path);
    type(QStringLiteral("keep me"));
    doubles.prompts.expectMessage(MessageResult::Yes);
    commands->newDocument();
    EXPECT_EQ(readBytes(path).trimmed(), "keep me");
    EXPECT_EQ(editor().Text(), "");
}

TEST_F(FileCommandsTest, CancelledSaveAsOnASavedDocumentSendsTheNextSaveToSaveAs)
{
    const QString path = doc(QStringLiteral("saved.rtf"));
    type(QStringLiteral("Saved text"));
    doubles.prompts.expectSaveFile(path);
    commands->saveDocumentAs();
    ASSERT_FALSE(editor().Modified());

    doubles.prompts.expectSaveFile(std::nullopt);
    commands->saveDocumentAs();
    EXPECT_EQ(form->windowTitle(), caption(path));
    EXPECT_TRUE(editor().Modified());
    EXPECT_EQ(form->session().fileName, "Untitled.rtf");

    doubles.prompts.expectSaveFile(std::nullopt);
    commands->saveDocument();
    EXPECT_EQ(doubles.prompts.records().constLast().kind, PromptKind::SaveFile);
}

TEST_F(FileCommandsTest, SaveWithoutChangesSaysSo)
{
    doubles.prompts.expectMessage(MessageResult::Ok);
    commands->saveDocument();
    ASSERT_EQ(doubles.prompts.records().size(), 1);
    EXPECT_EQ(doubles.prompts.records()[0].text, "There is nothing to save!");
    EXPECT_EQ(doubles.prompts.records()[0].messageKind, MessageKind::Information);
}

// The document is replaced only by a file that is read: a missing file (which is still
// recorded) and a cancelled dialog leave the text and its name together.
TEST_F(FileCommandsTest, OpenReplacesTheDocumentOnlyWithAFileItReads)
{
    const QString path = doc(QStringLiteral("there.rtf"));
    writeBytes(path, "{\\rtf1\\ansi Opened text\\par}");
    // Nothing of the previous document's formatting survives into the file's text.
    typeFormattedLetter();
    editor().SetSelection(0, 11, false);
    editor().SelectionAttributes().SetStyle(fsBold);
    editor().paragraphAttributes().SetAlignment(paCenter);
    editor().SetModified(false);
    doubles.prompts.expectOpenFile(path);
    commands->openChosenDocument();
    EXPECT_EQ(editor().Text(), "Opened text");
    editor().SetSelection(0, 1, false);
    EXPECT_EQ(editor().SelectionAttributes().Style() & fsBold, 0u);
    EXPECT_EQ(editor().paragraphAttributes().Alignment(), paLeft);
    EXPECT_EQ(form->windowTitle(), caption(path));
    const FileDialogOptions& dialog = doubles.prompts.records().constLast().file;
    EXPECT_EQ(dialog.defaultExtension, "rtf");
    EXPECT_EQ(dialog.fileName, "") << "the name box starts empty";
    EXPECT_TRUE(QFileInfo(dialog.initialDirectory).isDir()) << dialog.initialDirectory.toStdString();

    const QString missing = doc(QStringLiteral("gone.rtf"));
    doubles.prompts.expectOpenFile(missing);
    doubles.prompts.expectMessage(MessageResult::Ok);
    commands->openChosenDocument();
    EXPECT_EQ(promptTexts().constLast(), "File does not exist or has been moved.");
    EXPECT_EQ(doubles.prompts.records().constLast().messageKind, MessageKind::Information);
    EXPECT_EQ(editor().Text(), "Opened text");
    EXPECT_EQ(form->windowTitle(), caption(path));
    EXPECT_THAT(history->Items(), ElementsAre(missing, path, "/earlier/one.rtf"));

    doubles.prompts.expectOpenFile(std::nullopt);
    commands->openChosenDocument();
    EXPECT_EQ(editor().Text(), "Opened text");
    EXPECT_EQ(form->session().fileName, path);
    EXPECT_EQ(history->Items().size(), 3);
}

// Cancelling Open used to leave an empty document under the file's name, unmodified, so
// that the next edit and Save overwrote the file with almost nothing.
TEST_F(FileCommandsTest, CancelledOpenThenEditAndSaveKeepsTheWholeFile)
{
    const QString path = doc(QStringLiteral("letter.rtf"));
    type(QStringLiteral("A long letter"));
    doubles.prompts.expectSaveFile(path);
    commands->saveDocumentAs();

    doubles.prompts.expectOpenFile(std::nullopt);
    commands->openChosenDocument();
    EXPECT_EQ(editor().Text(), "A long letter");
    EXPECT_FALSE(editor().Modified());

    editor().SetSelection(13, 13, false);
    type(QStringLiteral("."));
    commands->saveDocument();
    commands->OpenDocument(path);
    EXPECT_EQ(editor().Text(), "A long letter.");
}

TEST_F(FileCommandsTest, AProtectedFileIsRefusedAndTheDocumentStays)
{
    const QString path = doc(QStringLiteral("secret.rtf"));
    writeBytes(path, "{\\rtf1\\ansi Secret\\par}");
    CryptFile crypt;
    ASSERT_TRUE(crypt.setPassword(QStringLiteral("pw")));
    crypt.setInfile(path);
    crypt.setOutfile(path);
    ASSERT_EQ(crypt.EncryptFile(), CryptOutcome::Done);
    const QByteArray protectedBytes = readBytes(path);

    const QString named = doc(QStringLiteral("current.rtf"));
    commands->SetDocumentName(named);
    type(QStringLiteral("current work"));
    const QStringList before = history->Items();
    doubles.prompts.expectMessage(MessageResult::No); // the save question
    doubles.prompts.expectOpenFile(path);
    doubles.prompts.expectMessage(MessageResult::Ok);
    commands->openChosenDocument();

    EXPECT_EQ(promptTexts().constLast(),
              QStringLiteral("Your File [%1] is Protected. Unprotect it first with Unprotect Document.").arg(path));
    EXPECT_EQ(editor().Text(), "current work");
    EXPECT_TRUE(editor().Modified());
    EXPECT_EQ(form->session().fileName, named);
    EXPECT_EQ(history->Items(), before);
    EXPECT_EQ(readBytes(path), protectedBytes);
}

TEST_F(FileCommandsTest, OpenLastEditedOpensTheStoredNameWithoutRecordingIt)
{
    commands->openLastEdited(); // nothing stored: nothing happens

    const QString path = doc(QStringLiteral("last.rtf"));
    writeBytes(path, "{\\rtf1\\ansi Last one\\par}");
    form->session().lastOpenFileName = path;
    form->SaveLastOpenFile();
    type(QStringLiteral("replaced without a question"));
    commands->openLastEdited();
    EXPECT_EQ(editor().Text(), "Last one");
    EXPECT_FALSE(history->Suppress());

    QFile::remove(path);
    doubles.prompts.expectMessage(MessageResult::Ok);
    commands->openLastEdited();
    EXPECT_THAT(promptTexts(), ElementsAre("File does not exist or has been moved."));
    EXPECT_THAT(history->Items(), ElementsAre("/earlier/one.rtf"));
    EXPECT_FALSE(history->Suppress());
}

TEST_F(FileCommandsTest, HistoryWindowOpensThroughTheMainWindowAndAddsNoSecondEntry)
{
    const QString path = doc(QStringLiteral("listed.rtc"));
    type(QStringLiteral("Listed document"));
    doubles.prompts.expectSaveFile(path);
    commands->saveDocumentAs();
    commands->newDocument();
    history->InsertAtTop(doc(QStringLiteral("missing.rtf")));
    ASSERT_THAT(history->Items(), ElementsAre(doc("missing.rtf"), path, "/earlier/one.rtf"));

    const auto openRow = [this](int row) {
        QTimer::singleShot(0, history, [this, row] {
            history->historyList->clearSelection();
            history->historyList->item(row)->setSelected(true);
            history->openSelected();
        });
        commands->showDocumentHistory();
    };
    openRow(1);
    EXPECT_EQ(editor().Text(), "Listed document");
    EXPECT_EQ(form->windowTitle(), caption(path));
    EXPECT_THAT(history->Items(), ElementsAre(path, doc("missing.rtf"), "/earlier/one.rtf"));

    doubles.prompts.expectMessage(MessageResult::Ok);
    openRow(1);
    EXPECT_EQ(promptTexts().constLast(), "File does not exist or has been moved.");
    EXPECT_THAT(history->Items(), ElementsAre(doc("missing.rtf"), path, "/earlier/one.rtf"));
    EXPECT_FALSE(history->Suppress());
}

TEST_F(FileCommandsTest, SaveSelectedWritesOnlyTheSelectionAndKeepsTheDocument)
{
    const QString named = doc(QStringLiteral("whole.rtf"));
    typeFormattedLetter();
    commands->SetDocumentName(named);
    editor().SetSelection(6, 11, false);

    const QString text = doc(QStringLiteral("part.txt"));
    doubles.prompts.expectSaveFile(text);
    commands->saveSelectionAs();
    EXPECT_EQ(readBytes(text).trimmed(), "World");
    EXPECT_EQ(editor().StreamMode(), 0u);
    EXPECT_TRUE(editor().Modified());
    EXPECT_EQ(form->session().fileName, named);
    EXPECT_EQ(editor().SelectionAttributes().Style() & fsBold, unsigned(fsBold)) << "formatting kept";

    const QString compressed = doc(QStringLiteral("part.rtc"));
    doubles.prompts.expectSaveFile(compressed);
    commands->saveSelectionAs();
    const QByteArray rtf = inflate(readBytes(compressed));
    EXPECT_TRUE(rtf.contains("World"));
    EXPECT_FALSE(rtf.contains("Hello"));
    EXPECT_FALSE(editor().Modified()) << "a compressed selection clears the flag";
    EXPECT_EQ(form->session().fileName, named);
    EXPECT_THAT(history->Items(), ElementsAre(compressed, text, "/earlier/one.rtf"));
}

TEST_F(FileCommandsTest, TheWindowsMenuEntriesRunTheFileCommands)
{
    const QString path = doc(QStringLiteral("from the menu.rtf"));
    type(QStringLiteral("Menu text"));
    doubles.prompts.expectSaveFile(path);
    form->Commands().action(CommandId::SaveDocumentAs)->trigger();
    EXPECT_TRUE(readBytes(path).contains("Menu text"));
    EXPECT_EQ(form->windowTitle(), caption(path));

    bool shown = false;
    QTimer::singleShot(0, history, [this, &shown] {
        shown = history->isVisible();
        history->closeHistory();
    });
    form->Commands().action(CommandId::ShowDocumentHistory)->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(history->isVisible());
}

int firstInkColumn(const QImage& page)
{
    for (int x = 0; x < page.width(); ++x)
        for (int y = 0; y < page.height(); ++y)
            if (qGray(page.pixel(x, y)) < 128)
                return x;
    return -1;
}

TEST_F(FileCommandsTest, PrintingPlacesTheSelectionAndTheDocumentInsideThePrintMargins)
{
    // An 8 by 11 inch sheet at 300 dpi without unprintable margins.
    FakePrinting printer(FakePrinting::sheet({2400, 3300}, 300));
    ScopedService<Printing> guard(&Services::printing, &printer);
    form->session().printMargins.left = 30;
    form->session().printMargins.top = 20;
    commands->SetDocumentName(doc(QStringLiteral("print me.rtf")));
    type(QStringLiteral("First line to print\nSecond line"));
    editor().SetSelection(0, 10, false);

    printDialog.expectShow(PrintRange::Selection);
    commands->printDocument();
    ASSERT_EQ(printer.pages().size(), 1u);
    EXPECT_EQ(printer.lastTitle(), "print me.rtf");
    EXPECT_EQ(printer.jobsEnded(), 1);
    // 30 mm are 354 dots at 300 dpi, whatever part of the document prints.
    const int left = int(30 * 300 / 25.4);
    const int ink = firstInkColumn(printer.pages()[0]);
    EXPECT_GE(ink, left);
    EXPECT_LT(ink, left + 15);
    EXPECT_EQ(editor().PrintPageRect().left(), left);
    EXPECT_EQ(editor().PrintPageRect().top(), int(std::lround(20 * 300 / 25.4)));

    printDialog.expectShow(PrintRange::AllPages);
    commands->printDocument();
    EXPECT_EQ(printer.jobsEnded(), 2);
    const int wholeInk = firstInkColumn(printer.pages().back());
    EXPECT_GE(wholeInk, left);
    EXPECT_LT(wholeInk, left + 15);

    printDialog.expectShow(std::nullopt);
    commands->printDocument();
    EXPECT_EQ(printer.jobsBegun(), 2);
    EXPECT_THAT(printDialog.presets(), ElementsAre(PrintRange::Selection, PrintRange::Selection, PrintRange::Selection));
}

TEST_F(FileCommandsTest, ExitAsksFirst)
{
    doubles.prompts.expectMessage(MessageResult::No);
    commands->exitProgram();
    EXPECT_THAT(promptTexts(), ElementsAre("Are you sure you want to Exit?"));
    EXPECT_TRUE(form->isVisible());

    doubles.prompts.expectMessage(MessageResult::Yes);
    commands->exitProgram();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FileCommandsTest, ExitWithChangesOffersSaveAsThenCloses)
{
    const QString path = doc(QStringLiteral("at exit.rtf"));
    type(QStringLiteral("Unsaved work"));
    doubles.prompts.expectMessage(MessageResult::Yes);
    doubles.prompts.expectSaveFile(path);
    commands->exitProgram();
    EXPECT_EQ(doubles.prompts.records()[0].text, "Save changes?");
    EXPECT_EQ(doubles.prompts.records()[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(readBytes(path).contains("Unsaved work"));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FileCommandsTest, ExitWithChangesAnsweredNoStillMeetsTheClosingQuestion)
{
    type(QStringLiteral("Unsaved work"));
    doubles.prompts.expectMessage(MessageResult::No);
    doubles.prompts.expectMessage(MessageResult::Cancel);
    commands->exitProgram();
    EXPECT_THAT(promptTexts(), ElementsAre("Save changes?", "Save changes to Untitled.rtf?"));
    EXPECT_TRUE(form->isVisible()) << "Cancel in the closing question keeps the window";
    EXPECT_EQ(editor().Text(), "Unsaved work");
}

} // namespace
} // namespace scrivolt
