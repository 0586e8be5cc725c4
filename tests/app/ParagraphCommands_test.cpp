// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "MainWindowFixture.h"
#include "app/CommandRegistry.h"
#include "app/commands/ParagraphCommands.h"
#include "app/MainWindow.h"
#include "app/widgets/Ruler.h"
#include "dialogs/NumberingDialog.h"
#include "dialogs/ParagraphDialog.h"
#include "editor/ParagraphAttributes.h"
#include "editor/RichTextEdit.h"

#include <QAction>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextCursor>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scrivolt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Drives the paragraph commands of the main window through their registered actions. Each test
// checks the effect on the alignment and bullet buttons, the paragraph attributes, the right
// margin and wrap width, the ruler markers and the dialogs. A command is triggered as a click
// would trigger it, then state is read back from the editor, the form's session and the ruler.
// resizeWindow processes pending events so that layout work from a resize has run before geometry
// is checked. Answers to prompts are queued on the doubles before the command that asks for them.
class ParagraphCommandsTest : public test::MainWindowFixture {
protected:
    ParagraphCommandsTest() { createForm(); }

    // Dereferences the registry's pointer without a check, so each CommandId a test uses must have
    // an action.
    QAction& action(CommandId id) { return *m_form->commands().action(id); }
    void trigger(CommandId id) { action(id).trigger(); }
    ParagraphAttributes& paragraph() { return editor().paragraphAttributes(); }

    // Which of the four alignment buttons are down, in the order left, right, center, justify.
    std::vector<bool> alignButtons()
    {
        return {action(CommandId::AlignLeft).isChecked(), action(CommandId::AlignRight).isChecked(),
                action(CommandId::AlignCenter).isChecked(), action(CommandId::Justify).isChecked()};
    }

    void resizeWindow(int width)
    {
        m_form->resize(width, 600);
        // Runs the resize and layout events now, so that geometry read straight afterwards is
        // already updated.
        QApplication::processEvents();
    }
};

TEST_F(ParagraphCommandsTest, AlignmentButtonsFormOneGroupThatMayBeAllUp)
{
    editor().assignText(QStringLiteral("One paragraph"));
    trigger(CommandId::AlignCenter);
    EXPECT_EQ(paragraph().alignment(), paCenter);
    // Only Center is down, and the other buttons were raised.
    EXPECT_THAT(alignButtons(), ElementsAre(false, false, true, false));

    trigger(CommandId::Justify);
    EXPECT_EQ(paragraph().alignment(), paJustify);
    EXPECT_THAT(alignButtons(), ElementsAre(false, false, false, true));
    // Justifying also switches the editor to advanced typography.
    EXPECT_TRUE(editor().advancedTypography());

    // A click that raises the pushed button still applies its alignment.
    trigger(CommandId::AlignRight);
    trigger(CommandId::AlignRight);
    // The second trigger raises Right, leaving all four buttons up.
    EXPECT_THAT(alignButtons(), ElementsAre(false, false, false, false));
    EXPECT_EQ(paragraph().alignment(), paRight);
}

TEST_F(ParagraphCommandsTest, ButtonsFollowTheParagraphAtTheSelection)
{
    editor().assignText(QStringLiteral("Left\nCentred and bulleted"));
    // Offset 6 lies in the second paragraph, since "Left" plus its break take offsets 0 to 4.
    editor().setSelection(6, 6, false);
    paragraph().setAlignment(paCenter);
    paragraph().setNumbering(nmBullet);

    editor().setSelection(1, 1, false);
    // The buttons are refreshed only by this explicit call, not by moving the selection.
    m_form->showSelectionState();
    EXPECT_THAT(alignButtons(), ElementsAre(true, false, false, false));
    EXPECT_FALSE(action(CommandId::Bullets).isChecked());

    editor().setSelection(8, 8, false);
    m_form->showSelectionState();
    EXPECT_THAT(alignButtons(), ElementsAre(false, false, true, false));
    EXPECT_TRUE(action(CommandId::Bullets).isChecked());
    // Updating the buttons wrote nothing back.
    EXPECT_EQ(paragraph().alignment(), paCenter);
    // The guard flag that marks a refresh in progress is cleared afterwards.
    EXPECT_FALSE(m_form->session().updatingFormatBar);
}

