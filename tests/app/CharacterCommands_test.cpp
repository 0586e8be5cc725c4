// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "MainWindowFixture.h"
#include "app/CommandRegistry.h"
#include "app/commands/CharacterCommands.h"
#include "app/MainWindow.h"
#include "app/widgets/MenuStyle.h"
#include "app/widgets/FontSizeEdit.h"
#include "document/DocumentDump.h"
#include "editor/EditorLines.h"
#include "editor/RichTextEdit.h"
#include "editor/TextAttributes.h"

#include <QAction>
#include <QAbstractItemView>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QTextCursor>
#include <QComboBox>
#include <QSet>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scrivolt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Exercises the character-formatting commands of the main window. Each test puts text in the
// fixture's editor, moves the selection, then triggers a command's QAction from the registry or
// drives a format-bar widget, and reads the result back through the editor's selection attributes.
// select also asks the window to show the new selection, so command checks and the size and name
// boxes follow it; charsAt only moves the editor's selection and leaves it there. roundTrip passes
// the document through an RTF save and load to show that formatting survives. A free-standing test
// checks the family list the font box is built from.
class CharacterCommandsTest : public test::MainWindowFixture {
protected:
    // Runs once per test, since gtest builds a new fixture for each, so every test starts on a
    // window of its own.
    CharacterCommandsTest() { createForm(); }

    // Dereferences the registry's pointer unchecked, so any id passed here must have an action in
    // the registry.
    QAction& action(CommandId id) { return *m_form->commands().action(id); }
    void trigger(CommandId id) { action(id).trigger(); }

    // Selects [start, end) (a caret when equal) and lets the window show it.
    void select(int start, int end)
    {
        editor().setSelection(start, end, false);
        // The isChecked and box-value assertions are made after this call, which brings the
        // window's command checks and format bar to the new selection.
        m_form->showSelectionState();
    }

    // The attributes of the characters [start, end), read through a selection.
    TextAttributes& charsAt(int start, int end)
    {
        // The selection stays at [start, end) afterwards, which is why tests call select again
        // before triggering the next command.
        editor().setSelection(start, end, false);
        return editor().selectionAttributes();
    }

    // Lets the paste path enable Paste after it has put text on the clipboard itself.
    void updatePasteCommands() { m_form->updatePasteCommands(); }

    // The editable line inside the size box, found as its child; tests read its raw text to see
    // what typing left there.
    QLineEdit& sizeText() { return *m_form->fontSize().findChild<QLineEdit*>(); }

    void typeSize(const QString& text)
    {
        // Clearing first makes the typed digits the whole entry rather than an addition to the
        // size already shown.
        sizeText().clear();
        // Keys go to the size box itself, so it handles them as it would a user's typing.
        QTest::keyClicks(&m_form->fontSize(), text);
    }

    // The captions of the checked entries of a colour menu, after it has been opened.
    QStringList checkedEntries(QMenu& menu)
    {
        // Emitting aboutToShow lets the menu set its checks from the current selection, as a real
        // opening would, before they are read.
        emit menu.aboutToShow();
        QStringList checked;
        for (QAction* item : menu.actions()) {
            if (item->isChecked())
                checked << item->text();
        }
        return checked;
    }

    // Finds an entry by its exact caption; an unknown caption throws std::out_of_range, which
    // gtest reports as a failure of the test.
    QAction& entry(QMenu& menu, const char* caption)
    {
        for (QAction* item : menu.actions()) {
            if (item->text() == QLatin1String(caption))
                return *item;
        }
        throw std::out_of_range(caption);
    }

    // The document through an RTF save and load.
    void roundTrip()
    {
        QBuffer buffer;
        // ReadWrite lets the same buffer take the save and then serve the load.
        buffer.open(QIODevice::ReadWrite);
        editor().lines().saveToStream(buffer);
        // Clearing between save and load means every attribute checked afterwards comes from the
        // loaded RTF.
        editor().clearAll();
        // Without rewinding, the load would start at the end of what was just written.
        buffer.seek(0);
        editor().lines().loadFromStream(buffer);
    }
};

