// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "WriterFixtures.h"

#include "FileSizeLimit.h"
#include "FullDisk.h"
#include "SpecialFiles.h"
#include "TestSupport.h"
#include "formats/DocumentStream.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

using test::documentWithText;

// One entry per block in document order, with empty paragraphs included.
QStringList blockTexts(const QTextDocument& document)
{
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

// The file closes when it goes out of scope, so the bytes are on disk before the caller loads
// them. A failed open ends only this helper and marks the test failed.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Captures what saveToStream writes to an in-memory device; an exception from saving passes
// straight to the caller.
QByteArray saveToBytes(const QTextCursor& cursor, const StreamSettings& settings)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    saveToStream(cursor, buffer, settings);
    return bytes;
}

// Leaves every other setting at its default.
StreamSettings withModes(StreamModes modes, StreamFormat format = sfDefault)
{
    StreamSettings settings;
    settings.modes = modes;
    settings.format = format;
    return settings;
}

// Traced rule: with sfDefault the plainText flag decides, while an explicit sfRichText or
// sfPlainText overrides the flag.
TEST(DocumentStream, FormatRuleAndConversionTable)
{
    struct Rule {
        StreamFormat format;
        bool plainTextFlag;
        bool plain;
    };
    for (const Rule& r : {Rule{sfDefault, false, false}, Rule{sfDefault, true, true},
                          Rule{sfRichText, true, false}, Rule{sfPlainText, false, true}}) {
        StreamSettings settings;
        settings.format = r.format;
        settings.plainText = r.plainTextFlag;
        EXPECT_EQ(usesPlainText(settings), r.plain) << r.format << r.plainTextFlag;
    }

    struct Name {
        const char* name;
        StreamFormat format;
    };
    // Only the last suffix of the last path component counts, compared without case, and only txt
    // and rtf map to a format of their own.
    for (const Name& n : {Name{"a.txt", sfPlainText}, Name{"A.TXT", sfPlainText}, Name{"a.Txt", sfPlainText},
                          Name{"a.rtf", sfRichText}, Name{"a.RTF", sfRichText}, Name{"a.doc", sfDefault},
                          Name{"a.rtc", sfDefault}, Name{"a.pas", sfDefault}, Name{"README", sfDefault},
                          Name{"dir.txt/file", sfDefault}, Name{"a.txt.bak", sfDefault}})
        EXPECT_EQ(formatForFileName(QString::fromLatin1(n.name)), n.format) << n.name;
}

