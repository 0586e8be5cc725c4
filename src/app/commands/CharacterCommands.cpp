// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/CharacterCommands.h"

#include "app/CommandRegistry.h"
#include "app/DocumentSession.h"
#include "app/CommandHost.h"
#include "app/widgets/MenuStyle.h"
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

// Builds the 34 entries. Indices 0 to 15 and 17 to 32 hold the standard colours in the same order.
// Index 16 is the text half's automatic entry (clWindowText), and 33 is the background half's
// (clWindow).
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

const std::array<ColorChoice, 34> colorChoices = makeColorChoices();

namespace {

// 17: the first half, indices 0 to 16, fills the font colour menu, and the second half, 17 to 33,
// fills the background menu.
constexpr size_t kHalf = colorChoices.size() / 2;

// Document fonts that fontconfig draws with a family of the same metrics, and those families.
const struct {
    // The font name as a document stores it.
    const char* name;
    // Families that draw the name with the same metrics; the system drawing it with either one is
    // enough.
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
    // A family the font database lists is shown as it is. For any other, QFontInfo reports the
    // family the system matched when asked for that name.
    if (QFontDatabase::hasFamily(name))
        return name;
    return QFontInfo(QFont(name)).family();
}

// Converts a document font for the font dialog. A size below 1 is sent as 1, each style flag maps
// to the QFont property of the same meaning, and the colour goes through its RGB value.
FontChoice toFontChoice(const FontValue& font)
{
    QFont qfont(listedFamily(font.name));
    qfont.setPointSize(std::max(1, font.size));
    qfont.setBold(font.style & fsBold);
    qfont.setItalic(font.style & fsItalic);
    qfont.setUnderline(font.style & fsUnderline);
    qfont.setStrikeOut(font.style & fsStrikeOut);
    return {qfont, qColorFromColor(colorToRgb(font.color))};
}

// The dialog's answer over the font it started from, so that what it cannot show (the
// character set, an automatic colour left as it was) survives a confirmation.
FontValue fromFontChoice(const FontChoice& choice, const FontValue& initial)
{
    FontValue font = initial;
    const QFont& qfont = choice.font;
    // A family left as it was keeps the document's own name.
    if (qfont.family() != listedFamily(initial.name))
        font.name = qfont.family();
    // When the dialog's font has no positive whole point size, its fractional size is rounded
    // instead and kept at 1 or more.
    font.size = qfont.pointSize() > 0 ? qfont.pointSize() : std::max(1, qRound(qfont.pointSizeF()));
    // The flags are rebuilt from nothing, so a style cleared in the dialog is cleared in the font
    // too.
    font.style = 0;
    const std::pair<bool, FontStyle> flags[] = {{qfont.bold(), fsBold},
                                                 {qfont.italic(), fsItalic},
                                                 {qfont.underline(), fsUnderline},
                                                 {qfont.strikeOut(), fsStrikeOut}};
    for (const auto& [on, style] : flags) {
        if (on)
            font.style |= style;
    }
    const int weight = qfont.weight();
    // Normal and bold both store 0, since fsBold already carries bold. Any other weight is kept as
    // its number.
    font.weight = weight == QFont::Normal || weight == QFont::Bold ? 0 : weight;
    // The dialog only sees RGB. An answer equal to the starting colour's RGB keeps `initial.color`
    // itself, so a colour such as an automatic one is not replaced by its present RGB value.
    const bool colourKept = choice.color == qColorFromColor(colorToRgb(initial.color));
    if (!colourKept)
        font.color = colorFromQColor(choice.color);
    return font;
}

} // namespace

CharacterCommands::CharacterCommands(CommandHost& host, DocumentSession& session)
    : m_host(host), m_session(session)
{
}

// The registry's action for `id`, dereferenced without a check, so `id` must have been registered
// first.
QAction& CharacterCommands::action(CommandId id)
{
    return *m_host.commands().action(id);
}

