// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/FileCommands.h"

#include "app/CommandRegistry.h"
#include "app/DocumentSession.h"
#include "app/CommandHost.h"
#include "dialogs/DocumentHistoryDialog.h"
#include "editor/EditorLines.h"
#include "editor/RichTextEdit.h"
#include "formats/DocumentStream.h"
#include "formats/RtcFormat.h"
#include "layout/DocumentPrinter.h"
#include "layout/RangeFormatter.h"
#include "platform/BusyCursor.h"
#include "platform/Messages.h"
#include "platform/PrintDialog.h"
#include "platform/Printing.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"
#include "platform/ScopeGuard.h"
#include "platform/Services.h"
#include "protect/ProtectedHead.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace scrivolt {
namespace {

// The name of a never-saved document. Save compares the session's name with it to decide whether a
// file name must be asked for, and a missing last-file setting falls back to it.
const QString kUntitled = QStringLiteral("Untitled.rtf");
// Compared with fileExtension's result, so this text must match the form that helper returns.
const QString kCompressed = QStringLiteral(".rtc");

void letMessagesRun()
{
    services().messages->processPending();
}

bool isCompressed(const QString& fileName)
{
    return fileExtension(fileName) == kCompressed;
}

// Sets a flag for a scope and clears it on every path out, errors included.
class FlagScope {
public:
    // The flag is set on construction and cleared on destruction.
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

// Keeps documents opened meanwhile out of the history, also when opening fails.
class HistorySuppressed {
public:
    // A null history dialog is accepted; in that case suppression is simply skipped.
    explicit HistorySuppressed(DocumentHistoryDialog* history) : m_history(history)
    {
        if (m_history)
            m_history->setSuppress(true);
    }
    ~HistorySuppressed()
    {
        if (m_history)
            m_history->setSuppress(false);
    }
    HistorySuppressed(const HistorySuppressed&) = delete;
    HistorySuppressed& operator=(const HistorySuppressed&) = delete;

private:
    DocumentHistoryDialog* m_history;
};

// Suspends the editor's redrawing for a load; resumes it also when the load fails.
class UpdateScope {
public:
    // beginUpdate and endUpdate are always paired, even when loading throws.
    explicit UpdateScope(EditorLines& lines) : m_lines(lines) { m_lines.beginUpdate(); }
    ~UpdateScope() { m_lines.endUpdate(); }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    EditorLines& m_lines;
};

// Only the last path component is kept, so "/docs/a/notes.rtf" becomes "notes.rtf".
QString fileNamePart(const QString& path)
{
    return QFileInfo(path).fileName();
}


} // namespace

void FileCommands::registerCommands(CommandRegistry& registry)
{
    using enum CommandId;
    registry.add({
        {NewDocument, "&New", QKeySequence(Qt::CTRL | Qt::Key_N), "New Document|Start a New Blank Document.",
         [this] { newDocument(); }},
        {OpenDocument, "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O), "|Open a Document.", [this] { openChosenDocument(); }},
        {OpenLastEdited, "Open Last Edited Document", {}, "|Open the Document that was Saved Last.",
         [this] { openLastEdited(); }},
        {SaveDocument, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), "|Save Current Document.", [this] { saveDocument(); }},
        {SaveDocumentAs, "Save &As...", {}, "|Save the Document under a New Name.", [this] { saveDocumentAs(); }},
        {SaveSelectionAs, "Save Selec&ted As...", {}, "|Save the Selected Text as a Document.",
         [this] { saveSelectionAs(); }},
        {PrintDocument, "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P), "Print All|Print Current Document.",
         [this] { printDocument(); }},
        {Exit, "E&xit", {}, "|Close the Program.", [this] { exitProgram(); }},
        {ShowDocumentHistory, "Document History...", QKeySequence(Qt::CTRL | Qt::Key_H),
         "Document History|Display Document History.", [this] { showDocumentHistory(); }},
    });
}

// ---- Operations -------------------------------------------------------------------------------

bool FileCommands::querySaveChanges()
{
    // An unmodified document passes without a prompt. Yes saves, which for an untitled document
    // goes on to Save As. No discards the changes, and only Cancel returns false, so the caller
    // stops.
    if (!m_host.editor().modified())
        return true;
    const MessageResult answer = services().prompts->message(
        MessageKind::Confirmation, QStringLiteral("Save changes to %1?").arg(m_session.fileName),
        MessageButtons::YesNoCancel);
    if (answer == MessageResult::Yes)
        saveDocument();
    // The editor gets the focus back after the message box, whatever the answer was.
    m_host.focusEditor();
    return answer != MessageResult::Cancel;
}

void FileCommands::openDocument(const QString& fileName)
{
    // Shown as text, a protected document would be saved back scrambled over itself.
    if (fileLooksProtected(fileName)) {
        services().prompts->message(
            MessageKind::Information,
            QStringLiteral("Your File [%1] is Protected. Unprotect it first with Unprotect Document.").arg(fileName));
        return;
    }
    // A missing file changes nothing in the editor, but the status bar and the history below are
    // still updated.
    if (QFileInfo::exists(fileName)) {
        {
            BusyCursor busy;
            letMessagesRun();
            EditorLines& lines = m_host.editor().lines();
            // Plain files are loaded by the editor straight from disk, with redrawing held off
            // while it happens.
            if (!isCompressed(fileName)) {
                UpdateScope update(lines);
                lines.loadFromFile(fileName);
            } else {
                // Decompressed whole before the editor is touched, so damaged data leaves
                // the document as it was.
                QByteArray text = readRtcFile(fileName);
                // The decompressed bytes are wrapped as a read-only device, so they load through
                // the same stream path as any other data.
                QBuffer stream(&text);
                stream.open(QIODevice::ReadOnly);
                UpdateScope update(lines);
                lines.loadFromStream(stream);
            }
        }
        // These steps run only after a successful load: the caret goes to the start, the name and
        // the titles change, and the modified flag is cleared. The flag is cleared last, so the
        // load itself does not count as an edit.
        m_host.editor().setSelectionStart(0);
        setDocumentName(fileName);
        m_host.focusEditor();
        m_host.editor().setModified(false);
        m_host.showModifiedState(false);
    } else {
        services().prompts->message(MessageKind::Information,
                                    QStringLiteral("File does not exist or has been moved."));
    }
    m_host.updateStatusBar();
    // The file goes to the top of the history unless a caller is holding the history back, as
    // reloadDocument and openLastEdited do.
    if (DocumentHistoryDialog* history = m_host.fileList(); history && !history->suppress())
        history->insertAtTop(fileName);
}

void FileCommands::setDocumentName(const QString& fileName)
{
    m_session.fileName = fileName;
    m_host.editor().setTitle(fileNamePart(fileName));
    // The editor's title shows only the file's name, while the window title shows the application
    // title and the full path.
    m_host.asWidget().setWindowTitle(QStringLiteral("%1 - %2").arg(QLatin1String(CommandHost::applicationTitle), fileName));
}

void FileCommands::saveCompressed(const QString& fileName)
{
    // Events run before the busy cursor appears. afterSave comes after the block, so the cursor is
    // already restored when it runs.
    letMessagesRun();
    {
        BusyCursor busy;
        // The document is streamed into memory and the compressed file replaces the target
        // in one step, so no temporary file of the target's name is left or overwritten.
        QByteArray text;
        QBuffer stream(&text);
        stream.open(QIODevice::WriteOnly);
        m_host.editor().lines().saveToStream(stream);
        // writeFileAtomically and compressRtc are given the whole streamed document at once.
        writeFileAtomically(fileName, compressRtc(text));
    }
    afterSave();
}

// Only the first non-empty line is used. If every line is empty, the session name is left as it
// was.
void FileCommands::proposeFileName()
{
    EditorLines& lines = m_host.editor().lines();
    const int count = lines.count();
    // For example, "  Chapter one" counts 2 blanks before the letter at index 2 and yields
    // "Chapter one". A first non-empty line with no character from 'A' to 'z' gives Untitled.
    for (int index = 0; index < count; ++index) {
        const QString line = lines.get(index);
        if (line.isEmpty())
            continue;
        // Only spaces and tabs before the first letter are counted, and mid(blanks) skips exactly
        // that many characters from the start.
        qsizetype blanks = 0;
        qsizetype letter = -1;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (c >= QLatin1Char('A') && c <= QLatin1Char('z')) {
                letter = i;
                break;
            }
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
                ++blanks;
        }
        const QString name = letter < 0 ? QString() : line.mid(blanks);
        if (name.isEmpty())
            m_session.fileName = kUntitled;
        else if (name.size() <= 35)
            m_session.fileName = name;
        else
            m_session.fileName = line.left(35);
        return;
    }
}

