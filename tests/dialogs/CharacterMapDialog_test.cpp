// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/CharacterMapDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFontComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace scrivolt::test {
namespace {

// The clipboard is filled before each test and compared afterwards, so any dialog path that writes
// to it fails the test.
class CharacterMapDialogTest : public ::testing::Test {
protected:
    void SetUp() override { QGuiApplication::clipboard()->setText(QStringLiteral("the user's own text")); }

    void TearDown() override
    {
        // No path of the window may take the user's clipboard.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own text"));
    }

    // setCurrentCell takes the row first. The helpers take the column first and swap the order.
    void moveTo(int column, int row) { m_map.grid->setCurrentCell(row, column); }

    QString cellText(int column, int row) const { return m_map.grid->item(row, column)->text(); }

    CharacterMapDialog m_map;
};

TEST_F(CharacterMapDialogTest, CellsHoldTheirCodesAndReadOutTheAltCode)
{
    struct Case {
        int column;
        int row;
        int code;
        QString character;
        QString readOut;
    };
    // The code is row × 20 + column, wrapped at 256. For example, (12, 1) gives 32, (0, 10) gives
    // 200, and (16, 12) gives 256, which wraps to 0. The read-out is "0" followed by the decimal
    // code: 7 gives "07", 32 gives "032", and 128 gives "0128".
    const Case cases[] = {
        {12, 1, 32, QStringLiteral(" "), QStringLiteral("032")},
        {0, 2, 40, QStringLiteral("("), QStringLiteral("040")},
        {5, 3, 65, QStringLiteral("A"), QStringLiteral("065")},
        {7, 0, 7, QString(QChar(7)), QStringLiteral("07")},
        {8, 6, 128, QStringLiteral("\u20ac"), QStringLiteral("0128")}, // the euro of the ANSI page
        {9, 7, 149, QStringLiteral("\u2022"), QStringLiteral("0149")},
        {1, 7, 141, QString(QChar(0x8D)), QStringLiteral("0141")}, // a code the page leaves free
        {0, 10, 200, QStringLiteral("\u00c8"), QStringLiteral("0200")},
        {15, 12, 255, QStringLiteral("\u00ff"), QStringLiteral("0255")},
        // The 260 cells wrap: the last four repeat codes 0 to 3; code 0 is no character.
        {16, 12, 0, QString(), QStringLiteral("00")},
        {17, 12, 1, QString(QChar(1)), QStringLiteral("01")},
        {19, 12, 3, QString(QChar(3)), QStringLiteral("03")},
    };
    // The table holds for any font, because cell text depends only on the code.
    m_map.setFontName(QStringLiteral("Courier New"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CharacterMapDialog::cellCode(c.column, c.row), c.code);
        EXPECT_EQ(cellText(c.column, c.row), c.character);
        moveTo(c.column, c.row);
        // The code label, the preview and the remembered cell all follow the current cell.
        EXPECT_EQ(m_map.codeLabel->text(), c.readOut);
        EXPECT_EQ(m_map.previewedCharacter(), c.character);
        EXPECT_EQ(m_map.rememberedCell(), QPoint(c.column, c.row));
    }
}

// With no cell chosen yet, the first showing previews code 65 at (5, 3) but leaves the grid's
// current cell at (0, 0).
TEST_F(CharacterMapDialogTest, FirstShowingPreviewsTheCapitalAInTheEditorsFont)
{
    m_map.setFontName(QStringLiteral("Arial"));
    m_map.show();
    EXPECT_EQ(m_map.codeLabel->text(), QStringLiteral("065"));
    EXPECT_EQ(m_map.previewedCharacter(), QStringLiteral("A"));
    // Showing the remembered cell does not move the grid's own current cell.
    EXPECT_EQ(m_map.grid->currentRow(), 0);
    EXPECT_EQ(m_map.grid->currentColumn(), 0);

    // The font keeps the name asked for, whatever face the system draws it with.
    const FontValue font = m_map.gridFont();
    EXPECT_EQ(font.name, QStringLiteral("Arial"));
    // 12 points become 16 pixels (12 × 4/3). The stored value 0x800000 and the palette's QColor(0,
    // 0, 128) are both navy, so the stored value carries blue in its high byte.
    EXPECT_EQ(font.size, 12);
    EXPECT_EQ(font.color, 0x800000u); // navy
    EXPECT_EQ(m_map.grid->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(m_map.grid->font().pixelSize(), 16);
    EXPECT_EQ(m_map.grid->palette().color(QPalette::Text), QColor(0, 0, 128));
    EXPECT_EQ(m_map.lineEdit->font().family(), QStringLiteral("Arial"));

    // White picture, black frame, a navy character in the middle.
    const QImage preview = m_map.preview->grab().toImage();
    // A 121 × 129 preview with black corners and white inside the frame. More than 200 navy pixels
    // inside the frame show that a character was drawn.
    ASSERT_EQ(preview.size(), QSize(121, 129));
    EXPECT_EQ(preview.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(preview.pixelColor(120, 128), QColor(Qt::black));
    EXPECT_EQ(preview.pixelColor(3, 3), QColor(Qt::white));
    int navy = 0;
    for (int y = 1; y < 128; ++y) {
        for (int x = 1; x < 120; ++x)
            navy += preview.pixelColor(x, y) == QColor(0, 0, 128) ? 1 : 0;
    }
    EXPECT_GT(navy, 200);
}

TEST_F(CharacterMapDialogTest, InsertHandsOverTheChosenCharacter)
{
    m_map.show();
    // Code 64 is at row 3, column 4.
    moveTo(4, 3); // '@'
    QTest::mouseClick(m_map.insertButton, Qt::LeftButton);
    EXPECT_EQ(m_map.result(), QDialog::Accepted);
    EXPECT_FALSE(m_map.isVisible());
    EXPECT_EQ(m_map.chosenText(), QStringLiteral("@"));

    // Code 0 has no character: nothing is handed over.
    m_map.show();
    // The code-0 cell still accepts the dialog, but hands over empty text.
    moveTo(16, 12);
    QTest::mouseClick(m_map.insertButton, Qt::LeftButton);
    EXPECT_EQ(m_map.result(), QDialog::Accepted);
    EXPECT_EQ(m_map.chosenText(), QString());
}

TEST_F(CharacterMapDialogTest, AddComposesALineThatInsertLineHandsOver)
{
    m_map.show();
    // Adding the code-0 cell adds nothing, so only three characters reach the line.
    for (const QPoint cell : {QPoint(8, 6), QPoint(12, 1), QPoint(16, 12), QPoint(0, 2)}) {
        moveTo(cell.x(), cell.y());
        QTest::mouseClick(m_map.addButton, Qt::LeftButton);
    }
    EXPECT_EQ(m_map.lineEdit->text(), QStringLiteral("\u20ac ("));
    QTest::mouseClick(m_map.insertLineButton, Qt::LeftButton);
    EXPECT_EQ(m_map.result(), QDialog::Accepted);
    EXPECT_EQ(m_map.chosenText(), QStringLiteral("\u20ac ("));

    // The next showing starts with an empty line.
    m_map.show();
    EXPECT_EQ(m_map.lineEdit->text(), QString());
}

TEST_F(CharacterMapDialogTest, CloseKeepsTheCurrentCellForTheNextShowing)
{
    m_map.show();
    // 6 + 4 × 20 = 86.
    moveTo(6, 4); // code 86, 'V'
    m_map.lineEdit->setText(QStringLiteral("draft"));
    QTest::mouseClick(m_map.closeButton, Qt::LeftButton);
    // Close rejects the dialog and hands over nothing. The next showing restores cell (6, 4) as
    // current but discards the typed draft.
    EXPECT_EQ(m_map.result(), QDialog::Rejected);
    EXPECT_EQ(m_map.chosenText(), QString());

    m_map.show();
    EXPECT_EQ(m_map.codeLabel->text(), QStringLiteral("086"));
    EXPECT_EQ(m_map.previewedCharacter(), QStringLiteral("V"));
    EXPECT_EQ(m_map.grid->currentRow(), 4);
    EXPECT_EQ(m_map.grid->currentColumn(), 6);
    EXPECT_EQ(m_map.lineEdit->text(), QString());
}

TEST_F(CharacterMapDialogTest, PickingAFontFromTheListShowsTheGridInIt)
{
    m_map.setFontName(QStringLiteral("Arial"));
    ASSERT_GE(m_map.fontBox->count(), 2);
    // Picks whichever of the first two items is not already current, so the choice is a real
    // change.
    const QString other = m_map.fontBox->itemText(m_map.fontBox->currentIndex() == 0 ? 1 : 0);
    m_map.fontBox->setCurrentIndex(m_map.fontBox->findText(other));
    EXPECT_EQ(m_map.gridFont().name, other);
    EXPECT_EQ(m_map.grid->font().family(), other);
    // Cell text does not depend on the font.
    EXPECT_EQ(cellText(5, 3), QStringLiteral("A"));

    // Asking for the grid's own font again changes nothing.
    m_map.setFontName(other);
    EXPECT_EQ(m_map.gridFont().name, other);
}

} // namespace
} // namespace scrivolt::test
