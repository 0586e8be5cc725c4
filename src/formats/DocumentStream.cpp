// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "formats/DocumentStream.h"

#include "document/PageSetup.h"
#include "document/TextModel.h"
#include "formats/PlainText.h"
#include "formats/RtcFormat.h"
#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

namespace scrivolt {

namespace {

// The messages StreamError carries from the stream functions; the file functions build theirs with
// fileError instead.
const QString kFailedToLoad = QStringLiteral("Failed to Load Stream");
const QString kFailedToSave = QStringLiteral("Failed to Save Stream");

// A row of the conversion table: a lower-case extension without its dot, and whether it forces
// plain text.
struct Conversion {
    const char* extension;
    bool plainText;
};

// Searched from the head, as the editor's linked list of conversions was.
constexpr Conversion kConversions[] = {{"txt", true}, {"rtf", false}};

// Without smSelection the whole document is selected first, so the RTF replaces everything; with
// it, the cursor's own selection is the target. A false return means readRtf rejected the bytes.
bool loadRtf(QTextCursor& cursor, const QByteArray& bytes, bool selectionOnly)
{
    if (!selectionOnly)
        cursor.select(QTextCursor::Document);
    return readRtf(bytes, cursor);
}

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
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    setPageSetup(*cursor.document(), std::nullopt); // plain text names no page
    // The cursor now sits in the one empty paragraph left, whose block and block character formats
    // still come from the old text; both are reset here.
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(defaultCharFormat());
    cursor.insertText(text, defaultCharFormat());
    cursor.endEditBlock();
}

// The settings are a copy, so the forced format lasts only for this call. An unmatched extension
// leaves both format and plainText as given, while "Notes.TXT" forces sfPlainText even over
// sfRichText.
StreamSettings withForcedFormat(StreamSettings settings, const QString& fileName)
{
    const StreamFormat forced = formatForFileName(fileName);
    if (forced != sfDefault)
        settings.format = forced;
    return settings;
}

// For example: Cannot open "a.rtf": followed by the reason the caller passes.
QString fileError(const QString& action, const QString& fileName, const QString& reason)
{
    return QStringLiteral("Cannot %1 \"%2\": %3").arg(action, fileName, reason);
}

} // namespace

StreamError::StreamError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString StreamError::message() const
{
    return QString::fromStdString(what());
}

// An explicit format wins; only sfDefault consults the plainText flag. So {sfDefault, plainText
// true} is plain text, while {sfRichText, plainText true} is RTF.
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
    if (!device.isReadable())
        throw StreamError(kFailedToLoad);
    // Read once: the retry in the other format starts from the same bytes, which is
    // what rewinding to the remembered position gives, also for devices that cannot
    // seek. A buffer in memory is shared rather than copied: a large document then
    // exists once as bytes, not twice.
    if (auto* buffer = qobject_cast<QBuffer*>(&device); buffer && buffer->pos() == 0) {
        const QByteArray bytes = buffer->data();
        // The buffer is moved to its end so that it reads as consumed, as it would after readAll.
        buffer->seek(bytes.size());
        loadFromBytes(cursor, bytes, settings);
    } else {
        // Any other device, including a buffer not at its start, is read from its current position
        // to the end.
        loadFromBytes(cursor, device.readAll(), settings);
    }
}

void loadFromBytes(QTextCursor& cursor, const QByteArray& bytes, const StreamSettings& settings)
{
    const bool selectionOnly = settings.modes & smSelection;
    // Plain text reads any bytes; only RTF can reject them, and then the bytes are
    // read as plain text. A plain-text load therefore never needs the retry.
    if (usesPlainText(settings))
        loadPlainText(cursor, bytes, selectionOnly);
    else if (!loadRtf(cursor, bytes, selectionOnly))
        loadPlainText(cursor, bytes, selectionOnly);
    // Moving to 0 also drops any selection, whichever branch loaded the text.
    cursor.setPosition(0);
}

void saveToStream(const QTextCursor& cursor, QIODevice& device, const StreamSettings& settings)
{
    // The bytes are built in full before the device is checked. A short write fails just as a
    // refused one does.
    const QByteArray bytes = documentBytes(cursor, settings);
    if (!device.isWritable() || device.write(bytes) != bytes.size())
        throw StreamError(kFailedToSave);
}