TEST_F(ParagraphCommandsTest, BulletsButtonTogglesTheBulletList)
{
    editor().assignText(QStringLiteral("Item"));
    trigger(CommandId::Bullets);
    EXPECT_EQ(paragraph().numbering(), nmBullet);
    // A bullet brings indents whose sum is positive, which gives room for the marker.
    EXPECT_GT(paragraph().firstIndent() + paragraph().leftIndent(), 0);
    trigger(CommandId::Bullets);
    EXPECT_EQ(paragraph().numbering(), nmNone);
}

TEST_F(ParagraphCommandsTest, TheTextColumnFollowsTheWindowAfterWideningAndShrinking)
{
    editor().assignText(QStringLiteral("word ").repeated(400));
    // Wide windows keep a column of 652 pixels less the gutters and the scroll bar; a
    // narrower one gives its text the whole width, whatever margin a wider one left.
    for (const int width : {1200, 640, 780, 800, 1000, 700, 1200}) {
        SCOPED_TRACE(width);
        resizeWindow(width);
        // Client width less a gutter on each side. This is the width the text has when there is no
        // right margin.
        const int area = ParagraphCommands::editorClientSize(editor()).width() - 2 * ParagraphCommands::gutterWidth;
        // Wideness is judged by the frame, decorations included, while the margin is computed from
        // the client width: at 1200, margin = 1200 − 652 = 548.
        const bool wide = m_form->frameGeometry().width() >= ParagraphCommands::wideWindowWidth;
        const int margin = wide ? m_form->width() - ParagraphCommands::textColumnWidth : 0;
        EXPECT_EQ(m_form->session().rightMarginPixels, margin);
        EXPECT_EQ(editor().rightMargin(), margin);
        // A resize settles any pending default margin.
        EXPECT_FALSE(m_form->session().defaultMarginPending);
        // The text wraps where the ruler measures: in the viewport, laid out at its width.
        EXPECT_EQ(editor().viewport()->width(), area - margin);
        EXPECT_EQ(editor().formattingRect().width(), area - margin);
        EXPECT_EQ(editor().formattingRect().left(), ParagraphCommands::gutterWidth);
        // The document's page width matches the wrap width after rounding.
        EXPECT_EQ(qRound(editor().document()->pageSize().width()), area - margin);
        EXPECT_GT(editor().viewport()->width(), 550);
    }
}

TEST_F(ParagraphCommandsTest, AMarginSetByTheUserLastsUntilTheWindowIsResized)
{
    resizeWindow(1000);
    // The user types 400 pixels.
    m_doubles.prompts.expectInput(QStringLiteral("400"));
    trigger(CommandId::SetRightMargin);
    // Remembers the width the user's margin gave, to compare after the events below.
    const int column = editor().viewport()->width();
    // Repaints, caret moves and the editor's own resizes leave it alone.
    m_form->repaint();
    m_form->statusBar()->hide();
    QApplication::processEvents();
    editor().setSelection(0, 0, false);
    m_form->showSelectionState();
    EXPECT_EQ(editor().rightMargin(), 400);
    EXPECT_EQ(editor().viewport()->width(), column);

    resizeWindow(1100);
    // A resize discards the user's 400 and recomputes the margin from the window.
    EXPECT_EQ(editor().rightMargin(), m_form->width() - ParagraphCommands::textColumnWidth);
}

TEST_F(ParagraphCommandsTest, AnyMarginLeavesTheWrappedTextAColumnOfAnInch)
{
    resizeWindow(700);
    const QRect area = editor().formattingRect();
    struct Case {
        int margin, column;
    };
    // 550 leaves area − 550. A margin that leaves only 50 pixels, or one wider than the area,
    // keeps the column at 96 pixels, one inch. rightMargin still reports the margin as it was set.
    for (const Case& c : {Case{550, area.width() - 550}, Case{area.width() - 50, 96}, Case{5000, 96}}) {
        SCOPED_TRACE(c.margin);
        editor().setRightMargin(c.margin);
        EXPECT_EQ(editor().rightMargin(), c.margin);
        EXPECT_EQ(editor().viewport()->width(), c.column);
        // Only the width narrows; the top-left corner and the height stay.
        EXPECT_EQ(editor().formattingRect(), QRect(area.topLeft(), QSize(c.column, area.height())));
    }
}