// Loading with default settings detects the encoding and splits paragraphs at CRLF, CR or LF. CRLF
// counts as one break, so "\r\n\r\n" gives a single empty paragraph, and a trailing break gives an
// empty last one.
TEST(DocumentStream, PlainTextFilesDecodeAndBreakLinesWhateverTheirConvention)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList paragraphs;
    };
    // A byte-order mark is dropped. Without one, bytes that are not valid UTF-8 are read as
    // Windows-1252, where 0x80 is the euro sign. The explicit lengths keep the zero bytes of the
    // UTF-16 cases.
    const Case cases[] = {
        {"lf.txt", "one\ntwo\nthree", {"one", "two", "three"}},
        {"cr.txt", "one\rtwo\rthree", {"one", "two", "three"}},
        {"crlf.txt", "one\r\ntwo\r\n\r\nthree\r\n", {"one", "two", "", "three", ""}},
        {"mixed.txt", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"utf8.txt", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", {QString::fromUtf8("café € \xF0\x9F\x98\x80")}},
        {"bom.txt", "\xEF\xBB\xBFhi", {"hi"}},
        {"cp1252.txt", "caf\xE9 \x80 \x93q\x94", {QString::fromUtf8("café € “q”")}},
        {"utf16le.txt", QByteArray("\xFF\xFEh\0i\0\n\0\x16\x04", 10), {"hi", QString::fromUtf8("Ж")}},
        {"utf16be.txt", QByteArray("\xFE\xFF\0h\0i", 6), {"hi"}},
        // Capitals still name a plain-text file: the table lower-cases the extension.
        {"rtf-inside.TXT", "{\\rtf1 x}", {"{\\rtf1 x}"}},
        // Not RTF under another extension: the RTF attempt fails and text is read.
        {"notes.dat", "plain\nwords", {"plain", "words"}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeBytes(path, c.bytes);
        QTextDocument document;
        QTextCursor cursor(&document);
        // Default StreamSettings leave the choice of reader to the file's name and content.
        loadFromFile(cursor, path, StreamSettings{});
        EXPECT_EQ(blockTexts(document), c.paragraphs) << c.name;
        EXPECT_EQ(cursor.position(), 0);
        // The size is read from the block's format and the font name from the first fragment, so
        // Arial 11 must reach both the block and the text itself.
        const CharAttributes first = readCharAttributes(document.begin().charFormat());
        EXPECT_EQ(readCharAttributes(document.begin().begin().fragment().charFormat()).name,
                  QStringLiteral("Arial")) << c.name;
        EXPECT_EQ(first.size, 11) << c.name;
    }
}

// Without smSelection a load discards all existing text and formats, whatever the cursor position.
TEST(DocumentStream, LoadingReplacesTheWholeDocumentAndItsFormats)
{
    auto document = documentWithText(QStringLiteral("old"));
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCursor all(document.get());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(centred);
    all.mergeCharFormat(bold);

    QByteArray bytes = "new\ntext";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QTextCursor cursor(document.get());
    // A position inside the old text, to show that it does not decide where the new text goes.
    cursor.setPosition(2);
    loadFromStream(cursor, buffer, withModes(0, sfPlainText));
    EXPECT_EQ(blockTexts(*document), (QStringList{"new", "text"}));
    EXPECT_EQ(cursor.position(), 0);
    const QByteArray dump = dumpDocument(*document);
    // Neither the centring nor the bold carries over to the loaded text.
    EXPECT_FALSE(dump.contains("paCenter")) << dump.constData();
    EXPECT_FALSE(dump.contains("fsBold"));
}

// Content that starts as RTF is read as RTF even under a .doc name. \fs22 is in half-points, so
// the run has size 11.
TEST(DocumentStream, RtfUnderAnyExtensionLoadsAsRtf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("letter.doc"));
    writeBytes(path, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 plain {\\b bold}\\par}");
    QTextDocument document;
    QTextCursor cursor(&document);
    loadFromFile(cursor, path, StreamSettings{});
    EXPECT_EQ(blockTexts(document).first(), QStringLiteral("plain bold"));
    EXPECT_TRUE(dumpDocument(document).contains("{\"Text\":\"bold\",\"Name\":\"Arial\",\"Size\":11,\"Style\":[\"fsBold\"]"))
        << dumpDocument(document).constData();
}

TEST(DocumentStream, SelectionModeLoadsIntoAndSavesOnlyTheSelection)
{
    auto document = documentWithText(QStringLiteral("hello world\nsecond line"));
    QTextCursor cursor(document.get());
    // Positions 6 to 11 select "world".
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);

    EXPECT_EQ(saveToBytes(cursor, withModes(smSelection, sfPlainText)), QByteArray("world"));
    const QByteArray rtf = saveToBytes(cursor, withModes(smSelection));
    // The RTF save holds only the selected run, which ends with CRLF before the closing brace.
    EXPECT_TRUE(rtf.contains(" world\r\n}")) << rtf.constData();
    EXPECT_FALSE(rtf.contains("hello"));

    QByteArray replacement = "there";
    QBuffer buffer(&replacement);
    buffer.open(QIODevice::ReadOnly);
    // With smSelection the loaded text replaces only the selection, and the rest of the document
    // stays.
    loadFromStream(cursor, buffer, withModes(smSelection, sfPlainText));
    EXPECT_EQ(blockTexts(*document), (QStringList{"hello there", "second line"}));

    // RTF into a selection replaces just that range too.
    QTextCursor rtfCursor(document.get());
    rtfCursor.setPosition(0);
    rtfCursor.setPosition(5, QTextCursor::KeepAnchor);
    QByteArray greeting = "{\\rtf1\\ansi {\\i hi}}";
    QBuffer rtfBuffer(&greeting);
    rtfBuffer.open(QIODevice::ReadOnly);
    // "hello" at positions 0 to 5 is replaced by the RTF's "hi", which gives "hi there".
    loadFromStream(rtfCursor, rtfBuffer, withModes(smSelection));
    EXPECT_EQ(blockTexts(*document), (QStringList{"hi there", "second line"}));
}

