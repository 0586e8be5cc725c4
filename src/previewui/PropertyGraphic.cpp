// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "previewui/PropertyGraphic.h"

#include "previewui/PreviewWidget.h"

#include <QPainter>
#include <QToolButton>

namespace scrivolt {

namespace {

constexpr int buttonSide = 23;
constexpr int buttonsLeft = 8;
constexpr int glyphSide = 16;
// The sheet's proportions in inches, taller than wide. turnPaper swaps them for a sideways sheet.
constexpr QSizeF sheetInches(8.26, 11.69);
// Colour of the large digits or letters drawn over the sheet.
const QColor digitColor(192, 192, 192);

enum class PickerGlyph { Portrait, Landscape, OnePage, TwoPage, FourPage };

void drawGlyphSheet(QPainter& painter, const QRectF& sheet)
{
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(sheet);
}

// Draws one button glyph into a transparent 16-pixel pixmap. The outline is tall (9×14) for
// portrait and one page, and wide (14×9) for landscape and two pages, matching how the big picture
// turns its sheet.
QPixmap pickerGlyph(PickerGlyph which)
{
    QPixmap pixmap(glyphSide, glyphSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // A 7-pixel bold font, used for the page digits inside the glyphs.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(7);
    font.setBold(true);
    painter.setFont(font);
    switch (which) {
    case PickerGlyph::Portrait:
        drawGlyphSheet(painter, QRectF(3.5, 0.5, 9, 14));
        painter.setPen(Qt::darkGray);
        for (int y = 3; y < 13; y += 2)
            painter.drawLine(5, y, 10, y);
        break;
    case PickerGlyph::Landscape:
        drawGlyphSheet(painter, QRectF(0.5, 3.5, 14, 9));
        painter.setPen(Qt::darkGray);
        for (int y = 6; y < 11; y += 2)
            painter.drawLine(3, y, 12, y);
        break;
    case PickerGlyph::OnePage:
        drawGlyphSheet(painter, QRectF(3.5, 0.5, 9, 14));
        painter.setPen(QColor(0, 0, 128));
        painter.drawText(QRectF(3, 1, 10, 14), Qt::AlignCenter, QStringLiteral("1"));
        break;
    case PickerGlyph::TwoPage:
        drawGlyphSheet(painter, QRectF(0.5, 3.5, 14, 9));
        painter.drawLine(QPointF(7.5, 3.5), QPointF(7.5, 12.5));
        painter.setPen(QColor(0, 0, 128));
        painter.drawText(QRectF(1, 4, 7, 8), Qt::AlignCenter, QStringLiteral("1"));
        painter.drawText(QRectF(8, 4, 7, 8), Qt::AlignCenter, QStringLiteral("2"));
        break;
    case PickerGlyph::FourPage:
        drawGlyphSheet(painter, QRectF(2.5, 0.5, 11, 14));
        painter.drawLine(QPointF(8, 0.5), QPointF(8, 14.5));
        painter.drawLine(QPointF(2.5, 7.5), QPointF(13.5, 7.5));
        painter.fillRect(QRectF(4, 2, 3, 4), QColor(0, 0, 128));
        painter.fillRect(QRectF(9.5, 2, 3, 4), QColor(0, 0, 128));
        painter.fillRect(QRectF(4, 9, 3, 4), QColor(0, 0, 128));
        painter.fillRect(QRectF(9.5, 9, 3, 4), QColor(0, 0, 128));
        break;
    }
    return pixmap;
}

QFont digitFont(int points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    return font;
}

} // namespace

PropertyGraphic::PropertyGraphic(QWidget* parent)
    : QFrame(parent), m_link(*this, [] {})
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(colours);
    m_shadow.setWidth(2);
    // Any change to the shadow's settings repaints the widget.
    m_shadow.setChangeHandler([this] { update(); });
    m_paper.setZoom(6);
    m_paper.setShadow(&m_shadow);
    // The left gutter keeps the sheet clear of the button column drawn beside it.
    m_paper.setGutter(QMargins(26, 0, 0, 0));
    resize(137, 105);
    // Buttons are created after the resize, so placeButtons centres them on this height.
    createButtons();
}

PropertyGraphic::~PropertyGraphic() = default;

void PropertyGraphic::setPreview(PreviewWidget* preview)
{
    // Stops when bind returns false or the preview is null. Otherwise the picker takes the
    // preview's current value.
    if (!m_link.bind(preview) || !preview)
        return;
    // A picker shows what the preview it joins is set to.
    if (m_property == GraphicProperty::Orientation)
        setOrientation(preview->orientation());
    else
        setPagesPerSheet(preview->pagesPerSheet());
    update();
}

void PropertyGraphic::setPreviewProperty(GraphicProperty property)
{
    // An unchanged property returns early, so the buttons are not torn down and rebuilt for
    // nothing.
    if (property == m_property)
        return;
    m_property = property;
    // The button set depends on the property, two buttons or three, and so does paperOrientation,
    // so the sheet is turned again.
    createButtons();
    turnPaper();
    update();
}

void PropertyGraphic::createButtons()
{
    // Old buttons are deleted directly; a deleted QObject child leaves its parent's child list.
    for (QToolButton* button : m_buttons)
        delete button;
    m_buttons.clear();
    // With buttons hidden the vector stays empty, so placeButtons and checkButton do nothing.
    if (!m_showButtons)
        return;
    // checkButton and buttonPressed convert between button index and PagesPerSheet by integer
    // value, and use index 1 for landscape. This order must keep to those mappings.
    const std::vector<PickerGlyph> glyphs =
        m_property == GraphicProperty::Orientation
            ? std::vector<PickerGlyph>{PickerGlyph::Portrait, PickerGlyph::Landscape}
            : std::vector<PickerGlyph>{PickerGlyph::OnePage, PickerGlyph::TwoPage, PickerGlyph::FourPage};
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        auto* button = new QToolButton(this);
        button->setIcon(QIcon(pickerGlyph(glyphs[index])));
        button->setIconSize(QSize(glyphSide, glyphSide));
        button->setCheckable(true);
        // Auto-exclusive checkable buttons under one parent act as a radio group: checking one
        // unchecks the others.
        button->setAutoExclusive(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->show();
        // The index is captured by value, so each button reports its own position in m_buttons.
        connect(button, &QToolButton::clicked, this, [this, index] { buttonPressed(int(index)); });
        m_buttons.push_back(button);
    }
    placeButtons();
    checkButton();
}

void PropertyGraphic::placeButtons()
{
    if (m_buttons.empty())
        return;
    // Page-count buttons are spaced twice as far apart as orientation buttons.
    const int spacing = m_property == GraphicProperty::Orientation ? m_buttonSpacing : 2 * m_buttonSpacing;
    const int count = int(m_buttons.size());
    // Centres the column. Three buttons at spacing 16 take 3×23 + 2×16 = 101 pixels, so in a
    // 105-pixel-high widget the first starts at y = 2. A column taller than the widget starts at
    // 0.
    const int column = count * buttonSide + (count - 1) * spacing;
    int y = std::max(0, (height() - column) / 2);
    for (QToolButton* button : m_buttons) {
        button->setGeometry(buttonsLeft, y, buttonSide, buttonSide);
        y += buttonSide + spacing;
    }
}

void PropertyGraphic::checkButton()
{
    std::size_t index = 0;
    if (m_property == GraphicProperty::Orientation)
        index = m_orientation == Orientation::Landscape ? 1 : 0;
    else
        index = std::size_t(m_pagesPerSheet);
    // Guards the case of hidden buttons, where the vector is empty.
    if (index < m_buttons.size())
        m_buttons[index]->setChecked(true);
}

void PropertyGraphic::buttonPressed(int index)
{
    if (m_property == GraphicProperty::Orientation) {
        // Any index other than 1 means portrait. Orientation clicks are passed on even when the
        // value is unchanged.
        const Orientation chosen = index == 1 ? Orientation::Landscape : Orientation::Portrait;
        setOrientation(chosen);
        if (PreviewWidget* target = preview())
            target->setOrientation(chosen);
        return;
    }
    const auto chosen = PagesPerSheet(index);
    // A click on the page count already shown does nothing.
    if (chosen == m_pagesPerSheet)
        return;
    // The picture changes first, then the preview is told.
    setPagesPerSheet(chosen);
    if (PreviewWidget* target = preview())
        target->setPagesPerSheet(chosen);
}

void PropertyGraphic::setButtonSpacing(int spacing)
{
    // Negative spacing is clamped to 0.
    m_buttonSpacing = std::max(0, spacing);
    placeButtons();
}

void PropertyGraphic::setShowButtons(bool show)
{
    if (show == m_showButtons)
        return;
    m_showButtons = show;
    // Hiding the buttons drops the left gutter, so the sheet can use the whole width.
    m_paper.setGutter(QMargins(show ? 30 : 0, 0, 0, 0));
    createButtons();
    update();
}

void PropertyGraphic::setOrientation(Orientation orientation)
{
    m_orientation = orientation;
    // Turns the sheet, checks the matching button, then repaints. This order is shared with
    // setPagesPerSheet.
    turnPaper();
    checkButton();
    update();
}

void PropertyGraphic::setPagesPerSheet(PagesPerSheet pages)
{
    m_pagesPerSheet = pages;
    turnPaper();
    checkButton();
    update();
}

Orientation PropertyGraphic::paperOrientation() const
{
    if (m_property == GraphicProperty::Orientation)
        return m_orientation;
    // For the page-count picker, the sheet follows the preview's orientation, or portrait with no
    // preview.
    Orientation base = preview() ? preview()->orientation() : Orientation::Portrait;
    // Two pages share a sheet turned sideways.
    if (m_pagesPerSheet == PagesPerSheet::Two)
        base = base == Orientation::Portrait ? Orientation::Landscape : Orientation::Portrait;
    return base;
}

void PropertyGraphic::turnPaper()
{
    const bool sideways = paperOrientation() == Orientation::Landscape;
    // A sideways sheet uses the swapped size, 11.69 by 8.26 inches.
    m_paper.setPaperInches(sideways ? sheetInches.transposed() : sheetInches);
}

QRect PropertyGraphic::paperRect() const
{
    // m_paper works in contents coordinates, so its rectangle is shifted by the frame's contents
    // offset into widget pixels.
    return m_paper.paperRect(contentsRect().size()).translated(contentsRect().topLeft());
}

bool PropertyGraphic::event(QEvent* event)
{
    if (event->type() != PreviewMessageEvent::type())
        return QFrame::event(event);
    const auto& message = static_cast<const PreviewMessageEvent&>(*event);
    if (m_property == GraphicProperty::Orientation && message.message() == PreviewMessage::OrientationChanged)
        setOrientation(message.preview().orientation());
    else if (m_property == GraphicProperty::PagesPerSheet) {
        if (message.message() == PreviewMessage::PagesPerSheetChanged)
            setPagesPerSheet(message.preview().pagesPerSheet());
        else if (message.message() == PreviewMessage::OrientationChanged) {
            turnPaper();
            update();
        }
    }
    // Every preview message is consumed, whether or not it applies to the current property.
    return true;
}

void PropertyGraphic::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Re-centres the button column for the new height.
    placeButtons();
}

