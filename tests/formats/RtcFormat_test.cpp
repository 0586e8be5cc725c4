// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "WriterFixtures.h"

#include "TestSupport.h"
#include "formats/RtcFormat.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

namespace scrivolt {
namespace {

// Fifty copies of the same two lines give the stream plenty of repetition, so the compressed form
// is sure to be shorter than the RTF. The Cyrillic letter also puts a non-ASCII escape into the
// written RTF.
QByteArray sampleRtf()
{
    return writeRtf(*test::documentWithText(QStringLiteral("compressed \u0416 text\nsecond").repeated(50)));
}

// Inflates with zlib's own one-shot uncompress, so the test checks the format against a decoder
// other than ours. Any result other than Z_OK gives an empty array. That includes output that
// would exceed expectedSize.
QByteArray inflateWithZlib(const QByteArray& compressed, qsizetype expectedSize)
{
    QByteArray out(expectedSize, '\0');
    // In and out: the buffer's capacity goes in, and the number of bytes actually inflated comes
    // back.
    uLongf size = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                   reinterpret_cast<const Bytef*>(compressed.constData()), uLong(compressed.size()))
        != Z_OK)
        return {};
    // Shrinks the buffer to what was inflated, so a short result cannot compare equal because of
    // trailing zero bytes.
    out.truncate(qsizetype(size));
    return out;
}

TEST(RtcFormat, IsOneLevelOneZlibStreamThatAnyInflaterReads)
{
    const QByteArray rtf = sampleRtf();
    const QByteArray rtc = compressRtc(rtf);
    // Two header bytes plus the four-byte Adler-32 trailer are the least a complete stream can
    // hold.
    ASSERT_GE(rtc.size(), 6);
    // The zlib header bytes are pinned exactly; a different window size or level flag would change
    // them.
    EXPECT_EQ(quint8(rtc.at(0)), 0x78);
    EXPECT_EQ(quint8(rtc.at(1)), 0x01);
    // Holds only because sampleRtf repeats its text; it confirms the data is really deflated
    // rather than stored.
    EXPECT_LT(rtc.size(), rtf.size());
    // The Adler-32 of the data, most significant byte first, ends the file.
    const uLong adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(rtf.constData()),
                                uInt(rtf.size()));
    EXPECT_EQ(qFromBigEndian<quint32>(rtc.constData() + rtc.size() - 4), quint32(adler));
    // Inflated with the size of the input as its bound, so output any longer than the original
    // would fail here.
    EXPECT_EQ(inflateWithZlib(rtc, rtf.size()), rtf);
    EXPECT_EQ(decompressRtc(rtc), rtf);
    // Even zero bytes must produce a whole stream with header and checksum that decompresses back
    // to empty.
    EXPECT_EQ(decompressRtc(compressRtc(QByteArray())), QByteArray());
}

TEST(RtcFormat, DamagedDataIsRefusedWithAReason)
{
    const QByteArray rtc = compressRtc(sampleRtf());
    QByteArray badChecksum = rtc;
    // XOR with 0x55 always changes the last byte, so the stored Adler-32 no longer matches while
    // the deflate data stays intact.
    badChecksum[badChecksum.size() - 1] = char(badChecksum.at(badChecksum.size() - 1) ^ 0x55);
    QByteArray badHeader = rtc;
    // Changing the second header byte breaks the header's own check, so the stream is refused
    // before any data is inflated.
    badHeader[1] = 0x02;
    struct Case {
        const char* name;
        QByteArray data;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", QByteArray(), "empty"},
        {"truncated", rtc.left(rtc.size() / 2), "ends early"},
        {"no checksum", rtc.left(rtc.size() - 4), "ends early"},
        {"bad header", badHeader, "header"},
        {"plain RTF", sampleRtf(), "header"},
        {"bad checksum", badChecksum, "check"},
        {"trailing junk", rtc + "junk", "after the end"},
    };
    // Each case must throw StreamError, and its message must contain the case's reason word.
    for (const Case& c : cases) {
        try {
            decompressRtc(c.data);
            // ADD_FAILURE rather than FAIL, so the remaining cases still run after one is wrongly
            // accepted.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const StreamError& error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(c.reason)))
                << c.name << ": " << error.message().toStdString();
        }
    }
}

// The second argument is the expansion limit. Four MiB of one repeated byte deflates to about a
// kilobyte.
TEST(RtcFormat, ExpansionIsBounded)
{
    // A kilobyte of zlib that inflates to four megabytes.
    const QByteArray bomb = compressRtc(QByteArray(4 * 1024 * 1024, 'a'));
    // A limit equal to the inflated size is accepted, so the bound is inclusive.
    EXPECT_EQ(decompressRtc(bomb, 4 * 1024 * 1024).size(), 4 * 1024 * 1024);
    try {
        decompressRtc(bomb, 1024 * 1024);
        FAIL() << "the limit was ignored";
    } catch (const StreamError& error) {
        EXPECT_TRUE(error.message().contains(QLatin1String("expands beyond")));
    }
}