TEST(DocumentStream, PlainTextIsWrittenAsUtf8OrUtf16WithoutPicturesAndWithLineBreaks)
{
    // Plain-text saves turn U+2028 into a newline and drop the picture added below.
    auto document = documentWithText(QStringLiteral("caf\u00e9\u2028next\nline"));
    QTextCursor end(document.get());
    end.movePosition(QTextCursor::End);
    end.insertImage(makePictureFormat(document.get(), PictureType::Png, test::imageBytes("PNG"), 100, 100));
    QTextCursor cursor(document.get());

    // The default plain-text encoding is UTF-8 with no byte-order mark.
    EXPECT_EQ(saveToBytes(cursor, withModes(0, sfPlainText)), QByteArray("caf\xC3\xA9\nnext\nline"));
    const QByteArray utf16 = saveToBytes(cursor, withModes(smUnicode, sfPlainText));
    EXPECT_TRUE(utf16.startsWith(QByteArray("\xFF\xFE" "c\0a\0f\0\xE9\0", 10))) << utf16.toHex().constData();
    // A 2-byte mark plus 14 two-byte characters: "café", a newline, "next", a newline, "line".
    EXPECT_EQ(utf16.size(), 2 + 2 * 14);

    // smUnicode alone is not enough: with version 1 the output is the same UTF-8 as without the
    // mode.
    StreamSettings versionOne = withModes(smUnicode, sfPlainText);
    versionOne.richEditVersion = 1; // 16-bit characters need version 2
    EXPECT_EQ(saveToBytes(cursor, versionOne), QByteArray("caf\xC3\xA9\nnext\nline"));
}

// A device opened read-only cannot be saved into, and a QBuffer that was never opened cannot be
// loaded from in either format. Each case raises StreamError with a fixed message.
TEST(DocumentStream, DevicesThatFailRaiseTheStreamErrors)
{
    auto document = documentWithText(QStringLiteral("text"));
    QTextCursor cursor(document.get());

    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    try {
        saveToStream(cursor, readOnly, StreamSettings{});
        FAIL() << "saving into a read-only device succeeded";
    } catch (const StreamError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Failed to Save Stream"));
    }

    QBuffer closed(&bytes);
    for (const StreamFormat format : {sfRichText, sfPlainText}) {
        try {
            loadFromStream(cursor, closed, withModes(0, format));
            FAIL() << "loading from a closed device succeeded";
        } catch (const StreamError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Failed to Load Stream"));
        }
    }
    // The failed loads leave the document as it was.
    EXPECT_EQ(blockTexts(*document), QStringList{"text"});
}

TEST(DocumentStream, FileErrorsNameTheFileAndLeaveNothingBehind)
{
    QTemporaryDir dir;
    auto document = documentWithText(QStringLiteral("text"));
    QTextCursor cursor(document.get());
    const QString missing = dir.filePath(QStringLiteral("missing.rtf"));
    try {
        loadFromFile(cursor, missing, StreamSettings{});
        FAIL() << "loading a missing file succeeded";
    } catch (const StreamError& error) {
        // The message carries the full path of the file.
        EXPECT_TRUE(error.message().contains(missing)) << error.message().toStdString();
    }
    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/out.rtf"));
    EXPECT_THROW(saveToFile(cursor, nowhere, StreamSettings{}), StreamError);
    // The folder stays empty, so neither the failed load nor the failed save left a file.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(DocumentStream, SaveAsChoosesTheFormatByExactExtension)
{
    struct Case {
        const char* name;
        QByteArray start;
    };
    // The cases show a.TXT saved as plain text but a.PAS and a.html saved as RTF. An .rtc file
    // starts with its own two-byte header.
    const Case cases[] = {
        {"a.txt", "Dear John"},   {"a.pas", "Dear John"}, {"a.cpp", "Dear John"},
        {"a.h", "Dear John"},     {"a.TXT", "Dear John"}, {"a.PAS", "{\\rtf1"},
        {"a.html", "{\\rtf1"},    {"a.rtf", "{\\rtf1"},   {"a.rtc", "\x78\x01"},
    };
    QTemporaryDir dir;
    auto document = documentWithText(QStringLiteral("Dear John"));
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        StreamSettings settings;
        settings.plainText = selectPlainTextByExtension(path);
        saveDocumentFile(QTextCursor(document.get()), path, settings);
        EXPECT_TRUE(test::readFile(path).startsWith(c.start)) << c.name;

        QTextDocument reopened;
        QTextCursor cursor(&reopened);
        // Each file is read back with default settings whatever its format, and must give the same
        // single paragraph.
        openDocumentFile(cursor, path, StreamSettings{});
        EXPECT_EQ(blockTexts(reopened), QStringList{"Dear John"}) << c.name;
    }
    // Only the saved files: no temporary file stayed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), qsizetype(std::size(cases)));
}