void CharacterCommands::registerCommands(CommandRegistry& registry)
{
    using enum CommandId;
    // Superscript and Subscript share one handler. It works the position out from the check states
    // of both actions, not from which one was used.
    registry.add({
        {ChooseFont, "Font...", QKeySequence(Qt::Key_F6), "|Choose the Font of the Selection.",
         [this] { chooseFont(); }},
        {UnderlineTypeSingle, "Single", {}, "", [this] { setUnderlineType(ulSingle); }},
        {UnderlineTypeThick, "Thick", {}, "", [this] { setUnderlineType(ulThick); }},
        {UnderlineTypeWave, "Wave", {}, "", [this] { setUnderlineType(ulWave); }},
        {UnderlineTypeDashDotDot, "DashDotDot", {}, "", [this] { setUnderlineType(ulDashDotDot); }},
        {UnderlineTypeDashDot, "DashDot", {}, "", [this] { setUnderlineType(ulDashDot); }},
        {UnderlineTypeDotted, "Dotted", {}, "", [this] { setUnderlineType(ulDotted); }},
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
         [this] { applyVerticalPosition(); }},
        {Subscript, "Subscript", {}, "Subscript|Lower the Text below the Line.", [this] { applyVerticalPosition(); }},
        {FontColour, "Font Colour", {}, "Font Colour|Colour of the Text.",
         [this] { m_host.colorMenu().popup(QCursor::pos()); }},
        {BackgroundColour, "Background Colour", {}, "Background Colour|Background Colour of the Text.",
         [this] { m_host.backgroundMenu().popup(QCursor::pos()); }},
    });
    // Superscript and subscript: at most one down, and a click on the down one raises it.
    auto* position = new QActionGroup(registry.action(CommandId::Superscript)->parent());
    // ExclusiveOptional lets the checked action be unchecked, leaving neither checked.
    // applyVerticalPosition reads that as the normal position.
    position->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const CommandId id : {CommandId::Superscript, CommandId::Subscript}) {
        QAction* button = registry.action(id);
        button->setCheckable(true);
        position->addAction(button);
    }
    // These actions become checkable so that their check can show the state of the text at the
    // selection.
    for (const CommandId id : {CommandId::Bold, CommandId::Italic, CommandId::Underline, CommandId::UnderlineText,
                               CommandId::ToggleProtectedText, CommandId::ToggleDisabledText,
                               CommandId::ToggleHiddenText})
        registry.action(id)->setCheckable(true);
}

void CharacterCommands::connectFormatBar()
{
    QComboBox& fontName = m_host.fontName();
    // Each connection has the host widget as its context, so Qt drops it when that widget is
    // destroyed.
    QObject::connect(&fontName, &QComboBox::textActivated, &m_host.asWidget(),
                     [this](const QString& name) { applyFontName(name); });
    // Focus reaching the font box, or any widget inside it such as its line edit, widens its
    // drop-down list.
    QObject::connect(qApp, &QApplication::focusChanged, &m_host.asWidget(), [this, &fontName](QWidget*, QWidget* now) {
        if (now && (now == &fontName || fontName.isAncestorOf(now)))
            confirmFontName();
    });
    FontSizeEdit& fontSize = m_host.fontSize();
    // Stepping applies a size at once. A typed size waits for Return or Enter in
    // fontSizeKeyPressed.
    fontSize.onStep = [this] { applyFontSize(); };
    fontSize.onKeyDown = [this](int key) { fontSizeKeyPressed(key); };

    for (QMenu* menu : {&m_host.colorMenu(), &m_host.backgroundMenu()})
        MenuStyle::installColourSwatches(*menu);
    // Check marks are refreshed each time a menu is about to show, from the text the command would
    // change at that moment.
    QObject::connect(&m_host.colorMenu(), &QMenu::aboutToShow, &m_host.asWidget(), [this] { fillFontColourMenu(); });
    QObject::connect(&m_host.backgroundMenu(), &QMenu::aboutToShow, &m_host.asWidget(), [this] { fillBackgroundColourMenu(); });
    QObject::connect(&m_host.colorMenu(), &QMenu::triggered, &m_host.asWidget(), [this](QAction* item) { applyFontColour(item); });
    QObject::connect(&m_host.backgroundMenu(), &QMenu::triggered, &m_host.asWidget(),
                     [this](QAction* item) { applyBackgroundColour(item); });
}

