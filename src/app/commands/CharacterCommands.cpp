// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/CharacterCommands.h"

#include "app/CommandRegistry.h"
#include "app/DocumentSession.h"
#include "app/MainWindow.h"
#include "app/widgets/ColorMenuStyle.h"
#include "app/widgets/FontSizeEdit.h"
#include "editor/RichTextEdit.h"
#include "editor/TextAttributes.h"
#include "platform/Prompts.h"
#include "platform/Services.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <limits>

namespace scrivolt {

namespace {

// The sixteen standard colours (as 0x00BBGGRR), the same in both halves of the table.
constexpr std::array<ColorChoice, 16> kStandardColours = {{
    {"Black", 0x000000},  {"Maroon", 0x000080}, {"Green", 0x008000},   {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080}, {"Teal", 0x808000},    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},    {"Lime", 0x00FF00},    {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},   {"White", 0xFFFFFF},
}};

constexpr std::array<ColorChoice, 34> makeColorChoices()
{
    std::array<ColorChoice, 34> table{};
    for (size_t i = 0; i < kStandardColours.size(); ++i) {
        table[i] = kStandardColours[i];
        table[17 + i] = kStandardColours[i];
    }
    table[16] = {"Automatic", clWindowText};
    table[33] = {"Automatic", clWindow};
    return table;
}

} // namespace

const std::array<ColorChoice, 34> ColorChoices = makeColorChoices();

namespace {

constexpr size_t kHalf = ColorChoices.size() / 2;

// Document fonts that fontconfig draws with a family of the same metrics, and those families.
const struct {
    const char* name;
    std::array<const char*, 2> standIns;
} kMetricStandIns[] = {
    {"Arial", {"Liberation Sans", "Arimo"}},
    {"Times New Roman", {"Liberation Serif", "Tinos"}},
    {"Courier New", {"Liberation Mono", "Cousine"}},
};

// The family the dialog can list: a name the system only substitutes (Arial on a machine
// with Liberation Sans) is shown as the family that actually draws it.
QString listedFamily(const QString& name)
{
    if (QFontDatabase::hasFamily(name))
        return name;
    return QFontInfo(QFont(name)).family();
}

FontChoice toFontChoice(const FontValue& font)
{
    QFont qfont(listedFamily(font.Name));
    qfont.setPointSize(std::max(1, font.Size));
    qfont.setBold(font.Style & fsBold);
    qfont.setItalic(font.Style & fsItalic);
    qfont.setUnderline(font.Style & fsUnderline);
    qfont.setStrikeOut(font.Style & fsStrikeOut);
    return {qfont, qColorFromColor(colorToRgb(font.Color))};
}

// The dialog's answer over the font it started from, so that what it cannot show (the
// character set, an automatic colour left as it was) survives a confirmation.
FontValue fromFontChoice(const FontChoice& choice, const FontValue& initial)
{
    FontValue font = initial;
    const QFont& qfont = choice.font;
    // A family left as it was keeps the document's own name.
    if (qfont.family() != listedFamily(initial.Name))
        font.Name = qfont.family();
    font.Size = qfont.pointSize() > 0 ? qfont.pointSize() : std::max(1, qRound(qfont.pointSizeF()));
    font.Style = 0;
    const std::pair<bool, TFontStyle> flags[] = {{qfont.bold(), fsBold},
                                                 {qfont.italic(), fsItalic},
                                                 {qfont.underline(), fsUnderline},
                                                 {qfont.strikeOut(), fsStrikeOut}};
    for (const auto& [on, style] : flags) {
        if (on)
            font.Style |= style;
    }
    const int weight = qfont.weight();
    font.Weight = weight == QFont::Normal || weight == QFont::Bold ? 0 : weight;
    const bool colourKept = choice.color == qColorFromColor(colorToRgb(initial.Color));
    if (!colourKept)
        font.Color = colorFromQColor(choice.color);
    return font;
}

} // namespace

CharacterCommands::CharacterCommands(MainWindow& form, DocumentSession& session)
    : form_(form), session_(session)
{
}

QAction& CharacterCommands::action(CommandId id)
{
    return *form_.Commands().action(id);
}

