// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "previewui/HeaderFooterDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace scrivolt {

namespace {

// Left edges of the three columns, 208 apart. With 202-pixel edits this leaves a 6-pixel gap
// between neighbours.
constexpr int columnX[] = {7, 215, 423};
// Top of the header edit row; its column titles sit 17 pixels above.
constexpr int headerY = 39;
// Top of the footer edit row, 65 below the header row, the same step as between the two section
// titles.
constexpr int footerY = 104;
constexpr QSize editSize(202, 20);
// Fill colour of the raised panel that holds the two line check boxes.
const QColor boxColour(94, 171, 213);

// The parent owns the label; callers ignore the returned pointer.
QLabel* titleLabel(const QString& text, QPoint at, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("Georgia"));
    font.setBold(true);
    // adjustSize must come after setFont, so the label is sized for the bold Georgia text rather
    // than the default font.
    label->setFont(font);
    label->adjustSize();
    label->move(at);
    return label;
}

// One row of three caption fields with their column titles above them.
std::array<QLineEdit*, 3> editRow(int y, QWidget* parent)
{
    // Entry i titles column i, matching columnX and the left, centre and right order of headerEdit
    // and footerEdit.
    static const char* const columns[] = {"Left Text", "Center Text", "Right Text"};
    std::array<QLineEdit*, 3> row{};
    for (std::size_t column = 0; column < row.size(); ++column) {
        titleLabel(QString::fromLatin1(columns[column]), QPoint(columnX[column], y - 17), parent);
        auto* edit = new QLineEdit(parent);
        // The built-in frame is switched off and the style sheet draws a one-pixel gray border on
        // a white field.
        edit->setFrame(false);
        edit->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid gray; }"));
        edit->setGeometry(QRect(QPoint(columnX[column], y), editSize));
        row[column] = edit;
    }
    return row;
}

} // namespace

// Every child is placed at fixed pixel positions with no layout. Changing one size means moving
// its neighbours by hand so nothing overlaps the 634 by 217 window.
HeaderFooterDialog::HeaderFooterDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Header and Footer Text"));
    setFixedSize(634, 217);
    titleLabel(QStringLiteral("Header"), QPoint(7, 2), this);
    // headerEdit and footerEdit index these arrays with at(), so a column outside 0 to 2 throws.
    m_header = editRow(headerY, this);
    titleLabel(QStringLiteral("Footer"), QPoint(7, 67), this);
    m_footer = editRow(footerY, this);

    auto* box = new QFrame(this);
    box->setFrameStyle(QFrame::Panel | QFrame::Raised);
    box->setAutoFillBackground(true);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Window, boxColour);
    box->setPalette(colours);
    box->setGeometry(7, 140, 410, 66);
    // The check boxes are children of the panel, so their geometry is relative to the panel's top
    // left, not the dialog's.
    m_headerLine = new QCheckBox(QStringLiteral("Show Header Line"), box);
    m_headerLine->setGeometry(12, 10, 180, 20);
    m_footerLine = new QCheckBox(QStringLiteral("Show Footer Line"), box);
    m_footerLine->setGeometry(12, 36, 180, 20);

    m_apply = new QPushButton(QStringLiteral("&Apply"), this);
    m_apply->setGeometry(436, 160, 90, 30);
    // As the default button, Apply also fires when Enter is pressed in any of the six edits, which
    // accepts the dialog.
    m_apply->setDefault(true);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setGeometry(534, 160, 90, 30);
    connect(m_apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace scrivolt
