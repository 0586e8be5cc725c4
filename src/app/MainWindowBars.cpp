// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
// Where the commands appear: the menu bar, the tool bar, the format bar and the context
// menu, each assembled from a list of command ids.
#include "app/CommandRegistry.h"
#include "app/MainWindow.h"
#include "app/commands/CharacterCommands.h"
#include "app/widgets/FontSizeEdit.h"
#include "app/widgets/CalculatorEdit.h"
#include "app/widgets/ClockDisplay.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFile>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include <vector>

namespace scrivolt {

namespace {

// A menu entry: a command id, "-" for a separator, or a submenu with its caption.
struct MenuEntry {
    QString id;
    std::vector<MenuEntry> submenu = {};
};

using Menu = std::vector<MenuEntry>;

const MenuEntry kSeparator{QStringLiteral("-")};

MenuEntry sub(const char* caption, Menu entries)
{
    return MenuEntry{QString::fromUtf8(caption), std::move(entries)};
}

Menu ids(std::initializer_list<const char*> names)
{
    Menu menu;
    for (const char* name : names)
        menu.push_back(MenuEntry{QLatin1String(name)});
    return menu;
}

Menu concat(std::initializer_list<Menu> parts)
{
    Menu menu;
    for (const Menu& part : parts)
        menu.insert(menu.end(), part.begin(), part.end());
    return menu;
}

std::vector<std::pair<const char*, Menu>> mainMenu()
{
    return {
        {"&File",
         concat({ids({"FileNew", "FileOpen", "OpenLastEdited1Click", "FileSave", "FileSaveAs",
                      "FileSaveSelected", "-", "ExportDocumentasPDF1Click"}),
                 {sub("Export Document as",
                      ids({"WindowsBitmapImage1Click", "PortableNetworkGraphicpng1Click",
                           "WindowsEnhancedMetafileemf1Click", "JointPhotographicExpertsGroupjpg1Click",
                           "aggedInformationFileFormat60tiff1Click"}))},
                 ids({"-", "PrintPreview1Click", "FilePrint", "-"}),
                 {sub("Send", ids({"EMailProgram1Click", "MSEMail1Click"}))},
                 ids({"DocumentList1Click", "-", "FileExit"})})},
        {"&Edit",
         ids({"EditUndo", "EditRedo", "-", "EditCut", "EditCopy", "EditPaste", "EditPasteSpecialClick",
              "-", "EditSelectAll", "-", "EditFindClick", "EditFindNextItemClick", "EditReplaceClick",
              "-", "EditObjPropsItemClick"})},
        {"&Insert",
         concat({ids({"InsertObject", "InsertBitmap", "-", "FromCharacterMap1Click", "Emoticons1Click", "-"}),
                 {sub("&DateTime",
                      ids({"DayMonthYear1Click", "ShortDateddmmyyyy1Click", "ShortDate2Click",
                           "ShortDate1Click", "ShortDateyymmdd1Click", "-", "LongTimett1Click",
                           "ShortDatet1Click", "AccurateTimehhmmsszzz1Click", "-", "DayofWeek1Click",
                           "Month1Click", "YearofCentury1Click"})),
                  sub("Afrikaanse Skrif",
                      {sub("Brief inleiding",
                           ids({"Heildieleser1Click", "HEILDIELESER2Click", "GeagteHeerDame1Click", "-",
                                "Beste1Click", "Geagte1Click", "-", "liewe1Click", "Mybestevriend1Click"})),
                       sub("Afsluiting van Brief",
                           ids({"Dieuwe1Click", "Opregdieuwe1Click", "Vrienskaplikdieuwe1Click",
                                "Hoogagtenddieuwe1Click", "-", "Groete1Click", "Hartlikegroete1Click",
                                "Opregtegroete1Click", "Vriendelikegroete1Click",
                                "Vriendskaplikenhoogagtend1Click", "-", "Jouopregtevriend1Click",
                                "Sterkteenvoorspoed1Click"}))}),
                  sub("English Text",
                      {sub("Salutation", ids({"Dear1Click", "DearSir1Click", "DearMadam1Click",
                                              "DearSirMadam1Click", "oWhomitMayConcern1Click"})),
                       sub("Letter ending",
                           ids({"Yourstruly1Click", "Yoursfaithfully1Click", "Cordiallyyours1Click",
                                "Respectfullyyours1Click", "-", "Regards1Click", "Kindregards1Click",
                                "Kindpersonalregards1Click", "Yourssincerely1Click", "Sincerelyyours1Click",
                                "-", "akecare1Click", "Alwaysyoursincerefriend1Click",
                                "Sincerepersonalgreetings1Click"}))}),
                  sub("Characters", ids({"N35Click", "N36Click", "N37Click", "N38Click", "N39Click",
                                         "N34Click", "radeMarkTM1Click", "Copyright1Click"}))}})},
        {"F&ormat",
         concat({ids({"SelectFont", "FormatParaAttributes", "Numbering1Click", "-"}),
                 {sub("Underline Type", ids({"UnderlineSingle", "UnderlineThick", "UnderlineWave",
                                             "UnderlineDashDotDot", "UnderlineDashDot", "UnderlineDotted"}))},
                 ids({"-", "ProtectedItemClick", "DisabledItemClick", "HiddenItemClick", "-",
                      "WordWrap1Click", "RightIndent1Click", "DefaultRightMargin1Click", "-", "Bold1Click",
                      "UnderLineText1Click", "Italic1Click"})})},
        {"&Tools",
         ids({"SpellingClick", "-", "WordCount1Click", "SetAlarm1Click", "-", "EnvelopePrinter1Click",
              "TextSorter1Click", "Spreadsheet1Click", "WebBrowser1Click", "-", "ProtectDocument1Click",
              "UnprotectDocument1Click"})},
        {"&Help",
         ids({"HelpIndex2Click", "-", "HelpinAfrikaans1Click", "HelpInEnglish1Click", "-",
              "CheckforUpdates1Click", "GetApplicationVersion1Click", "-", "HelpAbout"})},
    };
}

const char* const kToolBar[] = {
    "FileNew", "DocumentList1Click", "FileOpen", "FileSave", "FilePrint", "PrintPreview1Click",
    "SpellingClick", "-", "EditCut", "EditCopy", "EditPaste", "-", "EditUndo", "EditRedo", "-",
    "ToolButton8Click", "ToolButton7Click", "-", "EnvelopePrinter1Click", "TextSorter1Click",
    "LongTimett1Click", "DayMonthYear1Click", "-", "ProtectDocument1Click", "UnprotectDocument1Click", "-",
};

const char* const kFormatButtons[] = {
    "BoldBtn", "ItalicBtn", "UnderlineBtn", "-", "SuperscriptBtn", "SubscriptBtn", "-", "ColorBtn",
    "BackgroundBtn", "-", "LeftBtn", "CenterBtn", "RightBtn", "Justifybtn", "-", "BulletsBtn", "-",
};

const char* const kPopupMenu[] = {
    "PopupCut", "PopupCopy", "PopupPaste", "-", "PopupPrintPreview", "-", "PopupSelectAll",
    "Delete1Click", "-", "PopupUndo", "PopupRedo",
};

QIcon commandIcon(const QString& id)
{
    const QString path = QStringLiteral(":/icons/%1.svg").arg(id);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

void fillMenu(QMenu& menu, const Menu& entries, const CommandRegistry& commands)
{
    for (const MenuEntry& entry : entries) {
        if (entry.id == kSeparator.id)
            menu.addSeparator();
        else if (!entry.submenu.empty())
            fillMenu(*menu.addMenu(entry.id), entry.submenu, commands);
        else
            menu.addAction(commands.action(entry.id));
    }
}

template <size_t N>
void fillBar(QToolBar& bar, const char* const (&entries)[N], const CommandRegistry& commands)
{
    for (const char* id : entries) {
        if (QLatin1String(id) == QLatin1String("-"))
            bar.addSeparator();
        else
            bar.addAction(commands.action(QLatin1String(id)));
    }
}

QToolBar* makeBar(QMainWindow& window, const char* name, QSize buttonSize)
{
    auto* bar = new QToolBar(QLatin1String(name), &window);
    bar->setObjectName(QLatin1String(name));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(20, 20));
    bar->setFixedHeight(std::max(28, buttonSize.height() + 6));
    bar->setStyleSheet(QStringLiteral("QToolButton { min-width: %1px; min-height: %2px; padding: 0px; }")
                           .arg(buttonSize.width() - 4)
                           .arg(buttonSize.height() - 4));
    window.addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

} // namespace

void MainWindow::CreateBars()
{
    const CommandRegistry& commands = *m_commands;
    for (const auto& [caption, entries] : mainMenu())
        fillMenu(*menuBar()->addMenu(QString::fromUtf8(caption)), entries, commands);

    QToolBar* tools = makeBar(*this, "ToolBar1", QSize(30, 28));
    fillBar(*tools, kToolBar, commands);
    tools->addWidget(new CalculatorEdit(tools));

    addToolBarBreak();
    QToolBar* format = makeBar(*this, "FormatBar", QSize(24, 22));
    auto* fontName = new QComboBox(format);
    fontName->setObjectName(QStringLiteral("FontName"));
    fontName->setEditable(true);
    fontName->setInsertPolicy(QComboBox::NoInsert);
    fontName->addItems(CharacterCommands::FontBoxFamilies());
    fontName->setFixedWidth(179);
    m_fontName = fontName;
    format->addWidget(fontName);
    auto* fontSize = new FontSizeEdit(format);
    fontSize->setObjectName(QStringLiteral("FontSize"));
    fontSize->setFixedWidth(52);
    m_fontSize = fontSize;
    format->addWidget(fontSize);
    format->addSeparator();
    fillBar(*format, kFormatButtons, commands);
    m_colorMenu = new QMenu(this);
    m_backgroundMenu = new QMenu(this);
    commands.action(QStringLiteral("ColorBtn"))->setMenu(m_colorMenu);
    commands.action(QStringLiteral("BackgroundBtn"))->setMenu(m_backgroundMenu);
    for (const char* id : {"ColorBtn", "BackgroundBtn"}) {
        if (auto* button = qobject_cast<QToolButton*>(format->widgetForAction(commands.action(QLatin1String(id)))))
            button->setPopupMode(QToolButton::InstantPopup);
    }
    format->addWidget(new ClockDisplay(format));
    format->addAction(commands.action(QStringLiteral("HelpIndex2Click")));

    for (QToolBar* bar : {tools, format}) {
        for (QAction* action : bar->actions())
            action->setIcon(commandIcon(action->objectName()));
    }

    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    for (const char* id : kPopupMenu) {
        if (QLatin1String(id) == QLatin1String("-"))
            m_popupMenu->addSeparator();
        else
            m_popupMenu->addAction(commands.action(QLatin1String(id)));
    }
}

} // namespace scrivolt
