// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "previewui/PageMarginsDialog.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

namespace scrivolt {

namespace {

// Where one margin's spin box goes and which side it edits.
struct SpinPlace {
    MarginSide side;
    QPoint at;
    const char* caption;
};

constexpr int spinWidth = 72;
// Upper bound of every spin box in millimetres; the lower bound is 0.
constexpr int maximumMillimetres = 1000;

// The spin edits by their tags: 1 top, 2 left, 3 bottom, 4 right.
const SpinPlace spinPlaces[] = {
    {MarginSide::Top, {106, 36}, "Top Margin"},
    {MarginSide::Left, {26, 90}, "Left Margin"},
    {MarginSide::Bottom, {106, 144}, "Bottom Margin"},
    {MarginSide::Right, {194, 90}, "Right Margin"},
};

QFont boldFont(const char* family)
{
    QFont font(QString::fromLatin1(family));
    font.setBold(true);
    return font;
}

} // namespace

PageMarginsDialog::PageMarginsDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Page Margins"));
    setFixedSize(297, 239);
    // Array order only sets the creation order. m_spins is indexed by side number minus 1, so the
    // table may be reordered freely.
    for (const SpinPlace& place : spinPlaces) {
        auto* caption = new QLabel(QString::fromLatin1(place.caption), this);
        // The caption sits 17 pixels above its spin box.
        caption->move(place.at.x(), place.at.y() - 17);
        auto* spin = new QSpinBox(this);
        spin->setRange(0, maximumMillimetres);
        spin->setGeometry(place.at.x(), place.at.y(), spinWidth, spin->sizeHint().height());
        // Stores the side number on the widget as a dynamic property.
        spin->setProperty("tag", int(place.side));
        QPalette white = spin->palette();
        white.setColor(QPalette::Base, Qt::white);
        spin->setPalette(white);
        // Mouse tracking delivers MouseMove without a button held, so hovering alone updates the
        // read-out.
        spin->setMouseTracking(true);
        spin->installEventFilter(this);
        // The mouse moves over the text field, which is a child of its own.
        if (QLineEdit* field = spin->findChild<QLineEdit*>()) {
            // Mouse moves over the text area go to this child line edit, not to the spin box
            // itself, so it needs tracking and the filter too.
            field->setMouseTracking(true);
            field->installEventFilter(this);
        }
        // Shows the inches of the spin box that changed, whether typed, stepped or set through
        // setMargin.
        connect(spin, &QSpinBox::valueChanged, this, [this, spin] { showInches(*spin); });
        // Top goes to slot 0, Left to 1, Bottom to 2 and Right to 3.
        m_spins[std::size_t(int(place.side) - 1)] = spin;
    }
    auto* unit = new QLabel(QStringLiteral("Millimeters"), this);
    unit->setFont(boldFont("Arial"));
    unit->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    unit->adjustSize();
    // Centres the label horizontally: on the 297-wide dialog a 90-wide label lands at x 103.
    unit->move((width() - unit->width()) / 2, 94);

    // Hidden until the first hover or value change, so its initial text is never seen.
    m_inches = new QLabel(QStringLiteral("Value in Inches: 0"), this);
    QFont bold = m_inches->font();
    bold.setBold(true);
    m_inches->setFont(bold);
    m_inches->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0);"));
    m_inches->setGeometry(72, 172, 200, 16);
    // showInches makes the label visible, and nothing here hides it again.
    m_inches->hide();

    m_apply = new QPushButton(QStringLiteral("&Apply"), this);
    m_apply->setGeometry(56, 200, 85, 27);
    m_apply->setDefault(true);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setGeometry(156, 200, 85, 27);
    connect(m_apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

QSpinBox& PageMarginsDialog::spinEdit(MarginSide side) const
{
    // at() throws std::out_of_range for a MarginSide value outside 1 to 4.
    return *m_spins.at(std::size_t(int(side) - 1));
}

int PageMarginsDialog::margin(MarginSide side) const
{
    return spinEdit(side).value();
}

void PageMarginsDialog::setMargin(MarginSide side, int millimetres)
{
    // QSpinBox clamps to 0 to 1000. A changed value emits valueChanged, which updates and shows
    // the inches label.
    spinEdit(side).setValue(millimetres);
}

// 25 mm is 0.98425 inches, so hundredths round to 98 and give "0.98". 127 mm is exactly 5, so
// "5.00" is chopped to "5.0". 0 mm gives "0.0".
QString PageMarginsDialog::inchesText(int millimetres)
{
    // "#0.0#": two decimals at most, the second only when it is not a zero.
    const double hundredths = std::round(millimetres / 25.4 * 100);
    QString number = QString::number(hundredths / 100, 'f', 2);
    // Only one zero is removed, so at least one decimal always remains.
    if (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    return QStringLiteral("Value in Inches: ") + number;
}

void PageMarginsDialog::showInches(const QSpinBox& spin)
{
    m_inches->setText(inchesText(spin.value()));
    m_inches->show();
}

bool PageMarginsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The watched object is either a spin box or its inner line edit, whose parent is the spin
    // box.
    if (event->type() == QEvent::MouseMove) {
        for (QSpinBox* spin : m_spins) {
            if (watched == spin || watched->parent() == spin)
                showInches(*spin);
        }
    }
    // The event is passed on and never consumed, so the spin boxes still get their own mouse
    // handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace scrivolt
