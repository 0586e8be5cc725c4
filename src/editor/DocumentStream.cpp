// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/DocumentStream.h"

#include "editor/PlainText.h"
#include "editor/RtcFormat.h"
#include "editor/RtfReader.h"
#include "editor/TextModel.h"
#include "editor/RtfWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>

namespace scrivolt {

namespace {

// Messages for failures at the device level. File-level failures name the file and the reason
// instead (see fileError).
const QString kFailedToLoad = QStringLiteral("Failed to Load Stream");
const QString kFailedToSave = QStringLiteral("Failed to Save Stream");

// Maps a lower-case file extension to plain text (true) or RTF (false).
struct Conversion {
    const char* extension;
    bool plainText;
};

// Searched from the head, as the editor's linked list of conversions was.
constexpr Conversion kConversions[] = {{"txt", true}, {"rtf", false}};

// Without smSelection the whole document is selected first, so the RTF replaces everything; with
// it, the RTF replaces the cursor's selection. Returns false when readRtf rejects the bytes.
bool loadRtf(QTextCursor& cursor, const QByteArray& bytes, bool selectionOnly)
{
    if (!selectionOnly)
        cursor.select(QTextCursor::Document);
    return readRtf(bytes, cursor);
}

// The bytes are decoded before anything in the document changes. In selection mode the text goes
// in at the cursor through insertPlainText.
void loadPlainText(QTextCursor& cursor, const QByteArray& bytes, bool selectionOnly)
{
    const QString text = decodePlainText(bytes);
    if (selectionOnly) {
        insertPlainText(cursor, text);
        return;
    }
    // The whole document is replaced: no paragraph or character format of the old
    // text may survive into the new.
    cursor.beginEditBlock();
    // Between beginEditBlock and endEditBlock, the removal, the format resets and the insertion
    // make one undo step.
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(defaultCharFormat());
    cursor.insertText(text, defaultCharFormat());
    cursor.endEditBlock();
}

// The extension overrides the settings: .txt forces plain text and .rtf forces rich text. Other
// names keep settings.format. Settings is taken by value, so the caller's copy is unchanged.
StreamSettings withForcedFormat(StreamSettings settings, const QString& fileName)
{
    const TRichStreamFormat forced = formatForFileName(fileName);
    if (forced != sfDefault)
        settings.format = forced;
    return settings;
}

// For example: Cannot open "notes.txt": followed by the device's error text.
QString fileError(const QString& action, const QString& fileName, const QString& reason)
{
    return QStringLiteral("Cannot %1 \"%2\": %3").arg(action, fileName, reason);
}

} // namespace

// std::runtime_error keeps the text as a std::string, so message() converts it back from UTF-8.
StreamError::StreamError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString StreamError::message() const
{
    return QString::fromStdString(what());
}

// An explicit sfRichText or sfPlainText wins. Only sfDefault falls back to the plainText flag.
bool usesPlainText(const StreamSettings& settings)
{
    switch (settings.format) {
    case sfRichText: return false;
    case sfPlainText: return true;
    case sfDefault: break;
    }
    return settings.plainText;
}

void loadFromStream(QTextCursor& cursor, QIODevice& device, const StreamSettings& settings)
{
    // An unreadable device fails before the document is touched.
    if (!device.isReadable())
        throw StreamError(kFailedToLoad);
    // Read once: the retry in the other format starts from the same bytes, which is
    // what rewinding to the remembered position gives, also for devices that cannot
    // seek.
    const QByteArray bytes = device.readAll();
    // With smSelection the load replaces only the cursor's selection instead of the whole
    // document.
    const bool selectionOnly = settings.modes & smSelection;
    // Plain text reads any bytes; only RTF can reject them, and then the bytes are
    // read as plain text. A plain-text load therefore never needs the retry.
    if (usesPlainText(settings))
        loadPlainText(cursor, bytes, selectionOnly);
    else if (!loadRtf(cursor, bytes, selectionOnly))
        loadPlainText(cursor, bytes, selectionOnly);
    // After either kind of load the caret moves to the start of the document.
    cursor.setPosition(0);
}

// The range 0 to -1 stands for the whole document. With smSelection only the selected span is
// written.
void saveToStream(const QTextCursor& cursor, QIODevice& device, const StreamSettings& settings)
{
    int from = 0;
    int to = -1;
    if (settings.modes & smSelection) {
        from = cursor.selectionStart();
        to = cursor.selectionEnd();
    }
    const QTextDocument& document = *cursor.document();
    QByteArray bytes;
    if (usesPlainText(settings)) {
        // UTF-16 is used only with smUnicode and a richEditVersion of at least 2; otherwise the
        // text is written as UTF-8.
        const bool utf16 = (settings.modes & smUnicode) && settings.richEditVersion >= 2;
        bytes = encodePlainText(plainTextOfRange(document, from, to),
                                utf16 ? PlainTextEncoding::Utf16 : PlainTextEncoding::Utf8);
    } else {
        RtfWriteOptions options;
        options.from = from;
        options.to = to;
        options.plainRtf = settings.modes & smPlainRtf;
        options.noObjects = settings.modes & smNoObjects;
        bytes = writeRtf(document, options);
    }
    // A short write counts as a failure just like an unwritable device.
    if (!device.isWritable() || device.write(bytes) != bytes.size())
        throw StreamError(kFailedToSave);
}

// Only the part after the last dot counts, compared in lower case: "Notes.TXT" gives sfPlainText.
// No suffix, or any other suffix, gives sfDefault.
TRichStreamFormat formatForFileName(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const Conversion& conversion : kConversions) {
        if (extension == QLatin1String(conversion.extension))
            return conversion.plainText ? sfPlainText : sfRichText;
    }
    return sfDefault;
}