TEST_F(ParagraphCommandsTest, DefaultRightMarginActsOnlyWhileADefaultIsPending)
{
    resizeWindow(1000);
    editor().setRightMargin(40);
    trigger(CommandId::DefaultRightMargin);
    // With no default pending, the command leaves a margin of 40 in place.
    EXPECT_EQ(editor().rightMargin(), 40);

    m_form->session().defaultMarginPending = true;
    trigger(CommandId::DefaultRightMargin);
    // At 1000 pixels the default is 1000 − 652 = 348.
    EXPECT_EQ(editor().rightMargin(), m_form->width() - 652);
    EXPECT_FALSE(m_form->session().defaultMarginPending);
}

TEST_F(ParagraphCommandsTest, SetRightMarginReadsTheFirstThreeCharacters)
{
    resizeWindow(700);
    editor().setRightMargin(20);
    struct Case {
        std::optional<QString> answer;
        int margin;
        bool invalidWidth;
    };
    // "1000" is read as 100. "600" is over 550: it gives Invalid Width and keeps 100. "550" is
    // accepted. Cancel keeps 550. "-5" ends at 0.
    for (const Case& c : {Case{QStringLiteral("1000"), 100, false}, Case{QStringLiteral("600"), 100, true},
                          Case{QStringLiteral("550"), 550, false}, Case{std::nullopt, 550, false},
                          Case{QStringLiteral("-5"), 0, false}}) {
        SCOPED_TRACE(c.answer.value_or(QStringLiteral("<cancel>")).toStdString());
        m_doubles.prompts.expectInput(c.answer);
        if (c.invalidWidth)
            m_doubles.prompts.expectMessage(MessageResult::Ok);
        trigger(CommandId::SetRightMargin);
        EXPECT_EQ(editor().rightMargin(), c.margin);
    }
    const QList<PromptRecord> records = m_doubles.prompts.records();
    // Five input prompts plus one message. The message is the third record because it follows the
    // second input.
    ASSERT_EQ(records.size(), 6);
    EXPECT_EQ(records[0].caption, "Right Margin Size");
    EXPECT_EQ(records[0].text, "Enter the Right Margin Width (0-550) in pixels");
    // The prompt opens with an empty default, not the current margin.
    EXPECT_EQ(records[0].defaultValue, "");
    EXPECT_EQ(records[2].text, "Invalid Width");
    EXPECT_EQ(records[2].messageKind, MessageKind::Plain);
}

TEST_F(ParagraphCommandsTest, ALetterAnswerIsAConversionErrorAndChangesNothing)
{
    resizeWindow(700);
    editor().setRightMargin(20);
    m_doubles.prompts.expectInput(QStringLiteral("ab"));
    try {
        trigger(CommandId::SetRightMargin);
        ADD_FAILURE() << "no conversion error";
    } catch (const std::exception& error) {
        // The conversion error leaves trigger as a std::exception, before any margin is set.
        EXPECT_STREQ(error.what(), "'ab' is not a valid integer value");
    }
    EXPECT_EQ(editor().rightMargin(), 20);
}

TEST_F(ParagraphCommandsTest, WordWrapToggleKeepsTheDocumentAndNamesTheState)
{
    editor().setHtml(QStringLiteral("<p>Plain <b>bold</b> text</p><p align=\"center\">Second</p>"));
    editor().setModified(true);
    // A snapshot used to show that toggling the wrap never edits content.
    const QString before = editor().document()->toHtml();
    QAction& item = action(CommandId::ToggleWordWrap);
    ASSERT_TRUE(editor().wordWrap());

    // Each click flips the state; the caption names the new state, checked while off.
    for (const bool wrapping : {false, true}) {
        item.trigger();
        EXPECT_EQ(editor().wordWrap(), wrapping);
        EXPECT_EQ(item.text(), wrapping ? "WordWrap On" : "WordWrap Off");
        // Checked means wrapping is off; the caption names the state just set.
        EXPECT_EQ(item.isChecked(), !wrapping);
        EXPECT_EQ(editor().document()->toHtml(), before);
        // Toggling keeps the modified flag set rather than clearing it.
        EXPECT_TRUE(editor().modified());
    }
}

