// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/HelpViewer.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBrowser>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scrivolt::test {
namespace {

QStringList pagesOf(const QString& language)
{
    // Sorting by name lets the English and Afrikaans page lists be compared entry by entry.
    return QDir(QStringLiteral(":/help/") + language).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

TEST(HelpViewer, BothLanguagesHaveTheSamePagesAndEveryLinkAndPictureResolves)
{
    const QStringList english = pagesOf(QStringLiteral("en"));
    ASSERT_THAT(english, testing::Contains("index.html"));
    EXPECT_EQ(pagesOf(QStringLiteral("af")), english);
    // The pattern takes only href and src values without a colon, so links with a scheme are
    // skipped and only relative targets are checked.
    static const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\":]+)\""));
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("af")}) {
        for (const QString& page : english) {
            QFile file(QStringLiteral(":/help/%1/%2").arg(language, page));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
            const QString html = QString::fromUtf8(file.readAll());
            EXPECT_TRUE(html.contains(QStringLiteral("<h1>"))) << page.toStdString();
            for (auto match = reference.globalMatch(html); match.hasNext();) {
                const QString target = match.next().captured(1);
                // cleanPath resolves parts such as "../" in a target before the resource is looked
                // up.
                EXPECT_TRUE(QFile::exists(QDir::cleanPath(QStringLiteral(":/help/%1/%2").arg(language, target))))
                    << language.toStdString() << "/" << page.toStdString() << " -> " << target.toStdString();
            }
        }
    }
}

TEST(HelpViewer, HelpFilesOpenAtTheirContentsInTheirLanguage)
{
    // Each of the two help file names, with context 100, maps to its language's index page. Any
    // other name or context gives an invalid URL.
    EXPECT_EQ(HelpViewer::pageUrl("WordEng.hlp", 100), QUrl("qrc:/help/en/index.html"));
    EXPECT_EQ(HelpViewer::pageUrl("WordAfr.hlp", 100), QUrl("qrc:/help/af/index.html"));
    EXPECT_FALSE(HelpViewer::pageUrl("Other.hlp", 100).isValid());
    EXPECT_FALSE(HelpViewer::pageUrl("WordEng.hlp", 7).isValid());

    HelpViewer viewer;
    ASSERT_TRUE(viewer.showHelp("WordEng.hlp", 100));
    // The contents hold one entry per page, except index.html itself.
    EXPECT_EQ(viewer.contents().count(), pagesOf("en").size() - 1);
    EXPECT_EQ(viewer.contents().item(0)->text(), "The main window");
    // Moving to another page gives the browser some history, so the check below shows that
    // switching language clears it.
    viewer.browser().setSource(QUrl("qrc:/help/en/spelling.html"));
    ASSERT_TRUE(viewer.showHelp("WordAfr.hlp", 100));
    EXPECT_EQ(viewer.contents().item(0)->text(), "Die hoofvenster");
    // The English pages are not reached with Back from the Afrikaans help.
    EXPECT_FALSE(viewer.browser().isBackwardAvailable());
    // showHelp reports failure for a file name it does not know.
    EXPECT_FALSE(viewer.showHelp("Other.hlp", 100));
}

} // namespace
} // namespace scrivolt::test