// ---- Commands ---------------------------------------------------------------------------------

void FileCommands::newDocument()
{
    if (!querySaveChanges())
        return;
    setDocumentName(kUntitled);
    // The flag stays set until newDocument returns, so it covers the clearing and every step after
    // it.
    FlagScope allow(m_session.allowProtectedChange);
    m_host.editor().clearAll();
    m_host.showModifiedState(false);
    m_host.showSelectionState();
    m_host.loadSettings();
    // Cleared after the clearing and the settings load, so whatever those steps change does not
    // leave the new document marked modified.
    m_host.editor().setModified(false);
    m_host.editor().setReadOnly(false);
}

void FileCommands::openChosenDocument()
{
    // The user may cancel here before any dialog is shown.
    if (!querySaveChanges())
        return;
    letMessagesRun();
    // Loading replaces the whole document, so the editor keeps its text until a file has
    // been chosen and read: a cancelled dialog, a refused or unreadable file leave the
    // document and its name together.
    if (const auto chosen = services().prompts->openFile(openDialogOptions()))
        openDocument(chosen->fileName);
    letMessagesRun();
}

void FileCommands::reloadDocument()
{
    // Reopens the current file without moving it to the top of the history.
    HistorySuppressed suppress(m_host.fileList());
    openDocument(m_session.fileName);
}

