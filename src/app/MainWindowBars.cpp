// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
// Where the commands appear: the menu bar, the tool bar, the format bar and the context
// menu, each assembled from a list of command ids.
#include "app/CommandId.h"
#include "app/CommandRegistry.h"
#include "app/commands/CharacterCommands.h"
#include "app/MainWindow.h"
#include "app/widgets/CalculatorEdit.h"
#include "app/widgets/ClockDisplay.h"
#include "app/widgets/FontSizeEdit.h"
#include "app/widgets/MenuStyle.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFile>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include <optional>
#include <vector>

namespace scrivolt {

namespace {

// A menu entry: a command, a separator, or a submenu with its caption and entries. The
// constructors are implicit so that the tables below read as plain lists.
struct MenuEntry {
    // Implicit, so a bare CommandId in the tables below becomes an entry holding just that
    // command; fillMenu adds its registered action.
    MenuEntry(CommandId command) : id(command) {}
    // Lets `separator` stand in a menu list: id stays empty and submenu empty, which fillMenu
    // turns into a separator.
    MenuEntry(std::nullopt_t) {}
    // Captions go through UTF-8 so non-ASCII titles keep their letters; the picture name is a
    // resource file name under :/icons.
    MenuEntry(const char* title, const char* pictureName, std::vector<MenuEntry> entries)
        : caption(QString::fromUtf8(title)), picture(QLatin1String(pictureName)), submenu(std::move(entries))
    {
    }

