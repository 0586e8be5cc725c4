// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// A run's language changes how LibreOffice spaces it (Japanese text keeps narrower
// blanks), so it must survive a read and a write.

#include "document/TextModel.h"
#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <vector>

namespace scrivolt {
namespace {

// The language of each fragment of the first paragraph, 0 for none.
std::vector<int> languages(const QByteArray& rtf)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    EXPECT_TRUE(readRtf(rtf, cursor));
    std::vector<int> out;
    for (auto it = document.begin().begin(); !it.atEnd(); ++it)
        out.push_back(it.fragment().charFormat().intProperty(CharProp::Language));
    return out;
}

QByteArray rewritten(const QByteArray& rtf)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    EXPECT_TRUE(readRtf(rtf, cursor));
    return writeRtf(document);
}

TEST(RtfRunLanguage, RunsKeepTheirLanguageAndTheDefaultOneThroughARoundTrip)
{
    struct Case {
        const char* rtf;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // US English, what a writer declares by default, is no language of a run's own.
        {"{\\rtf1\\deflang1033 {\\lang1041 a}{\\lang1033 b}}", {1041, 0}},
        // Runs without a \lang are in the file's default, which our files do not share.
        {"{\\rtf1\\deflang1031 {\\lang1041 a}b}", {1041, 1031}},
        // \plain returns to the default.
        {"{\\rtf1\\deflang1033\\lang1036 a\\plain b}", {1036, 0}},
        {"{\\rtf1 a}", {0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(languages(c.rtf), c.expected) << c.rtf;
        const QByteArray written = rewritten(c.rtf);
        EXPECT_EQ(languages(written), c.expected) << written.constData();
    }
    EXPECT_TRUE(rewritten("{\\rtf1\\deflang1033 x{\\lang1041 y}}").contains("\\lang1041 y"));
}

} // namespace
} // namespace scrivolt
