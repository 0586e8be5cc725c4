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

constexpr int kRowHeight = 22;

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
    button->setGeometry(10, 22 + index * 26, 72, kRowHeight);
    items->addButton(button, index);
    return button;
}

QPushButton* makeButton(QWidget* parent, const QString& caption, int x)
{
    auto* button = new QPushButton(caption, parent);
    button->setFont(paraDialogFont(false));
    button->setGeometry(x, 217, 72, 30);
    return button;
}

} // namespace

ParagraphDialog::ParagraphDialog(RichTextEdit& editor, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags),
      m_editor(editor)
{
    setUpFixedDialog(*this, QStringLiteral("Paragraph Formatting"), QSize(307, 254));

    IndentBox = makeGroup(QStringLiteral(" Indentation "), this, QRect(12, 8, 185, 105));
    LeftIndent = makeField(IndentBox, QStringLiteral("&Left: "), LeftLabel, 10, 22, 80, 85);
    RightIndent = makeField(IndentBox, QStringLiteral("&Right: "), RightLabel, 10, 48, 80, 85);
    FirstIndent = makeField(IndentBox, QStringLiteral("&First line: "), FirstLabel, 10, 74, 80, 85);

    Alignment = makeGroup(QStringLiteral(" Alignment "), this, QRect(204, 8, 89, 105));
    m_alignmentItems = new QButtonGroup(this);
    AlignLeft = makeItem(Alignment, m_alignmentItems, QStringLiteral("Left"), 0);
    AlignRight = makeItem(Alignment, m_alignmentItems, QStringLiteral("Right"), 1);
    AlignCenter = makeItem(Alignment, m_alignmentItems, QStringLiteral("Center"), 2);

    SpacingBox = makeGroup(QStringLiteral(" Spacing "), this, QRect(12, 116, 281, 93));
    SpaceBefore = makeField(SpacingBox, QStringLiteral("Space &before: "), BeforeLabel, 10, 26, 84, 52);
    SpaceAfter = makeField(SpacingBox, QStringLiteral("Space &after: "), AfterLabel, 10, 58, 84, 52);
    LineSpacing = makeField(SpacingBox, QStringLiteral("Li&ne spacing: "), LineSpacingLabel, 156, 26, 76, 46);
    for (ParagraphSpinEdit* field : {SpaceBefore, SpaceAfter, LineSpacing})
        field->SetRange(0, std::numeric_limits<int>::max());
    LineSpacing->SetIncrement(5);

    OkButton = makeButton(this, QStringLiteral("&Apply"), 137);
    OkButton->setDefault(true);
    CancelButton = makeButton(this, QStringLiteral("&Cancel"), 221);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    enableVersionedControls();
}

void ParagraphDialog::enableVersionedControls()
{
    SpacingBox->setEnabled(RichTextEdit::RichEditVersion() >= 2);
}

int ParagraphDialog::AlignmentIndex() const
{
    return m_alignmentItems->checkedId();
}

void ParagraphDialog::SetAlignmentIndex(int index)
{
    // Justify has no item of its own: like any index past the end it selects the last one.
    if (index < 0) {
        m_alignmentItems->setExclusive(false);
        if (QAbstractButton* checked = m_alignmentItems->checkedButton())
            checked->setChecked(false);
        m_alignmentItems->setExclusive(true);
        return;
    }
    m_alignmentItems->button(std::min(index, 2))->setChecked(true);
}

void ParagraphDialog::LoadFrom(const ParagraphAttributes& attributes)
{
    LeftIndent->SetValue(attributes.LeftIndent());
    RightIndent->SetValue(attributes.RightIndent());
    FirstIndent->SetValue(attributes.FirstIndent());
    SetAlignmentIndex(attributes.Alignment());
    SpaceBefore->SetValue(attributes.SpaceBefore());
    SpaceAfter->SetValue(attributes.SpaceAfter());
    LineSpacing->SetValue(attributes.LineSpacing());
}

void ParagraphDialog::StoreTo(ParagraphAttributes& attributes) const
{
    attributes.SetLeftIndent(LeftIndent->Value());
    attributes.SetRightIndent(RightIndent->Value());
    attributes.SetFirstIndent(FirstIndent->Value());
    // Only when the editor had no window to read from is no item chosen; writing an
    // alignment then would invent one.
    if (AlignmentIndex() >= 0)
        attributes.SetAlignment(TParaAlignment(AlignmentIndex()));
    attributes.SetSpaceBefore(SpaceBefore->Value());
    attributes.SetSpaceAfter(SpaceAfter->Value());
    attributes.SetLineSpacingRule(LineSpacing->Value() <= 0 ? lsSingle : lsAtLeast);
    attributes.SetLineSpacing(LineSpacing->Value());
}

bool ParagraphDialog::EditParagraphFormat()
{
    ParagraphAttributes& attributes = m_editor.paragraphAttributes();
    LoadFrom(attributes);
    if (exec() != QDialog::Accepted)
        return false;
    StoreTo(attributes);
    return true;
}

} // namespace scrivolt
