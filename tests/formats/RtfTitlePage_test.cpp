// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Kept first-page and left-page headers only take effect with \titlepg and \facingp,
// which must survive a save; a title page in a section of its own keeps its headers.

#include "document/DocumentSettings.h"
#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

QByteArray rewritten(const QByteArray& rtf, DocumentSettings* settings = nullptr)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    EXPECT_TRUE(readRtf(rtf, cursor));
    if (settings)
        *settings = readDocumentSettings(document);
    return writeRtf(document).replace("\r\n", "");
}

TEST(RtfTitlePage, FirstPageAndFacingFlagsAreKeptWithTheirHeaders)
{
    DocumentSettings settings;
    const QByteArray rtf = rewritten("{\\rtf1\\facingp\\sectd\\titlepg{\\headerf first}{\\headerl left}"
                                     "{\\header rest}body\\par}",
                                     &settings);
    EXPECT_TRUE(settings.titlePage);
    EXPECT_TRUE(settings.facingPages);
    const qsizetype titlepg = rtf.indexOf("\\titlepg");
    ASSERT_GE(titlepg, 0) << rtf.constData();
    EXPECT_LT(titlepg, rtf.indexOf("{\\headerf"));
    EXPECT_LT(rtf.indexOf("\\facingp"), rtf.indexOf("{\\headerl"));
    EXPECT_TRUE(rtf.contains("first")) << rtf.constData();

    // Written again, the flags stay.
    EXPECT_EQ(rewritten(rtf).count("\\titlepg"), 1);

    const QByteArray plain = rewritten("{\\rtf1{\\header top}body\\par}", &settings);
    EXPECT_FALSE(settings.titlePage);
    EXPECT_FALSE(plain.contains("\\titlepg"));
    EXPECT_FALSE(plain.contains("\\facingp"));
}

TEST(RtfTitlePage, FirstSectionsHeadersStayOnTheFirstPage)
{
    // The first section has a footer and no header; the next one both.
    const QByteArray rtf = rewritten("{\\rtf1{\\footer TITLEFOOT}title\\par\\sect\\sectd"
                                     "{\\header RUNHEAD}{\\footer RUNFOOT}body\\par}");
    EXPECT_TRUE(rtf.contains("\\titlepg")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\headerf}"));
    const qsizetype firstFooter = rtf.indexOf("{\\footerf");
    ASSERT_GE(firstFooter, 0);
    EXPECT_EQ(rtf.indexOf("TITLEFOOT"), rtf.indexOf("TITLEFOOT", firstFooter));
    EXPECT_GE(rtf.indexOf("RUNFOOT"), 0);
    EXPECT_GE(rtf.indexOf("RUNHEAD"), 0);
    EXPECT_EQ(rtf.count("{\\footer "), 1);
}

} // namespace
} // namespace scrivolt
