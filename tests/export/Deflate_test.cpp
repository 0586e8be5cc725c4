// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/Deflate.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <zlib.h>

using namespace scrivolt;

namespace {

// The buffer is one byte longer than expected, so a stream that decodes to too much data comes
// back longer or fails. On a zlib error it returns a marker text that differs from every test
// input.
QByteArray inflated(const QByteArray& stream, qsizetype expectedSize)
{
    QByteArray out(expectedSize + 1, Qt::Uninitialized);
    uLongf size = uLongf(out.size());
    const int result = uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                                  reinterpret_cast<const Bytef*>(stream.constData()), uLong(stream.size()));
    if (result != Z_OK)
        return QByteArray("inflate failed");
    out.resize(qsizetype(size));
    return out;
}

// A white page with grey specks, like text drawn on it.
QByteArray pageLike(int width, int height)
{
    // Every pixel starts white, then width × height / 6 random pixels get a random grey. Because
    // the seed is fixed, the image is the same on every run.
    QByteArray rgb(qsizetype(width) * height * 3, char(0xFF));
    QRandomGenerator random(7);
    for (int i = 0; i < width * height / 6; ++i) {
        const qsizetype at = qsizetype(random.bounded(width * height)) * 3;
        const char grey = char(random.bounded(256));
        rgb[at] = rgb[at + 1] = rgb[at + 2] = grey;
    }
    return rgb;
}

QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(11);
    // fillRange writes size / 4 words. 3 << 20 is a multiple of 4, so every byte of the noise case
    // is filled.
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

} // namespace

TEST(Deflate, FastStreamsInflateToTheirInput)
{
    const struct {
        const char* name;
        QByteArray input;
    } cases[] = {
        {"empty", QByteArray()},
        {"one byte", QByteArray("x")},
        {"page", pageLike(693, 950)},
        // Incompressible: the output outgrows the writer's first output chunk.
        {"noise", noise(3 << 20)},
    };
    for (const auto& c : cases) {
        // Each input goes through both encoders after "prefix", which checks that they append to
        // existing bytes instead of replacing them.
        for (const auto append : {&appendDeflatedFast, &appendHuffmanCoded}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(append == &appendDeflatedFast ? "fastest level" : "Huffman codes only");
            QByteArray out("prefix");
            append(out, c.input.constData(), c.input.size());
            ASSERT_TRUE(out.startsWith("prefix"));
            // mid(6) drops the six bytes of "prefix", leaving only the zlib stream.
            const QByteArray stream = out.mid(6);
            // A zlib header: deflate with a 32 KB window, check bits valid.
            ASSERT_GE(stream.size(), 6);
            EXPECT_EQ(stream[0] & 0x0F, 8);
            // The first two bytes, read as a big-endian number, must be a multiple of 31 for the
            // header's check bits to be valid.
            EXPECT_EQ(((uchar(stream[0]) << 8) | uchar(stream[1])) % 31, 0);
            EXPECT_EQ(inflated(stream, c.input.size()), c.input);
        }
    }
}

// The fastest level must shrink a mostly white page to under half of its raw RGB size.
TEST(Deflate, FastStreamOfAPageIsSmall)
{
    const QByteArray page = pageLike(693, 950);
    QByteArray out;
    appendDeflatedFast(out, page.constData(), page.size());
    EXPECT_LT(out.size(), page.size() / 2);
}