// Settings is taken by value because the extension may override its format before the load.
void loadFromFile(QTextCursor& cursor, const QString& fileName, StreamSettings settings)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw StreamError(fileError(QStringLiteral("open"), fileName, file.errorString()));
    loadFromStream(cursor, file, withForcedFormat(settings, fileName));
}

void saveToFile(const QTextCursor& cursor, const QString& fileName, StreamSettings settings)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. If saveToStream
    // throws, the uncommitted file is discarded and the old file is kept.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw StreamError(fileError(QStringLiteral("create"), fileName, file.errorString()));
    saveToStream(cursor, file, withForcedFormat(settings, fileName));
    if (!file.commit())
        throw StreamError(fileError(QStringLiteral("write"), fileName, file.errorString()));
}

// The same all-or-nothing replacement as saveToFile, for bytes that are already encoded. A short
// write and a failed commit both throw.
void writeFileAtomically(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw StreamError(fileError(QStringLiteral("create"), fileName, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw StreamError(fileError(QStringLiteral("write"), fileName, file.errorString()));
}

// Gives the name from its last dot, dot included and case kept: "a.tar.GZ" gives ".GZ", "README"
// gives an empty string. Directories are stripped first, so a dot in a folder name does not count.
QString fileExtension(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

// The match is case-sensitive, unlike formatForFileName: ".TXT" does not select plain text here.
bool selectPlainTextByExtension(const QString& fileName)
{
    const QString extension = fileExtension(fileName);
    return extension == QLatin1String(".txt") || extension == QLatin1String(".pas")
        || extension == QLatin1String(".cpp") || extension == QLatin1String(".h");
}

// Only a lower-case ".rtc" goes to the RTC loader. Every other name goes through loadFromFile,
// where .txt and .rtf still force the format.
void openDocumentFile(QTextCursor& cursor, const QString& fileName, const StreamSettings& settings)
{
    if (fileExtension(fileName) == QLatin1String(".rtc"))
        loadRtcFile(cursor, fileName, settings);
    else
        loadFromFile(cursor, fileName, settings);
}

// Chooses the writer by the same exact ".rtc" test as openDocumentFile, so a file saved under a
// name reopens through the matching reader.
void saveDocumentFile(const QTextCursor& cursor, const QString& fileName,
                      const StreamSettings& settings)
{
    if (fileExtension(fileName) == QLatin1String(".rtc"))
        saveRtcFile(cursor, fileName, settings);
    else
        saveToFile(cursor, fileName, settings);
}

} // namespace scrivolt
