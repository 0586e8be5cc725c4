// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/RunLength.h"

#include "PdfStructure.h"

#include <gtest/gtest.h>

using namespace scrivolt;

namespace {

QByteArray encoded(const QByteArray& input)
{
    QByteArray out("prefix");
    appendRunLength(out, input.constData(), input.size());
    EXPECT_TRUE(out.startsWith("prefix"));
    return out.mid(6);
}

// Every byte value in a row, so that nothing repeats.
QByteArray ramp(int length)
{
    QByteArray bytes;
    for (int i = 0; i < length; ++i)
        bytes += char(i);
    return bytes;
}

} // namespace

// Runs and literals at and across the 128-byte limits of either kind decode to the input,
// and no input grows by more than a count per 128 bytes and the end mark.
TEST(RunLength, ReadersDecodeEveryInputBack)
{
    const struct {
        const char* name;
        QByteArray input;
    } cases[] = {
        {"empty", QByteArray()},
        {"one byte", QByteArray("x")},
        {"a pair", QByteArray("xx")},
        {"three alike", QByteArray("xxx")},
        {"run of 128", QByteArray(128, '\xff')},
        {"run of 129", QByteArray(129, '\xff')},
        {"run of 300", QByteArray(300, '\0')},
        {"literals of 128", ramp(128)},
        {"literals of 129", ramp(129)},
        {"literals of 256 then a run", ramp(256) + QByteArray(5, 'a')},
        {"pairs between runs", QByteArray("aabbbccdddde") + QByteArray(200, 'f') + "gg"},
        {"alternating", QByteArray("abababababababab").repeated(20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray out = encoded(c.input);
        EXPECT_EQ(test::runLengthDecode(out), c.input);
        EXPECT_LE(out.size(), c.input.size() + (c.input.size() + 127) / 128 + 1);
    }
}

TEST(RunLength, AWhitePageShrinksToItsRuns)
{
    QByteArray page(693 * 950 * 3, '\xff');
    page[1000] = '\x10';
    const QByteArray out = encoded(page);
    EXPECT_EQ(test::runLengthDecode(out), page);
    // Two bytes per 128-byte run, and a little for the speck.
    EXPECT_LT(out.size(), page.size() / 60);
}
