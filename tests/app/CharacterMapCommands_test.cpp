// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "MainWindowFixture.h"
#include "app/CommandRegistry.h"
#include "dialogs/CharacterMapDialog.h"
#include "dialogs/EmoticonPicker.h"
#include "document/TextModel.h"
#include "editor/RichTextEdit.h"
#include "editor/TextAttributes.h"

#include <QAction>
#include <QClipboard>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

using enum CommandId;

// Tests the character-map and emoticon commands. Each test starts from "ab" in a named font at 14
// points in red, with the caret between the letters, runs a command that opens a modal window, and
// works that window from inside its own event loop. runWith schedules a zero-delay callback before
// triggering, so the callback meets the window once it is up, calls `use` on it and records that
// it came, closing any other modal window instead. The destructor checks that the clipboard still
// holds the text set at the start, so every test also shows the commands leave the user's
// clipboard alone.
constexpr ColorValue red = 0x0000FFu;
const QString userClipboard = QStringLiteral("the user's own text");

class CharacterMapCommandsTest : public test::MainWindowFixture {
protected:
    CharacterMapCommandsTest()
    {
        createForm();
        // Set before any command runs, for the destructor to compare against.
        QGuiApplication::clipboard()->setText(userClipboard);
        // "ab" in red 14-point Times New Roman, the caret between the two letters.
        editor().assignText(QStringLiteral("ab"));
        editor().selectAllText();
        TextAttributes& selection = editor().selectionAttributes();
        selection.setName(QStringLiteral("Times New Roman"));
        selection.setSize(14);
        selection.setColor(red);
        // Caret at 1, between "a" and "b".
        editor().setSelection(1, 1, true);
    }

    // An EXPECT in the fixture's destructor still counts against the test that just ran.
    ~CharacterMapCommandsTest() override { EXPECT_EQ(QGuiApplication::clipboard()->text(), userClipboard); }

    // Runs the command and, once its window is up, `use` on it; false when no such window came.
    template <typename Window>
    bool runWith(CommandId id, const std::function<void(Window&)>& use)
    {
        bool shown = false;
        // The zero timer fires when events are next processed, which the modal window's own loop
        // does while trigger is still running.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* window = dynamic_cast<Window*>(modal)) {
                shown = true;
                use(*window);
            } else if (modal) {
                // Closing an unexpected window ends its loop, so the test fails on `shown` instead
                // of hanging.
                modal->close();
            }
        });
        m_form->commands().action(id)->trigger();
        return shown;
    }

    // The attributes of the one character at `position`.
    TextAttributes& characterAt(int position)
    {
        // Reads a single character; the selection stays on it afterwards.
        editor().setSelection(position, position + 1, false);
        return editor().selectionAttributes();
    }
};