// In "alpha beta gamma", "beta" spans [6, 10), so a caret at 8 makes Bold cover exactly those four
// characters and neither neighbour.
TEST_F(CharacterCommandsTest, WithoutASelectionAStyleCommandChangesTheWholeWordAtTheCaret)
{
    editor().assignText(QStringLiteral("alpha beta gamma"));
    select(8, 8); // inside "beta"
    trigger(CommandId::Bold);
    EXPECT_TRUE(charsAt(6, 10).style() & fsBold);
    EXPECT_FALSE(charsAt(0, 5).style() & fsBold);
    EXPECT_FALSE(charsAt(11, 16).style() & fsBold);

    // The command's check follows the word at the caret.
    select(7, 7);
    // Caret 7 is inside the bold "beta" and caret 2 inside the plain "alpha", so the check flips
    // with the word under the caret.
    EXPECT_TRUE(action(CommandId::Bold).isChecked());
    select(2, 2);
    EXPECT_FALSE(action(CommandId::Bold).isChecked());

    // With a selection, only the selected characters.
    select(11, 13);
    // [11, 13) is "ga" of "gamma"; the rest of that word, [13, 16), must stay upright.
    trigger(CommandId::Italic);
    EXPECT_TRUE(action(CommandId::Italic).isChecked());
    EXPECT_TRUE(charsAt(11, 13).style() & fsItalic);
    EXPECT_FALSE(charsAt(13, 16).style() & fsItalic);
    // Re-selecting is needed because charsAt left the selection at [13, 16).
    select(11, 13);
    trigger(CommandId::Italic);
    EXPECT_FALSE(action(CommandId::Italic).isChecked());
    EXPECT_FALSE(charsAt(11, 13).style() & fsItalic);

    // The menu item removes what is there and checks itself from what it did.
    select(8, 8);
    // Triggered again with the caret at 8, the command finds "beta" bold and clears it, so the
    // word and the check both end off.
    trigger(CommandId::Bold);
    EXPECT_FALSE(charsAt(6, 10).style() & fsBold);
    EXPECT_FALSE(action(CommandId::Bold).isChecked());
}

TEST_F(CharacterCommandsTest, BoldAndItalicAreOneActionInMenuAndBarWhileUnderlineKeepsTwoInStep)
{
    // Compares against the registry's own action pointer, so a widget passes only if it holds that
    // very QAction.
    const auto holds = [this](const QWidget& widget, CommandId id) {
        return widget.actions().contains(m_form->commands().action(id));
    };
    // The format menu is taken as the fourth entry of the menu bar.
    QMenu& formatMenu = *m_form->menuBar()->actions().at(3)->menu();
    const QToolBar& formatBar = *m_form->findChild<QToolBar*>(QStringLiteral("FormatBar"));
    for (const CommandId id : {CommandId::Bold, CommandId::Italic}) {
        EXPECT_TRUE(holds(formatMenu, id)) << commandName(id).toStdString();
        EXPECT_TRUE(holds(formatBar, id)) << commandName(id).toStdString();
    }
    // The bar's underline button is off with the first editor version, the menu's item not.
    EXPECT_TRUE(holds(formatMenu, CommandId::UnderlineText));
    // The menu and the bar hold two different underline commands, UnderlineText and Underline,
    // which the rest of this test shows kept in step.
    EXPECT_TRUE(holds(formatBar, CommandId::Underline));

    // Whichever of the two is used, the other shows it at once.
    editor().assignText(QStringLiteral("under line"));
    // [0, 5) is "under".
    select(0, 5);
    trigger(CommandId::UnderlineText);
    EXPECT_TRUE(action(CommandId::UnderlineText).isChecked());
    EXPECT_TRUE(action(CommandId::Underline).isChecked());
    // The bar's command clears what the menu's command set, and both checks drop together.
    trigger(CommandId::Underline);
    EXPECT_FALSE(charsAt(0, 5).style() & fsUnderline);
    EXPECT_FALSE(action(CommandId::UnderlineText).isChecked());
    EXPECT_FALSE(action(CommandId::Underline).isChecked());
}

