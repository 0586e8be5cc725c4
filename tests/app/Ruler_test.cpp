// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "MainWindowFixture.h"
#include "app/commands/ParagraphCommands.h"
#include "app/commands/RulerDrag.h"
#include "app/MainWindow.h"
#include "app/widgets/Ruler.h"
#include "editor/EditorLines.h"
#include "editor/ParagraphAttributes.h"
#include "editor/RichTextEdit.h"

#include <QImage>
#include <QTest>

#include <set>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

using Side = ParagraphCommands::Side;

// Checks RulerDrag's pixel arithmetic with no widget involved. In pressedMarkerLeft(40, 5) the
// second argument is subtracted from the pointer, giving 35. In pressedMarkerLeft(3, 5) the result
// would be -2, so it is held at 0.
TEST(RulerArithmetic, MarkerPositionsAndClamps)
{
    // A pressed marker centres under the pointer but its left edge stops at 0.
    EXPECT_EQ(RulerDrag::pressedMarkerLeft(40, 5), 35);
    EXPECT_EQ(RulerDrag::pressedMarkerLeft(3, 5), 0);

    struct Move {
        int pointerX, dragOffset, rulerWidth, left;
    };
    // In movedMarkerLeft, pointer 100 minus offset 5 gives 95. Pointers 699 and 5000 in a
    // 700-pixel ruler both stop at 690, so a moved left edge never passes the ruler width minus
    // 10. Pointers 2 and -40 stop at 0. A ruler only 4 pixels wide still gives 0, not a negative
    // edge.
    for (const Move& m : {Move{100, 5, 700, 95}, Move{2, 5, 700, 0}, Move{-40, 5, 700, 0}, Move{699, 5, 700, 690},
                          Move{5000, 5, 700, 690}, Move{5, 5, 4, 0}}) {
        SCOPED_TRACE(m.pointerX);
        EXPECT_EQ(RulerDrag::movedMarkerLeft(m.pointerX, m.dragOffset, m.rulerWidth), m.left);
    }

    // rightMarkerLeft passes 500 and 690 through unchanged and holds 695 at 690. This is the same
    // stop, width minus 10, that movedMarkerLeft uses in a 700-pixel ruler.
    EXPECT_EQ(RulerDrag::rightMarkerLeft(500, 700), 500);
    EXPECT_EQ(RulerDrag::rightMarkerLeft(690, 700), 690);
    EXPECT_EQ(RulerDrag::rightMarkerLeft(695, 700), 690);

    // The exact value 177 pins the offsets rightMarginAt applies between the width and the marker
    // position. A change to RulerDrag's constants shows up here before it reaches the widget
    // tests.
    EXPECT_EQ(RulerDrag::rightMarginAt(800, 600), 177);
}

// The values are marker centres in ruler units, turned into indents. firstIndentAt never returns a
// negative first-line indent, so -12 becomes 0.
TEST(RulerArithmetic, IndentsFromDroppedMarkers)
{
    EXPECT_EQ(RulerDrag::firstIndentAt(-12), 0);
    EXPECT_EQ(RulerDrag::firstIndentAt(30), 30);

    // leftIndentAt is the left centre minus the first indent, held at no less than minus the first
    // indent. For example, 36 - 18 = 18 and 6 - 18 = -12. -9 with a first indent of 18 would be
    // -27 and is held at -18. -9 with a first indent of 0 is held at 0.
    struct Left {
        int leftCentre, firstIndent, leftIndent;
    };
    // The other lines may start left of the first line, but never left of the text area.
    for (const Left& l : {Left{36, 18, 18}, Left{18, 18, 0}, Left{6, 18, -12}, Left{0, 18, -18}, Left{-9, 18, -18},
                          Left{-9, 0, 0}}) {
        SCOPED_TRACE(l.leftCentre);
        EXPECT_EQ(RulerDrag::leftIndentAt(l.leftCentre, l.firstIndent), l.leftIndent);
    }
}

// Each test gets a freshly created main window form. The guide is not a member of the ruler: it is
// looked up by object name among the editor's children, so it is null until something creates it.
class RulerTest : public test::MainWindowFixture {
protected:
    RulerTest() { createForm(); }