void FileCommands::openLastEdited()
{
    // When no last file is recorded, the setting reads as Untitled and nothing is opened.
    const ProfileFile settings = settingsFile();
    const QString fileName = settings.readString(QStringLiteral("LastOpenFile"), QStringLiteral("FileName"), kUntitled);
    if (fileName == kUntitled)
        return;
    HistorySuppressed suppress(m_host.fileList());
    openDocument(fileName);
    letMessagesRun();
}

void FileCommands::saveDocument()
{
    // An unmodified document is not written at all, even if its file has since changed on disk.
    if (!m_host.editor().modified()) {
        services().prompts->message(MessageKind::Information, QStringLiteral("There is nothing to save!"));
        return;
    }
    if (m_session.fileName == kUntitled) {
        saveDocumentAs();
        return;
    }
    // The last-open-file setting is stored before the file is written, so it is recorded even if
    // the write fails.
    m_session.lastOpenFileName = m_session.fileName;
    m_host.saveLastOpenFile();
    letMessagesRun();
    if (isCompressed(m_session.fileName))
        saveCompressed(m_session.fileName);
    else
        saveThroughEditor(m_session.fileName);
    letMessagesRun();
}

void FileCommands::saveDocumentAs()
{
    // proposeFileName writes into the session's name, and that name then seeds the dialog.
    proposeFileName();
    m_saveDialogName = m_session.fileName;
    letMessagesRun();
    const auto chosen = services().prompts->saveFile(saveDialogOptions());
    if (chosen) {
        const QString fileName = chosen->fileName;
        m_saveDialogName = fileName;
        letMessagesRun();
        m_session.lastOpenFileName = fileName;
        m_host.saveLastOpenFile();
        letMessagesRun();
        // The session name and the history are set before the write; setDocumentName then updates
        // the titles to the chosen file.
        m_session.fileName = fileName;
        addToHistory(fileName);
        setDocumentName(fileName);
        letMessagesRun();
        if (isCompressed(fileName))
            saveCompressed(fileName);
        else
            saveThroughEditor(fileName);
    } else {
        // The document no longer counts as saved anywhere: the next Save asks for a name.
        m_host.editor().setModified(true);
        m_session.fileName = kUntitled;
    }
    m_host.focusEditor();
}

void FileCommands::saveSelectionAs()
{
    letMessagesRun();
    if (const auto chosen = services().prompts->saveFile(saveDialogOptions())) {
        const QString fileName = chosen->fileName;
        m_saveDialogName = fileName;
        RichTextEdit& editor = m_host.editor();
        {
            // Only the selection is streamed while the mode is set. The guard returns the editor
            // to whole-document mode even if saving throws.
            editor.setStreamMode(smSelection);
            const ScopeGuard wholeDocumentAgain([&editor] { editor.setStreamMode(0); });
            letMessagesRun();
            if (!isCompressed(fileName))
                editor.lines().saveToFile(fileName);
            else
                saveCompressed(fileName);
            letMessagesRun();
            addToHistory(fileName);
        }
        // Runs after the guard has restored whole-document mode.
        m_host.documentChanged();
    }
    letMessagesRun();
    m_host.focusEditor();
}

void FileCommands::printDocument()
{
    letMessagesRun();
    RichTextEdit& editor = m_host.editor();
    Printing& printing = printingService();
    // The dialog opens on Selection whenever text is selected, and on all pages otherwise.
    const PrintRange preset = editor.selectionLength() > 0 ? PrintRange::Selection : PrintRange::AllPages;
    const std::optional<PrintRange> range = printDialogService().execute(printing, preset);
    if (range) {
        const QSize page = printing.metrics().printable;
        // The print margins of the settings, as the command line prints.
        const QRect pageRect = marginPrintPageRect(printing.metrics(), m_session.printMargins);
        editor.setPrintPageRect(pageRect);
        if (*range == PrintRange::Selection)
            printSelection(pageRect, page);
        else
            editor.printDocument(fileNamePart(m_session.fileName), printing);
    }
    // Waits, running events, until the print job has finished; if nothing is printing, the loop
    // ends at once.
    while (printing.printing())
        letMessagesRun();
}