TextAttributes& CharacterCommands::commandAttributes()
{
    RichTextEdit& editor = m_host.editor();
    return editor.selectionLength() >= 1 ? editor.selectionAttributes() : editor.caretWordAttributes();
}

// ---- Showing the selection ---------------------------------------------------------------

void CharacterCommands::showStyleState()
{
    // Each button is checked when its flag is set in the style of the text the commands would
    // change.
    const std::pair<CommandId, FontStyle> styles[] = {
        {CommandId::Bold, fsBold},
        {CommandId::Italic, fsItalic},
        {CommandId::Underline, fsUnderline},
    };
    for (const auto& [id, style] : styles)
        action(id).setChecked(commandAttributes().style() & style);
    // The Underline Text item copies the button's state instead of reading the style again.
    action(CommandId::UnderlineText).setChecked(action(CommandId::Underline).isChecked());
}

void CharacterCommands::showPositionState()
{
    action(CommandId::Superscript).setChecked(commandAttributes().verticalPosition() == vpSuperscript);
    action(CommandId::Subscript).setChecked(commandAttributes().verticalPosition() == vpSubscript);
}

void CharacterCommands::showFontState()
{
    FontSizeEdit& fontSize = m_host.fontSize();
    // A size outside the box's range is shown at the nearest end of that range.
    fontSize.setValue(std::clamp(commandAttributes().size(), fontSize.minimum(), fontSize.maximum()));
    // The selection's own name, never the word's; the list's entry for it is the current
    // one, so that the open list starts there. A name the list lacks is shown as text.
    QComboBox& fontName = m_host.fontName();
    const QString name = m_host.editor().selectionAttributes().name();
    const int entry = fontName.findText(name);
    if (entry >= 0)
        fontName.setCurrentIndex(entry);
    // Setting the text last shows `name` whether or not findText found an entry for it.
    fontName.setEditText(name);
}