// Saves twice so that the overwrite path is exercised as well as the first write.
TEST(RtcFormat, FilesRoundTripAndSavesLeaveNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("letter.rtc"));
    auto document = test::documentWithText(QStringLiteral("first\nsecond"));
    saveRtcFile(QTextCursor(document.get()), path, StreamSettings{});
    saveRtcFile(QTextCursor(document.get()), path, StreamSettings{}); // over an existing file
    // Any temporary file that a save leaves behind would appear in this listing next to the
    // target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"letter.rtc"});
    EXPECT_TRUE(decompressRtc(test::readFile(path)).startsWith("{\\rtf1"));

    QTextDocument reopened;
    QTextCursor cursor(&reopened);
    loadRtcFile(cursor, path, StreamSettings{});
    EXPECT_EQ(dumpDocument(reopened), dumpDocument(*document));

    // A failed save keeps the old file whole and leaves nothing beside it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.rtc")));
    EXPECT_THROW(saveRtcFile(QTextCursor(document.get()), dir.filePath(QStringLiteral("taken.rtc")),
                             StreamSettings{}),
                 StreamError);
    // The listing is unchanged: letter.rtc is still the only file, and the failed save left
    // nothing beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              (QStringList{"letter.rtc", "taken.rtc"}));
}

TEST(RtcFormat, DamagedFileLeavesTheDocumentAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.rtc"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first 40 bytes of the stream cut it short, so loading must fail partway through.
    file.write(compressRtc(sampleRtf()).left(40));
    file.close();
    auto document = test::documentWithText(QStringLiteral("keep me"));
    QTextCursor cursor(document.get());
    EXPECT_THROW(loadRtcFile(cursor, path, StreamSettings{}), StreamError);
    // The document keeps its text, so a failed load changes nothing.
    EXPECT_EQ(document->toPlainText(), QStringLiteral("keep me"));
}

// A few hundred kilobytes of zlib that inflate to more RTF than any document holds: the
// file is refused as damaged, and the document stays as it was.
TEST(RtcFormat, ABombBeyondTheLimitIsRefusedAsDamaged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bomb.rtc"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Zero-initialised so that zalloc, zfree and opaque are null, which makes zlib use its
        // default allocator.
        z_stream zs{};
        // Best compression with the run-length strategy shrinks a long run of spaces to a tiny
        // share of its size.
        ASSERT_EQ(deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE), Z_OK);
        QByteArray chunk(1 << 20, ' ');
        QByteArray out(1 << 16, Qt::Uninitialized);
        // Two chunks beyond the limit divided by a MiB. The integer division rounds down, so the
        // total always passes the limit. For a limit of 10.5 MiB that is 10 + 2 = 12 chunks.
        const qint64 chunks = kMaxRtcExpansion / chunk.size() + 2;
        for (qint64 i = 0; i < chunks; ++i) {
            zs.next_in = reinterpret_cast<Bytef*>(chunk.data());
            zs.avail_in = uInt(chunk.size());
            // Only the last chunk finishes the stream, so the file holds one complete deflate
            // stream with its trailer.
            const int flush = i + 1 == chunks ? Z_FINISH : Z_NO_FLUSH;
            // A full output buffer means deflate may still hold pending output, so the loop drains
            // it until space is left over.
            do {
                zs.next_out = reinterpret_cast<Bytef*>(out.data());
                zs.avail_out = uInt(out.size());
                deflate(&zs, flush);
                file.write(out.constData(), out.size() - qsizetype(zs.avail_out));
            } while (zs.avail_out == 0);
        }
        deflateEnd(&zs);
        // The file on disk stays under one MiB even though it inflates past the limit.
        ASSERT_LT(file.size(), 1 << 20);
    }
    auto document = test::documentWithText(QStringLiteral("keep me"));
    QTextCursor cursor(document.get());
    try {
        // Opened through the general entry point, so the extension-based choice of the compressed
        // format is covered too.
        openDocumentFile(cursor, path, StreamSettings{});
        FAIL() << "the bomb was opened";
    } catch (const StreamError& error) {
        // The whole message is compared, including the limit written as a number.
        EXPECT_EQ(error.message(), QStringLiteral("The compressed document is damaged: it expands beyond %1 bytes.")
                                       .arg(kMaxRtcExpansion));
    }
    EXPECT_EQ(document->toPlainText(), QStringLiteral("keep me"));
}

} // namespace
} // namespace scrivolt
