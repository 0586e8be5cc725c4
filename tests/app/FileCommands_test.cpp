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

// Tests the main window's file commands against real files in a temporary folder: proposing names
// and saving in each format, compressed files, failed reads and writes, the save question before
// New and Exit, Open, the document history and printing. The fixture writes a one-entry history
// file before building the form, then builds FileCommands over that form and its session. Each
// test calls the commands directly and reads back the bytes on disk, the window title, the editor
// state, the history list and the prompt records. Prompt answers are scripted in the order the
// command asks for them.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as "<missing>", so comparisons against expected content
    // fail instead of matching an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // An ASSERT in a void helper only leaves the helper; the caller goes on, and its later checks
    // fail on the content that was never written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Any zlib inflater must read a ".rtc" file; this one is zlib's own.
QByteArray inflate(const QByteArray& data)
{
    // Room for the output is twenty times the input plus 1024 bytes; an RTF that inflates to more
    // makes uncompress fail, and the result comes back as "<not zlib>".
    QByteArray out(int(data.size()) * 20 + 1024, '\0');
    uLongf length = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                   reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()))
        != Z_OK)
        return "<not zlib>";
    // length now holds the bytes actually produced, so the unused zero padding is cut off.
    out.truncate(int(length));
    return out;
}

// The file commands over a main window whose history starts with one entry.
class FileCommandsTest : public test::MainWindowFixture {
protected:
    FileCommandsTest()
    {
        // Written before createForm so the history window loads "/earlier/one.rtf" as its only
        // entry, the tail of the later history comparisons.
        writeHomeFile(QStringLiteral("FileList.dat"), "/earlier/one.rtf\r\n");
        createForm();
        m_history = m_form->fileList();
        // FileCommands works on the same form and session the window uses, so its changes show in
        // the title, the session and the history.
        m_commands = std::make_unique<FileCommands>(*m_form, m_form->session());
    }
    // Every test ends by checking that the scripted print dialog recorded no problems.
    ~FileCommandsTest() override { EXPECT_THAT(m_printDialog.problems(), IsEmpty()); }

    QString doc(const QString& name) const { return m_docs.filePath(name); }

    // Types the text as a user would, so the document counts as changed.
    void type(const QString& text)
    {
        // setSelectedText inserts at the caret, replacing any selection; the assert makes sure the
        // edit counted as a change.
        editor().setSelectedText(text);
        ASSERT_TRUE(editor().modified());
    }

    // "Hello " plain and "World" bold, modified.
    void typeFormattedLetter()
    {
        type(QStringLiteral("Hello World"));
        editor().setSelection(6, 11, false);
        // Offsets 6 to 11 cover "World"; the caret goes back to 0 so later typing starts at the
        // front.
        editor().selectionAttributes().setStyle(fsBold);
        editor().setSelection(0, 0, false);
    }

    // The expected window title is this prefix followed by the full document path.
    QString caption(const QString& path) const { return QStringLiteral("Scrivolt 2 - ") + path; }

    QString lastOpenFile() const
    {
        return settings().readString(QStringLiteral("LastOpenFile"), QStringLiteral("FileName"), QStringLiteral("<none>"));
    }

    QStringList docsFolder() const { return QDir(m_docs.path()).entryList(QDir::Files, QDir::Name); }

    ScriptedPrintDialog m_printDialog;
    DocumentHistoryDialog* m_history = nullptr;
    std::unique_ptr<FileCommands> m_commands;

private:
    QTemporaryDir m_docs;
};

