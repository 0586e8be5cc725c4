// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "MainWindowFixture.h"
#include "app/CommandRegistry.h"
#include "app/commands/DateTimeFormat.h"
#include "app/commands/InsertCommands.h"
#include "document/PictureFile.h"
#include "document/TextModel.h"
#include "editor/RichTextEdit.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scrivolt {
namespace {

using enum CommandId;

class InsertCommandsTest : public test::MainWindowFixture {
protected:
    // The locale is pinned to English/US and the clock to Tuesday 5 March 2024, 14:05:09.123,
    // before createForm, so every stamp below derives from these values.
    InsertCommandsTest()
    {
        DateTimeFormat::resetForTesting(QLocale(QLocale::English, QLocale::UnitedStates));
        m_doubles.clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9, 123)));
        createForm();
    }
    // DateTimeFormat state is reached through static calls and so is shared beyond this fixture.
    // It is reset to the system locale so later tests do not inherit a format or separator set
    // here.
    ~InsertCommandsTest() override { DateTimeFormat::resetForTesting(QLocale::system()); }

    void trigger(CommandId id) { m_form->commands().action(id)->trigger(); }

    // Triggers the command in an empty document and returns what it inserted.
    QString stamp(CommandId id)
    {
        // Clearing first makes text() exactly what the command inserted.
        editor().clearAll();
        trigger(id);
        return editor().text();
    }
};

TEST_F(InsertCommandsTest, DateStampsFollowTheirOwnFormatsAndSeparators)
{
    // The cases run in order against one shared DateTimeFormat, so each result depends on the
    // separator the previous command left. With the fixed clock, the numeric date is
    // day/month/year, giving 05/03/2024, and the year-first date switches the separator to '-'.
    const std::pair<CommandId, const char*> cases[] = {
        {InsertNumericDate, "05/03/2024"},
        {InsertShortDate, "05/03/24"},
        {InsertYearFirstDate, "2024-03-05"},
        {InsertShortYearFirstDate, "24-05-03"}, // year, day, month
        {InsertNumericDate, "05/03/2024"},      // its separator again after the dashes
        {InsertYearFirstDate, "2024-03-05"},
        {InsertDayOfWeek, "Tuesday"},
        {InsertMonth, "March"},
        {InsertYear, "2024"},
    };
    for (const auto& [id, expected] : cases) {
        // InsertNumericDate and InsertYearFirstDate each appear twice, so the expected text labels
        // which case failed.
        SCOPED_TRACE(expected);
        EXPECT_EQ(stamp(id), QString::fromLatin1(expected));
    }
    // The weekday command did not touch the separator the year-first date left.
    EXPECT_EQ(DateTimeFormat::current().dateSeparator, u'-');
}

TEST_F(InsertCommandsTest, LongDatePrintsTheLocaleLongDateWithBlanksForSeparators)
{
    // With this format the slashes print as blanks: dddd gives Tuesday, d gives 5, mmmm gives
    // March and yyyy gives 2024.
    DateTimeFormat::current().longDateFormat = QStringLiteral("dddd d/mmmm/yyyy");
    EXPECT_EQ(stamp(InsertLongDate), QStringLiteral("Tuesday 5 March 2024"));
}

TEST_F(InsertCommandsTest, LongTimeUsesTheLocaleUntilAnotherTimeCommandSetsItsFormat)
{
    // The order matters. The first long time uses the US locale, giving 2:05:09 PM. After
    // InsertShortTime sets its format, long time prints 14:05:09. After InsertAccurateTime adds
    // milliseconds, it prints 14:05:09:123.
    EXPECT_EQ(stamp(InsertLongTime), QStringLiteral("2:05:09 PM"));
    EXPECT_EQ(stamp(InsertShortTime), QStringLiteral("14:05:09"));
    EXPECT_EQ(stamp(InsertLongTime), QStringLiteral("14:05:09"));
    EXPECT_EQ(stamp(InsertAccurateTime), QStringLiteral("14:05:09:123"));
    EXPECT_EQ(stamp(InsertLongTime), QStringLiteral("14:05:09:123"));
}