void PropertyGraphic::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // The turn is recomputed on every paint, so the sheet matches paperOrientation at the moment
    // it is drawn.
    turnPaper();
    QPainter painter(this);
    const QRect area = contentsRect();
    // Paints the sheet in contents coordinates, then translates back, because paperRect is in
    // widget pixels.
    painter.translate(area.topLeft());
    m_paper.paint(painter, area.size(), QRect(QPoint(0, 0), area.size()));
    painter.translate(-area.topLeft());
    drawDigits(painter, paperRect());
}

void PropertyGraphic::drawDigits(QPainter& painter, const QRect& paper) const
{
    painter.setPen(digitColor);
    if (m_property == GraphicProperty::Orientation) {
        painter.setFont(digitFont(18));
        painter.drawText(paper, Qt::AlignCenter,
                         m_orientation == Orientation::Landscape ? QStringLiteral("L") : QStringLiteral("P"));
        return;
    }
    switch (m_pagesPerSheet) {
    case PagesPerSheet::One:
        painter.setFont(digitFont(16));
        painter.drawText(paper, Qt::AlignCenter, QStringLiteral("1"));
        break;
    case PagesPerSheet::Two: {
        painter.setFont(digitFont(12));
        // The sheet's shape picks the split. A wider-than-tall sheet gets a vertical divider with
        // the digits side by side; a taller one gets a horizontal divider with the digits stacked.
        const bool sideBySide = paper.width() > paper.height();
        QRect first = paper;
        QRect second = paper;
        if (sideBySide) {
            first.setRight(paper.center().x());
            second.setLeft(paper.center().x());
            painter.drawLine(paper.center().x(), paper.top() + 2, paper.center().x(), paper.bottom() - 2);
        } else {
            first.setBottom(paper.center().y());
            second.setTop(paper.center().y());
            painter.drawLine(paper.left() + 2, paper.center().y(), paper.right() - 2, paper.center().y());
        }
        painter.drawText(first, Qt::AlignCenter, QStringLiteral("1"));
        painter.drawText(second, Qt::AlignCenter, QStringLiteral("2"));
        break;
    }
    case PagesPerSheet::Four: {
        painter.setFont(digitFont(10));
        const QPoint middle = paper.center();
        painter.drawLine(middle.x(), paper.top() + 2, middle.x(), paper.bottom() - 2);
        painter.drawLine(paper.left() + 2, middle.y(), paper.right() - 2, middle.y());
        // Quarters in reading order, top-left, top-right, bottom-left, bottom-right, are numbered
        // 1 to 4. All four share the centre point.
        const QRect quarters[] = {
            QRect(paper.topLeft(), middle), QRect(QPoint(middle.x(), paper.top()), QPoint(paper.right(), middle.y())),
            QRect(QPoint(paper.left(), middle.y()), QPoint(middle.x(), paper.bottom())),
            QRect(middle, paper.bottomRight())};
        for (int quarter = 0; quarter < 4; ++quarter)
            painter.drawText(quarters[quarter], Qt::AlignCenter, QString::number(quarter + 1));
        break;
    }
    }
}

} // namespace scrivolt
