// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/FileCommands.h"

#include "app/CommandRegistry.h"
#include "app/DocumentSession.h"
#include "app/MainWindow.h"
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

const QString kUntitled = QStringLiteral("Untitled.rtf");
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
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

// Keeps documents opened meanwhile out of the history, also when opening fails.
class HistorySuppressed {
public:
    explicit HistorySuppressed(DocumentHistoryDialog* history) : history_(history)
    {
        if (history_)
            history_->SetSuppress(true);
    }
    ~HistorySuppressed()
    {
        if (history_)
            history_->SetSuppress(false);
    }
    HistorySuppressed(const HistorySuppressed&) = delete;
    HistorySuppressed& operator=(const HistorySuppressed&) = delete;

private:
    DocumentHistoryDialog* history_;
};

// Suspends the editor's redrawing for a load; resumes it also when the load fails.
class UpdateScope {
public:
    explicit UpdateScope(EditorLines& lines) : lines_(lines) { lines_.BeginUpdate(); }
    ~UpdateScope() { lines_.EndUpdate(); }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    EditorLines& lines_;
};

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

bool FileCommands::QuerySaveChanges()
{
    if (!form_.Editor.Modified())
        return true;
    const MessageResult answer = services().prompts->message(
        MessageKind::Confirmation, QStringLiteral("Save changes to %1?").arg(session_.fileName),
        MessageButtons::YesNoCancel);
    if (answer == MessageResult::Yes)
        saveDocument();
    form_.FocusEditor();
    return answer != MessageResult::Cancel;
}

void FileCommands::OpenDocument(const QString& fileName)
{
    // Shown as text, a protected document would be saved back scrambled over itself.
    if (fileLooksProtected(fileName)) {
        services().prompts->message(
            MessageKind::Information,
            QStringLiteral("Your File [%1] is Protected. Unprotect it first with Unprotect Document.").arg(fileName));
        return;
    }
    if (QFileInfo::exists(fileName)) {
        {
            BusyCursor busy;
            letMessagesRun();
            EditorLines& lines = form_.Editor.Lines();
            if (!isCompressed(fileName)) {
                UpdateScope update(lines);
                lines.LoadFromFile(fileName);
            } else {
                // Decompressed whole before the editor is touched, so damaged data leaves
                // the document as it was.
                QByteArray text = readRtcFile(fileName);
                QBuffer stream(&text);
                stream.open(QIODevice::ReadOnly);
                UpdateScope update(lines);
                lines.LoadFromStream(stream);
            }
        }
        form_.Editor.SetSelectionStart(0);
        SetDocumentName(fileName);
        form_.FocusEditor();
        form_.Editor.SetModified(false);
        form_.ShowModifiedState(false);
    } else {
        services().prompts->message(MessageKind::Information,
                                    QStringLiteral("File does not exist or has been moved."));
    }
    form_.UpdateStatusBar();
    if (DocumentHistoryDialog* history = form_.FileList(); history && !history->Suppress())
        history->InsertAtTop(fileName);
}

void FileCommands::SetDocumentName(const QString& fileName)
{
    session_.fileName = fileName;
    form_.Editor.SetTitle(fileNamePart(fileName));
    form_.setWindowTitle(QStringLiteral("%1 - %2").arg(QLatin1String(MainWindow::ApplicationTitle), fileName));
}

void FileCommands::SaveCompressed(const QString& fileName)
{
    letMessagesRun();
    {
        BusyCursor busy;
        // The document is streamed into memory and the compressed file replaces the target
        // in one step, so no temporary file of the target's name is left or overwritten.
        QByteArray text;
        QBuffer stream(&text);
        stream.open(QIODevice::WriteOnly);
        form_.Editor.Lines().SaveToStream(stream);
        writeFileAtomically(fileName, compressRtc(text));
    }
    afterSave();
}