TEST_F(InsertCommandsTest, StampsPhrasesAndCharactersReplaceTheSelectionAndLeaveTheCaretAfterThem)
{
    // Each case replaces "two" (positions 4 to 7) and leaves the caret after the inserted text.
    // For example, "Geagte Heer/Dame" has 16 characters, so the caret ends at 20.
    const std::pair<CommandId, QString> cases[] = {
        {InsertShortYearFirstDate, QStringLiteral("24-05-03")},
        {InsertAfrikaansSalutationGeagteHeerDame, QStringLiteral("Geagte Heer/Dame")},
        {InsertAfrikaansClosingVriendskaplikEnHoogagtend, QStringLiteral("Vriendskaplik en hoogagtend")},
        {InsertSalutationToWhomItMayConcern, QStringLiteral("To Whom it May Concern")},
        {InsertClosingSincerePersonalGreetings, QStringLiteral("Sincere personal greetings")},
        {InsertECircumflex, QStringLiteral("\u00ea")},
        {InsertTradeMarkSign, QStringLiteral("\u2122")},
        {InsertCopyrightSign, QStringLiteral("\u00a9")},
    };
    for (const auto& [id, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        editor().assignText(QStringLiteral("one two three"));
        editor().setSelection(4, 7, false);
        trigger(id);
        EXPECT_EQ(editor().text(), QStringLiteral("one ") + text + QStringLiteral(" three"));
        EXPECT_EQ(editor().selectionStart(), 4 + text.size());
        EXPECT_EQ(editor().selectionLength(), 0);
    }
}

class InsertPictureTest : public InsertCommandsTest {
protected:
    // A null format lets Qt choose the encoder from the file suffix. A failed save is reported,
    // but the path is still returned.
    QString pictureFile(const char* name, const char* format)
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = m_pictures.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    QTextImageFormat imageAt(int position)
    {
        QTextCursor c(editor().document());
        // QTextCursor::charFormat gives the format of the character before the cursor, so
        // position+1 reads the object at position.
        c.setPosition(position + 1);
        return c.charFormat().toImageFormat();
    }

    QTemporaryDir m_pictures;
};

TEST_F(InsertPictureTest, DialogListsTheKindsInOrderWithTheirLabels)
{
    QStringList shown;
    // Joining name and pattern checks both fields and their order in one list.
    for (const FileFilter& filter : InsertCommands::pictureFilters())
        shown << filter.name + u'|' + filter.pattern;
    EXPECT_THAT(shown, testing::ElementsAre("Bitmaps (*.bmp)|*.bmp", "All (*.emf;*.wmf)|*.emf;*.wmf",
                                            "Enhanced Metafiles (*.emf)|*.emf", "Metafiles (*.wmf)|*.wmf",
                                            "All (*.jpg;*.jpeg)|*.jpg;*.jpeg", "JPEG Image File (*.jpg)|*.jpg",
                                            "JPEG Image File (*.jpeg)|*.jpeg", "CompuServe GIF Image (*.gif)|*.gif",
                                            "Portable Network Graphics (*.png)|*.png"));
}

TEST_F(InsertPictureTest, InsertsAtTheCaretAndLeavesTheClipboardAlone)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's words"));
    // Qt writes no GIF: one red pixel, spelled out.
    const QString gif = m_pictures.filePath(QStringLiteral("b.gif"));
    QFile gifFile(gif);
    ASSERT_TRUE(gifFile.open(QIODevice::WriteOnly));
    gifFile.write(QByteArray::fromHex("47494638396101000100800000ff00000000002c00000000010001000002024401003b"));
    gifFile.close();
    // The GIF file is expected to be stored as Png with a width of 1 pixel. Widths are checked in
    // twips as pixels times 15, so 4 pixels gives 60.
    const std::tuple<QString, PictureType, int> cases[] = {
        {pictureFile("a.bmp", nullptr), PictureType::Bmp, 4},
        {gif, PictureType::Png, 1},
        {pictureFile("c.jpg", nullptr), PictureType::Jpeg, 4},
        {pictureFile("d.png", nullptr), PictureType::Png, 4},
    };
    for (const auto& [path, type, width] : cases) {
        SCOPED_TRACE(path.toStdString());
        // "X" at 2..3 is selected. The picture replaces it as one character, so the length stays 5
        // and the caret ends at 3.
        editor().assignText(QStringLiteral("abXcd"));
        editor().setSelection(2, 3, false);
        // Queues the path that the next open-file prompt returns.
        m_doubles.prompts.expectOpenFile(path);
        trigger(InsertPicture);
        EXPECT_EQ(editor().textLength(), 5);
        const QTextImageFormat format = imageAt(2);
        ASSERT_TRUE(isPicture(format));
        EXPECT_EQ(PictureType(format.intProperty(ObjectProp::PictureKind)), type);
        EXPECT_EQ(readPicture(format).widthTwips, width * 15);
        EXPECT_EQ(editor().selectionStart(), 3);
    }
    // The clipboard still holds the text set at the start after all four insertions.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's words"));
}

TEST_F(InsertPictureTest, CancelOrABadFileInsertsNothing)
{
    editor().assignText(QStringLiteral("abc"));
    // With no path returned, the command inserts nothing and does not throw.
    m_doubles.prompts.expectOpenFile(std::nullopt);
    trigger(InsertPicture);
    const QString bad = m_pictures.filePath(QStringLiteral("broken.png"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    m_doubles.prompts.expectOpenFile(bad);
    // A file that is not a picture makes PictureError escape from trigger, and the text stays
    // "abc".
    EXPECT_THROW(trigger(InsertPicture), PictureError);
    EXPECT_EQ(editor().text(), QStringLiteral("abc"));
}

} // namespace
} // namespace scrivolt
