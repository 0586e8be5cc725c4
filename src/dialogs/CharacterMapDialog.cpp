// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/CharacterMapDialog.h"

#include "dialogs/GradientBar.h"
#include "dialogs/RoundedPanel.h"
#include "dialogs/ToolWindowIcons.h"

#include <QApplication>
#include <QFontComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace scrivolt {
namespace {

// Shows a fixed grid of table cells, each holding the character for one code from 1 to 255 in the
// chosen font, with a magnified preview and its Alt code beside it. The font box and setFontName
// go through changeFont, which resets m_font and refills every cell through characterForCode. A
// chosen cell updates the preview, the code label and m_remembered, and showEvent restores that
// cell each time the dialog opens. Insert returns the previewed character and Insert Line returns
// the typed line, both through m_chosenText and accept().
const QColor gridTextColour(0, 0, 128); // navy
// Stored in m_font.color by changeFont, so the font handed on carries the grid's colour in its
// packed form.
constexpr ColorValue gridTextColourValue = 0x800000u; // navy with red in the lowest byte
// The grid shows 12 points and the preview 70 points of a 96-dots-per-inch screen.
constexpr int gridPixels = 16;
// 70 points × 96 / 72 = 93.3, kept as 93; the same sum gives 16 for the grid's 12 points.
constexpr int previewPixels = 93;
constexpr int cellWidth = 25; // 24 pixels and the grid line
constexpr int cellHeight = 27;

// Windows-1252 at 0x80 to 0x9F; the five codes it leaves free stay the C1 controls of
// the same number, as the platform's own conversion gives them.
constexpr char16_t upperControlCodes[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The magnified character: white, a black frame around the whole picture, the character
// centred on one line inside it.
class CharacterPreview : public QWidget {
public:
    using QWidget::QWidget;

    // The text comes from the grid cell, so the preview always shows the character the grid
    // mapped, not a recomputed one.
    void showCharacter(const QString& character, const QFont& font)
    {
        m_character = character;
        m_font = font;
        update();
    }

    // What Insert and Add use; empty until a cell has been chosen.
    QString character() const { return m_character; }

protected:
    // The frame is drawn on a rectangle one pixel smaller because a one-pixel pen draws past its
    // right and bottom edges; the text rectangle is inset by one so the glyph stays inside the
    // frame.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setFont(m_font);
        painter.setPen(gridTextColour);
        painter.drawText(rect().adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextSingleLine, m_character);
    }

private:
    QString m_character;
    QFont m_font;
};

// Draws each cell's one character centred as the font system draws it (a code the font
// lacks shows as the font's missing-glyph box), never elided or broken over lines.
class CharacterCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text is cleared before drawControl so the style paints only background, selection and
    // focus, not its own elided text; the character is then drawn in the colour that matches the
    // selection state.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const QString character = cell.text;
        cell.text.clear();
        const QWidget* view = option.widget;
        // Falls back to the application style when the option carries no widget.
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
        const bool selected = cell.state.testFlag(QStyle::State_Selected);
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(cell.rect, Qt::AlignCenter | Qt::TextSingleLine, character);
        painter->restore();
    }
};