void FileCommands::ProposeFileName()
{
    EditorLines& lines = form_.Editor.Lines();
    const int count = lines.Count();
    for (int index = 0; index < count; ++index) {
        const QString line = lines.Get(index);
        if (line.isEmpty())
            continue;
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
            session_.fileName = kUntitled;
        else if (name.size() <= 35)
            session_.fileName = name;
        else
            session_.fileName = line.left(35);
        return;
    }
}

// ---- Commands ---------------------------------------------------------------------------------

void FileCommands::newDocument()
{
    if (!QuerySaveChanges())
        return;
    SetDocumentName(kUntitled);
    FlagScope allow(session_.allowProtectedChange);
    form_.Editor.clearAll();
    form_.ShowModifiedState(false);
    form_.SelectionChange();
    form_.LoadSettings();
    form_.Editor.SetModified(false);
    form_.Editor.setReadOnly(false);
}

void FileCommands::openChosenDocument()
{
    if (!QuerySaveChanges())
        return;
    letMessagesRun();
    // Loading replaces the whole document, so the editor keeps its text until a file has
    // been chosen and read: a cancelled dialog, a refused or unreadable file leave the
    // document and its name together.
    if (const auto chosen = services().prompts->openFile(OpenDialogOptions()))
        OpenDocument(chosen->fileName);
    letMessagesRun();
}

void FileCommands::ReloadDocument()
{
    HistorySuppressed suppress(form_.FileList());
    OpenDocument(session_.fileName);
}

void FileCommands::openLastEdited()
{
    const ProfileFile settings = settingsFile();
    const QString fileName = settings.ReadString(QStringLiteral("LastOpenFile"), QStringLiteral("FileName"), kUntitled);
    if (fileName == kUntitled)
        return;
    HistorySuppressed suppress(form_.FileList());
    OpenDocument(fileName);
    letMessagesRun();
}

void FileCommands::saveDocument()
{
    if (!form_.Editor.Modified()) {
        services().prompts->message(MessageKind::Information, QStringLiteral("There is nothing to save!"));
        return;
    }
    if (session_.fileName == kUntitled) {
        saveDocumentAs();
        return;
    }
    session_.lastOpenFileName = session_.fileName;
    form_.SaveLastOpenFile();
    letMessagesRun();
    if (isCompressed(session_.fileName))
        SaveCompressed(session_.fileName);
    else
        saveThroughEditor(session_.fileName);
    letMessagesRun();
}

void FileCommands::saveDocumentAs()
{
    ProposeFileName();
    saveDialogName_ = session_.fileName;
    letMessagesRun();
    const auto chosen = services().prompts->saveFile(SaveDialogOptions());
    if (chosen) {
        const QString fileName = chosen->fileName;
        saveDialogName_ = fileName;
        letMessagesRun();
        session_.lastOpenFileName = fileName;
        form_.SaveLastOpenFile();
        letMessagesRun();
        session_.fileName = fileName;
        addToHistory(fileName);
        SetDocumentName(fileName);
        letMessagesRun();
        if (isCompressed(fileName))
            SaveCompressed(fileName);
        else
            saveThroughEditor(fileName);
    } else {
        // The document no longer counts as saved anywhere: the next Save asks for a name.
        form_.Editor.SetModified(true);
        session_.fileName = kUntitled;
    }
    form_.FocusEditor();
}

void FileCommands::saveSelectionAs()
{
    letMessagesRun();
    if (const auto chosen = services().prompts->saveFile(SaveDialogOptions())) {
        const QString fileName = chosen->fileName;
        saveDialogName_ = fileName;
        RichTextEdit& editor = form_.Editor;
        {
            editor.SetStreamMode(smSelection);
            const ScopeGuard wholeDocumentAgain([&editor] { editor.SetStreamMode(0); });
            letMessagesRun();
            if (!isCompressed(fileName))
                editor.Lines().SaveToFile(fileName);
            else
                SaveCompressed(fileName);
            letMessagesRun();
            addToHistory(fileName);
        }
        form_.RichEditChange();
    }
    letMessagesRun();
    form_.FocusEditor();
}

