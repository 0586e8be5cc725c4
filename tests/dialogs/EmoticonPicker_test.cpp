// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/EmoticonPicker.h"

#include "dialogs/RoundedPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>
#include <gtest/gtest.h>

namespace scrivolt::test {
namespace {

// SetUp puts known text on the clipboard and TearDown checks it is still there, so a test fails if
// the picker changes the clipboard.
class EmoticonPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("the user's own text"));
        m_picker.show();
    }

    void TearDown() override
    {
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own text"));
    }

    // Tags start at 1, and facePictures is indexed from 0.
    QWidget* picture(int tag) const { return m_picker.facePictures.at(tag - 1); }

    EmoticonPicker m_picker;
};

TEST_F(EmoticonPickerTest, EveryFaceIsAPictureOfItsListedSizeAtItsPlace)
{
    // There are 29 faces, each with one picture widget.
    ASSERT_EQ(m_picker.faces().size(), 29u);
    ASSERT_EQ(m_picker.facePictures.size(), 29);
    QSet<QString> pictures;
    for (const EmoticonPicker::Face& face : EmoticonPicker::faces()) {
        SCOPED_TRACE(face.hint);
        EXPECT_EQ(picture(face.tag)->geometry(), QRect(face.position, face.size));
        const QString path = QStringLiteral(":/emoticons/%1.svg").arg(QLatin1String(face.picture));
        QSvgRenderer renderer(path);
        ASSERT_TRUE(renderer.isValid()) << path.toStdString();
        EXPECT_EQ(renderer.defaultSize(), face.size);
        pictures.insert(path);

        // Drawn, not blank, and with a transparent background to show the panel through.
        const QImage image = EmoticonPicker::renderFace(face.tag, 2);
        ASSERT_EQ(image.size(), face.size * 2);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
        }
        // More than a quarter of the pixels are opaque, so the face is drawn; fewer than all are
        // opaque, so some of the background stays transparent.
        EXPECT_GT(opaque, image.width() * image.height() / 4);
        EXPECT_LT(opaque, image.width() * image.height());
    }
    // A set of 29 distinct paths means that no two faces share a picture file.
    EXPECT_EQ(pictures.size(), 29); // no face drawn twice
    // Tag 30, one past the last face, gives a null image.
    EXPECT_TRUE(EmoticonPicker::renderFace(30, 1).isNull());
}

TEST_F(EmoticonPickerTest, HoverTextFollowsThePictureUnderTheMouse)
{
    EXPECT_EQ(m_picker.hoverLabel->text(), QString());
    QTest::mouseMove(picture(11), QPoint(10, 10));
    EXPECT_EQ(m_picker.hoverLabel->text(), QStringLiteral("Mellow or Uninterested   :|"));
    // Leaving the picture for the bare panel keeps the text.
    QTest::mouseMove(m_picker.facePanel, QPoint(200, 110));
    EXPECT_EQ(m_picker.hoverLabel->text(), QStringLiteral("Mellow or Uninterested   :|"));
    QTest::mouseMove(picture(1), QPoint(5, 5));
    EXPECT_EQ(m_picker.hoverLabel->text(), QStringLiteral("Angry   :x"));
    QTest::mouseMove(picture(25), QPoint(20, 20));
    EXPECT_EQ(m_picker.hoverLabel->text(), QStringLiteral("Let's drink on that"));
}

TEST_F(EmoticonPickerTest, ClickingAFaceChoosesItAndCloses)
{
    // A click on face 29 both records the choice and accepts the dialog.
    QTest::mouseClick(picture(29), Qt::LeftButton, {}, QPoint(25, 22));
    EXPECT_TRUE(m_picker.chosen());
    EXPECT_EQ(m_picker.chosenFace(), 29);
    EXPECT_EQ(m_picker.result(), QDialog::Accepted);
    EXPECT_FALSE(m_picker.isVisible());
}

TEST_F(EmoticonPickerTest, CloseChoosesNothing)
{
    QTest::mouseClick(m_picker.closeButton, Qt::LeftButton);
    EXPECT_FALSE(m_picker.chosen());
    // Closing without a choice leaves chosenFace at 0 and gives Rejected.
    EXPECT_EQ(m_picker.chosenFace(), 0);
    EXPECT_EQ(m_picker.result(), QDialog::Rejected);
    EXPECT_FALSE(m_picker.isVisible());
}

} // namespace
} // namespace scrivolt::test