QByteArray documentBytes(const QTextCursor& cursor, const StreamSettings& settings)
{
    // to = -1 stands for the end of the document; the plain-text and RTF paths receive the same
    // pair.
    int from = 0;
    int to = -1;
    if (settings.modes & smSelection) {
        from = cursor.selectionStart();
        to = cursor.selectionEnd();
    }
    const QTextDocument& document = *cursor.document();
    QByteArray bytes;
    if (usesPlainText(settings)) {
        // With the default richEditVersion of 3, smUnicode alone selects UTF-16 little-endian with
        // a BOM. Otherwise the text is UTF-8 without a BOM.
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
    return bytes;
}

StreamFormat formatForFileName(const QString& fileName)
{
    // suffix() is the text after the last dot, compared in lower case: "report.v2.RTF" gives "rtf"
    // and sfRichText, and a name without a dot matches nothing. The first matching record wins.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const Conversion& conversion : kConversions) {
        if (extension == QLatin1String(conversion.extension))
            return conversion.plainText ? sfPlainText : sfRichText;
    }
    return sfDefault;
}

void loadFromFile(QTextCursor& cursor, const QString& fileName, StreamSettings settings)
{
    QFile file(fileName);
    QString reason;
    // On failure, openRegularFile fills in the reason used in the message; the extension forces
    // the format only after the file is open.
    if (!openRegularFile(file, reason))
        throw StreamError(fileError(QStringLiteral("open"), fileName, reason));
    loadFromStream(cursor, file, withForcedFormat(settings, fileName));
}

void saveToFile(const QTextCursor& cursor, const QString& fileName, StreamSettings settings)
{
    // Refused before the document is streamed, which may take a while.
    checkSaveTarget(fileName);
    // The extension forces the format exactly as on load, so "x.txt" saves as plain text whatever
    // the settings say.
    writeFileAtomically(fileName, documentBytes(cursor, withForcedFormat(settings, fileName)));
}

void checkSaveTarget(const QString& fileName)
{
    // An empty reason lets the save go on.
    if (const QString reason = notRegularFileReason(fileName); !reason.isEmpty())
        throw StreamError(fileError(QStringLiteral("create"), fileName, reason));
}

void writeFileAtomically(const QString& fileName, const QByteArray& bytes)
{
    AtomicFile file(fileName);
    // Only the result of commit is tested after the write; its errorString goes into the "write"
    // message.
    if (!file.open(QIODevice::WriteOnly))
        throw StreamError(fileError(QStringLiteral("create"), fileName, file.errorString()));
    file.write(bytes);
    if (!file.commit())
        throw StreamError(fileError(QStringLiteral("write"), fileName, file.errorString()));
}

QString fileExtension(const QString& fileName)
{
    // Taking fileName() first keeps dots in folder names out: "v1.2/readme" gives "",
    // "archive.tar.gz" gives ".gz", and ".profile" gives the whole name.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

bool selectPlainTextByExtension(const QString& fileName)
{
    const QString extension = fileExtension(fileName);
    // Compared case-sensitively, unlike formatForFileName: "notes.TXT" is false here, yet it still
    // loads as plain text through the conversion table.
    return extension == QLatin1String(".txt") || extension == QLatin1String(".pas")
        || extension == QLatin1String(".cpp") || extension == QLatin1String(".h");
}

void openDocumentFile(QTextCursor& cursor, const QString& fileName, const StreamSettings& settings)
{
    // ".rtc" is matched case-sensitively; "a.RTC" goes to loadFromFile, where no record matches
    // and the settings decide.
    if (fileExtension(fileName) == QLatin1String(".rtc"))
        loadRtcFile(cursor, fileName, settings);
    else
        loadFromFile(cursor, fileName, settings);
}

void saveDocumentFile(const QTextCursor& cursor, const QString& fileName,
                      const StreamSettings& settings)
{
    // The same exact-case ".rtc" test as on open, so names only differing in case take different
    // save paths.
    if (fileExtension(fileName) == QLatin1String(".rtc"))
        saveRtcFile(cursor, fileName, settings);
    else
        saveToFile(cursor, fileName, settings);
}

} // namespace scrivolt