TEST_F(CharacterCommandsTest, StyleButtonsKeepTheOtherStylesAndTheUnderlineKind)
{
    // Wave underline, italic and bold set in turn on "wavy" must each keep the others, so the
    // style ends as exactly those three bits.
    editor().assignText(QStringLiteral("wavy words"));
    select(0, 4);
    trigger(CommandId::UnderlineTypeWave);
    trigger(CommandId::Italic);
    trigger(CommandId::Bold);
    EXPECT_EQ(charsAt(0, 4).style(), FontStyles(fsBold | fsItalic | fsUnderline));
    EXPECT_EQ(charsAt(0, 4).underlineKind(), ulWave);
    select(0, 4);
    // The plain Underline button removes only the underline bit; bold and italic stay.
    trigger(CommandId::Underline);
    EXPECT_EQ(charsAt(0, 4).style(), FontStyles(fsBold | fsItalic));
}

TEST_F(CharacterCommandsTest, SizeArrowsStepToEvenSizesAndNeverApplyBelowEight)
{
    // Each case gives the size before, the arrow steps taken, the size the box then shows and the
    // size the text gets.
    struct Case {
        int start;
        int steps;
        int shown;
        int applied;
    };
    // From 11, one step up gives 14 and one down gives 10; from 8 down, the box shows 6 while the
    // text keeps 8; from 9 down and from 6 up, both land on 8.
    const Case cases[] = {
        {11, 1, 14, 14}, {11, -1, 10, 10}, {8, -1, 6, 8}, {9, -1, 8, 8}, {6, 1, 8, 8}, {20, 1, 22, 22},
    };
    for (const Case& c : cases) {
        editor().assignText(QStringLiteral("some text"));
        select(0, 9);
        // The size is set on the attributes directly, without any command, and the second select
        // makes the box read it.
        editor().selectionAttributes().setSize(c.start);
        select(0, 9);
        // ASSERT, because every later expectation in the case measures a step from this starting
        // size.
        ASSERT_EQ(m_form->fontSize().value(), c.start);
        m_form->fontSize().stepBy(c.steps);
        EXPECT_EQ(m_form->fontSize().value(), c.shown) << c.start << " by " << c.steps;
        EXPECT_EQ(charsAt(0, 9).size(), c.applied) << c.start << " by " << c.steps;
    }
}

TEST_F(CharacterCommandsTest, SizeArrowsWithoutASelectionChangeOnlyWhatIsTypedNext)
{
    editor().assignText(QStringLiteral("word"));
    select(2, 2);
    // The word's size before the arrow, the default size the text was given.
    const int before = charsAt(0, 4).size();
    select(4, 4);
    // With the caret at the end of the word and nothing selected, the arrow sets the box to 14 but
    // changes no existing character.
    QTest::keyClick(&m_form->fontSize(), Qt::Key_Up);
    EXPECT_EQ(m_form->fontSize().value(), 14);
    // Only the character typed after the arrow takes 14; the word before it keeps its size.
    QTest::keyClicks(&editor(), "x");
    EXPECT_EQ(charsAt(4, 5).size(), 14);
    EXPECT_EQ(charsAt(0, 4).size(), before);
}

TEST_F(CharacterCommandsTest, ATypedSizeIsAppliedAsItStandsOnEnter)
{
    editor().assignText(QStringLiteral("tiny text"));
    select(0, 4);
    // The size box has focus, so the typed text stays an entry in progress until Enter.
    m_form->fontSize().setFocus();
    typeSize(QStringLiteral("4"));
    EXPECT_EQ(charsAt(0, 4).size(), 11) << "nothing before Enter";
    // Only the editor's selection is set here; select would also ask the window to show the
    // selection while "4" still sits in the box.
    editor().setSelection(0, 4, false);
    QTest::keyClick(&m_form->fontSize(), Qt::Key_Return);
    EXPECT_EQ(charsAt(0, 4).size(), 4);
    select(0, 4);
    EXPECT_EQ(m_form->fontSize().value(), 6) << "the box shows its minimum for smaller text";

    // Odd sizes stay odd; at most three digits; a size of nothing changes nothing.
    select(5, 9);
    typeSize(QStringLiteral("13"));
    QTest::keyClick(&m_form->fontSize(), Qt::Key_Enter);
    EXPECT_EQ(charsAt(5, 9).size(), 13);
    // A fourth digit is not accepted, so typing "1234" leaves "123".
    typeSize(QStringLiteral("1234"));
    EXPECT_EQ(sizeText().text(), "123");
    select(5, 9);
    // A size of zero is refused on Enter, and the 13 set above stays.
    typeSize(QStringLiteral("0"));
    QTest::keyClick(&m_form->fontSize(), Qt::Key_Enter);
    EXPECT_EQ(charsAt(5, 9).size(), 13);
}