    Ruler& ruler() { return m_form->ruler(); }
    ParagraphAttributes& paragraph() { return editor().paragraphAttributes(); }
    QWidget* guide() { return editor().findChild<QWidget*>(QStringLiteral("RulerGuide")); }
    // Goes through global coordinates, so ruler and editor x values can be compared although the
    // two widgets have different origins.
    int rulerToEditor(int x) { return editor().mapFromGlobal(ruler().mapToGlobal(QPoint(x, 0))).x(); }

    // The editor columns in which the guide draws anything.
    std::set<int> guideColumns()
    {
        // Starting from a fully transparent image means any pixel with nonzero alpha was painted
        // by the guide. Adding the guide's own x turns image columns into editor columns.
        QImage image(guide()->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        guide()->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        std::set<int> columns;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    columns.insert(guide()->x() + x);
        return columns;
    }

    // Presses the marker at its centre, moves the pointer by `dx` and checks the guide there.
    void drag(RulerMarker& marker, int dx)
    {
        // The press and the release both use the local point centre + dx. The drop therefore lands
        // where the move ended, and the indent change equals dx in pixels.
        const QPoint centre(marker.width() / 2, marker.height() / 2);
        QTest::mousePress(&marker, Qt::LeftButton, {}, centre);
        QTest::mouseMove(&marker, centre + QPoint(dx, 0));
        ASSERT_NE(guide(), nullptr);
        EXPECT_TRUE(guide()->isVisible());
        // A one-element set means the guide paints exactly one column, and that column is under
        // the marker's new centre.
        EXPECT_EQ(guideColumns(), std::set<int>{rulerToEditor(marker.centreX())});
        QTest::mouseRelease(&marker, Qt::LeftButton, {}, centre + QPoint(dx, 0));
        EXPECT_FALSE(guide()->isVisible());
    }
};

TEST_F(RulerTest, RulerPositionsAndIndentsConvertBothWays)
{
    ParagraphCommands commands(*m_form, m_form->session());
    const QRect rect = editor().formattingRect();
    // An indent of 0 lies on the formatting rectangle's left edge for the left side and on its
    // right edge for the right side. Each side measures from its own edge.
    EXPECT_EQ(rulerToEditor(commands.indentToRulerX(0, Side::Left)), rect.left());
    EXPECT_EQ(rulerToEditor(commands.indentToRulerX(0, Side::Right)), rect.left() + rect.width());

    // For 10 points, 10 × 4/3 truncates to 13 pixels, and 13 × 3/4 truncates back to 9, so a round
    // trip can lose a point. For 1 point, the result is 1 pixel and then 0. 36 and 72 points
    // convert exactly.
    struct Case {
        int points, pixels, back;
    };
    // Pixels are points × 4/3 and points pixels × 3/4, each truncated.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{10, 13, 9}, Case{36, 48, 36}, Case{72, 96, 72}}) {
        SCOPED_TRACE(c.points);
        for (Side side : {Side::Left, Side::Right}) {
            const int x = commands.indentToRulerX(c.points, side);
            // std::abs lets one row serve both sides, because the sides measure from opposite
            // edges.
            EXPECT_EQ(std::abs(x - commands.indentToRulerX(0, side)), c.pixels);
            EXPECT_EQ(commands.rulerXToIndent(x, side), c.back);
        }
    }
    // Left of the text area's start the distance is negative and truncates toward zero.
    EXPECT_EQ(commands.rulerXToIndent(commands.indentToRulerX(0, Side::Left) - 5, Side::Left), -3);
}

TEST_F(RulerTest, DroppingTheFirstLineMarkerKeepsTheOtherLinesInPlace)
{
    editor().assignText(QStringLiteral("A paragraph"));
    paragraph().setFirstIndent(18);
    paragraph().setLeftIndent(0);
    m_form->showSelectionState();
    // The left marker's position is recorded before the drag so the test can show the drop does
    // not move it.
    const int leftCentre = ruler().leftInd().centreX();

    drag(ruler().firstInd(), 30);
    // 30 pixels become 30 × 3/4 = 22 points, so the first indent goes from 18 to 40. The left
    // indent becomes -22, keeping first + left at 18, where the other lines already started.
    EXPECT_EQ(paragraph().firstIndent(), 18 + 30 * 3 / 4);
    EXPECT_EQ(paragraph().firstIndent() + paragraph().leftIndent(), 18);
    EXPECT_EQ(ruler().leftInd().centreX(), leftCentre);
}