TEST_F(CharacterMapCommandsTest, InsertsTheCharactersInTheMapsFontAtTheSizeAndColourThere)
{
    const bool shown = runWith<CharacterMapDialog>(InsertFromCharacterMap, [](CharacterMapDialog& map) {
        // The map opens in the font of the selection.
        EXPECT_EQ(map.gridFont().name, QStringLiteral("Times New Roman"));
        // The map's family is switched away from the one it opened in, so the inserted characters
        // show which font they took.
        map.setFontName(QStringLiteral("Courier New"));
        // Cells are given as column-and-row points, hence the swapped setCurrentCell arguments;
        // each add collects one character.
        for (const QPoint cell : {QPoint(5, 3), QPoint(0, 2)}) { // "A", "("
            map.grid->setCurrentCell(cell.y(), cell.x());
            QTest::mouseClick(map.addButton, Qt::LeftButton);
        }
        // The collected line goes into the document in one step.
        QTest::mouseClick(map.insertLineButton, Qt::LeftButton);
    });
    ASSERT_TRUE(shown);

    // Both characters land at the caret, and the caret ends after them at 3.
    EXPECT_EQ(editor().text(), QStringLiteral("aA(b"));
    EXPECT_EQ(editor().selectionStart(), 3);
    EXPECT_EQ(editor().selectionLength(), 0);
    // Each inserted character takes the map's family but keeps the 14 points and the red from the
    // caret.
    for (const int position : {1, 2}) {
        SCOPED_TRACE(position);
        TextAttributes& inserted = characterAt(position);
        EXPECT_EQ(inserted.name(), QStringLiteral("Courier New"));
        EXPECT_EQ(inserted.size(), 14);
        EXPECT_EQ(inserted.color(), red);
    }
    // The character that followed the caret is still there, as it was.
    TextAttributes& following = characterAt(3);
    EXPECT_EQ(editor().selectedText(), QStringLiteral("b"));
    EXPECT_EQ(following.name(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(following.size(), 14);
}

TEST_F(CharacterMapCommandsTest, OneCharacterReplacesTheSelection)
{
    // Selects "a", so the single inserted character replaces it.
    editor().setSelection(0, 1, true);
    ASSERT_TRUE(runWith<CharacterMapDialog>(InsertFromCharacterMap, [](CharacterMapDialog& map) {
        map.grid->setCurrentCell(6, 8); // code 128, the euro sign
        QTest::mouseClick(map.insertButton, Qt::LeftButton);
    }));
    // The new character keeps the selection's family, the one the map opened in, and its red.
    EXPECT_EQ(editor().text(), QStringLiteral("\u20acb"));
    EXPECT_EQ(characterAt(0).name(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(characterAt(0).color(), red);
}

TEST_F(CharacterMapCommandsTest, ProtectedTextRefusesTheCharactersAndKeepsItsFont)
{
    // The whole text is protected, then "a" is selected.
    editor().selectAllText();
    editor().selectionAttributes().setProtected(true);
    editor().setSelection(0, 1, true);
    ASSERT_TRUE(runWith<CharacterMapDialog>(InsertFromCharacterMap, [](CharacterMapDialog& map) {
        map.setFontName(QStringLiteral("Courier New"));
        map.grid->setCurrentCell(3, 4); // "@"
        QTest::mouseClick(map.insertButton, Qt::LeftButton);
    }));
    // Neither the character nor the map's family reaches the document.
    EXPECT_EQ(editor().text(), QStringLiteral("ab"));
    EXPECT_EQ(characterAt(0).name(), QStringLiteral("Times New Roman"));
}

TEST_F(CharacterMapCommandsTest, ClosingTheMapOrHandingOverNothingLeavesTheDocument)
{
    // Each of the three runs must still show the map; only the document must stay as it was.
    ASSERT_TRUE(runWith<CharacterMapDialog>(InsertFromCharacterMap, [](CharacterMapDialog& map) {
        map.grid->setCurrentCell(3, 5);
        QTest::mouseClick(map.closeButton, Qt::LeftButton);
    }));
    ASSERT_TRUE(runWith<CharacterMapDialog>(InsertFromCharacterMap, [](CharacterMapDialog& map) {
        map.grid->setCurrentCell(12, 16); // code 0: no character
        QTest::mouseClick(map.insertButton, Qt::LeftButton);
    }));
    ASSERT_TRUE(runWith<CharacterMapDialog>(InsertFromCharacterMap, [](CharacterMapDialog& map) {
        QTest::mouseClick(map.insertLineButton, Qt::LeftButton); // an empty line
    }));
    EXPECT_EQ(editor().text(), QStringLiteral("ab"));
    // The font of "b" is checked too, so no formatting reached the text on its own.
    EXPECT_EQ(characterAt(1).name(), QStringLiteral("Times New Roman"));
}

TEST_F(CharacterMapCommandsTest, APickedFaceIsInsertedAsAPictureAtItsSize)
{
    ASSERT_TRUE(runWith<EmoticonPicker>(InsertEmoticon, [](EmoticonPicker& picker) {
        picker.pickFace(29); // "Truce or Surrender"
    }));
    // The picture counts as one character, making three, and the caret ends after it at 2.
    EXPECT_EQ(editor().textLength(), 3);
    EXPECT_EQ(editor().selectionStart(), 2);
    QTextCursor cursor(editor().document());
    // QTextCursor::charFormat gives the format of the character before the cursor, so position 2
    // reads the picture at 1.
    cursor.setPosition(2);
    const QTextImageFormat picture = cursor.charFormat().toImageFormat();
    ASSERT_TRUE(picture.isValid());
    EXPECT_EQ(picture.width(), 51);
    EXPECT_EQ(picture.height(), 45);
    EXPECT_EQ(picture.property(ObjectProp::PictureKind).toInt(), int(PictureType::Png));
    // The stored width is in twips at 15 per pixel: 51 pixels give 765.
    EXPECT_EQ(picture.property(ObjectProp::PictureWidthTwips).toInt(), 51 * 15);
    // The picture's image is registered with the document under the format's name.
    EXPECT_FALSE(editor().document()->resource(QTextDocument::ImageResource, QUrl(picture.name())).isNull());
    // The picker is ready for the next use.
    auto* picker = dynamic_cast<EmoticonPicker*>(m_form->findChild<QDialog*>(QStringLiteral("EmoticonPicker")));
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->chosen());
}

TEST_F(CharacterMapCommandsTest, ClosingThePickerInsertsNothing)
{
    ASSERT_TRUE(runWith<EmoticonPicker>(InsertEmoticon, [](EmoticonPicker& picker) {
        QTest::mouseClick(picker.closeButton, Qt::LeftButton);
    }));
    EXPECT_EQ(editor().text(), QStringLiteral("ab"));
    // The length check also rules out a picture, which the text comparison might not show.
    EXPECT_EQ(editor().textLength(), 2); // no picture either
}

} // namespace
} // namespace scrivolt