TEST_F(CharacterCommandsTest, SuperscriptAndSubscriptAreOneGroup)
{
    // The "2" of "E=mc2" sits at [4, 5).
    editor().assignText(QStringLiteral("E=mc2"));
    select(4, 5);
    trigger(CommandId::Superscript);
    EXPECT_EQ(charsAt(4, 5).verticalPosition(), vpSuperscript);
    select(4, 5);
    // Subscript replaces superscript rather than adding to it, and the checks move with it.
    trigger(CommandId::Subscript);
    EXPECT_EQ(charsAt(4, 5).verticalPosition(), vpSubscript);
    EXPECT_FALSE(action(CommandId::Superscript).isChecked());
    EXPECT_TRUE(action(CommandId::Subscript).isChecked());
    select(4, 5);
    // Triggering the checked member again brings the text back to the normal position, with
    // neither command checked.
    trigger(CommandId::Subscript);
    EXPECT_EQ(charsAt(4, 5).verticalPosition(), vpNormal);
    EXPECT_FALSE(action(CommandId::Superscript).isChecked());
    EXPECT_FALSE(action(CommandId::Subscript).isChecked());
}

TEST_F(CharacterCommandsTest, ColourMenusHoldTheTableAndCheckTheCurrentColour)
{
    QStringList captions;
    for (QAction* item : m_form->colorMenu().actions())
        captions << item->text();
    // Both colour menus hold 17 entries, from Black first to Automatic last.
    EXPECT_EQ(captions.size(), 17);
    EXPECT_EQ(captions.first(), "Black");
    EXPECT_EQ(captions.last(), "Automatic");
    EXPECT_EQ(m_form->backgroundMenu().actions().size(), 17);

    editor().assignText(QStringLiteral("red custom plain"));
    select(0, 3);
    // The Red entry writes ColorValue 0x0000FF; the same layout turns QColor(0, 0, 128) into
    // 0x800000 in the font dialog test.
    entry(m_form->colorMenu(), "Red").trigger();
    EXPECT_EQ(charsAt(0, 3).color(), ColorValue(0x0000FF));
    select(1, 1);
    // A caret inside the coloured word checks the Red entry and no other.
    EXPECT_THAT(checkedEntries(m_form->colorMenu()), ElementsAre("Red"));

    select(4, 10);
    // The prompt double answers the colour dialog with (12, 34, 56), which is then applied to
    // "custom" at [4, 10).
    m_doubles.prompts.expectColor(QColor(12, 34, 56));
    trigger(CommandId::MoreFontColours);
    EXPECT_EQ(charsAt(4, 10).color(), colorFromQColor(QColor(12, 34, 56)));
    select(5, 5);
    // A colour that is not in the table leaves every entry unchecked.
    EXPECT_THAT(checkedEntries(m_form->colorMenu()), IsEmpty());

    select(12, 12);
    // Untouched text in "plain" checks Automatic in both menus.
    EXPECT_THAT(checkedEntries(m_form->colorMenu()), ElementsAre("Automatic"));
    EXPECT_THAT(checkedEntries(m_form->backgroundMenu()), ElementsAre("Automatic"));

    // A cancelled dialog changes nothing.
    select(0, 3);
    // With std::nullopt as the dialog's answer, the background keeps clWindow, the automatic
    // value.
    m_doubles.prompts.expectColor(std::nullopt);
    trigger(CommandId::MoreBackgroundColours);
    EXPECT_EQ(charsAt(0, 3).backColor(), clWindow);
}