// Every kind of document save, on a full disk and past a file-size limit, with documents
// that fit in one write buffer and ones that do not: the save fails naming the file and
// the system's reason, and the previous file stays whole.
TEST(DocumentStream, FailedSavesKeepThePreviousFileAndSayWhy)
{
    // One name for each of the three document formats the save can write.
    const QString kinds[] = {QStringLiteral("doc.rtf"), QStringLiteral("doc.rtc"), QStringLiteral("doc.txt")};
    // One paragraph fits in a single write buffer and 20000 do not, so the failure is also tested
    // partway through writing.
    for (const int paragraphs : {1, 20000}) {
        auto document = documentWithText(
            QStringLiteral("A line of the document, long enough for the smallest limit\n").repeated(paragraphs));
        QTextCursor cursor(document.get());
        // The message must be "Cannot write" with the path and the system's text for the error,
        // and the old file must still read "previous".
        const auto expectFailure = [&](const QString& path, const char* reason) {
            StreamSettings settings;
            settings.plainText = selectPlainTextByExtension(path);
            try {
                saveDocumentFile(cursor, path, settings);
                ADD_FAILURE() << path.toStdString() << " saved with " << reason;
            } catch (const StreamError& error) {
                EXPECT_EQ(error.message(), QStringLiteral("Cannot write \"%1\": %2").arg(path, QLatin1String(reason)));
            }
            EXPECT_EQ(test::readFile(path), QByteArray("previous")) << path.toStdString();
        };
        {
            test::FullDisk disk;
            // When the full-disk file system cannot be mounted, that half is skipped silently and
            // only the size-limit half runs.
            if (disk.mounted()) {
                for (const QString& kind : kinds)
                    writeBytes(disk.filePath(kind), "previous");
                // The disk is filled after the old files exist, so only the new writes run out of
                // space.
                disk.fill();
                for (const QString& kind : kinds)
                    expectFailure(disk.filePath(kind), "No space left on device");
                // The sorted listing shows that no temporary file was left on the disk.
                EXPECT_EQ(disk.entries(), (QStringList{"doc.rtc", "doc.rtf", "doc.txt"}));
            }
        }
        QTemporaryDir dir;
        for (const QString& kind : kinds) {
            writeBytes(dir.filePath(kind), "previous");
            // The limit lasts for this iteration only. Every save exceeds it, because one line of
            // the document is already longer than 40 characters.
            const test::FileSizeLimit limit(40);
            expectFailure(dir.filePath(kind), "File too large");
        }
        // Hidden files are listed too, so a temporary file with a leading dot would show.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"doc.rtc", "doc.rtf", "doc.txt"}));
    }
}

// Each special file is tried under its own name and through symbolic links ending in .rtc and
// .txt. Both open and save must refuse it, name its kind in the message and leave it as it was.
TEST(DocumentStream, FilesThatAreNotRegularAreNeitherOpenedNorReplaced)
{
    QTemporaryDir dir;
    const std::vector<test::SpecialFile> specials = test::makeSpecialFiles(dir);
    ASSERT_FALSE(specials.empty());
    auto document = documentWithText(QStringLiteral("kept"));
    QTextCursor cursor(document.get());
    for (const test::SpecialFile& special : specials) {
        // Under a document's extension too, where Open and Save take other paths.
        for (const QString& suffix : {QString(), QStringLiteral(".rtc"), QStringLiteral(".txt")}) {
            const QString path = special.path + suffix;
            if (!suffix.isEmpty()) {
                // The link is followed, so the check reaches the special file behind it.
                ASSERT_TRUE(QFile::link(special.path, path));
            }
            // The reason text is the same for opening and saving; only the leading verb of the
            // message differs.
            const QString reason = QStringLiteral("it is a %1, not a regular file").arg(QLatin1String(special.kind));
            try {
                openDocumentFile(cursor, path, StreamSettings{});
                ADD_FAILURE() << path.toStdString() << " was opened";
            } catch (const StreamError& error) {
                EXPECT_EQ(error.message(), QStringLiteral("Cannot open \"%1\": %2").arg(path, reason));
            }
            try {
                saveDocumentFile(cursor, path, StreamSettings{});
                ADD_FAILURE() << path.toStdString() << " was replaced";
            } catch (const StreamError& error) {
                EXPECT_EQ(error.message(), QStringLiteral("Cannot create \"%1\": %2").arg(path, reason));
            }
            EXPECT_TRUE(special.intact()) << path.toStdString();
        }
    }
    // Since every open failed, the document still has its text.
    EXPECT_EQ(blockTexts(*document), QStringList{"kept"});
}

} // namespace
} // namespace scrivolt
