// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Streaming a document to and from bytes: the format rule, the load fallback and the
// conversion table of the editor's Lines. The editor control calls these; the command
// line and tests call them directly on a QTextDocument.

#include <QByteArray>
#include <QString>

#include <stdexcept>

class QIODevice;
class QTextCursor;
class QTextDocument;

namespace scrivolt {

enum StreamFormat { sfDefault, sfRichText, sfPlainText };

enum StreamMode : unsigned {
    smSelection = 1,
    smPlainRtf = 2,
    smNoObjects = 4,
    smUnicode = 8,
};
using StreamModes = unsigned; // a set of StreamMode bits

// An error with the message the user sees ("Failed to Load Stream", a file error, ...).
class StreamError : public std::runtime_error {
public:
    explicit StreamError(const QString& message);
    QString message() const;
};

struct StreamSettings {
    StreamFormat format = sfDefault;
    StreamModes modes = 0;
    bool plainText = false;   // the editor's PlainText flag
    int richEditVersion = 3;
};

// Step 1 of the format rule: does this load or save use plain text?
bool usesPlainText(const StreamSettings& settings);

// Loads the device's bytes at the cursor: the whole document, or the cursor's selection
// under smSelection. Tries the rule's format, then the other one from the same start;
// throws StreamError("Failed to Load Stream") when both fail. Line breaks LF, CR LF and
// a lone CR all become paragraph ends. Leaves the cursor at position 0.
void loadFromStream(QTextCursor& cursor, QIODevice& device, const StreamSettings& settings);
// The same for bytes already in memory.
void loadFromBytes(QTextCursor& cursor, const QByteArray& bytes, const StreamSettings& settings);

// Writes the document, or the cursor's selection under smSelection. Throws
// StreamError("Failed to Save Stream") when the device refuses the bytes.
void saveToStream(const QTextCursor& cursor, QIODevice& device, const StreamSettings& settings);
// The bytes saveToStream writes.
QByteArray documentBytes(const QTextCursor& cursor, const StreamSettings& settings);

// The conversion table: "txt" is plain text, "rtf" is RTF, searched in that order.
// Returns the forced format for a file name, or sfDefault when no record matches.
StreamFormat formatForFileName(const QString& fileName);

// Files through the conversion table: the matching record forces the format for the
// duration of the call. File errors throw StreamError naming the file and giving the
// system's reason; a path that is not a regular file (a device, a FIFO, a folder) is
// refused before anything is read or written.
void loadFromFile(QTextCursor& cursor, const QString& fileName, StreamSettings settings);
// Writes through a temporary file in the same folder that replaces the target only when
// every byte is on disk, so a failed save (a full disk) leaves the previous file whole.
void saveToFile(const QTextCursor& cursor, const QString& fileName, StreamSettings settings);

// Throws StreamError when the file exists but is not a regular file (or a link to one),
// so that nothing replaces a device or a FIFO; lets callers refuse before long work.
void checkSaveTarget(const QString& fileName);

// Writes the bytes to the file atomically (as saveToFile does); throws StreamError.
void writeFileAtomically(const QString& fileName, const QByteArray& bytes);

// The main window's file-type rules.
// The extension exactly as the file name has it, dot included ("" when none).
QString fileExtension(const QString& fileName);
// True for the extensions saved as plain text: ".txt", ".pas", ".cpp", ".h", exact case.
bool selectPlainTextByExtension(const QString& fileName);
// Open: ".rtc" is decompressed and read as RTF falling back to plain text; any other
// file goes through loadFromFile (so ".txt" in any case is plain text, the rest RTF
// falling back to plain text).
void openDocumentFile(QTextCursor& cursor, const QString& fileName, const StreamSettings& settings);
// Save: ".rtc" compressed, any other name through saveToFile. Save As sets
// settings.plainText from selectPlainTextByExtension first; Save Selected As does not.
void saveDocumentFile(const QTextCursor& cursor, const QString& fileName,
                      const StreamSettings& settings);

} // namespace scrivolt