    // Set only for command entries; fillMenu tests it first, so an entry with an id never becomes
    // a submenu even if it had entries.
    std::optional<CommandId> id;
    QString caption;
    QString picture; // of a submenu's entry
    // Only read when id is empty; an empty list there makes the entry a separator, so a submenu
    // with no entries is drawn as a separator line.
    std::vector<MenuEntry> submenu;
};

using Menu = std::vector<MenuEntry>;
// A bar's entry: a command or, when empty, a separator.
using BarEntry = std::optional<CommandId>;

// Converts both to a MenuEntry, through the nullopt_t constructor, and to an empty BarEntry, so
// one name marks a separator in every table.
constexpr std::nullopt_t separator = std::nullopt;

// Built afresh on each call; each pair is a menu-bar caption, with its & marking the mnemonic
// letter, and the entries of that menu.
std::vector<std::pair<const char*, Menu>> mainMenu()
{
    using enum CommandId;
    return {
        {"&File",
         {NewDocument, OpenDocument, OpenLastEdited, SaveDocument, SaveDocumentAs, SaveSelectionAs, separator,
          ExportAsPdf,
          {"Export Document as", "ExportPages",
           {ExportPagesAsBitmap, ExportPagesAsPng, ExportPagesAsMetafile, ExportPagesAsJpeg, ExportPagesAsTiff}},
          separator, PrintPreview, PrintDocument, separator, {"Send", "Send", {StartEmailProgram, ComposeMail}},
          ShowDocumentHistory, separator, Exit}},
        {"&Edit",
         {Undo, Redo, separator, Cut, Copy, Paste, PasteSpecial, separator, SelectAll, separator, Find, FindNext,
          FindAndReplace, separator, ObjectProperties}},
        {"&Insert",
         {InsertObject, InsertPicture, separator, InsertFromCharacterMap, InsertEmoticon, separator,
          {"&DateTime", "DateTime",
           {InsertLongDate, InsertNumericDate, InsertShortDate, InsertYearFirstDate, InsertShortYearFirstDate,
            separator, InsertLongTime, InsertShortTime, InsertAccurateTime, separator, InsertDayOfWeek, InsertMonth,
            InsertYear}},
          {"Afrikaanse Skrif", "AfrikaansText",
           {{"Brief inleiding", "InsertSalutation",
             {InsertAfrikaansSalutationHeilDieLeser, InsertAfrikaansSalutationHeilDieLeserCapitals,
              InsertAfrikaansSalutationGeagteHeerDame, separator, InsertAfrikaansSalutationBeste,
              InsertAfrikaansSalutationGeagte, separator, InsertAfrikaansSalutationLiewe,
              InsertAfrikaansSalutationMyBesteVriend}},
            {"Afsluiting van Brief", "InsertClosing",
             {InsertAfrikaansClosingDieUwe, InsertAfrikaansClosingOpregDieUwe,
              InsertAfrikaansClosingVriendskaplikDieUwe, InsertAfrikaansClosingHoogagtendDieUwe, separator,
              InsertAfrikaansClosingGroete, InsertAfrikaansClosingHartlikeGroete, InsertAfrikaansClosingOpregteGroete,
              InsertAfrikaansClosingVriendelikeGroete, InsertAfrikaansClosingVriendskaplikEnHoogagtend, separator,
              InsertAfrikaansClosingJouOpregteVriend, InsertAfrikaansClosingSterkteEnVoorspoed}}}},
          {"English Text", "EnglishText",
           {{"Salutation", "InsertSalutation",
             {InsertSalutationDear, InsertSalutationDearSir, InsertSalutationDearMadam, InsertSalutationDearSirOrMadam,
              InsertSalutationToWhomItMayConcern}},
            {"Letter ending", "InsertClosing",
             {InsertClosingYoursTruly, InsertClosingYoursFaithfully, InsertClosingCordiallyYours,
              InsertClosingRespectfullyYours, separator, InsertClosingRegards, InsertClosingKindRegards,
              InsertClosingKindPersonalRegards, InsertClosingYoursSincerely, InsertClosingSincerelyYours, separator,
              InsertClosingTakeCare, InsertClosingAlwaysYourSincereFriend, InsertClosingSincerePersonalGreetings}}}},
          {"Characters", "SpecialCharacters",
           {InsertECircumflex, InsertEDiaeresis, InsertIDiaeresis, InsertEAcute, InsertEGrave, InsertRegisteredSign,
            InsertTradeMarkSign, InsertCopyrightSign}}}},
        {"F&ormat",
         {ChooseFont, FormatParagraph, FormatNumbering, separator,
          {"Underline Type", "Underline",
           {UnderlineTypeSingle, UnderlineTypeThick, UnderlineTypeWave, UnderlineTypeDashDotDot, UnderlineTypeDashDot,
            UnderlineTypeDotted}},
          separator, ToggleProtectedText, ToggleDisabledText, ToggleHiddenText, separator, ToggleWordWrap,
          SetRightMargin, DefaultRightMargin, separator, Bold, UnderlineText, Italic}},
        {"&Tools",
         {CheckSpelling, separator, WordCount, SetAlarm, separator, StartEnvelopePrinter, StartTextSorter,
          StartSpreadsheet, StartWebBrowser, separator, ProtectDocument, UnprotectDocument}},
        {"&Help",
         {HelpIndex, separator, UseAfrikaansHelp, UseEnglishHelp, separator, CheckForUpdates, ShowApplicationVersion,
          separator, About}},
    };
}

// Built once, when the program starts, by an immediately called lambda so the using-enum stays
// local; the trailing separator divides the last buttons from the CalculatorEdit that createBars
// appends.
const std::vector<BarEntry> kToolBar = [] {
    using enum CommandId;
    return std::vector<BarEntry>{
        NewDocument, ShowDocumentHistory, OpenDocument, SaveDocument, PrintDocument, PrintPreview, CheckSpelling,
        separator, Cut, Copy, Paste, separator, Undo, Redo, separator, MoreBackgroundColours, MoreFontColours,
        separator, StartEnvelopePrinter, StartTextSorter, InsertLongTime, InsertLongDate, separator,
        ProtectDocument, UnprotectDocument, separator,
    };
}();

// The format bar's buttons, which createBars places after the font name and size boxes; the
// trailing separator comes before the clock.
const std::vector<BarEntry> kFormatButtons = [] {
    using enum CommandId;
    return std::vector<BarEntry>{
        Bold, Italic, Underline, separator, Superscript, Subscript, separator, FontColour, BackgroundColour,
        separator, AlignLeft, AlignCenter, AlignRight, Justify, separator, Bullets, separator,
    };
}();

// The editor's context menu; its Context ids get the pictures of the plain commands through
// commandIcon.
const std::vector<BarEntry> kPopupMenu = [] {
    using enum CommandId;
    return std::vector<BarEntry>{
        ContextCut, ContextCopy, ContextPaste, separator, ContextPrintPreview, separator, ContextSelectAll,
        DeleteSelection, separator, ContextUndo, ContextRedo,
    };
}();

QIcon picture(const QString& name)
{
    const QString path = QStringLiteral(":/icons/%1.svg").arg(name);
    // A missing resource gives an empty icon, so the entry shows its text alone rather than
    // failing.
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

// The picture of a command, named after it. The context menu's entries show the pictures of
// the Edit menu's, and the stock phrases one picture per kind of phrase in either language.
QIcon commandIcon(CommandId id)
{
    // E.g. ContextCut loses its prefix and becomes Cut, so it loads :/icons/Cut.svg like the Edit
    // menu's Cut.
    QString name = commandName(id);
    const QLatin1String context("Context");
    if (name.startsWith(context))
        name.remove(0, context.size());
    // Matched by prefix: InsertAfrikaansClosingGroete and InsertClosingRegards both load
    // InsertClosing.svg, and UnderlineText loads Underline.svg; the UnderlineType entries do not
    // start with UnderlineText and keep their own names.
    const std::pair<const char*, const char*> shared[] = {
        {"InsertAfrikaansSalutation", "InsertSalutation"},
        {"InsertSalutation", "InsertSalutation"},
        {"InsertAfrikaansClosing", "InsertClosing"},
        {"InsertClosing", "InsertClosing"},
        {"UnderlineText", "Underline"},
    };
    for (const auto& [family, sharedPicture] : shared) {
        if (name.startsWith(QLatin1String(family)))
            return picture(QLatin1String(sharedPicture));
    }
    // Any other command looks for a picture with its own name, which may not exist.
    return picture(name);
}

// Recurses into submenus; the order of tests decides the kind of entry: an id first, then a
// non-empty submenu, else a separator.
void fillMenu(QMenu& menu, const Menu& entries, const CommandRegistry& commands)
{
    for (const MenuEntry& entry : entries) {
        if (entry.id) {
            QAction* action = commands.action(*entry.id);
            // The icon is set on the registry's action itself, so it shows wherever that action is
            // placed; commands on both the menu and a bar get the same picture twice.
            action->setIcon(commandIcon(*entry.id));
            menu.addAction(action);
        } else if (!entry.submenu.empty()) {
            // The submenu is created inside this menu and then filled with its own entries, to any
            // depth.
            fillMenu(*menu.addMenu(picture(entry.picture), entry.caption), entry.submenu, commands);
        } else {
            menu.addSeparator();
        }
    }
}

// Adds the entries, each with its command's picture, to a tool bar or a menu.
template <typename Bar>
void fillBar(Bar& bar, const std::vector<BarEntry>& entries, const CommandRegistry& commands)
{
    // Works for QToolBar and QMenu alike, since both offer addSeparator and addAction.
    for (const BarEntry& id : entries) {
        if (!id) {
            bar.addSeparator();
            continue;
        }
        QAction* action = commands.action(*id);
        action->setIcon(commandIcon(*id));
        bar.addAction(action);
    }
}

// Bars are fixed at the top: neither movable nor floatable.
QToolBar* makeBar(QMainWindow& window, const char* name, QSize buttonSize)
{
    auto* bar = new QToolBar(QLatin1String(name), &window);
    bar->setObjectName(QLatin1String(name));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(20, 20));
    // E.g. 28-pixel buttons give 34, while 22-pixel buttons would give 28, so a bar is never lower
    // than 28.
    bar->setFixedHeight(std::max(28, buttonSize.height() + 6));
    // Subtracting 4 from each side, e.g. 30x28 asks for buttons at least 26x24.
    bar->setStyleSheet(QStringLiteral("QToolButton { min-width: %1px; min-height: %2px; padding: 0px; }")
                           .arg(buttonSize.width() - 4)
                           .arg(buttonSize.height() - 4));
    window.addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

} // namespace

// Needs m_commands built and holding every command listed here, since each id is looked up in it;
// it also sets the m_fontName, m_fontSize, m_colorMenu, m_backgroundMenu, m_clock and m_popupMenu
// pointers that the accessors dereference.
void MainWindow::createBars()
{
    const CommandRegistry& commands = *m_commands;
    for (const auto& [caption, entries] : mainMenu())
        fillMenu(*menuBar()->addMenu(QString::fromUtf8(caption)), entries, commands);

    QToolBar* tools = makeBar(*this, "ToolBar1", QSize(30, 28));
    fillBar(*tools, kToolBar, commands);
    tools->addWidget(new CalculatorEdit(tools));

    // Puts the format bar on its own row below the tool bar instead of beside it.
    addToolBarBreak();
    QToolBar* format = makeBar(*this, "FormatBar", QSize(24, 22));
    auto* fontName = new QComboBox(format);
    fontName->setObjectName(QStringLiteral("FontName"));
    fontName->setEditable(true);
    fontName->setInsertPolicy(QComboBox::NoInsert);
    fontName->addItems(CharacterCommands::fontBoxFamilies());
    fontName->setFixedWidth(179);
    // Kept so that fontName() can hand the box to the command areas; the box is owned by the bar.
    m_fontName = fontName;
    format->addWidget(fontName);
    auto* fontSize = new FontSizeEdit(format);
    fontSize->setObjectName(QStringLiteral("FontSize"));
    fontSize->setFixedWidth(52);
    m_fontSize = fontSize;
    format->addWidget(fontSize);
    format->addSeparator();
    fillBar(*format, kFormatButtons, commands);
    // Both menus are owned by the window and left empty here; the accessors expose them for others
    // to fill.
    m_colorMenu = new QMenu(this);
    m_backgroundMenu = new QMenu(this);
    commands.action(CommandId::FontColour)->setMenu(m_colorMenu);
    commands.action(CommandId::BackgroundColour)->setMenu(m_backgroundMenu);
    // Runs after fillBar, since widgetForAction finds a button only for an action already on the
    // bar; InstantPopup makes a click open the colour menu rather than trigger the action.
    for (const CommandId id : {CommandId::FontColour, CommandId::BackgroundColour}) {
        if (auto* button = qobject_cast<QToolButton*>(format->widgetForAction(commands.action(id))))
            button->setPopupMode(QToolButton::InstantPopup);
    }
    m_clock = new ClockDisplay(format);
    format->addWidget(m_clock);
    // Help sits last, after the clock, through the same path as the other buttons so it gets its
    // picture.
    fillBar(*format, {CommandId::HelpIndex}, commands);

    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // The menu is only built here; popupMenu() exposes it for showing.
    fillBar(*m_popupMenu, kPopupMenu, commands);

    // Parented to the window so it lives as long as the menus it draws; it is attached to the menu
    // bar and the context menu by hand.
    auto* menuStyle = new MenuStyle(MenuStyle::Look::OwnerDrawn);
    menuStyle->setParent(this);
    menuStyle->attach(*menuBar());
    menuStyle->attach(*m_popupMenu);
}

} // namespace scrivolt