void CharacterCommands::registerCommands(CommandRegistry& registry)
{
    using enum CommandId;
    registry.add({
        {ChooseFont, "Font...", QKeySequence(Qt::Key_F6), "|Choose the Font of the Selection.",
         [this] { chooseFont(); }},
        {UnderlineTypeSingle, "Single", {}, "", [this] { SetUnderlineType(ulSingle); }},
        {UnderlineTypeThick, "Thick", {}, "", [this] { SetUnderlineType(ulThick); }},
        {UnderlineTypeWave, "Wave", {}, "", [this] { SetUnderlineType(ulWave); }},
        {UnderlineTypeDashDotDot, "DashDotDot", {}, "", [this] { SetUnderlineType(ulDashDotDot); }},
        {UnderlineTypeDashDot, "DashDot", {}, "", [this] { SetUnderlineType(ulDashDot); }},
        {UnderlineTypeDotted, "Dotted", {}, "", [this] { SetUnderlineType(ulDotted); }},
        {ToggleProtectedText, "Pr&otected Text", {}, "|Protect the Selected Text from Changes.",
         [this] { toggleProtectedText(); }},
        {ToggleDisabledText, "&Disabled Text", {}, "|Show the Selected Text as Disabled.",
         [this] { toggleDisabledText(); }},
        {ToggleHiddenText, "&Hidden Text", {}, "|Hide the Selected Text.", [this] { toggleHiddenText(); }},
        {Bold, "Bold", QKeySequence(Qt::CTRL | Qt::Key_B), "Bold|Bold Text.", [this] { toggleBold(); }},
        {UnderlineText, "UnderLine Text", QKeySequence(Qt::CTRL | Qt::Key_U), "|Underlined Text.",
         [this] { underlineText(); }},
        {Italic, "Italic", QKeySequence(Qt::CTRL | Qt::Key_I), "Italic|Italic Text.", [this] { toggleItalic(); }},
        {MoreBackgroundColours, "More Background Colours", {},
         "More Background Colours|More Advanced Background Colours.", [this] { chooseMoreBackgroundColour(); }},
        {MoreFontColours, "More Font Colours", {}, "More Font Colours|More Advanced Font Colours.",
         [this] { chooseMoreFontColour(); }},
        {Underline, "Underline", {}, "Underline|Underlined Text.", [this] { toggleUnderline(); }},
        {Superscript, "Superscript", {}, "Superscript|Raise the Text above the Line.",
         [this] { SubscriptClick(); }},
        {Subscript, "Subscript", {}, "Subscript|Lower the Text below the Line.", [this] { SubscriptClick(); }},
        {FontColour, "Font Colour", {}, "Font Colour|Colour of the Text.",
         [this] { form_.ColorMenu().popup(QCursor::pos()); }},
        {BackgroundColour, "Background Colour", {}, "Background Colour|Background Colour of the Text.",
         [this] { form_.BackgroundMenu().popup(QCursor::pos()); }},
    });
    // Superscript and subscript: at most one down, and a click on the down one raises it.
    auto* position = new QActionGroup(registry.action(CommandId::Superscript)->parent());
    position->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const CommandId id : {CommandId::Superscript, CommandId::Subscript}) {
        QAction* button = registry.action(id);
        button->setCheckable(true);
        position->addAction(button);
    }
    for (const CommandId id : {CommandId::Bold, CommandId::Italic, CommandId::Underline, CommandId::UnderlineText,
                               CommandId::ToggleProtectedText, CommandId::ToggleDisabledText,
                               CommandId::ToggleHiddenText})
        registry.action(id)->setCheckable(true);
    // Bold and Italic are format bar buttons too; in the Format menu they keep the check box
    // of their neighbours rather than the bar's picture.
    for (const CommandId id : {CommandId::Bold, CommandId::Italic})
        registry.action(id)->setIconVisibleInMenu(false);
}

void CharacterCommands::ConnectFormatBar()
{
    QComboBox& fontName = form_.FontName();
    QObject::connect(&fontName, &QComboBox::textActivated, &form_,
                     [this](const QString& name) { FontNameChange(name); });
    QObject::connect(qApp, &QApplication::focusChanged, &form_, [this, &fontName](QWidget*, QWidget* now) {
        if (now && (now == &fontName || fontName.isAncestorOf(now)))
            FontNameEnter();
    });
    FontSizeEdit& fontSize = form_.FontSize();
    fontSize.OnStep = [this] { FontSizeChange(); };
    fontSize.OnKeyDown = [this](int key) { fontSizeKeyPressed(key); };

    for (QMenu* menu : {&form_.ColorMenu(), &form_.BackgroundMenu()})
        ColorMenuStyle::install(*menu);
    QObject::connect(&form_.ColorMenu(), &QMenu::aboutToShow, &form_, [this] { ColorMenuPopup(); });
    QObject::connect(&form_.BackgroundMenu(), &QMenu::aboutToShow, &form_, [this] { BackgroundMenuPopup(); });
    QObject::connect(&form_.ColorMenu(), &QMenu::triggered, &form_, [this](QAction* item) { applyFontColour(item); });
    QObject::connect(&form_.BackgroundMenu(), &QMenu::triggered, &form_,
                     [this](QAction* item) { applyBackgroundColour(item); });
}