TEST_F(CharacterCommandsTest, AutomaticBackgroundRemovesAHighlight)
{
    editor().assignText(QStringLiteral("marked text"));
    select(0, 6);
    // Yellow writes ColorValue 0x00FFFF over "marked" at [0, 6).
    entry(m_form->backgroundMenu(), "Yellow").trigger();
    EXPECT_EQ(charsAt(0, 6).backColor(), ColorValue(0x00FFFF));
    select(2, 2);
    EXPECT_THAT(checkedEntries(m_form->backgroundMenu()), ElementsAre("Yellow"));

    select(0, 11);
    // Automatic over the whole line takes the highlight back to clWindow.
    entry(m_form->backgroundMenu(), "Automatic").trigger();
    EXPECT_EQ(charsAt(0, 6).backColor(), clWindow);
    editor().setSelection(0, 6, false);
    roundTrip();
    // The document must hold text after loading, so the last check reads characters that were
    // really loaded.
    EXPECT_FALSE(editor().document()->toRawText().isEmpty());
    EXPECT_EQ(charsAt(0, 6).backColor(), clWindow);
}

TEST_F(CharacterCommandsTest, ColourEntriesDrawTheirSwatchBesideTheCheckMark)
{
    QMenu& menu = m_form->colorMenu();
    // Opening, polishing and sizing the menu give its entries their final geometry before the
    // grab.
    emit menu.aboutToShow();
    menu.ensurePolished();
    menu.adjustSize();
    const QImage image = menu.grab().toImage();
    // The check-mark width the style reports is what swatchRect places the swatch beside.
    const int check = menu.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &menu);
    for (const char* caption : {"Red", "Navy", "Lime"}) {
        const QRect item = menu.actionGeometry(&entry(menu, caption));
        const QRect swatch = MenuStyle::swatchRect(item, check);
        // Item geometry is in logical pixels and the grabbed image is in device pixels, so the
        // centre is scaled by the image's ratio.
        const QColor fill = image.pixelColor(swatch.center() * image.devicePixelRatio());
        // Each entry carries its ColorValue as action data, and the drawn swatch must show that
        // colour.
        EXPECT_EQ(colorFromQColor(fill), entry(menu, caption).data().value<ColorValue>()) << caption;
        // The swatch must end inside the item's rectangle on the right.
        EXPECT_LT(swatch.right(), item.right());
    }
}

TEST_F(CharacterCommandsTest, FontDialogStartsFromTheSelectionAndWritesTheWordAtTheCaret)
{
    editor().assignText(QStringLiteral("plain words"));
    // The caret at 2 puts the dialog's result on the word "plain" at [0, 5).
    select(2, 2);
    QFont chosen(QStringLiteral("Liberation Mono"));
    chosen.setPointSize(20);
    chosen.setBold(true);
    chosen.setStrikeOut(true);
    // The double answers the dialog with this font and with QColor(0, 0, 128), which reads back as
    // ColorValue 0x800000.
    m_doubles.prompts.expectFont(FontChoice{chosen, QColor(0, 0, 128)});
    trigger(CommandId::ChooseFont);
    ASSERT_EQ(m_doubles.prompts.records().size(), 1);
    // Exactly one dialog was opened, and it started from the selection's 11-point size.
    EXPECT_EQ(m_doubles.prompts.records().first().initialFont.font.pointSize(), 11);

    TextAttributes& word = charsAt(0, 5);
    EXPECT_EQ(word.name(), "Liberation Mono");
    EXPECT_EQ(word.size(), 20);
    EXPECT_EQ(word.style(), FontStyles(fsBold | fsStrikeOut));
    EXPECT_EQ(word.color(), ColorValue(0x800000));
    // "words" at [6, 11) keeps 11 points, so only the caret's word changed.
    EXPECT_EQ(charsAt(6, 11).size(), 11);

    // Confirmed unchanged, the automatic colour stays automatic; cancelled, nothing changes.
    select(8, 8);
    // std::nullopt as the answer leaves everything as it was.
    m_doubles.prompts.expectFont(std::nullopt);
    trigger(CommandId::ChooseFont);
    EXPECT_EQ(charsAt(6, 11).size(), 11);
    // The dialog lists the family that draws a substituted name (Arial drawn by Liberation
    // Sans); confirming it unchanged keeps the document's own name and automatic colour.
    select(6, 11);
    const QString name = editor().selectionAttributes().name();
    // The answer repeats what the dialog would list: the family actually drawn for the document's
    // name, at 11 points, in the RGB of clWindowText.
    const FontChoice same{QFont(QFontInfo(QFont(name)).family(), 11), qColorFromColor(colorToRgb(clWindowText))};
    m_doubles.prompts.expectFont(same);
    trigger(CommandId::ChooseFont);
    // The initial font given to the dialog names a family the font database holds.
    EXPECT_TRUE(QFontDatabase::hasFamily(m_doubles.prompts.records().last().initialFont.font.family()));
    // The document keeps its own font name, and the colour stays clWindowText instead of turning
    // into an explicit RGB.
    EXPECT_EQ(charsAt(6, 11).name(), name);
    EXPECT_EQ(charsAt(6, 11).color(), clWindowText);
}