void FileCommands::printDocument()
{
    letMessagesRun();
    RichTextEdit& editor = form_.Editor;
    Printing& printing = printingService();
    const PrintRange preset = editor.SelectionLength() > 0 ? PrintRange::Selection : PrintRange::AllPages;
    const std::optional<PrintRange> range = printDialogService().execute(printing, preset);
    if (range) {
        const QSize page = printing.metrics().printable;
        // The print margins of the settings, as the command line prints.
        const QRect pageRect = marginPrintPageRect(printing.metrics(), session_.printMargins);
        editor.SetPrintPageRect(pageRect);
        if (*range == PrintRange::Selection)
            printSelection(pageRect, page);
        else
            editor.PrintDocument(fileNamePart(session_.fileName), printing);
    }
    while (printing.printing())
        letMessagesRun();
}

void FileCommands::exitProgram()
{
    Prompts& prompts = *services().prompts;
    if (form_.Editor.Modified()) {
        const MessageResult answer =
            prompts.message(MessageKind::Confirmation, QStringLiteral("Save changes?"), MessageButtons::YesNo);
        if (answer == MessageResult::Yes)
            saveDocumentAs();
        form_.close();
    } else if (prompts.message(MessageKind::Confirmation, QStringLiteral("Are you sure you want to Exit?"),
                               MessageButtons::YesNo)
               == MessageResult::Yes) {
        form_.close();
    }
    if (form_.isVisible())
        form_.FocusEditor();
}

void FileCommands::showDocumentHistory()
{
    if (DocumentHistoryDialog* history = form_.FileList())
        history->exec();
}

// ---- Dialogs and printing ---------------------------------------------------------------------

QList<FileFilter> FileCommands::OpenFilters()
{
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

QList<FileFilter> FileCommands::SaveFilters()
{
    QList<FileFilter> filters = OpenFilters();
    filters[5].name = QStringLiteral("C++ Source Files (*.cpp)");
    return filters;
}

FileDialogOptions FileCommands::OpenDialogOptions() const
{
    FileDialogOptions options;
    options.filters = OpenFilters();
    options.defaultExtension = QStringLiteral("rtf");
    // A documents folder the user never made would end up as a name in the dialog.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    options.initialDirectory = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    return options;
}

FileDialogOptions FileCommands::SaveDialogOptions() const
{
    FileDialogOptions options = OpenDialogOptions();
    options.filters = SaveFilters();
    options.fileName = saveDialogName_;
    options.confirmOverwrite = true;
    return options;
}

void FileCommands::printSelection(const QRect& printPageRect, QSize page)
{
    RichTextEdit& editor = form_.Editor;
    const int start = editor.SelectionStart();
    // Lines are placed on the whole printable page, measured at the printer's resolution
    // like the whole document.
    RangeFormatter formatter(*editor.document());
    printRange(formatter, fileNamePart(session_.fileName), printPageRect, QRect(QPoint(0, 0), page), start,
               start + editor.SelectionLength(), printingService());
}

// ---- Helpers ----------------------------------------------------------------------------------

void FileCommands::saveThroughEditor(const QString& fileName)
{
    RichTextEdit& editor = form_.Editor;
    letMessagesRun();
    {
        BusyCursor busy;
        SetDocumentName(fileName);
        editor.HandleNeeded();
        // Only the file is plain: switching the editor to plain text would strip the
        // document's formatting for good, with no undo.
        StreamSettings settings = editor.streamSettings();
        settings.plainText = settings.plainText || selectPlainTextByExtension(fileName);
        saveToFile(editor.textCursor(), fileName, settings);
        letMessagesRun();
    }
    afterSave();
    letMessagesRun();
}

void FileCommands::afterSave()
{
    form_.Editor.setPlainTextMode(false);
    form_.Editor.SetModified(false);
    form_.ShowModifiedState(false);
    form_.RichEditChange();
}

void FileCommands::addToHistory(const QString& fileName)
{
    if (DocumentHistoryDialog* history = form_.FileList())
        history->InsertAtTop(fileName);
}

} // namespace scrivolt