TextAttributes& CharacterCommands::CommandAttributes()
{
    RichTextEdit& editor = form_.Editor;
    return editor.SelectionLength() >= 1 ? editor.SelectionAttributes() : editor.CaretWordAttributes();
}

// ---- Showing the selection ---------------------------------------------------------------

void CharacterCommands::ShowStyleState()
{
    const std::pair<CommandId, TFontStyle> styles[] = {
        {CommandId::Bold, fsBold},
        {CommandId::Italic, fsItalic},
        {CommandId::Underline, fsUnderline},
    };
    for (const auto& [id, style] : styles)
        action(id).setChecked(CommandAttributes().Style() & style);
    action(CommandId::UnderlineText).setChecked(action(CommandId::Underline).isChecked());
}

void CharacterCommands::ShowPositionState()
{
    action(CommandId::Superscript).setChecked(CommandAttributes().VerticalPosition() == vpSuperscript);
    action(CommandId::Subscript).setChecked(CommandAttributes().VerticalPosition() == vpSubscript);
}

void CharacterCommands::ShowFontState()
{
    FontSizeEdit& fontSize = form_.FontSize();
    fontSize.setValue(std::clamp(CommandAttributes().Size(), fontSize.minimum(), fontSize.maximum()));
    // The selection's own name, never the word's; the list's entry for it is the current
    // one, so that the open list starts there. A name the list lacks is shown as text.
    QComboBox& fontName = form_.FontName();
    const QString name = form_.Editor.SelectionAttributes().Name();
    const int entry = fontName.findText(name);
    if (entry >= 0)
        fontName.setCurrentIndex(entry);
    fontName.setEditText(name);
}

QStringList CharacterCommands::FontBoxFamilies()
{
    QStringList families;
    for (QString family : QFontDatabase::families()) {
        // A family several foundries provide comes once per foundry, as "C059 [urw]"; the
        // bare name draws it.
        const qsizetype tag = family.lastIndexOf(QLatin1String(" ["));
        if (tag > 0 && family.endsWith(QLatin1Char(']')))
            family.truncate(tag);
        families << family;
    }
    for (const auto& font : kMetricStandIns) {
        const QString drawnWith = QFontInfo(QFont(QLatin1String(font.name))).family();
        if (std::any_of(font.standIns.begin(), font.standIns.end(),
                        [&drawnWith](const char* standIn) { return drawnWith == QLatin1String(standIn); }))
            families << QLatin1String(font.name);
    }
    families.removeDuplicates();
    families.sort(Qt::CaseInsensitive);
    return families;
}

void CharacterCommands::ShowEffectsState()
{
    action(CommandId::ToggleProtectedText).setChecked(CommandAttributes().Protected());
    action(CommandId::ToggleDisabledText).setChecked(CommandAttributes().Disabled());
    action(CommandId::ToggleHiddenText).setChecked(CommandAttributes().Hidden());
}

// ---- Font name and size ----------------------------------------------------------------------

void CharacterCommands::FontNameChange(const QString& name)
{
    if (!session_.updatingFormatBar)
        CommandAttributes().SetName(name);
    form_.FocusEditor();
}

void CharacterCommands::FontNameEnter()
{
    form_.FontName().view()->setMinimumWidth(FontListWidth);
}

void CharacterCommands::FontSizeChange()
{
    FontSizeEdit& box = form_.FontSize();
    if (!session_.updatingFormatBar && box.value() % 2 != 0)
        box.setValue(box.value() + 1);
    // 6 and 7 are only passed through on the way to a real size.
    if (box.value() > 7)
        form_.Editor.SelectionAttributes().SetSize(box.value());
    form_.FocusEditor();
}

