// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/ParagraphDialog.h"

#include "dialogs/ParagraphDialogFont.h"
#include "dialogs/ParagraphSpinEdit.h"
#include "editor/ParagraphAttributes.h"
#include "editor/RichTextEdit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <limits>

namespace scrivolt {
namespace {

// One height for labels, fields and radio items, so each row lines up.
constexpr int kRowHeight = 22;

// Group titles are bold; each child gets its own non-bold font.
QGroupBox* makeGroup(const QString& title, QWidget* parent, const QRect& geometry)
{
    auto* group = new QGroupBox(title, parent);
    group->setGeometry(geometry);
    group->setFont(paraDialogFont(true));
    return group;
}

// A label and its field on one row of a group; the label's "&" letter focuses the field.
ParagraphSpinEdit* makeField(QGroupBox* group, const QString& caption, QLabel*& label, int x,
                           int y, int labelWidth, int fieldWidth)
{
    // The field sits right after its label at x + labelWidth; x 10 with labelWidth 80 and
    // fieldWidth 85 puts the field at 90, ending at 175 inside the 185-wide group.
    label = new QLabel(caption, group);
    label->setFont(paraDialogFont(false));
    label->setGeometry(x, y, labelWidth, kRowHeight);
    auto* field = new ParagraphSpinEdit(group);
    field->setFont(paraDialogFont(false));
    field->setGeometry(x + labelWidth, y, fieldWidth, kRowHeight);
    label->setBuddy(field);
    return field;
}

QRadioButton* makeItem(QGroupBox* group, QButtonGroup* items, const QString& caption, int index)
{
    auto* button = new QRadioButton(caption, group);
    button->setFont(paraDialogFont(false));
    // Rows fall 26 pixels apart from 22, giving 22, 48 and 74, the same y values as the indent
    // fields beside them.
    button->setGeometry(10, 22 + index * 26, 72, kRowHeight);
    // The button's id is its index, which alignmentIndex returns and storeTo casts to
    // ParagraphAlignment.
    items->addButton(button, index);
    return button;
}

QPushButton* makeButton(QWidget* parent, const QString& caption, int x)
{
    auto* button = new QPushButton(caption, parent);
    button->setFont(paraDialogFont(false));
    // All buttons share y 217; at 30 pixels high they end at 247, inside the 254-pixel dialog.
    button->setGeometry(x, 217, 72, 30);
    return button;
}

} // namespace

ParagraphDialog::ParagraphDialog(RichTextEdit& editor, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags),
      m_editor(editor)
{
    // Fixed 307 by 254 client size; every child is placed by absolute coordinates.
    setUpFixedDialog(*this, QStringLiteral("Paragraph Formatting"), QSize(307, 254));

    indentBox = makeGroup(QStringLiteral(" Indentation "), this, QRect(12, 8, 185, 105));
    leftIndent = makeField(indentBox, QStringLiteral("&Left: "), leftLabel, 10, 22, 80, 85);
    rightIndent = makeField(indentBox, QStringLiteral("&Right: "), rightLabel, 10, 48, 80, 85);
    firstIndent = makeField(indentBox, QStringLiteral("&First line: "), firstLabel, 10, 74, 80, 85);

    alignment = makeGroup(QStringLiteral(" Alignment "), this, QRect(204, 8, 89, 105));
    m_alignmentItems = new QButtonGroup(this);
    alignLeft = makeItem(alignment, m_alignmentItems, QStringLiteral("Left"), 0);
    alignRight = makeItem(alignment, m_alignmentItems, QStringLiteral("Right"), 1);
    alignCenter = makeItem(alignment, m_alignmentItems, QStringLiteral("Center"), 2);

    spacingBox = makeGroup(QStringLiteral(" Spacing "), this, QRect(12, 116, 281, 93));
    spaceBefore = makeField(spacingBox, QStringLiteral("Space &before: "), beforeLabel, 10, 26, 84, 52);
    spaceAfter = makeField(spacingBox, QStringLiteral("Space &after: "), afterLabel, 10, 58, 84, 52);
    lineSpacing = makeField(spacingBox, QStringLiteral("Li&ne spacing: "), lineSpacingLabel, 156, 26, 76, 46);
    // The spacing fields cannot go below zero; the indent fields get no range, so they take any
    // int.
    for (ParagraphSpinEdit* field : {spaceBefore, spaceAfter, lineSpacing})
        field->setRange(0, std::numeric_limits<int>::max());
    // Arrows step line spacing by 5 rather than the field's default increment.
    lineSpacing->setIncrement(5);

    okButton = makeButton(this, QStringLiteral("&Apply"), 137);
    // As the default button, Apply is pressed by Enter.
    okButton->setDefault(true);
    cancelButton = makeButton(this, QStringLiteral("&Cancel"), 221);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    enableVersionedControls();
}

void ParagraphDialog::enableVersionedControls()
{
    // The spacing group is enabled only for rich edit version 2 or later; its fields are still
    // loaded and stored either way.
    spacingBox->setEnabled(RichTextEdit::richEditVersion() >= 2);
}

int ParagraphDialog::alignmentIndex() const
{
    // checkedId is -1 when no button is checked.
    return m_alignmentItems->checkedId();
}

void ParagraphDialog::setAlignmentIndex(int index)
{
    // Justify has no item of its own: like any index past the end it selects the last one.
    if (index < 0) {
        // An exclusive group will not let its checked button be unchecked, so exclusivity is
        // lifted while it is cleared.
        m_alignmentItems->setExclusive(false);
        if (QAbstractButton* checked = m_alignmentItems->checkedButton())
            checked->setChecked(false);
        m_alignmentItems->setExclusive(true);
        return;
    }
    // For example, index 3 selects Center (item 2).
    m_alignmentItems->button(std::min(index, 2))->setChecked(true);
}

void ParagraphDialog::loadFrom(const ParagraphAttributes& attributes)
{
    leftIndent->setValue(attributes.leftIndent());
    rightIndent->setValue(attributes.rightIndent());
    firstIndent->setValue(attributes.firstIndent());
    // The attribute's alignment passes straight through as an item index; a negative one clears
    // the group.
    setAlignmentIndex(attributes.alignment());
    spaceBefore->setValue(attributes.spaceBefore());
    spaceAfter->setValue(attributes.spaceAfter());
    lineSpacing->setValue(attributes.lineSpacing());
}

void ParagraphDialog::storeTo(ParagraphAttributes& attributes) const
{
    attributes.setLeftIndent(leftIndent->value());
    attributes.setRightIndent(rightIndent->value());
    attributes.setFirstIndent(firstIndent->value());
    // Only when the editor had no window to read from is no item chosen; writing an
    // alignment then would invent one.
    if (alignmentIndex() >= 0)
        attributes.setAlignment(ParagraphAlignment(alignmentIndex()));
    attributes.setSpaceBefore(spaceBefore->value());
    attributes.setSpaceAfter(spaceAfter->value());
    // A field value of 0 means single spacing; any positive value becomes an "at least" line
    // height in points.
    attributes.setLineSpacingRule(lineSpacing->value() <= 0 ? lsSingle : lsAtLeast);
    attributes.setLineSpacing(lineSpacing->value());
}

bool ParagraphDialog::editParagraphFormat()
{
    ParagraphAttributes& attributes = m_editor.paragraphAttributes();
    loadFrom(attributes);
    // Values are written back only on Apply; Cancel or closing leaves the attributes as they were
    // loaded.
    if (exec() != QDialog::Accepted)
        return false;
    storeTo(attributes);
    return true;
}

} // namespace scrivolt