// Pixel sizes keep the grid and preview the same size on any screen density.
QFont pixelFont(const QString& family, int pixels, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

// Codes 0 and above 255 give an empty cell. 0x80 to 0x9F go through the table, so 0x85 reads entry
// 5; every other code becomes the Unicode character of the same number.
QString CharacterMapDialog::characterForCode(int code)
{
    if (code <= 0 || code > 255)
        return {};
    if (code >= 0x80 && code < 0xA0)
        return QString(QChar(upperControlCodes[code - 0x80]));
    return QString(QChar(char16_t(code)));
}

// 65 gives "065" and 233 gives "0233".
QString CharacterMapDialog::altCode(int code)
{
    return QLatin1Char('0') + QString::number(code);
}

// Frameless: the title bar moves the window, and the three bars fill the fixed 538-pixel height as
// 45 + 448 + 45.
CharacterMapDialog::CharacterMapDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CharacterMapDialog"));
    setWindowTitle(QStringLiteral("Character Map"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(718, 538);
    buildLayout();
    // The grid is never shown empty: it starts in the font the list starts with.
    changeFont(fontBox->currentFont().family());
}

// Must run before changeFont, which uses grid and lineEdit.
void CharacterMapDialog::buildLayout()
{
    titleBar = new GradientBar(GradientBar::titleColours(), QStringLiteral("Character Map"), this);
    titleBar->setGeometry(0, 0, 718, 45);
    titleBar->setMovesWindow(true);
    mainPanel = new RoundedPanel(40, QStringLiteral("Current Font Selection"), this);
    mainPanel->setGeometry(0, 45, 718, 448);
    bottomBar = new GradientBar(GradientBar::bottomColours(), QString(), this);
    bottomBar->setGeometry(0, 493, 718, 45);

    fontBox = new QFontComboBox(mainPanel);
    fontBox->setGeometry(24, 24, 521, 27);
    fontBox->setFontFilters(QFontComboBox::AllFonts);
    connect(fontBox, &QFontComboBox::currentFontChanged, this,
            [this](const QFont& font) { changeFont(font.family()); });

    grid = new QTableWidget(rowCount, columnCount, mainPanel);
    grid->setGeometry(24, 64, 521, 361);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // A minimum of 1 lets the 25- and 27-pixel defaults apply even where the style's minimum
    // section size would be larger.
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->horizontalHeader()->setDefaultSectionSize(cellWidth);
    grid->verticalHeader()->setDefaultSectionSize(cellHeight);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false);
    grid->setShowGrid(true);
    grid->setItemDelegate(new CharacterCellDelegate(grid));
    QPalette gridPalette = grid->palette();
    gridPalette.setColor(QPalette::Text, gridTextColour);
    grid->setPalette(gridPalette);
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            grid->setItem(row, column, item);
        }
    }
    // Set before the signal is connected, because chooseCell reaches the preview, which is created
    // only below.
    grid->setCurrentCell(0, 0);
    connect(grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { chooseCell(column, row); });

    preview = new CharacterPreview(mainPanel);
    preview->setGeometry(568, 64, 121, 129);

    altLabel = new QLabel(QStringLiteral("ALT + "), mainPanel);
    altLabel->setFont(pixelFont(QStringLiteral("Arial"), 15, true));
    altLabel->move(592, 208);
    altLabel->adjustSize();
    codeLabel = new QLabel(mainPanel);
    codeLabel->setFont(altLabel->font());
    // Same font and height as the "ALT + " label, so both read as one line.
    codeLabel->setGeometry(638, 208, 60, altLabel->height());

    insertButton = new QPushButton(insertIcon(), QStringLiteral("  Insert"), mainPanel);
    insertButton->setGeometry(568, 240, 121, 49);
    insertButton->setIconSize(QSize(20, 20));
    insertButton->setStatusTip(QStringLiteral("Insert Selected Character"));
    connect(insertButton, &QPushButton::clicked, this, &CharacterMapDialog::insertCharacter);

    addButton = new QPushButton(QStringLiteral("Add"), mainPanel);
    addButton->setGeometry(568, 340, 40, 25);
    connect(addButton, &QPushButton::clicked, this, &CharacterMapDialog::addCharacter);
    insertLineButton = new QPushButton(QStringLiteral("Insert Line"), mainPanel);
    insertLineButton->setGeometry(622, 340, 65, 25);
    connect(insertLineButton, &QPushButton::clicked, this, &CharacterMapDialog::insertLine);
    lineEdit = new QLineEdit(mainPanel);
    lineEdit->setGeometry(568, 373, 121, 25);

    closeButton = new QPushButton(closeIcon(), QStringLiteral("  Close"), bottomBar);
    closeButton->setGeometry(619, 10, 75, 25);
    closeButton->setStatusTip(QStringLiteral("Close"));
    // Keeps Close from becoming the default button when it takes focus, so Enter does not close
    // the dialog.
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &CharacterMapDialog::reject);
}

// Signals are blocked so setting the box does not run changeFont a second time; it then runs only
// when the name differs, so the same name keeps the grid as it is.
void CharacterMapDialog::setFontName(const QString& name)
{
    {
        const QSignalBlocker quiet(fontBox);
        fontBox->setCurrentFont(QFont(name));
        // The list holds the installed families; a name the system substitutes is still
        // the font the grid uses and hands on, so the box shows that name.
        fontBox->setEditText(name);
    }
    if (name != m_font.name)
        changeFont(name);
}

void CharacterMapDialog::changeFont(const QString& name)
{
    // Every field but name, size and colour goes back to its default; size 12 matches the points
    // the grid shows.
    m_font = FontValue{};
    m_font.name = name;
    m_font.size = 12;
    m_font.color = gridTextColourValue;
    const QFont shown = pixelFont(name, gridPixels);
    grid->setFont(shown);
    lineEdit->setFont(shown);
    fillGrid();
}

// Only the texts change; the items themselves are created once in buildLayout.
void CharacterMapDialog::fillGrid()
{
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column)
            grid->item(row, column)->setText(characterForCode(cellCode(column, row)));
    }
}

// The range check drops the -1 the table reports when there is no current cell.
void CharacterMapDialog::chooseCell(int column, int row)
{
    if (column < 0 || column >= columnCount || row < 0 || row >= rowCount)
        return;
    const int code = cellCode(column, row);
    codeLabel->setText(altCode(code));
    m_remembered = QPoint(column, row);
    static_cast<CharacterPreview*>(preview)->showCharacter(grid->item(row, column)->text(),
                                                           pixelFont(m_font.name, previewPixels));
}

QString CharacterMapDialog::previewedCharacter() const
{
    return static_cast<const CharacterPreview*>(preview)->character();
}

void CharacterMapDialog::insertCharacter()
{
    m_chosenText = previewedCharacter();
    accept();
}

void CharacterMapDialog::addCharacter()
{
    lineEdit->setText(lineEdit->text() + previewedCharacter());
}

void CharacterMapDialog::insertLine()
{
    m_chosenText = lineEdit->text();
    accept();
}

// Close and Escape both end here, so the cell in use is remembered for the next opening.
void CharacterMapDialog::reject()
{
    if (grid->currentRow() >= 0 && grid->currentColumn() >= 0)
        m_remembered = QPoint(grid->currentColumn(), grid->currentRow());
    QDialog::reject();
}

// Centres on the owner's window, clears the last result and the typed line, and chooses the
// remembered cell again so the preview and code label are filled before the dialog shows.
void CharacterMapDialog::showEvent(QShowEvent* event)
{
    if (QWidget* owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    m_chosenText.clear();
    chooseCell(m_remembered.x(), m_remembered.y());
    lineEdit->clear();
    QDialog::showEvent(event);
}

} // namespace scrivolt