void CharacterCommands::fontSizeKeyPressed(int key)
{
    if (session_.updatingFormatBar || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return;
    const int size = form_.FontSize().IntegerValue();
    // No text has a size of nothing; "0" or "00" changes nothing.
    if (size > 0)
        form_.Editor.SelectionAttributes().SetSize(size);
    form_.FocusEditor();
}

// ---- Styles and position --------------------------------------------------------------------

// The underline button and menu item show the same state at once: a format change moves
// no selection, so nothing else would bring the other one up to date.
void CharacterCommands::styleButtonClick(CommandId id, TFontStyle style, std::optional<CommandId> item)
{
    if (session_.updatingFormatBar)
        return;
    TFontStyles styles = CommandAttributes().Style();
    const bool down = action(id).isChecked();
    if (down)
        styles |= style;
    else
        styles &= ~TFontStyles(style);
    CommandAttributes().SetStyle(styles);
    if (item)
        action(*item).setChecked(down);
}

void CharacterCommands::toggleBold() { styleButtonClick(CommandId::Bold, fsBold); }
void CharacterCommands::toggleItalic() { styleButtonClick(CommandId::Italic, fsItalic); }
void CharacterCommands::toggleUnderline()
{
    styleButtonClick(CommandId::Underline, fsUnderline, CommandId::UnderlineText);
}

// The item has already toggled its check: checked now means it was clear before.
void CharacterCommands::underlineText()
{
    QAction& item = action(CommandId::UnderlineText);
    const bool wasChecked = !item.isChecked();
    TFontStyles styles = CommandAttributes().Style();
    if (wasChecked)
        styles &= ~TFontStyles(fsUnderline);
    else
        styles |= fsUnderline;
    CommandAttributes().SetStyle(styles);
    item.setChecked(!wasChecked);
    action(CommandId::Underline).setChecked(!wasChecked);
}

void CharacterCommands::SubscriptClick()
{
    if (session_.updatingFormatBar)
        return;
    TVerticalAlignment position = vpNormal;
    if (action(CommandId::Superscript).isChecked())
        position = vpSuperscript;
    else if (action(CommandId::Subscript).isChecked())
        position = vpSubscript;
    CommandAttributes().SetVerticalPosition(position);
}

// ---- Colours ------------------------------------------------------------------------------------

void CharacterCommands::FillColorMenus()
{
    QMenu* menus[] = {&form_.ColorMenu(), &form_.BackgroundMenu()};
    for (size_t half = 0; half < 2; ++half) {
        QMenu& menu = *menus[half];
        menu.clear();
        auto* group = new QActionGroup(&menu);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (size_t i = half * kHalf; i < (half + 1) * kHalf; ++i) {
            QAction* item = menu.addAction(QLatin1String(ColorChoices[i].caption));
            item->setCheckable(true);
            item->setData(QVariant::fromValue(ColorChoices[i].color));
            group->addAction(item);
        }
    }
}

void CharacterCommands::checkColorEntries(QMenu& menu, TColor current)
{
    for (QAction* item : menu.actions())
        item->setChecked(item->data().value<TColor>() == current);
}

void CharacterCommands::ColorMenuPopup() { checkColorEntries(form_.ColorMenu(), CommandAttributes().Color()); }

void CharacterCommands::BackgroundMenuPopup()
{
    checkColorEntries(form_.BackgroundMenu(), CommandAttributes().BackColor());
}

void CharacterCommands::applyFontColour(QAction* item)
{
    item->setChecked(true);
    CommandAttributes().SetColor(item->data().value<TColor>());
}

void CharacterCommands::applyBackgroundColour(QAction* item)
{
    item->setChecked(true);
    CommandAttributes().SetBackColor(item->data().value<TColor>());
}

void CharacterCommands::chooseMoreFontColour()
{
    TextAttributes& selection = form_.Editor.SelectionAttributes();
    if (const auto chosen = services().prompts->chooseColor(qColorFromColor(colorToRgb(selection.Color()))))
        selection.SetColor(colorFromQColor(*chosen));
}

void CharacterCommands::chooseMoreBackgroundColour()
{
    TextAttributes& selection = form_.Editor.SelectionAttributes();
    if (const auto chosen = services().prompts->chooseColor(qColorFromColor(colorToRgb(selection.BackColor()))))
        selection.SetBackColor(colorFromQColor(*chosen));
}

// ---- Font dialog, underline kinds, effects -----------------------------------------------------

void CharacterCommands::chooseFont()
{
    FontValue initial;
    form_.Editor.SelectionAttributes().AssignTo(initial);
    if (const auto chosen = services().prompts->chooseFont(toFontChoice(initial)))
        CommandAttributes().Assign(fromFontChoice(*chosen, initial));
    form_.FocusEditor();
}

void CharacterCommands::SetUnderlineType(TUnderlineKind kind)
{
    form_.Editor.SetUnderlineKind(kind);
}

void CharacterCommands::toggleProtectedText()
{
    if (session_.updatingFormatBar)
        return;
    session_.allowProtectedChange = true;
    const auto allowNoMore = qScopeGuard([this] { session_.allowProtectedChange = false; });
    CommandAttributes().SetProtected(!CommandAttributes().Protected());
    action(CommandId::ToggleProtectedText).setChecked(CommandAttributes().Protected());
}

void CharacterCommands::toggleDisabledText()
{
    if (session_.updatingFormatBar)
        return;
    CommandAttributes().SetDisabled(!CommandAttributes().Disabled());
    action(CommandId::ToggleDisabledText).setChecked(CommandAttributes().Disabled());
}

void CharacterCommands::toggleHiddenText()
{
    if (session_.updatingFormatBar)
        return;
    CommandAttributes().SetHidden(!CommandAttributes().Hidden());
    action(CommandId::ToggleHiddenText).setChecked(CommandAttributes().Hidden());
}

} // namespace scrivolt
