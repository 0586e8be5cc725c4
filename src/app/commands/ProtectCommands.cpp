// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/ProtectCommands.h"

#include "app/CommandRegistry.h"
#include "app/commands/FileCommands.h"
#include "app/DocumentSession.h"
#include "app/CommandHost.h"
#include "editor/RichTextEdit.h"
#include "platform/Prompts.h"
#include "platform/Services.h"

#include <QFileInfo>

namespace scrivolt {
namespace {

// The session's name for a document that has never been saved; both commands compare against it to
// tell a real file from a new one.
const QString kUntitled = QStringLiteral("Untitled.rtf");
const QString kPasswordCaption = QStringLiteral("Protection Password");
const QString kExamplePassword = QStringLiteral("%7&K");

// The first four characters, counted as the user sees them, so a character outside the
// basic plane is never split in half.
QString firstFourCharacters(const QString& answer)
{
    // Walks at most four user-visible characters: for a, b, an emoji's surrogate pair, c, d, the
    // pair moves end by 2, so end reaches 5 and "ab" plus the emoji plus "c" is returned. An
    // unpaired high surrogate counts as one character. An empty answer stays empty, which the
    // callers treat as a cancel.
    qsizetype end = 0;
    for (int kept = 0; kept < 4 && end < answer.size(); ++kept) {
        const bool pair = answer.at(end).isHighSurrogate() && end + 1 < answer.size()
            && answer.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return answer.left(end);
}

void show(const QString& text)
{
    services().prompts->message(MessageKind::Plain, text);
}

// The cipher separates the question's lines with a lone CR, which a message box does not
// break on.
QString displayLines(QString text)
{
    // The CR LF pair is replaced first so that it becomes one line break, not two: "A\r\nB\rC"
    // becomes "A\nB\nC".
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

bool sameFile(const QString& one, const QString& other)
{
    // canonicalFilePath is empty for a file that does not exist, so two missing paths never count
    // as the same file, while relative paths and links to one existing file do.
    const QString canonical = QFileInfo(one).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(other).canonicalFilePath();
}

// Gives the keyboard back to the editor on every way out of a command.
class FocusOnExit {
public:
    explicit FocusOnExit(CommandHost& host) : m_host(host) {}
    ~FocusOnExit() { m_host.focusEditor(); }
    FocusOnExit(const FocusOnExit&) = delete;
    FocusOnExit& operator=(const FocusOnExit&) = delete;

private:
    CommandHost& m_host;
};

} // namespace

ProtectCommands::ProtectCommands(CommandHost& host, DocumentSession& session, FileCommands& files)
    : m_host(host), m_session(session), m_files(files)
{
    // The cipher asks through this hook before it overwrites a file; only a Yes answer lets it go
    // on, and any other answer refuses.
    crypt.onQueryOverwrite = [](const QString& question) {
        return services().prompts->message(MessageKind::Warning, displayLines(question), MessageButtons::YesNo)
            == MessageResult::Yes;
    };
    crypt.onMessage = [](const QString& message) { show(message); };
}

void ProtectCommands::registerCommands(CommandRegistry& registry)
{
    using enum CommandId;
    registry.add({
        {ProtectDocument, "&Protect Document...", QKeySequence(Qt::Key_F10),
         "Protect Document|Encode a Protected Document.", [this] { protectDocument(); }},
        {UnprotectDocument, "&Unprotect Document...", QKeySequence(Qt::Key_F11),
         "Unprotect Document|Decode a Protected Document.", [this] { unprotectDocument(); }},
    });
}

void ProtectCommands::protectDocument()
{
    // Declared before the work so every early return in encodeDocument still hands the focus back.
    FocusOnExit focus(m_host);
    encodeDocument();
}

void ProtectCommands::unprotectDocument()
{
    FocusOnExit focus(m_host);
    decodeDocument();
}

void ProtectCommands::encodeDocument()
{
    // The cipher reads the file on disk, so a document that was never saved, or that has unsaved
    // edits, would be protected without what the editor shows.
    if (m_session.fileName == kUntitled) {
        show(QStringLiteral("Document must already exist before protection!"));
        return;
    }
    if (m_host.editor().modified()) {
        show(QStringLiteral("Please Save File before Protection"));
        return;
    }
    show(QStringLiteral("If you keep the same filename, do not forget your password!"));
    const QString password = firstFourCharacters(services().prompts->inputBox(
        kPasswordCaption, QStringLiteral("Enter any four Characters: eg. ") + kExamplePassword, kExamplePassword));
    // An empty password means the box was cancelled or left blank; a password the cipher refuses
    // ends the command with no message from here.
    if (password.isEmpty() || !crypt.setPassword(password))
        return;
    crypt.setInfile(m_session.fileName);
    FileDialogOptions options = m_files.saveDialogOptions();
    options.title = QStringLiteral("Protect Document");
    // The dialog starts on the current file, so accepting it unchanged makes the output the same
    // file as the input.
    options.fileName = m_session.fileName;
    const auto chosen = services().prompts->saveFile(options);
    if (!chosen)
        return;
    crypt.setOutfile(chosen->fileName);
    if (crypt.encryptFile() == CryptOutcome::Done)
        show(QStringLiteral("Your File [%1] is now Protected").arg(chosen->fileName));
    // The editor is cleared to a new document once a target was chosen, whatever the outcome of
    // the encryption.
    m_files.newDocument();
}

void ProtectCommands::decodeDocument()
{
    const QString password = firstFourCharacters(
        services().prompts->inputBox(kPasswordCaption, QStringLiteral("Please enter your four Character password."), {}));
    if (password.isEmpty() || !crypt.setPassword(password))
        return;
    FileDialogOptions options = m_files.openDialogOptions();
    options.title = QStringLiteral("Unprotect Document");
    const auto chosen = services().prompts->openFile(options);
    if (!chosen)
        return;
    crypt.setInfile(chosen->fileName);
    // Input and output are the same file, so decoding replaces the protected file in place.
    crypt.setOutfile(chosen->fileName);
    if (crypt.decryptFile() != CryptOutcome::Done)
        return;
    show(QStringLiteral("Your File [%1] is now Unprotected").arg(chosen->fileName));
    // The editor may hold the file as it was before (or scrambled, if it was opened while
    // protected); a later Save must not write that back over the decoded file.
    if (m_session.fileName != kUntitled && sameFile(chosen->fileName, m_session.fileName))
        m_files.reloadDocument();
}

} // namespace scrivolt