TEST_F(FileCommandsTest, SaveAsProposesANameFromTheFirstNonEmptyLine)
{
    struct Case {
        const char* name;
        QString text;
        QString proposal;
    };
    const QString fifty(50, QLatin1Char('x'));
    // The first non-blank line is trimmed; a first line without a letter, "2024", gives
    // Untitled.rtf rather than moving on to "Report"; a 50-character line is cut to its first 35;
    // an empty document proposes its current name unchanged.
    const Case cases[] = {
        {"leading blanks dropped", QStringLiteral("\n  Dear John,\nHow are you?"), QStringLiteral("Dear John,")},
        {"no letter in the line", QStringLiteral("\n\n2024\nReport"), QStringLiteral("Untitled.rtf")},
        {"long lines cut at 35", fifty + QStringLiteral("\nmore"), fifty.left(35)},
        {"an empty document keeps the name", QStringLiteral(""), QStringLiteral("/kept/name.rtf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor().clearAll();
        // Each case starts from an empty editor and the same current name, so only the typed text
        // decides the proposal.
        m_form->session().fileName = QStringLiteral("/kept/name.rtf");
        editor().setSelectedText(c.text);
        m_doubles.prompts.expectSaveFile(std::nullopt);
        m_commands->saveDocumentAs();
        const PromptRecord& dialog = m_doubles.prompts.records().constLast();
        EXPECT_EQ(dialog.kind, PromptKind::SaveFile);
        EXPECT_EQ(dialog.file.fileName, c.proposal);
    }
}

TEST_F(FileCommandsTest, SaveDialogOffersTheFileTypesWithRtfAsDefault)
{
    typeFormattedLetter();
    m_doubles.prompts.expectSaveFile(std::nullopt);
    m_commands->saveDocumentAs();
    const FileDialogOptions& options = m_doubles.prompts.records().constLast().file;
    QStringList names;
    for (const FileFilter& filter : options.filters)
        names << filter.name + QLatin1Char('|') + filter.pattern;
    // Eight filters in this order, with RTF first and rtf as the default extension.
    EXPECT_THAT(names, ElementsAre("Rich Text Files (*.rtf)|*.rtf", "Rich Text Compressed (*.rtc)|*.rtc",
                                   "Word 97-2003 & 6.0/95 - RTF ( *.doc ) |*.doc", "Text Files (*.txt)|*.txt",
                                   "Pascal Files (*.pas)|*.pas", "C++ Source Files (*.cpp)|*.cpp",
                                   "C++ Header Files (*.h)|*.h", "All Files (*.*)|*.*"));
    EXPECT_EQ(options.defaultExtension, "rtf");
    EXPECT_TRUE(options.confirmOverwrite);
    EXPECT_FALSE(options.initialDirectory.isEmpty());
    // The open dialog's list differs from the save list: its sixth entry is named C++ Files.
    EXPECT_EQ(FileCommands::openFilters()[5].name, "C++ Files (*.cpp)");
}

TEST_F(FileCommandsTest, SaveAsPicksTheFormatByTheExactExtension)
{
    struct Case {
        const char* name;
        bool plain;
    };
    // Only lower-case .pas, .txt and .h save as plain text: "notes.PAS" saves as RTF, so the match
    // is case-sensitive, and html and xml give RTF too.
    const Case cases[] = {
        {"notes.pas", true}, {"notes.PAS", false}, {"notes.txt", true}, {"unit.h", true},
        {"page.html", false}, {"data.xml", false}, {"letter.rtf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor().clearAll();
        typeFormattedLetter();
        const QString path = doc(QLatin1String(c.name));
        m_doubles.prompts.expectSaveFile(path);
        m_commands->saveDocumentAs();

        const QByteArray bytes = readBytes(path);
        // Plain files hold only the letters; every other case must start with the RTF header.
        if (c.plain)
            EXPECT_EQ(bytes.trimmed(), "Hello World");
        else
            EXPECT_TRUE(bytes.startsWith("{\\rtf1")) << bytes.left(40).toStdString();
        // A successful Save As sets the title, the session name and the editor title (the bare
        // file name), and clears the modified flag. It leaves plain-text mode off, puts the path
        // at the top of the history and stores it as the last opened file.
        EXPECT_EQ(m_form->windowTitle(), caption(path));
        EXPECT_EQ(m_form->session().fileName, path);
        EXPECT_EQ(editor().title(), QLatin1String(c.name));
        EXPECT_FALSE(editor().modified());
        EXPECT_FALSE(editor().plainTextMode());
        EXPECT_EQ(m_history->items().value(0), path);
        EXPECT_EQ(lastOpenFile(), path);
    }
}

// Only the file is plain: the document in the editor keeps its formatting and its undo
// history, through Save As and through a later Save of the plain-text document.
TEST_F(FileCommandsTest, SavingAsPlainTextLeavesTheDocumentsFormattingAlone)
{
    // Reads the bold of the W at offset 6, then puts the caret back at 0 so the check leaves the
    // selection as it found it.
    const auto worldIsBold = [this] {
        editor().setSelection(6, 7, false);
        const bool bold = editor().selectionAttributes().style() & fsBold;
        editor().setSelection(0, 0, false);
        return bold;
    };
    typeFormattedLetter();
    const QString path = doc(QStringLiteral("notes.txt"));
    m_doubles.prompts.expectSaveFile(path);
    m_commands->saveDocumentAs();
    EXPECT_EQ(readBytes(path).trimmed(), "Hello World");
    EXPECT_TRUE(worldIsBold());
    EXPECT_TRUE(editor().canUndo());

    // Appends "!" at offset 11, the end of the text, so Save writes "Hello World!" to the same
    // .txt file without a dialog.
    editor().setSelection(11, 11, false);
    type(QStringLiteral("!"));
    m_commands->saveDocument();
    EXPECT_EQ(readBytes(path).trimmed(), "Hello World!");
    EXPECT_TRUE(worldIsBold());
    EXPECT_FALSE(editor().modified());
    EXPECT_FALSE(editor().plainTextMode());
    // One undo removes the "!" alone, showing the undo history survived both saves.
    editor().undoEdit();
    EXPECT_EQ(editor().text(), "Hello World");
}

TEST_F(FileCommandsTest, APascalFileReopensAsText)
{
    typeFormattedLetter();
    const QString path = doc(QStringLiteral("notes.pas"));
    m_doubles.prompts.expectSaveFile(path);
    m_commands->saveDocumentAs();

    // Reopening the .pas file loads it as text, so the words match but the bold of World is gone.
    m_commands->openDocument(path);
    EXPECT_EQ(editor().text(), "Hello World");
    editor().setSelection(6, 7, false);
    EXPECT_EQ(editor().selectionAttributes().style() & fsBold, 0u);
    EXPECT_FALSE(editor().modified());
}

TEST_F(FileCommandsTest, CompressedFilesAreOneZlibStreamOfTheRtfAndLeaveNoTemporaryFile)
{
    typeFormattedLetter();
    const QString path = doc(QStringLiteral("letter.rtc"));
    m_doubles.prompts.expectSaveFile(path);
    m_commands->saveDocumentAs();

    const QByteArray bytes = readBytes(path);
    ASSERT_GE(bytes.size(), 6);
    // The first two bytes checked are a zlib header; inflate then recovers the RTF.
    EXPECT_EQ(quint8(bytes[0]), 0x78);
    EXPECT_EQ(quint8(bytes[1]), 0x01);
    const QByteArray rtf = inflate(bytes);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(40).toStdString();
    EXPECT_TRUE(rtf.contains("World"));
    // Only the .rtc file is left in the folder: no temporary file stays behind after compression.
    EXPECT_THAT(docsFolder(), ElementsAre("letter.rtc"));
    EXPECT_FALSE(editor().modified());
    EXPECT_EQ(m_form->windowTitle(), caption(path));

    // Read back with its formatting.
    editor().clearAll();
    // Reading the .rtc back restores its RTF formatting, unlike the .pas file above.
    m_commands->openDocument(path);
    EXPECT_EQ(editor().text(), "Hello World");
    editor().setSelection(6, 7, false);
    EXPECT_EQ(editor().selectionAttributes().style() & fsBold, unsigned(fsBold));
}

TEST_F(FileCommandsTest, AnUnreadableFileThrowsAndLeavesDocumentAndFilesAlone)
{
    const QString damaged = doc(QStringLiteral("damaged.rtc"));
    // A zlib header followed by 64 filler bytes that do not inflate; the next file holds the
    // header alone.
    const QByteArray bytes = QByteArray::fromHex("7801") + QByteArray(64, '\x5a');
    writeBytes(damaged, bytes);
    const QString truncated = doc(QStringLiteral("truncated.rtc"));
    writeBytes(truncated, QByteArray::fromHex("7801"));
    // A folder exists under the name but cannot be read as a file.
    const QString folder = doc(QStringLiteral("folder.rtf"));
    // A folder named folder.rtf exists, but it can't be read as a file.
    ASSERT_TRUE(QDir().mkdir(folder));
    typeFormattedLetter();
    const QString title = m_form->windowTitle();
    const QStringList before = m_history->items();

    // Each path throws StreamError and leaves the text, its modified flag, the title and the
    // history as they were.
    for (const QString& path : {damaged, truncated, folder}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_THROW(m_commands->openDocument(path), StreamError);
        EXPECT_EQ(editor().text(), "Hello World");
        EXPECT_TRUE(editor().modified());
        EXPECT_EQ(m_form->windowTitle(), title);
        EXPECT_EQ(m_history->items(), before);
    }
    // docsFolder lists files only, so the folder is absent; the damaged file is not rewritten by
    // the failed open.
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
        // setDocumentName ties the editor to the existing file, so Save writes to that path
        // without a dialog.
        m_commands->setDocumentName(path);
        // Text that compresses badly, so the compressed file also passes the limit.
        QString text;
        // A fixed seed drives the same letter sequence on every run. 40000 letters from 26 carry
        // about 4.7 bits each, near 23,500 bytes even compressed, far over the 4096 limit.
        quint32 seed = 7;
        for (int i = 0; i < 40000; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += QChar(u'a' + (seed >> 16) % 26);
        }
        type(text);
        {
            // The limit lasts only for this block, so the checks after it run without it.
            test::FileSizeLimit limit(4096);
            EXPECT_THROW(m_commands->saveDocument(), StreamError);
        }
        // The failed save leaves the earlier bytes untouched, the document still modified, and no
        // stray file beside the target.
        EXPECT_EQ(readBytes(path), "the previous version");
        EXPECT_TRUE(editor().modified());
        EXPECT_FALSE(editor().plainTextMode());
        QStringList files = docsFolder();
        files.removeAll(QLatin1String(name));
        EXPECT_THAT(files, IsEmpty()) << files.join(' ').toStdString();
        // Removing the file keeps it out of the next case's folder listing, which strips only that
        // case's own name.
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
    // Yes leads to Save As because the name is still Untitled.rtf, and cancelling that dialog
    // still lets New go on; only Cancel in the question keeps the text.
    const Case cases[] = {
        {"yes, then cancel the save dialog: New goes on", MessageResult::Yes, true, true},
        {"no", MessageResult::No, false, true},
        {"cancel", MessageResult::Cancel, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reads its prompts from its own TestDoubles, so records()[0] is that case's
        // save question.
        TestDoubles local;
        editor().clearAll();
        m_commands->setDocumentName(QStringLiteral("Untitled.rtf"));
        type(QStringLiteral("draft"));
        local.prompts.expectMessage(c.answer);
        if (c.saveAsCancelled)
            local.prompts.expectSaveFile(std::nullopt);
        m_commands->newDocument();
        ASSERT_GE(local.prompts.records().size(), 1);
        EXPECT_EQ(local.prompts.records()[0].text, "Save changes to Untitled.rtf?");
        EXPECT_EQ(local.prompts.records()[0].buttons, MessageButtons::YesNoCancel);
        // Emptied and modified are opposite in every case, and the title stays on Untitled.rtf
        // throughout.
        EXPECT_EQ(editor().text().isEmpty(), c.emptied);
        EXPECT_EQ(editor().modified(), !c.emptied);
        EXPECT_EQ(m_form->windowTitle(), caption(QStringLiteral("Untitled.rtf")));
        EXPECT_THAT(local.prompts.problems(), IsEmpty());
    }
}

TEST_F(FileCommandsTest, YesInTheSaveQuestionSavesANamedDocument)
{
    const QString path = doc(QStringLiteral("named.txt"));
    m_commands->setDocumentName(path);
    type(QStringLiteral("keep me"));
    // A document with a real name is saved straight away on Yes, so no save dialog is scripted.
    m_doubles.prompts.expectMessage(MessageResult::Yes);
    m_commands->newDocument();
    EXPECT_EQ(readBytes(path).trimmed(), "keep me");
    EXPECT_EQ(editor().text(), "");
}

TEST_F(FileCommandsTest, CancelledSaveAsOnASavedDocumentSendsTheNextSaveToSaveAs)
{
    const QString path = doc(QStringLiteral("saved.rtf"));
    type(QStringLiteral("Saved text"));
    m_doubles.prompts.expectSaveFile(path);
    m_commands->saveDocumentAs();
    ASSERT_FALSE(editor().modified());

    m_doubles.prompts.expectSaveFile(std::nullopt);
    // Cancelling Save As on a saved document keeps the title but marks the text modified and
    // resets the session name to Untitled.rtf.
    m_commands->saveDocumentAs();
    EXPECT_EQ(m_form->windowTitle(), caption(path));
    EXPECT_TRUE(editor().modified());
    EXPECT_EQ(m_form->session().fileName, "Untitled.rtf");

    // With that name the next Save goes to the save dialog.
    m_doubles.prompts.expectSaveFile(std::nullopt);
    m_commands->saveDocument();
    EXPECT_EQ(m_doubles.prompts.records().constLast().kind, PromptKind::SaveFile);
}

TEST_F(FileCommandsTest, SaveWithoutChangesSaysSo)
{
    // An unmodified new document: Save only reports that there is nothing to save.
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    m_commands->saveDocument();
    ASSERT_EQ(m_doubles.prompts.records().size(), 1);
    EXPECT_EQ(m_doubles.prompts.records()[0].text, "There is nothing to save!");
    EXPECT_EQ(m_doubles.prompts.records()[0].messageKind, MessageKind::Information);
}

// The document is replaced only by a file that is read: a missing file (which is still
// recorded) and a cancelled dialog leave the text and its name together.
TEST_F(FileCommandsTest, OpenReplacesTheDocumentOnlyWithAFileItReads)
{
    const QString path = doc(QStringLiteral("there.rtf"));
    writeBytes(path, "{\\rtf1\\ansi Opened text\\par}");
    // Nothing of the previous document's formatting survives into the file's text.
    typeFormattedLetter();
    // Makes the whole letter bold and the paragraph centred, then clears the modified flag so Open
    // asks no save question.
    editor().setSelection(0, 11, false);
    editor().selectionAttributes().setStyle(fsBold);
    editor().paragraphAttributes().setAlignment(paCenter);
    editor().setModified(false);
    m_doubles.prompts.expectOpenFile(path);
    m_commands->openChosenDocument();
    // The opened text is plain and left-aligned: none of the earlier bold or centring carries
    // over.
    EXPECT_EQ(editor().text(), "Opened text");
    editor().setSelection(0, 1, false);
    EXPECT_EQ(editor().selectionAttributes().style() & fsBold, 0u);
    EXPECT_EQ(editor().paragraphAttributes().alignment(), paLeft);
    EXPECT_EQ(m_form->windowTitle(), caption(path));
    const FileDialogOptions& dialog = m_doubles.prompts.records().constLast().file;
    EXPECT_EQ(dialog.defaultExtension, "rtf");
    // The open dialog starts with an empty name box in an existing folder.
    EXPECT_EQ(dialog.fileName, "") << "the name box starts empty";
    EXPECT_TRUE(QFileInfo(dialog.initialDirectory).isDir()) << dialog.initialDirectory.toStdString();

    const QString missing = doc(QStringLiteral("gone.rtf"));
    // The missing path still goes to the top of the history, while the text, title and name stay
    // those of there.rtf.
    m_doubles.prompts.expectOpenFile(missing);
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    m_commands->openChosenDocument();
    EXPECT_EQ(promptTexts().constLast(), "File does not exist or has been moved.");
    EXPECT_EQ(m_doubles.prompts.records().constLast().messageKind, MessageKind::Information);
    EXPECT_EQ(editor().text(), "Opened text");
    EXPECT_EQ(m_form->windowTitle(), caption(path));
    EXPECT_THAT(m_history->items(), ElementsAre(missing, path, "/earlier/one.rtf"));

    // A cancelled dialog changes nothing; the history keeps its three entries.
    m_doubles.prompts.expectOpenFile(std::nullopt);
    m_commands->openChosenDocument();
    EXPECT_EQ(editor().text(), "Opened text");
    EXPECT_EQ(m_form->session().fileName, path);
    EXPECT_EQ(m_history->items().size(), 3);
}

// Cancelling Open used to leave an empty document under the file's name, unmodified, so
// that the next edit and Save overwrote the file with almost nothing.
TEST_F(FileCommandsTest, CancelledOpenThenEditAndSaveKeepsTheWholeFile)
{
    const QString path = doc(QStringLiteral("letter.rtf"));
    type(QStringLiteral("A long letter"));
    m_doubles.prompts.expectSaveFile(path);
    m_commands->saveDocumentAs();

    // Cancelling Open on a saved, unmodified document keeps both the text and its file name.
    m_doubles.prompts.expectOpenFile(std::nullopt);
    m_commands->openChosenDocument();
    EXPECT_EQ(editor().text(), "A long letter");
    EXPECT_FALSE(editor().modified());

    // Offset 13 is the end of "A long letter"; after Save and reopen, the file holds the whole
    // letter with the period.
    editor().setSelection(13, 13, false);
    type(QStringLiteral("."));
    m_commands->saveDocument();
    m_commands->openDocument(path);
    EXPECT_EQ(editor().text(), "A long letter.");
}

TEST_F(FileCommandsTest, AProtectedFileIsRefusedAndTheDocumentStays)
{
    const QString path = doc(QStringLiteral("secret.rtf"));
    writeBytes(path, "{\\rtf1\\ansi Secret\\par}");
    // Encrypts the file in place, reading and writing the same path with the password pw.
    CryptFile crypt;
    ASSERT_TRUE(crypt.setPassword(QStringLiteral("pw")));
    crypt.setInfile(path);
    crypt.setOutfile(path);
    ASSERT_EQ(crypt.encryptFile(), CryptOutcome::Done);
    const QByteArray protectedBytes = readBytes(path);

    const QString named = doc(QStringLiteral("current.rtf"));
    m_commands->setDocumentName(named);
    type(QStringLiteral("current work"));
    const QStringList before = m_history->items();
    m_doubles.prompts.expectMessage(MessageResult::No); // the save question
    m_doubles.prompts.expectOpenFile(path);
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    m_commands->openChosenDocument();

    // The protected file is refused with a message naming its path; the current text, modified
    // flag, session name and history stay unchanged, and the file's bytes are not touched.
    EXPECT_EQ(promptTexts().constLast(),
              QStringLiteral("Your File [%1] is Protected. Unprotect it first with Unprotect Document.").arg(path));
    EXPECT_EQ(editor().text(), "current work");
    EXPECT_TRUE(editor().modified());
    EXPECT_EQ(m_form->session().fileName, named);
    EXPECT_EQ(m_history->items(), before);
    EXPECT_EQ(readBytes(path), protectedBytes);
}

TEST_F(FileCommandsTest, OpenLastEditedOpensTheStoredNameWithoutRecordingIt)
{
    m_commands->openLastEdited(); // nothing stored: nothing happens

    const QString path = doc(QStringLiteral("last.rtf"));
    writeBytes(path, "{\\rtf1\\ansi Last one\\par}");
    // Storing the path as the last opened file gives openLastEdited something to load.
    m_form->session().lastOpenFileName = path;
    m_form->saveLastOpenFile();
    type(QStringLiteral("replaced without a question"));
    // Opens without the save question though the text was modified, and does not add the path to
    // the history.
    m_commands->openLastEdited();
    EXPECT_EQ(editor().text(), "Last one");
    EXPECT_FALSE(m_history->suppress());

    QFile::remove(path);
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    // Once the file is removed, the missing-file message shows and, unlike openChosenDocument, the
    // history keeps its single entry.
    m_commands->openLastEdited();
    EXPECT_THAT(promptTexts(), ElementsAre("File does not exist or has been moved."));
    EXPECT_THAT(m_history->items(), ElementsAre("/earlier/one.rtf"));
    EXPECT_FALSE(m_history->suppress());
}

TEST_F(FileCommandsTest, HistoryWindowOpensThroughTheMainWindowAndAddsNoSecondEntry)
{
    const QString path = doc(QStringLiteral("listed.rtc"));
    type(QStringLiteral("Listed document"));
    m_doubles.prompts.expectSaveFile(path);
    m_commands->saveDocumentAs();
    // The document was just saved, so New asks nothing.
    m_commands->newDocument();
    m_history->insertAtTop(doc(QStringLiteral("missing.rtf")));
    ASSERT_THAT(m_history->items(), ElementsAre(doc("missing.rtf"), path, "/earlier/one.rtf"));

    // The zero-delay timer fires only once showDocumentHistory runs its event loop; it then
    // selects one row and opens it, after which showDocumentHistory returns.
    const auto openRow = [this](int row) {
        QTimer::singleShot(0, m_history, [this, row] {
            m_history->historyList->clearSelection();
            m_history->historyList->item(row)->setSelected(true);
            m_history->openSelected();
        });
        m_commands->showDocumentHistory();
    };
    // Row 1 is the saved .rtc: it opens and moves to the top, ahead of missing.rtf.
    openRow(1);
    EXPECT_EQ(editor().text(), "Listed document");
    EXPECT_EQ(m_form->windowTitle(), caption(path));
    EXPECT_THAT(m_history->items(), ElementsAre(path, doc("missing.rtf"), "/earlier/one.rtf"));

    m_doubles.prompts.expectMessage(MessageResult::Ok);
    // Row 1 is now missing.rtf: the message shows and the entry moves back to the top, with no
    // second copy.
    openRow(1);
    EXPECT_EQ(promptTexts().constLast(), "File does not exist or has been moved.");
    EXPECT_THAT(m_history->items(), ElementsAre(doc("missing.rtf"), path, "/earlier/one.rtf"));
    EXPECT_FALSE(m_history->suppress());
}

TEST_F(FileCommandsTest, SaveSelectedWritesOnlyTheSelectionAndKeepsTheDocument)
{
    const QString named = doc(QStringLiteral("whole.rtf"));
    typeFormattedLetter();
    m_commands->setDocumentName(named);
    editor().setSelection(6, 11, false);

    const QString text = doc(QStringLiteral("part.txt"));
    m_doubles.prompts.expectSaveFile(text);
    m_commands->saveSelectionAs();
    EXPECT_EQ(readBytes(text).trimmed(), "World");
    // Saving a selection leaves the stream mode at 0, and the document's name and modified flag
    // alone.
    EXPECT_EQ(editor().streamMode(), 0u);
    EXPECT_TRUE(editor().modified());
    EXPECT_EQ(m_form->session().fileName, named);
    EXPECT_EQ(editor().selectionAttributes().style() & fsBold, unsigned(fsBold)) << "formatting kept";

    const QString compressed = doc(QStringLiteral("part.rtc"));
    m_doubles.prompts.expectSaveFile(compressed);
    m_commands->saveSelectionAs();
    const QByteArray rtf = inflate(readBytes(compressed));
    EXPECT_TRUE(rtf.contains("World"));
    EXPECT_FALSE(rtf.contains("Hello"));
    EXPECT_FALSE(editor().modified()) << "a compressed selection clears the flag";
    EXPECT_EQ(m_form->session().fileName, named);
    // Both selection files enter the history, newest first, while the session keeps whole.rtf.
    EXPECT_THAT(m_history->items(), ElementsAre(compressed, text, "/earlier/one.rtf"));
}

TEST_F(FileCommandsTest, TheWindowsMenuEntriesRunTheFileCommands)
{
    const QString path = doc(QStringLiteral("from the menu.rtf"));
    type(QStringLiteral("Menu text"));
    m_doubles.prompts.expectSaveFile(path);
    // Triggering the registry's action runs the same Save As as the direct calls above.
    m_form->commands().action(CommandId::SaveDocumentAs)->trigger();
    EXPECT_TRUE(readBytes(path).contains("Menu text"));
    EXPECT_EQ(m_form->windowTitle(), caption(path));

    bool shown = false;
    // Runs inside the history window's event loop: it records that the window is visible, then
    // closes it so trigger returns.
    QTimer::singleShot(0, m_history, [this, &shown] {
        shown = m_history->isVisible();
        m_history->closeHistory();
    });
    m_form->commands().action(CommandId::ShowDocumentHistory)->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(m_history->isVisible());
}

// Scans columns left to right and returns the first one holding a pixel darker than gray 128, or
// -1 for a blank page.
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
    // Installs the fake printer as the printing service for the scope of this test.
    ScopedService<Printing> guard(&Services::printing, &printer);
    // The margins are in millimetres: 30 on the left and 20 on top.
    m_form->session().printMargins.left = 30;
    m_form->session().printMargins.top = 20;
    m_commands->setDocumentName(doc(QStringLiteral("print me.rtf")));
    type(QStringLiteral("First line to print\nSecond line"));
    // Selects the first ten characters, "First line".
    editor().setSelection(0, 10, false);

    m_printDialog.expectShow(PrintRange::Selection);
    m_commands->printDocument();
    // The selection prints on one page, titled with the bare file name.
    ASSERT_EQ(printer.pages().size(), 1u);
    EXPECT_EQ(printer.lastTitle(), "print me.rtf");
    EXPECT_EQ(printer.jobsEnded(), 1);
    // 30 mm are 354 dots at 300 dpi, whatever part of the document prints.
    const int left = int(30 * 300 / 25.4);
    // The first ink must fall within 15 dots to the right of the 354-dot margin.
    const int ink = firstInkColumn(printer.pages()[0]);
    EXPECT_GE(ink, left);
    EXPECT_LT(ink, left + 15);
    EXPECT_EQ(editor().printPageRect().left(), left);
    // The top margin is rounded, where the left one above is truncated: 20 mm at 300 dpi is 236.2,
    // so 236 dots.
    EXPECT_EQ(editor().printPageRect().top(), int(std::lround(20 * 300 / 25.4)));

    m_printDialog.expectShow(PrintRange::AllPages);
    // Printing the whole document starts its ink at the same margin.
    m_commands->printDocument();
    EXPECT_EQ(printer.jobsEnded(), 2);
    const int wholeInk = firstInkColumn(printer.pages().back());
    EXPECT_GE(wholeInk, left);
    EXPECT_LT(wholeInk, left + 15);

    // Cancelling the print dialog begins no job, so two jobs in all.
    m_printDialog.expectShow(std::nullopt);
    m_commands->printDocument();
    EXPECT_EQ(printer.jobsBegun(), 2);
    // All three dialogs open preset to Selection while the selection is in place, even after the
    // second run chose all pages.
    EXPECT_THAT(m_printDialog.presets(), ElementsAre(PrintRange::Selection, PrintRange::Selection, PrintRange::Selection));
}

TEST_F(FileCommandsTest, ExitAsksFirst)
{
    // Without changes, Exit asks only whether to exit, and No keeps the window shown.
    m_doubles.prompts.expectMessage(MessageResult::No);
    m_commands->exitProgram();
    EXPECT_THAT(promptTexts(), ElementsAre("Are you sure you want to Exit?"));
    EXPECT_TRUE(m_form->isVisible());

    m_doubles.prompts.expectMessage(MessageResult::Yes);
    m_commands->exitProgram();
    EXPECT_FALSE(m_form->isVisible());
}

TEST_F(FileCommandsTest, ExitWithChangesOffersSaveAsThenCloses)
{
    const QString path = doc(QStringLiteral("at exit.rtf"));
    type(QStringLiteral("Unsaved work"));
    // With modified text, Yes to the Yes/No save question opens Save As, and the window closes
    // after the file is written.
    m_doubles.prompts.expectMessage(MessageResult::Yes);
    m_doubles.prompts.expectSaveFile(path);
    m_commands->exitProgram();
    EXPECT_EQ(m_doubles.prompts.records()[0].text, "Save changes?");
    EXPECT_EQ(m_doubles.prompts.records()[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(readBytes(path).contains("Unsaved work"));
    EXPECT_FALSE(m_form->isVisible());
}

TEST_F(FileCommandsTest, ExitWithChangesAnsweredNoStillMeetsTheClosingQuestion)
{
    type(QStringLiteral("Unsaved work"));
    m_doubles.prompts.expectMessage(MessageResult::No);
    // No to the first question still leads to the window's own closing question, and Cancel there
    // keeps both the window and the text.
    m_doubles.prompts.expectMessage(MessageResult::Cancel);
    m_commands->exitProgram();
    EXPECT_THAT(promptTexts(), ElementsAre("Save changes?", "Save changes to Untitled.rtf?"));
    EXPECT_TRUE(m_form->isVisible()) << "Cancel in the closing question keeps the window";
    EXPECT_EQ(editor().text(), "Unsaved work");
}

} // namespace
} // namespace scrivolt