TEST_F(CharacterCommandsTest, ProtectedTextRefusesOtherFormattingUntilUnprotected)
{
    // "this" spans [5, 9) of "keep this safe".
    editor().assignText(QStringLiteral("keep this safe"));
    select(5, 9);
    trigger(CommandId::ToggleProtectedText);
    EXPECT_TRUE(charsAt(5, 9).isProtected());
    EXPECT_FALSE(m_form->session().allowProtectedChange);
    // With a caret inside "this", the protection command shows as checked.
    select(6, 6);
    EXPECT_TRUE(action(CommandId::ToggleProtectedText).isChecked());

    select(5, 9);
    // Hidden, disabled and bold are each refused on the protected word, and the text itself is
    // unchanged.
    trigger(CommandId::ToggleHiddenText);
    EXPECT_FALSE(charsAt(5, 9).hidden());
    EXPECT_FALSE(action(CommandId::ToggleHiddenText).isChecked());
    select(5, 9);
    trigger(CommandId::ToggleDisabledText);
    EXPECT_FALSE(charsAt(5, 9).disabled());
    select(5, 9);
    trigger(CommandId::Bold);
    EXPECT_FALSE(charsAt(5, 9).style() & fsBold);
    EXPECT_EQ(editor().text(), "keep this safe");

    select(5, 9);
    // Toggling protection again lifts it; hidden then applies and its command is checked.
    trigger(CommandId::ToggleProtectedText);
    EXPECT_FALSE(charsAt(5, 9).isProtected());
    select(5, 9);
    trigger(CommandId::ToggleHiddenText);
    EXPECT_TRUE(charsAt(5, 9).hidden());
    EXPECT_TRUE(action(CommandId::ToggleHiddenText).isChecked());
    select(0, 4);
    // Disabled applies to the unprotected "keep" at [0, 4).
    trigger(CommandId::ToggleDisabledText);
    EXPECT_TRUE(charsAt(0, 4).disabled());
    EXPECT_TRUE(action(CommandId::ToggleDisabledText).isChecked());
}