TEST_F(RulerTest, DraggingPastTheTextAreaClampsTheIndents)
{
    editor().assignText(QStringLiteral("A paragraph"));
    paragraph().setFirstIndent(18);
    paragraph().setLeftIndent(0);
    m_form->showSelectionState();

    // The left marker moves far left. Its indent stops at -18, the negative of the first indent,
    // which puts the other lines at the text area's start. The first indent stays 18.
    drag(ruler().leftInd(), -200);
    EXPECT_EQ(paragraph().firstIndent(), 18);
    EXPECT_EQ(paragraph().leftIndent(), -18);

    // The first-line marker is then held at 0, and the left indent follows it to 0.
    drag(ruler().firstInd(), -200);
    EXPECT_EQ(paragraph().firstIndent(), 0);
    EXPECT_EQ(paragraph().leftIndent(), 0);
}

TEST_F(RulerTest, RightMarkerSetsTheEditorsRightMargin)
{
    RulerMarker& right = ruler().rightInd();
    // A drag of 5000 pixels puts the marker at its rightmost stop, the client width minus
    // rightMarkerGap. The session margin is derived from that stop and can be negative. The editor
    // receives it clamped at 0.
    drag(right, 5000);
    const int stop = ParagraphCommands::editorClientSize(editor()).width() - RulerDrag::rightMarkerGap;
    // After a drop, defaultMarginPending is false.
    EXPECT_FALSE(m_form->session().defaultMarginPending);
    EXPECT_EQ(m_form->session().rightMarginPixels, m_form->width() - stop - RulerDrag::rightMarkerInset);
    EXPECT_EQ(editor().rightMargin(), std::max(0, m_form->session().rightMarginPixels));

    // Dragging 200 pixels left gives a positive margin of more than 150. The editor takes that
    // margin unchanged.
    drag(right, -200);
    const int margin = m_form->session().rightMarginPixels;
    EXPECT_GT(margin, 150);
    EXPECT_EQ(editor().rightMargin(), margin);
    // The marker then stands at the paragraph's right indent against the narrowed text area.
    const QRect rect = editor().formattingRect();
    // After the drop, the marker is placed from the paragraph's right indent again, not from where
    // the pointer let go.
    EXPECT_EQ(rulerToEditor(right.centreX()), rect.left() + rect.width());
}

TEST_F(RulerTest, TheRightMarkerNarrowsTheColumnInTheDefaultWindowAndStaysWhereDropped)
{
    // The tolerances below assume the default 800-pixel window.
    ASSERT_EQ(m_form->width(), 800);
    // 300 words make enough text that narrowing the column must add lines.
    editor().assignText(QStringLiteral("word ").repeated(300));
    RulerMarker& right = ruler().rightInd();
    const int column = editor().viewport()->width();
    const int lines = editor().lines().count();

    drag(right, -100);
    // The viewport shrinks by about the drag distance. The 4-pixel tolerance absorbs rounding and
    // marker offsets.
    EXPECT_NEAR(editor().viewport()->width(), column - 100, 4);
    EXPECT_GT(editor().lines().count(), lines);
    const int marker = right.x();
    const int narrowed = editor().viewport()->width();

    // A repaint of the window and a click in the text keep the margin and the marker.
    m_form->repaint();
    QApplication::processEvents();
    QTest::mouseClick(editor().viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QApplication::processEvents();
    EXPECT_EQ(editor().viewport()->width(), narrowed);
    EXPECT_EQ(right.x(), marker);

    // A second drag goes on from there.
    drag(right, -50);
    EXPECT_NEAR(editor().viewport()->width(), narrowed - 50, 4);
}

TEST_F(RulerTest, TheRightMarkerDroppedAtTheFarLeftLeavesTheTextAColumn)
{
    editor().assignText(QStringLiteral("word ").repeated(300));
    drag(ruler().rightInd(), -5000);
    // The harshest drag still leaves a 96-pixel text column, and the marker stays at the
    // rectangle's right edge.
    EXPECT_EQ(editor().viewport()->width(), 96);
    const QRect rect = editor().formattingRect();
    EXPECT_EQ(rulerToEditor(ruler().rightInd().centreX()), rect.left() + rect.width());
}

} // namespace
} // namespace scrivolt
