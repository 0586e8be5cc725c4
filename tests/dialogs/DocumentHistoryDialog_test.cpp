// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/DocumentHistoryDialog.h"

#include "dialogs/VerticalGradient.h"
#include "support/TestDoubles.h"

#include "FileSizeLimit.h"

#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace scrivolt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Each test gets its own program folder, so "FileList.dat" starts as the test wants.
class DocumentHistoryDialogTest : public testing::Test {
protected:
    // Both members are set up before this body runs, so the temporary folder exists when
    // SCRIVOLT_HOME is pointed at it, and the old value is already saved for the destructor.
    DocumentHistoryDialogTest() : m_previousHome(qgetenv("SCRIVOLT_HOME"))
    {
        qputenv("SCRIVOLT_HOME", m_home.path().toUtf8());
    }
    // The destructor body runs before the members are destroyed, so the variable is restored
    // before the temporary folder is removed.
    ~DocumentHistoryDialogTest() override { qputenv("SCRIVOLT_HOME", m_previousHome); }

    QString listFile() const { return m_home.filePath(QStringLiteral("FileList.dat")); }

    void writeListFile(const QByteArray& bytes) const
    {
        QFile file(listFile());
        // ASSERT_TRUE in a void helper only returns from the helper, so the calling test still
        // runs on after the failure is recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readListFile() const
    {
        QFile file(listFile());
        // A file that cannot be opened reads as "<missing>", so a check against "" really proves
        // that an empty file was written.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // A window over a list file of the given paths, with the main window's calls recorded.
    std::unique_ptr<DocumentHistoryDialog> makeWindow(const QStringList& paths)
    {
        // Every path gets a CRLF ending, so a path with spaces still fills exactly one line.
        QByteArray bytes;
        for (const QString& path : paths)
            bytes += path.toUtf8() + "\r\n";
        writeListFile(bytes);
        auto window = std::make_unique<DocumentHistoryDialog>();
        // Returning false here is how a test makes the save question cancel the open.
        window->querySaveChanges = [this] { m_calls << QStringLiteral("query"); return m_saveQueryGoesOn; };
        window->clearEditor = [this] { m_calls << QStringLiteral("clear"); };
        // The window pointer is taken before the unique_ptr is returned, so the lambda can report
        // suppress() at the moment of the open; the true value shows as 1.
        window->openDocument = [this, w = window.get()](const QString& path) {
            m_calls << QStringLiteral("open %1 suppress=%2").arg(path).arg(w->suppress());
            // A throw stands for a document that the main window could not open.
            if (m_openThrows)
                throw std::runtime_error("Cannot open");
        };
        return window;
    }

    void select(DocumentHistoryDialog& window, std::initializer_list<int> rows)
    {
        // Earlier selections, including the one made by the first show, are cleared so that only
        // the given rows are selected.
        window.historyList->clearSelection();
        for (int row : rows)
            window.historyList->item(row)->setSelected(true);
    }

    // The tests queue answers on its prompts before a question is asked, and then check problems()
    // for any mismatch.
    TestDoubles m_doubles;
    QStringList m_calls;
    bool m_saveQueryGoesOn = true;
    bool m_openThrows = false;

private:
    QTemporaryDir m_home;
    QByteArray m_previousHome;
};

// The lines end in CRLF, LF, CR and then nothing, and all four read as entries; the window is
// destroyed at the closing brace, which writes the file.
TEST_F(DocumentHistoryDialogTest, ReadsAnyLineEndAndWritesOnePathPerCrLfLineAtExit)
{
    writeListFile("/docs/a.rtf\r\n/docs/b b.rtc\n/docs/c.txt\r/docs/d.rtf");
    {
        DocumentHistoryDialog window;
        EXPECT_THAT(window.items(), ElementsAre("/docs/a.rtf", "/docs/b b.rtc", "/docs/c.txt", "/docs/d.rtf"));
        // A path already in the list is added again rather than moved, so the file gets five lines
        // with "/docs/a.rtf" twice.
        window.insertAtTop(QStringLiteral("/docs/a.rtf"));
    }
    // Every entry is written with a CRLF ending, including the last, whatever ending it had when
    // read.
    EXPECT_EQ(readListFile(), "/docs/a.rtf\r\n/docs/a.rtf\r\n/docs/b b.rtc\r\n/docs/c.txt\r\n/docs/d.rtf\r\n");
    EXPECT_THAT(m_doubles.prompts.problems(), IsEmpty());
}

TEST_F(DocumentHistoryDialogTest, MissingListFileSaysSoStartsEmptyAndIsWrittenAnew)
{
    // A folder in use (it holds the settings) that lost its list; an empty one would be
    // seeded as new.
    QFile settings(QFileInfo(listFile()).dir().filePath(QStringLiteral("DoroVedOzad.ini")));
    // An empty file is enough, since only its presence is needed.
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.close();
    // Queues the Ok answer for the single "File not Found!" message that construction shows.
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    {
        DocumentHistoryDialog window;
        EXPECT_THAT(window.items(), IsEmpty());
        ASSERT_EQ(m_doubles.prompts.records().size(), 1);
        EXPECT_EQ(m_doubles.prompts.records()[0].text, "File not Found!");
        EXPECT_EQ(m_doubles.prompts.records()[0].messageKind, MessageKind::Plain);
    }
    // The missing list comes back as an empty file, not as "<missing>".
    EXPECT_EQ(readListFile(), "");
    EXPECT_THAT(m_doubles.prompts.problems(), IsEmpty());
}

// Rows 2 and 5 of six are selected. Row 2 moves to the top, row 5 is removed, and rows 0, 1, 3 and
// 4 keep their order after it.
TEST_F(DocumentHistoryDialogTest, OpenMovesTheFirstSelectedEntryToTheTopAndDropsTheOtherSelected)
{
    auto window = makeWindow({"/d/0.rtf", "/d/1.rtf", "/d/2.rtf", "/d/3.rtf", "/d/4.rtf", "/d/5.rtf"});
    window->show();
    select(*window, {2, 5});

    window->openSelected();

    // The save question comes first, then the editor is cleared, then the document is opened with
    // suppress set.
    EXPECT_THAT(m_calls, ElementsAre("query", "clear", "open /d/2.rtf suppress=1"));
    EXPECT_FALSE(window->suppress());
    EXPECT_FALSE(window->isVisible());
    EXPECT_THAT(window->items(), ElementsAre("/d/2.rtf", "/d/0.rtf", "/d/1.rtf", "/d/3.rtf", "/d/4.rtf"));
    EXPECT_THAT(m_doubles.prompts.problems(), IsEmpty());
}

// The second open gives /d/0.rtf even though row 1 is clicked: the first open moved /d/1.rtf to
// row 0, which pushed /d/0.rtf down to row 1.
TEST_F(DocumentHistoryDialogTest, EnterAndDoubleClickOpenLikeTheButton)
{
    auto window = makeWindow({"/d/0.rtf", "/d/1.rtf"});
    window->show();
    select(*window, {1});
    QTest::keyClick(window->historyList, Qt::Key_Return);
    EXPECT_THAT(m_calls, ElementsAre("query", "clear", "open /d/1.rtf suppress=1"));

    m_calls.clear();
    window->show();
    select(*window, {1});
    emit window->historyList->itemDoubleClicked(window->historyList->item(1));
    EXPECT_THAT(m_calls, ElementsAre("query", "clear", "open /d/0.rtf suppress=1"));
}

// A cancelled question stops before the editor is cleared. With nothing selected, the editor is
// still cleared but nothing is opened.
TEST_F(DocumentHistoryDialogTest, OpenStopsAtACancelledSaveQuestionOrAnEmptySelection)
{
    auto window = makeWindow({"/d/0.rtf"});
    window->show();
    select(*window, {0});
    m_saveQueryGoesOn = false;
    window->openSelected();
    EXPECT_THAT(m_calls, ElementsAre("query"));
    EXPECT_TRUE(window->isVisible());

    m_calls.clear();
    m_saveQueryGoesOn = true;
    window->historyList->clearSelection();
    window->openSelected();
    // The editor has been emptied, but nothing is opened and the window stays.
    EXPECT_THAT(m_calls, ElementsAre("query", "clear"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_THAT(window->items(), ElementsAre("/d/0.rtf"));
}

// Even when the open throws, suppress goes back to false, the window closes and the path stays in
// the list.
TEST_F(DocumentHistoryDialogTest, AFailedOpenSaysDocumentNotFoundAndClosesTheWindow)
{
    auto window = makeWindow({"/d/gone.rtc"});
    window->show();
    select(*window, {0});
    m_openThrows = true;
    m_doubles.prompts.expectMessage(MessageResult::Ok);

    window->openSelected();

    ASSERT_EQ(m_doubles.prompts.records().size(), 1);
    EXPECT_EQ(m_doubles.prompts.records()[0].text, "Document not Found.");
    EXPECT_EQ(m_doubles.prompts.records()[0].messageKind, MessageKind::Plain);
    EXPECT_FALSE(window->suppress());
    EXPECT_FALSE(window->isVisible());
    EXPECT_THAT(window->items(), ElementsAre("/d/gone.rtc"));
    EXPECT_THAT(m_doubles.prompts.problems(), IsEmpty());
}

// Each case gets a fresh window over the same three paths, with rows 0 and 2 selected. Removing
// with Yes leaves only /d/1.rtf, and any No leaves all three.
TEST_F(DocumentHistoryDialogTest, RemoveAndClearAskFirst)
{
    struct Case {
        const char* name;
        void (DocumentHistoryDialog::*command)();
        const char* question;
        MessageResult answer;
        QStringList expected;
    };
    const QStringList all{"/d/0.rtf", "/d/1.rtf", "/d/2.rtf"};
    const Case cases[] = {
        {"remove yes", &DocumentHistoryDialog::removeSelected, "Delete Selected Document(s)?", MessageResult::Yes, {"/d/1.rtf"}},
        {"remove no", &DocumentHistoryDialog::removeSelected, "Delete Selected Document(s)?", MessageResult::No, all},
        {"clear yes", &DocumentHistoryDialog::clearHistory, "Clear of All List?", MessageResult::Yes, {}},
        {"clear no", &DocumentHistoryDialog::clearHistory, "Clear of All List?", MessageResult::No, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case keeps its own TestDoubles, and its prompts are the ones checked below.
        TestDoubles local;
        auto window = makeWindow(all);
        select(*window, {0, 2});
        local.prompts.expectMessage(c.answer);
        ((*window).*c.command)();
        EXPECT_EQ(window->items(), c.expected);
        ASSERT_EQ(local.prompts.records().size(), 1);
        EXPECT_EQ(local.prompts.records()[0].text, c.question);
        EXPECT_EQ(local.prompts.records()[0].messageKind, MessageKind::Confirmation);
        EXPECT_EQ(local.prompts.records()[0].buttons, MessageButtons::YesNo);
        EXPECT_THAT(local.prompts.problems(), IsEmpty());
    }
}

TEST_F(DocumentHistoryDialogTest, AClearedListIsWrittenAsAnEmptyFile)
{
    {
        auto window = makeWindow({"/d/0.rtf"});
        m_doubles.prompts.expectMessage(MessageResult::Yes);
        // The queued Yes confirms the clear, and the write happens when the window leaves this
        // scope.
        window->clearHistory();
    }
    EXPECT_EQ(readListFile(), "");
}

TEST_F(DocumentHistoryDialogTest, AHistoryThatCannotBeWrittenKeepsTheOldFileAndSaysWhy)
{
    auto window = makeWindow({"/d/0.rtf"});
    // Adds 99 long paths, so the list grows far past the 100-byte limit set below.
    for (int i = 1; i < 100; ++i)
        window->insertAtTop(QStringLiteral("/documents/letters/%1.rtf").arg(i));
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    {
        const test::FileSizeLimit limit(100);
        // The window is destroyed while the limit is in force, so its write at exit fails.
        window.reset();
    }
    ASSERT_EQ(m_doubles.prompts.records().size(), 1);
    EXPECT_EQ(m_doubles.prompts.records()[0].text, QStringLiteral("Cannot write \"%1\": File too large").arg(listFile()));
    // The file still holds the one line written by makeWindow, which is 10 bytes and within the
    // limit.
    EXPECT_EQ(readListFile(), "/d/0.rtf\r\n");
}

TEST_F(DocumentHistoryDialogTest, FirstShowSelectsTheNewestEntry)
{
    auto window = makeWindow({"/d/0.rtf", "/d/1.rtf"});
    window->show();
    ASSERT_EQ(window->historyList->selectedItems().size(), 1);
    // On first show, row 0, the newest entry, is the one selected.
    EXPECT_EQ(window->historyList->selectedItems()[0]->text(), "/d/0.rtf");
}

TEST(VerticalGradientTest, TwoBandsOverARowOf21Lines)
{
    const QColor top(255, 245, 221);
    const QColor bottom(255, 210, 94);
    const QList<QColor> lines = verticalGradient(21, {top, top, bottom});
    ASSERT_EQ(lines.size(), 21);
    for (int j = 0; j <= 10; ++j)
        EXPECT_EQ(lines[j], top) << j;
    // Components truncate toward zero: 245 - 17.5 and 221 - 63.5.
    EXPECT_EQ(lines[15], QColor(255, 228, 158));
    EXPECT_EQ(lines[20], bottom);
}

TEST(VerticalGradientTest, HalfBandsRoundToEvenAndTheLastBandTakesTheRest)
{
    // 5 lines in 2 bands: 2.5 rounds to 2, so the last band covers lines 2 to 4.
    const QList<QColor> lines = verticalGradient(5, {QColor(0, 0, 0), QColor(100, 0, 0), QColor(200, 0, 0)});
    QList<int> reds;
    for (const QColor& c : lines)
        reds << c.red();
    EXPECT_THAT(reds, ElementsAre(0, 50, 100, 150, 200));
    // A single line still gives exactly one colour, whatever colours are passed.
    EXPECT_EQ(verticalGradient(1, {Qt::red, Qt::blue, Qt::green}).size(), 1);
}

QImage drawRow(const DocumentHistoryDialog& window, int index, bool selected, int width = 437)
{
    // The image is filled with magenta first, so any pixel the row leaves unpainted can be seen;
    // 21 pixels matches the row height used in the gradient test.
    QImage image(width, 21, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    window.drawHistoryRow(painter, index, image.rect(), selected);
    return image;
}

TEST_F(DocumentHistoryDialogTest, SelectedRowsShadeDownwardsInsideAGreyOutline)
{
    auto window = makeWindow({"/a"});
    const QImage selected = drawRow(*window, 0, true);
    const int x = 300; // right of the short path
    EXPECT_EQ(QColor(selected.pixel(x, 5)), QColor(255, 245, 221));
    EXPECT_EQ(QColor(selected.pixel(x, 15)), QColor(255, 228, 158));
    EXPECT_EQ(QColor(selected.pixel(x, 0)), QColor(197, 197, 197));
    EXPECT_EQ(QColor(selected.pixel(x, 19)), QColor(197, 197, 197));
    // The outline sits one pixel inside the bottom edge, the gradient's end below it.
    EXPECT_EQ(QColor(selected.pixel(x, 20)), QColor(255, 210, 94));

    const QImage plain = drawRow(*window, 0, false);
    // An unselected row is plain white, right down to its last line.
    EXPECT_EQ(QColor(plain.pixel(x, 10)), QColor(Qt::white));
    EXPECT_EQ(QColor(plain.pixel(x, 20)), QColor(Qt::white));
}

TEST_F(DocumentHistoryDialogTest, LongPathsLoseTheirMiddleNotTheirEnds)
{
    // Head and tail each wider than half the row, so only they can be shown.
    const QString head = QStringLiteral("/home/writer/Documents/Correspondence/Bank and insurance/2024/");
    const QString tail = QStringLiteral("/second quarter/final letter to the bank about the account.rtf");
    const QString middleA = QString(80, QLatin1Char('a'));
    const QString middleB = QString(80, QLatin1Char('b'));
    auto window = makeWindow({head + middleA + tail, head + middleB + tail,
                              head + middleA + QStringLiteral("/other end.rtf")});
    const QImage a = drawRow(*window, 0, false);
    // Rows 0 and 1 differ only in their 80-character middles, so identical images show that the
    // middle is left out.
    EXPECT_EQ(a, drawRow(*window, 1, false)) << "the differing middle is left out";
    EXPECT_NE(a, drawRow(*window, 2, false)) << "the end of the path is shown";
    // A short path is drawn whole: it differs from the long one.
    window->insertAtTop(QStringLiteral("/home/writer/Documents/a.rtf"));
    EXPECT_NE(drawRow(*window, 0, false), drawRow(*window, 1, false));
}

} // namespace
} // namespace scrivolt