TEST_F(ParagraphCommandsTest, UnwrappedTextRunsToTheWindowsEdge)
{
    resizeWindow(800);
    editor().assignText(QStringLiteral("word ").repeated(400));
    const int area = ParagraphCommands::editorClientSize(editor()).width() - 2 * ParagraphCommands::gutterWidth;
    const int column = editor().viewport()->width();
    // With the wide window's margin, the wrapped column is well over 100 pixels narrower than the
    // area.
    ASSERT_LT(column, area - 100);

    trigger(CommandId::ToggleWordWrap);
    ASSERT_FALSE(editor().wordWrap());
    // Without wrapping the viewport spans the whole area and the margin is ignored.
    EXPECT_EQ(editor().viewport()->width(), area);
    EXPECT_EQ(editor().formattingRect().width(), area);
    // The one line is wider than the window and scrolls sideways.
    EXPECT_GT(editor().horizontalScrollBar()->maximum(), 0);
    // The margin is kept, so switching wrapping back on restores it.
    EXPECT_EQ(editor().rightMargin(), m_form->session().rightMarginPixels);
    // The right marker stands where the lines now end.
    const auto rightMarkerInEditor = [this] {
        // Maps the right marker's centre from ruler coordinates into editor coordinates.
        return editor().mapFromGlobal(m_form->ruler().mapToGlobal(QPoint(m_form->ruler().rightInd().centreX(), 0))).x();
    };
    EXPECT_EQ(rightMarkerInEditor(), ParagraphCommands::gutterWidth + area);

    trigger(CommandId::ToggleWordWrap);
    EXPECT_EQ(editor().viewport()->width(), column);
    EXPECT_EQ(rightMarkerInEditor(), ParagraphCommands::gutterWidth + column);
}

TEST_F(ParagraphCommandsTest, RulerMarkersStandAtTheParagraphIndents)
{
    resizeWindow(1000);
    editor().assignText(QStringLiteral("Indented"));
    // Points convert to pixels at 4/3: 30 becomes 40, 30 − 8 = 22 becomes 29.33 and is truncated
    // to 29, and 13 becomes 17.33 and is truncated to 17.
    paragraph().setFirstIndent(30);
    paragraph().setLeftIndent(-8);
    paragraph().setRightIndent(13);
    m_form->showSelectionState();

    // Points become whole pixels (4/3, truncated), measured from the edges of the
    // formatting rectangle, which the wide window's right margin has narrowed.
    const QRect rect = editor().formattingRect();
    const auto onRuler = [this](int editorX) {
        return m_form->ruler().mapFromGlobal(editor().mapToGlobal(QPoint(editorX, 0))).x();
    };
    EXPECT_EQ(m_form->ruler().firstInd().centreX(), onRuler(rect.left() + 40));
    // The left marker stands at first plus left indent, 22 points, not at the left indent alone.
    EXPECT_EQ(m_form->ruler().leftInd().centreX(), onRuler(rect.left() + 29));
    EXPECT_EQ(m_form->ruler().rightInd().centreX(), onRuler(rect.left() + rect.width() - 17));
    // The margin from the wide window keeps the right marker more than 300 pixels short of the
    // ruler's end.
    EXPECT_LT(m_form->ruler().rightInd().centreX(), m_form->ruler().width() - 300);
}

// Closes the modal dialog of type D once it is up and tells whether it came.
template <typename D>
bool closesModalDialog(QAction& command)
{
    bool shown = false;
    // The zero timer fires inside the dialog's own event loop while trigger blocks in exec, so the
    // dialog is already up when the lambda looks for it.
    QTimer::singleShot(0, [&shown] {
        if (auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    command.trigger();
    // Read only after trigger returns, which happens once the dialog is rejected.
    return shown;
}

TEST_F(ParagraphCommandsTest, TheDialogsOpenFromTheirCommands)
{
    editor().assignText(QStringLiteral("Text"));
    EXPECT_EQ(action(CommandId::FormatParagraph).text(), "&Paragraph...");
    EXPECT_TRUE(closesModalDialog<ParagraphDialog>(action(CommandId::FormatParagraph)));
    EXPECT_EQ(action(CommandId::FormatNumbering).text(), "&Numbering...");
    EXPECT_TRUE(closesModalDialog<NumberingDialog>(action(CommandId::FormatNumbering)));
    // Both dialogs were closed and no modal widget remains.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace scrivolt