QStringList CharacterCommands::fontBoxFamilies()
{
    QStringList families;
    for (QString family : QFontDatabase::families()) {
        // A family several foundries provide comes once per foundry, as "C059 [urw]"; the
        // bare name draws it.
        const qsizetype tag = family.lastIndexOf(QLatin1String(" ["));
        // Example: "C059 [urw]" has its tag at 4 and becomes "C059". Requiring tag > 0 keeps a
        // name that begins with " [" whole.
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
    // Trimmed foundry variants yield the same name more than once. Each name is listed once, then
    // sorted without regard to case.
    families.removeDuplicates();
    families.sort(Qt::CaseInsensitive);
    return families;
}

void CharacterCommands::showEffectsState()
{
    action(CommandId::ToggleProtectedText).setChecked(commandAttributes().isProtected());
    action(CommandId::ToggleDisabledText).setChecked(commandAttributes().disabled());
    action(CommandId::ToggleHiddenText).setChecked(commandAttributes().hidden());
}

// ---- Font name and size ----------------------------------------------------------------------

void CharacterCommands::applyFontName(const QString& name)
{
    // While the format bar is being updated from the selection, nothing is written to the text.
    // The editor gets the focus back either way.
    if (!m_session.updatingFormatBar)
        commandAttributes().setName(name);
    m_host.focusEditor();
}

void CharacterCommands::confirmFontName()
{
    // Only the list's width changes here; a name is applied only when activated.
    m_host.fontName().view()->setMinimumWidth(fontListWidth);
}

void CharacterCommands::applyFontSize()
{
    // The size goes to the selection's attributes even with nothing selected, unlike the commands
    // that use commandAttributes().
    FontSizeEdit& box = m_host.fontSize();
    // A step to an odd size moves on to the next even one: 11 becomes 12. This is skipped while
    // the bar is being updated, so an odd size shown from the text is left as it is.
    if (!m_session.updatingFormatBar && box.value() % 2 != 0)
        box.setValue(box.value() + 1);
    // 6 and 7 are only passed through on the way to a real size.
    if (box.value() > 7)
        m_host.editor().selectionAttributes().setSize(box.value());
    m_host.focusEditor();
}

void CharacterCommands::fontSizeKeyPressed(int key)
{
    // Only Return or Enter applies a typed size, and not while the bar is being updated.
    if (m_session.updatingFormatBar || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return;
    const int size = m_host.fontSize().integerValue();
    // No text has a size of nothing; "0" or "00" changes nothing.
    if (size > 0)
        m_host.editor().selectionAttributes().setSize(size);
    m_host.focusEditor();
}

// ---- Styles and position --------------------------------------------------------------------

// The underline button and menu item show the same state at once: a format change moves
// no selection, so nothing else would bring the other one up to date.
void CharacterCommands::toggleStyle(CommandId id, FontStyle style, std::optional<CommandId> item)
{
    // Nothing is written while the bar mirrors the selection, because the check states then come
    // from the text.
    if (m_session.updatingFormatBar)
        return;
    FontStyles styles = commandAttributes().style();
    // The action has already toggled, so its check is the wanted state: checked sets the flag, and
    // clear removes it.
    const bool down = action(id).isChecked();
    if (down)
        styles |= style;
    else
        styles &= ~FontStyles(style);
    // Only this one flag changes; the text's other style flags are kept.
    commandAttributes().setStyle(styles);
    if (item)
        action(*item).setChecked(down);
}

void CharacterCommands::toggleBold() { toggleStyle(CommandId::Bold, fsBold); }
void CharacterCommands::toggleItalic() { toggleStyle(CommandId::Italic, fsItalic); }
void CharacterCommands::toggleUnderline()
{
    toggleStyle(CommandId::Underline, fsUnderline, CommandId::UnderlineText);
}

// The item has already toggled its check: checked now means it was clear before.
void CharacterCommands::underlineText()
{
    QAction& item = action(CommandId::UnderlineText);
    // Example: the item was clear, the click checked it, so wasChecked is false and underline is
    // added.
    const bool wasChecked = !item.isChecked();
    FontStyles styles = commandAttributes().style();
    if (wasChecked)
        styles &= ~FontStyles(fsUnderline);
    else
        styles |= fsUnderline;
    commandAttributes().setStyle(styles);
    // The item and the Underline button both get the new state, so they agree whichever one made
    // the change.
    item.setChecked(!wasChecked);
    action(CommandId::Underline).setChecked(!wasChecked);
}

void CharacterCommands::applyVerticalPosition()
{
    if (m_session.updatingFormatBar)
        return;
    // Neither action checked means the normal position. Superscript is tested first, though the
    // exclusive group allows at most one.
    VerticalAlignment position = vpNormal;
    if (action(CommandId::Superscript).isChecked())
        position = vpSuperscript;
    else if (action(CommandId::Subscript).isChecked())
        position = vpSubscript;
    commandAttributes().setVerticalPosition(position);
}

// ---- Colours ------------------------------------------------------------------------------------

void CharacterCommands::fillColorMenus()
{
    // Half 0 fills the font colour menu from indices 0 to 16, and half 1 fills the background menu
    // from 17 to 33. Each menu gets its own group, so at most one of its colours is checked.
    QMenu* menus[] = {&m_host.colorMenu(), &m_host.backgroundMenu()};
    for (size_t half = 0; half < 2; ++half) {
        QMenu& menu = *menus[half];
        menu.clear();
        auto* group = new QActionGroup(&menu);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (size_t i = half * kHalf; i < (half + 1) * kHalf; ++i) {
            QAction* item = menu.addAction(QLatin1String(colorChoices[i].caption));
            item->setCheckable(true);
            // The colour value rides on the action. It is read back when the menu opens and when
            // an entry is chosen.
            item->setData(QVariant::fromValue(colorChoices[i].color));
            group->addAction(item);
        }
    }
}

void CharacterCommands::checkColorEntries(QMenu& menu, ColorValue current)
{
    // Every entry is compared with `current`. A colour that no entry holds leaves none checked.
    for (QAction* item : menu.actions())
        item->setChecked(item->data().value<ColorValue>() == current);
}

void CharacterCommands::fillFontColourMenu() { checkColorEntries(m_host.colorMenu(), commandAttributes().color()); }

void CharacterCommands::fillBackgroundColourMenu()
{
    checkColorEntries(m_host.backgroundMenu(), commandAttributes().backColor());
}

void CharacterCommands::applyFontColour(QAction* item)
{
    // The chosen entry is checked again, since a click on the entry already checked would leave it
    // clear in an optional group.
    item->setChecked(true);
    // The colour goes to the selection, or to the word at the caret when nothing is selected.
    commandAttributes().setColor(item->data().value<ColorValue>());
}

void CharacterCommands::applyBackgroundColour(QAction* item)
{
    item->setChecked(true);
    commandAttributes().setBackColor(item->data().value<ColorValue>());
}

void CharacterCommands::chooseMoreFontColour()
{
    TextAttributes& selection = m_host.editor().selectionAttributes();
    // The dialog opens at the selection's colour. When chooseColor returns no colour, nothing
    // changes.
    if (const auto chosen = services().prompts->chooseColor(qColorFromColor(colorToRgb(selection.color()))))
        selection.setColor(colorFromQColor(*chosen));
}

void CharacterCommands::chooseMoreBackgroundColour()
{
    TextAttributes& selection = m_host.editor().selectionAttributes();
    // Same as the font colour, for the background colour of the selection.
    if (const auto chosen = services().prompts->chooseColor(qColorFromColor(colorToRgb(selection.backColor()))))
        selection.setBackColor(colorFromQColor(*chosen));
}

// ---- Font dialog, underline kinds, effects -----------------------------------------------------

void CharacterCommands::chooseFont()
{
    FontValue initial;
    // The dialog starts from the selection's font, while the result is assigned through
    // commandAttributes().
    m_host.editor().selectionAttributes().assignTo(initial);
    if (const auto chosen = services().prompts->chooseFont(toFontChoice(initial)))
        commandAttributes().assign(fromFontChoice(*chosen, initial));
    m_host.focusEditor();
}

void CharacterCommands::setUnderlineType(UnderlineType kind)
{
    // Passed straight to the editor, with no check of the format bar update flag.
    m_host.editor().setUnderlineKind(kind);
}

void CharacterCommands::toggleProtectedText()
{
    if (m_session.updatingFormatBar)
        return;
    // The session flag is raised for this one change only. The guard lowers it on every exit,
    // exceptions included.
    m_session.allowProtectedChange = true;
    const auto allowNoMore = qScopeGuard([this] { m_session.allowProtectedChange = false; });
    commandAttributes().setProtected(!commandAttributes().isProtected());
    // The check is read back from the text, not inverted, so it shows what the text ended up as.
    action(CommandId::ToggleProtectedText).setChecked(commandAttributes().isProtected());
}

void CharacterCommands::toggleDisabledText()
{
    if (m_session.updatingFormatBar)
        return;
    // Flip the flag, then show the state read back from the text.
    commandAttributes().setDisabled(!commandAttributes().disabled());
    action(CommandId::ToggleDisabledText).setChecked(commandAttributes().disabled());
}

void CharacterCommands::toggleHiddenText()
{
    if (m_session.updatingFormatBar)
        return;
    // Hidden text follows the same order: flip, then read back for the check.
    commandAttributes().setHidden(!commandAttributes().hidden());
    action(CommandId::ToggleHiddenText).setChecked(commandAttributes().hidden());
}

} // namespace scrivolt
