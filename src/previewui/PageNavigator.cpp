// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "previewui/PageNavigator.h"

#include "previewui/PreviewWidget.h"

#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <algorithm>

namespace scrivolt {

namespace {

// Icons are square pixmaps of this size, drawn in 20-pixel coordinates.
constexpr int glyphSide = 20;
// Frame thickness added to the border width by frameExtent when a frame is shown.
constexpr int singleBorder = 2;
const QColor glyphInk(0, 0, 128);

// A triangle pointing left or right with its tip at `tipX`, centred vertically.
void drawArrow(QPainter& painter, double tipX, bool pointsLeft)
{
    // The arrow's base is 7 pixels behind the tip and spans y 4 to 16, centred on y 10 of the
    // 20-pixel glyph.
    const double back = pointsLeft ? tipX + 7 : tipX - 7;
    QPainterPath arrow;
    arrow.moveTo(tipX, 10);
    arrow.lineTo(back, 4);
    arrow.lineTo(back, 16);
    arrow.closeSubpath();
    painter.fillPath(arrow, glyphInk);
}

// A small sheet with a folded corner, the page symbol of the page-list buttons.
void drawSheet(QPainter& painter, const QRectF& sheet)
{
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    // Cuts the top right corner 4 pixels each way to give the folded look.
    outline.lineTo(sheet.right() - 4, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + 4);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    painter.drawPath(outline);
    painter.setPen(QPen(Qt::gray, 1));
    // Grey text lines every 3 pixels, from 5 below the top to 2 above the bottom, inset 2 pixels
    // each side.
    for (double y = sheet.top() + 5; y < sheet.bottom() - 2; y += 3)
        painter.drawLine(QPointF(sheet.left() + 2, y), QPointF(sheet.right() - 2, y));
}

void drawMagnifier(QPainter& painter, QChar sign)
{
    // The handle is drawn first so the lens covers its upper end.
    painter.setPen(QPen(QColor(96, 64, 0), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12, 12), QPointF(18, 18));
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(QColor(220, 240, 255));
    painter.drawEllipse(QPointF(8, 8), 6, 6);
    painter.setPen(QPen(glyphInk, 2));
    painter.drawLine(QPointF(5, 8), QPointF(11, 8));
    // Every magnifier gets the horizontal stroke; only a plus adds the vertical one.
    if (sign == u'+')
        painter.drawLine(QPointF(8, 5), QPointF(8, 11));
}

// Arrows at the sheet's edges for the fit zooms: across, down, or both.
void drawFitArrows(QPainter& painter, bool across, bool down)
{
    // Each enabled direction gets a full-width line with an arrowhead at both ends.
    painter.setPen(QPen(glyphInk, 1.5));
    if (across) {
        painter.drawLine(QPointF(1, 10), QPointF(19, 10));
        painter.drawLine(QPointF(1, 10), QPointF(4, 7));
        painter.drawLine(QPointF(1, 10), QPointF(4, 13));
        painter.drawLine(QPointF(19, 10), QPointF(16, 7));
        painter.drawLine(QPointF(19, 10), QPointF(16, 13));
    }
    if (down) {
        painter.drawLine(QPointF(10, 1), QPointF(10, 19));
        painter.drawLine(QPointF(10, 1), QPointF(7, 4));
        painter.drawLine(QPointF(10, 1), QPointF(13, 4));
        painter.drawLine(QPointF(10, 19), QPointF(7, 16));
        painter.drawLine(QPointF(10, 19), QPointF(13, 16));
    }
}

QPixmap glyph(NavigatorButton which)
{
    // The pixmap is cleared to transparent, so only the drawn shapes show on the button.
    QPixmap pixmap(glyphSide, glyphSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case NavigatorButton::FirstPage:
        // A bar at x 3 to 5, then two arrows with tips at 6 and 12.
        painter.fillRect(QRectF(3, 4, 2, 12), glyphInk);
        drawArrow(painter, 6, true);
        drawArrow(painter, 12, true);
        break;
    case NavigatorButton::PrevPage:
        drawArrow(painter, 6, true);
        break;
    case NavigatorButton::NextPage:
        drawArrow(painter, 14, false);
        break;
    case NavigatorButton::LastPage:
        drawArrow(painter, 8, false);
        drawArrow(painter, 14, false);
        painter.fillRect(QRectF(15, 4, 2, 12), glyphInk);
        break;
    case NavigatorButton::AddPage:
        // The green plus sits over the sheet's lower right corner.
        drawSheet(painter, QRectF(2.5, 1.5, 11, 15));
        painter.setPen(QPen(QColor(0, 128, 0), 2.5));
        painter.drawLine(QPointF(15, 11), QPointF(15, 19));
        painter.drawLine(QPointF(11, 15), QPointF(19, 15));
        break;
    case NavigatorButton::DeletePage:
        drawSheet(painter, QRectF(2.5, 1.5, 11, 15));
        painter.setPen(QPen(QColor(192, 0, 0), 2.5));
        painter.drawLine(QPointF(11, 11), QPointF(18, 18));
        painter.drawLine(QPointF(18, 11), QPointF(11, 18));
        break;
    case NavigatorButton::Clear:
        // The back sheet is drawn first, so the front one overlaps it.
        drawSheet(painter, QRectF(5.5, 5.5, 9, 12));
        drawSheet(painter, QRectF(2.5, 1.5, 9, 12));
        painter.setPen(QPen(QColor(192, 0, 0), 2));
        painter.drawLine(QPointF(2, 18), QPointF(18, 2));
        break;
    case NavigatorButton::ZoomIn:
        drawMagnifier(painter, u'+');
        break;
    case NavigatorButton::ZoomOut:
        drawMagnifier(painter, u'-');
        break;
    // The braces scope the local font to this case.
    case NavigatorButton::ActualSize: {
        drawSheet(painter, QRectF(3.5, 1.5, 13, 17));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(8);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(glyphInk);
        // An 8-pixel bold "1:1" centred on the sheet.
        painter.drawText(QRectF(3, 6, 14, 10), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    case NavigatorButton::FitWidth:
        drawSheet(painter, QRectF(4.5, 2.5, 11, 15));
        drawFitArrows(painter, true, false);
        break;
    case NavigatorButton::FitHeight:
        drawSheet(painter, QRectF(4.5, 2.5, 11, 15));
        drawFitArrows(painter, false, true);
        break;
    case NavigatorButton::FitWholePage:
        drawSheet(painter, QRectF(4.5, 2.5, 11, 15));
        drawFitArrows(painter, true, true);
        break;
    }
    return pixmap;
}

} // namespace

// m_link is built with this navigator and a callback that disables every button.
PageNavigator::PageNavigator(QWidget* parent)
    : QFrame(parent), m_link(*this, [this] { setAllEnabled(false); })
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(singleBorder);
    // Every button starts visible.
    m_visible.set();
    // Buttons are created in enum order, so m_buttons[i] is NavigatorButton(i).
    for (int index = 0; index < navigatorButtonCount; ++index) {
        const auto which = NavigatorButton(index);
        auto* button = new QToolButton(this);
        button->setIcon(QIcon(glyph(which)));
        button->setIconSize(QSize(glyphSide, glyphSide));
        // The buttons never take keyboard focus.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, which] { click(which); });
        m_buttons[std::size_t(index)] = button;
    }
    // Hints load before the buttons are disabled. All stay disabled until setPreview binds and
    // refreshStates runs.
    reloadHints();
    setAllEnabled(false);
    const QSize block = blockSize();
    // A starting size of the block plus a fixed margin. The arrange call then centres the buttons
    // and, with auto size on, resizes again.
    resize(block.width() + 18, m_buttonHeight + 16);
    arrange();
}

PageNavigator::~PageNavigator() = default;

QToolButton& PageNavigator::button(NavigatorButton which) const
{
    // at() throws for a value outside the button count.
    return *m_buttons.at(std::size_t(which));
}

QString PageNavigator::defaultHint(NavigatorButton which)
{
    // Entries must follow the NavigatorButton order, since each is looked up by the enum's number.
    static const std::array<const char*, navigatorButtonCount> hints{
        "First Page", "Previous Page", "Next Page",   "Last Page",  "Add Page",
        "Delete Current Page", "Clear", "Zoom In",    "Zoom Out",   "Actual Size",
        "Fit Width", "Fit Height",      "Fit Whole Page"};
    return QString::fromLatin1(hints.at(std::size_t(which)));
}

int PageNavigator::group(NavigatorButton which)
{
    const int index = int(which);
    // Groups follow enum order: 0 is First to Last Page, 1 is Add Page to Clear, 2 is Zoom In to
    // Actual Size, and 3 is the three fit zooms. These comparisons break if the enum is reordered.
    if (index <= int(NavigatorButton::LastPage))
        return 0;
    if (index <= int(NavigatorButton::Clear))
        return 1;
    if (index <= int(NavigatorButton::ActualSize))
        return 2;
    return 3;
}

void PageNavigator::reloadHints()
{
    for (int index = 0; index < navigatorButtonCount; ++index) {
        const auto which = NavigatorButton(index);
        QString hint = defaultHint(which);
        // The hint holds whatever value it has after the emit, and that value is what is stored
        // below.
        emit hintRequested(which, hint);
        m_buttons[std::size_t(index)]->setToolTip(m_showHints ? hint : QString());
        // Keeps the hint on the button so setShowButtonHints can switch tooltips back on without
        // asking again.
        m_buttons[std::size_t(index)]->setProperty("hint", hint);
    }
}

void PageNavigator::setShowButtonHints(bool show)
{
    // Reuses the stored hints and emits no hintRequested.
    m_showHints = show;
    for (QToolButton* button : m_buttons)
        button->setToolTip(show ? button->property("hint").toString() : QString());
}

void PageNavigator::setPreview(PreviewWidget* preview)
{
    // refreshStates runs only when bind returns true.
    if (m_link.bind(preview))
        refreshStates();
}

void PageNavigator::click(NavigatorButton which)
{
    // With no preview the click does nothing to any page, yet buttonClicked is still emitted
    // below.
    PreviewWidget* target = preview();
    if (target) {
        switch (which) {
        case NavigatorButton::FirstPage: target->firstPage(); break;
        case NavigatorButton::PrevPage: target->prevPage(); break;
        case NavigatorButton::NextPage: target->nextPage(); break;
        case NavigatorButton::LastPage: target->lastPage(); break;
        case NavigatorButton::AddPage: target->addPage(); break;
        case NavigatorButton::DeletePage: target->deleteCurrentPage(); break;
        case NavigatorButton::Clear: target->clear(); break;
        case NavigatorButton::ZoomIn: target->zoomIn(); break;
        case NavigatorButton::ZoomOut: target->zoomOut(); break;
        case NavigatorButton::ActualSize: target->actualSize(); break;
        case NavigatorButton::FitWidth: target->fitWidth(); break;
        case NavigatorButton::FitHeight: target->fitHeight(); break;
        case NavigatorButton::FitWholePage: target->fitWholePage(); break;
        }
    }
    emit buttonClicked(which);
}

void PageNavigator::setAllEnabled(bool enabled)
{
    for (QToolButton* button : m_buttons)
        button->setEnabled(enabled);
}

void PageNavigator::refreshStates()
{
    const PreviewWidget* target = preview();
    if (!target) {
        setAllEnabled(false);
        return;
    }
    // All buttons are enabled first; the lines below then narrow only navigation and zoom.
    setAllEnabled(true);
    const int current = target->currentPage();
    // Pages count from 1. On page 1 of 3, First and Previous are disabled and Next and Last
    // enabled; with a single page all four are disabled.
    const bool notFirst = current > 1;
    const bool notLast = current < target->numPages();
    button(NavigatorButton::FirstPage).setEnabled(notFirst);
    button(NavigatorButton::PrevPage).setEnabled(notFirst);
    button(NavigatorButton::NextPage).setEnabled(notLast);
    button(NavigatorButton::LastPage).setEnabled(notLast);
    // Zoom In is disabled at maxZoom and Zoom Out at minZoom.
    button(NavigatorButton::ZoomIn).setEnabled(target->zoom() < target->maxZoom());
    button(NavigatorButton::ZoomOut).setEnabled(target->zoom() > target->minZoom());
}

bool PageNavigator::event(QEvent* event)
{
    // Only preview messages are handled here; every other event goes to QFrame.
    if (event->type() != PreviewMessageEvent::type())
        return QFrame::event(event);
    const auto& message = static_cast<const PreviewMessageEvent&>(*event);
    switch (message.message()) {
    case PreviewMessage::UpdateBegun:
        // Disables all buttons while the preview updates, so no click arrives mid-update.
        setAllEnabled(false);
        break;
    case PreviewMessage::UpdateEnded:
        // If the preview still reports updating, the buttons stay disabled until a later
        // UpdateEnded finds it idle.
        if (message.preview().isUpdating())
            break;
        refreshStates();
        break;
    case PreviewMessage::PageCountChanged:
    case PreviewMessage::CurrentPageChanged:
        refreshStates();
        break;
    default:
        break;
    }
    // Every preview message counts as handled, including those the switch ignores.
    return true;
}

int PageNavigator::frameExtent() const
{
    // Frame width on each side: the border width, plus 2 unless the shape is NoFrame.
    return m_borderWidth + (frameShape() == QFrame::NoFrame ? 0 : singleBorder);
}

QSize PageNavigator::blockSize() const
{
    int width = 0;
    int previousGroup = -1;
    for (int index = 0; index < navigatorButtonCount; ++index) {
        // Hidden buttons take no width and leave no group gap of their own.
        if (!m_visible.test(std::size_t(index)))
            continue;
        const int buttonGroup = group(NavigatorButton(index));
        // A gap is added only between two shown buttons of different groups. With all 13 shown,
        // buttons 25 wide and spacing 8, the width is 13 × 25 + 3 × 8 = 349.
        if (m_groupButtons && previousGroup >= 0 && buttonGroup != previousGroup)
            width += m_groupSpacing;
        width += m_buttonWidth;
        previousGroup = buttonGroup;
    }
    return QSize(width, m_buttonHeight);
}

void PageNavigator::arrange()
{
    const QSize block = blockSize();
    if (m_autoSize) {
        // The frame is counted twice, once for each side.
        const int frame = 2 * frameExtent();
        // A shown control comes back here through resizeEvent, with nothing left to move.
        resize(block.width() + frame, block.height() + frame);
    }
    const int inset = frameExtent();
    const QRect client = rect().adjusted(inset, inset, -inset, -inset);
    // Centres the block in the client area. When the block is wider than the area, std::max keeps
    // it at the left edge instead of a negative offset.
    int x = client.left() + std::max(0, (client.width() - block.width()) / 2);
    const int y = client.top() + std::max(0, (client.height() - block.height()) / 2);
    int previousGroup = -1;
    for (int index = 0; index < navigatorButtonCount; ++index) {
        QToolButton* button = m_buttons[std::size_t(index)];
        // Flat mode is applied on every pass, so a hidden button also picks it up for when it is
        // shown again.
        button->setAutoRaise(m_flat);
        if (!m_visible.test(std::size_t(index))) {
            // Hidden buttons are moved to the right edge outside the client area, then hidden.
            button->setGeometry(width(), y, m_buttonWidth, m_buttonHeight);
            button->hide();
            continue;
        }
        const int buttonGroup = group(NavigatorButton(index));
        if (m_groupButtons && previousGroup >= 0 && buttonGroup != previousGroup)
            x += m_groupSpacing;
        button->setGeometry(x, y, m_buttonWidth, m_buttonHeight);
        button->show();
        x += m_buttonWidth;
        previousGroup = buttonGroup;
    }
}

void PageNavigator::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Positions are recomputed after each resize, including the one arrange makes itself under
    // auto size.
    arrange();
}

void PageNavigator::setAutoSize(bool autoSize)
{
    // Each setter stores its value and rearranges at once, so settings may be changed in any
    // order.
    m_autoSize = autoSize;
    arrange();
}

void PageNavigator::setBorderWidth(int width)
{
    // A negative border counts as 0.
    m_borderWidth = std::max(0, width);
    arrange();
}

void PageNavigator::setButtonWidth(int width)
{
    // Sizes below 1 pixel are raised to 1, so a button never vanishes through a zero size.
    m_buttonWidth = std::max(1, width);
    arrange();
}

void PageNavigator::setButtonHeight(int height)
{
    m_buttonHeight = std::max(1, height);
    arrange();
}

void PageNavigator::setFlat(bool flat)
{
    m_flat = flat;
    arrange();
}

void PageNavigator::setGroupButtons(bool group)
{
    m_groupButtons = group;
    arrange();
}

void PageNavigator::setGroupSpacing(int spacing)
{
    // A negative spacing counts as 0, so groups never overlap.
    m_groupSpacing = std::max(0, spacing);
    arrange();
}

void PageNavigator::setVisibleButtons(ButtonSet buttons)
{
    // Replaces the whole set. Hidden buttons keep their enabled state from refreshStates.
    m_visible = buttons;
    arrange();
}

} // namespace scrivolt