TEST_F(CharacterCommandsTest, ProtectedTextRefusesEveryEditThroughTheWindow)
{
    // Each path names one way of editing through the window and performs it.
    struct Path {
        const char* name;
        std::function<void()> edit;
    };
    // Drops "zz" at position 7, inside the protected word, by sending enter, move and drop events
    // in the order a real drag produces them.
    const auto dropText = [this] {
        QMimeData data;
        data.setText(QStringLiteral("zz"));
        QTextCursor at(editor().document());
        at.setPosition(7);
        // The drop point is the centre of the caret rectangle at position 7.
        const QPoint point = editor().cursorRect(at).center();
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Sent to the viewport, where the editor receives drag events.
        QApplication::sendEvent(editor().viewport(), &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor().viewport(), &move);
        QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor().viewport(), &drop);
    };
    const Path paths[] = {
        {"typing", [this] { QTest::keyClicks(&editor(), QStringLiteral("zz")); }},
        {"backspace", [this] { QTest::keyClick(&editor(), Qt::Key_Backspace); }},
        {"cut", [this] {
             // Cut covers exactly the protected word.
             select(5, 9);
             trigger(CommandId::Cut);
         }},
        {"paste", [this] {
             QGuiApplication::clipboard()->setText(QStringLiteral("zz"));
             // The paste commands are updated after the clipboard is set, so Paste reflects the
             // new contents.
             updatePasteCommands();
             trigger(CommandId::Paste);
         }},
        {"delete", [this] {
             // [4, 8) takes the space before the protected word and part of it; the dump check
             // shows none of the deletion happens.
             select(4, 8);
             trigger(CommandId::DeleteSelection);
         }},
        {"drop", dropText},
        {"underline kind", [this] {
             // Underline kinds are refused on protected text as well.
             select(5, 9);
             trigger(CommandId::UnderlineTypeDotted);
         }},
        {"colour", [this] {
             select(5, 9);
             entry(m_form->colorMenu(), "Red").trigger();
         }},
    };
    for (const Path& path : paths) {
        // Each path starts from fresh text with "this" protected.
        editor().assignText(QStringLiteral("keep this safe"));
        select(5, 9);
        trigger(CommandId::ToggleProtectedText);
        // The caret sits at 7, inside the protected word, for the paths that type, delete or paste
        // there.
        editor().setSelection(7, 7, false);
        // The dump covers text and formatting, so any change on any path fails the comparison.
        const QByteArray before = dumpDocument(*editor().document());
        path.edit();
        EXPECT_EQ(dumpDocument(*editor().document()), before) << path.name;
    }
}

TEST_F(CharacterCommandsTest, UnderlineKindsActOnTheSelectionOnlyAndSurviveRtf)
{
    // Each underline command paired with the kind it must leave after the round trip.
    const struct {
        CommandId id;
        UnderlineType kind;
    } kinds[] = {
        {CommandId::UnderlineTypeSingle, ulSingle},     {CommandId::UnderlineTypeThick, ulThick},
        {CommandId::UnderlineTypeWave, ulWave},         {CommandId::UnderlineTypeDashDotDot, ulDashDotDot},
        {CommandId::UnderlineTypeDashDot, ulDashDot},   {CommandId::UnderlineTypeDotted, ulDotted},
    };
    // Each two-letter word starts at 3 * i, so word i spans [3i, 3i + 2) and "gg" is [18, 20).
    editor().assignText(QStringLiteral("aa bb cc dd ee ff gg"));
    select(19, 19);
    // Unlike Bold, an underline kind given with only a caret does not take the word.
    trigger(CommandId::UnderlineTypeWave);
    EXPECT_EQ(charsAt(18, 20).underlineKind(), ulNone) << "never the word at the caret";
    for (int i = 0; i < 6; ++i) {
        // Word i gets kind i, so "aa" to "ff" get one kind each and "gg" none.
        select(3 * i, 3 * i + 2);
        trigger(kinds[i].id);
    }
    // After the RTF round trip, each word must read back its own kind.
    roundTrip();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(charsAt(3 * i, 3 * i + 2).underlineKind(), kinds[i].kind) << commandName(kinds[i].id).toStdString();
}

TEST_F(CharacterCommandsTest, ShowingTheSelectionChangesNothing)
{
    editor().assignText(QStringLiteral("one two"));
    select(0, 3);
    // The first word gets a font name and 4 points set directly, and the modified flag is then
    // cleared, so any write made by the window would show.
    editor().selectionAttributes().setName(QStringLiteral("Liberation Mono"));
    editor().selectionAttributes().setSize(4);
    editor().setModified(false);
    // The carets alternate between the two words, so the format bar refreshes from differing
    // attributes each time.
    for (int caret : {1, 5, 2, 6}) {
        select(caret, caret);
        // Showing a selection does not leave the window in its format-bar update state.
        EXPECT_FALSE(m_form->session().updatingFormatBar);
    }
    // Nothing was written: the document stays unmodified and both words keep what they had.
    EXPECT_FALSE(editor().modified());
    EXPECT_EQ(charsAt(0, 3).size(), 4);
    EXPECT_EQ(charsAt(4, 7).name(), editor().defaultAttributes().name());
    select(0, 3);
    EXPECT_EQ(m_form->fontName().currentText(), "Liberation Mono");
    // Size 4 shows as the box's minimum, 6.
    EXPECT_EQ(m_form->fontSize().value(), 6);
}