void FileCommands::exitProgram()
{
    Prompts& prompts = *services().prompts;
    // A modified document is closed whether the answer was Yes or No, and Yes goes through Save As
    // first.
    if (m_host.editor().modified()) {
        const MessageResult answer =
            prompts.message(MessageKind::Confirmation, QStringLiteral("Save changes?"), MessageButtons::YesNo);
        if (answer == MessageResult::Yes)
            saveDocumentAs();
        m_host.asWidget().close();
    } else if (prompts.message(MessageKind::Confirmation, QStringLiteral("Are you sure you want to Exit?"),
                               MessageButtons::YesNo)
               == MessageResult::Yes) {
        m_host.asWidget().close();
    }
    // The window is still visible when the exit was declined or the close did not happen, so the
    // editor takes the focus again.
    if (m_host.asWidget().isVisible())
        m_host.focusEditor();
}

void FileCommands::showDocumentHistory()
{
    if (DocumentHistoryDialog* history = m_host.fileList())
        history->exec();
}

// ---- Dialogs and printing ---------------------------------------------------------------------

QList<FileFilter> FileCommands::openFilters()
{
    // saveFilters relies on this order: entry 5 is the C++ filter it renames.
    return {
        {QStringLiteral("Rich Text Files (*.rtf)"), QStringLiteral("*.rtf")},
        {QStringLiteral("Rich Text Compressed (*.rtc)"), QStringLiteral("*.rtc")},
        {QStringLiteral("Word 97-2003 & 6.0/95 - RTF ( *.doc ) "), QStringLiteral("*.doc")},
        {QStringLiteral("Text Files (*.txt)"), QStringLiteral("*.txt")},
        {QStringLiteral("Pascal Files (*.pas)"), QStringLiteral("*.pas")},
        {QStringLiteral("C++ Files (*.cpp)"), QStringLiteral("*.cpp")},
        {QStringLiteral("C++ Header Files (*.h)"), QStringLiteral("*.h")},
        {QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")},
    };
}

QList<FileFilter> FileCommands::saveFilters()
{
    QList<FileFilter> filters = openFilters();
    // Only the caption of the C++ entry differs; its pattern stays "*.cpp".
    filters[5].name = QStringLiteral("C++ Source Files (*.cpp)");
    return filters;
}

FileDialogOptions FileCommands::openDialogOptions() const
{
    FileDialogOptions options;
    options.filters = openFilters();
    options.defaultExtension = QStringLiteral("rtf");
    // A documents folder the user never made would end up as a name in the dialog.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    options.initialDirectory = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    return options;
}

FileDialogOptions FileCommands::saveDialogOptions() const
{
    FileDialogOptions options = openDialogOptions();
    options.filters = saveFilters();
    // The dialog starts on the name Save As proposed or the name of the last file chosen in a save
    // dialog.
    options.fileName = m_saveDialogName;
    options.confirmOverwrite = true;
    return options;
}

void FileCommands::printSelection(const QRect& printPageRect, QSize page)
{
    RichTextEdit& editor = m_host.editor();
    // The range runs from the selection's start to its start plus its length, in character
    // positions.
    const int start = editor.selectionStart();
    // Lines are placed on the whole printable page, measured at the printer's resolution
    // like the whole document.
    RangeFormatter formatter(*editor.document());
    // The page rectangle starts at the origin and has the printable size given by the caller.
    printRange(formatter, fileNamePart(m_session.fileName), printPageRect, QRect(QPoint(0, 0), page), start,
               start + editor.selectionLength(), printingService());
}

// ---- Helpers ----------------------------------------------------------------------------------

void FileCommands::saveThroughEditor(const QString& fileName)
{
    RichTextEdit& editor = m_host.editor();
    letMessagesRun();
    {
        BusyCursor busy;
        // The session name and the titles take the new file's name before the write.
        setDocumentName(fileName);
        editor.handleNeeded();
        // Only the file is plain: switching the editor to plain text would strip the
        // document's formatting for good, with no undo.
        StreamSettings settings = editor.streamSettings();
        // The file is written as plain text if the editor is already set to plain text or if
        // selectPlainTextByExtension says so for this name.
        settings.plainText = settings.plainText || selectPlainTextByExtension(fileName);
        saveToFile(editor.textCursor(), fileName, settings);
        letMessagesRun();
    }
    afterSave();
    letMessagesRun();
}

void FileCommands::afterSave()
{
    // Shared by both save paths: plain-text mode is switched off, the document counts as
    // unmodified, and the host is notified.
    m_host.editor().setPlainTextMode(false);
    m_host.editor().setModified(false);
    m_host.showModifiedState(false);
    m_host.documentChanged();
}

void FileCommands::addToHistory(const QString& fileName)
{
    // A null history dialog means the file is simply not recorded.
    if (DocumentHistoryDialog* history = m_host.fileList())
        history->insertAtTop(fileName);
}

} // namespace scrivolt