TEST_F(CharacterCommandsTest, ChoosingAFontNameWritesTheWordAtTheCaret)
{
    editor().assignText(QStringLiteral("mono space"));
    select(1, 1);
    QComboBox& box = m_form->fontName();
    // Emitting textActivated acts as a pick from the list; with the caret at 1, the name goes to
    // "mono" at [0, 4) only.
    emit box.textActivated(QStringLiteral("Liberation Mono"));
    EXPECT_EQ(charsAt(0, 4).name(), "Liberation Mono");
    EXPECT_NE(charsAt(5, 10).name(), "Liberation Mono");
    // Once the box has focus, its drop-down list is at least fontListWidth wide.
    m_form->fontName().setFocus();
    EXPECT_GE(box.view()->minimumWidth(), CharacterCommands::fontListWidth);
}

TEST(FontBox, ListsEachFamilyOnceWithTheDocumentFontsItsStandInsDraw)
{
    const QStringList families = CharacterCommands::fontBoxFamilies();
    // No name appears twice: the set built from the list is as large as the list.
    EXPECT_EQ(families.size(), QSet<QString>(families.begin(), families.end()).size());
    // No entry keeps the bracketed suffix QFontDatabase adds to tell same-named families apart.
    for (const QString& family : families)
        EXPECT_FALSE(family.endsWith(QLatin1Char(']'))) << family.toStdString();
    // Every family the system has is there by its own name.
    for (QString family : QFontDatabase::families()) {
        // The part before " [" is the family name alone, as the box is expected to list it.
        family = family.section(QStringLiteral(" ["), 0, 0);
        EXPECT_TRUE(families.contains(family)) << family.toStdString();
    }
    // The Liberation fonts stand in for the three, and the names are listed as such.
    for (const char* name : {"Arial", "Times New Roman", "Courier New"}) {
        // The system must draw each of these names with a substituted family, or the check that
        // follows would prove nothing.
        ASSERT_TRUE(QFontInfo(QFont(QLatin1String(name))).family().startsWith(QLatin1String("Liberation")));
        EXPECT_TRUE(families.contains(QLatin1String(name))) << name;
    }
    // A name that is neither a system family nor one of the substituted names stays out of the
    // list.
    EXPECT_FALSE(families.contains(QStringLiteral("Garamond")));
}

TEST_F(CharacterCommandsTest, TheFontBoxShowsTheListEntryOfTheNameInUse)
{
    editor().assignText(QStringLiteral("sans serif mono"));
    editor().setSelection(6, 11, false);
    // Names are set directly on the attributes of [6, 11) and [11, 15); carets 1, 8 and 13 then
    // fall in three differently named stretches.
    editor().selectionAttributes().setName(QStringLiteral("Times New Roman"));
    editor().setSelection(11, 15, false);
    editor().selectionAttributes().setName(QStringLiteral("Garamond"));
    QComboBox& box = m_form->fontName();
    struct Case {
        int caret;
        const char* name;
        bool listed;
    };
    // Caret 1 is in untouched text and shows the default name.
    for (const Case& c : {Case{1, "Arial", true}, Case{8, "Times New Roman", true}, Case{13, "Garamond", false}}) {
        SCOPED_TRACE(c.name);
        select(c.caret, c.caret);
        // The box shows the name in use even when no list entry has it.
        EXPECT_EQ(box.currentText(), c.name);
        if (c.listed) {
            // For a listed name, the current index must also point at that entry, not only the
            // edit text.
            EXPECT_EQ(box.itemText(box.currentIndex()), c.name);
        }
    }
}

} // namespace
} // namespace scrivolt
