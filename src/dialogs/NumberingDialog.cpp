// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/NumberingDialog.h"

#include "dialogs/ParagraphDialogFont.h"
#include "editor/ParagraphAttributes.h"
#include "editor/RichTextEdit.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace scrivolt {

NumberingDialog::NumberingDialog(RichTextEdit& editor, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags),
      m_editor(editor)
{
    setUpFixedDialog(*this, QStringLiteral("Numbering"), QSize(208, 275));

    RadioGroup1 = new QGroupBox(QStringLiteral("Numbering"), this);
    RadioGroup1->setGeometry(13, 7, 180, 218);
    RadioGroup1->setFont(paraDialogFont(true));

    const char* captions[] = {"None", "Bullet", "Arabic", "LowCase Letters", "Upcase Letters",
                              "LowCase Roman", "Upcase Roman"};
    QRadioButton** fields[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4,
                               &RadioButton5, &RadioButton6, &RadioButton7};
    for (int i = 0; i < 7; ++i) {
        // One parent for all seven, so that checking one unchecks the others. Positions are
        // given in the window's coordinates, 27.5 pixels apart.
        auto* button = new QRadioButton(QString::fromLatin1(captions[i]), RadioGroup1);
        button->setFont(paraDialogFont(false));
        button->setGeometry(41 - RadioGroup1->x(), 34 + i * 55 / 2 - RadioGroup1->y(), 130, 17);
        *fields[i] = button;
    }
    connect(RadioButton1, &QRadioButton::clicked, this, &NumberingDialog::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &NumberingDialog::RadioButton2Click);
    connect(RadioButton3, &QRadioButton::clicked, this, &NumberingDialog::RadioButton3Click);
    connect(RadioButton4, &QRadioButton::clicked, this, &NumberingDialog::RadioButton4Click);
    connect(RadioButton5, &QRadioButton::clicked, this, &NumberingDialog::RadioButton5Click);
    connect(RadioButton6, &QRadioButton::clicked, this, &NumberingDialog::RadioButton6Click);
    connect(RadioButton7, &QRadioButton::clicked, this, &NumberingDialog::RadioButton7Click);

    dxButton1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                QStringLiteral(" &Close"), this);
    dxButton1->setGeometry(74, 236, 60, 30);
    dxButton1->setAutoDefault(false);
    connect(dxButton1, &QPushButton::clicked, this, &NumberingDialog::dxButton1Click);
}

std::array<QRadioButton*, 7> NumberingDialog::RadioButtons() const
{
    return {RadioButton1, RadioButton2, RadioButton3, RadioButton4,
            RadioButton5, RadioButton6, RadioButton7};
}

void NumberingDialog::ShowModal()
{
    exec();
}

void NumberingDialog::applyNumbering(TNumbering numbering)
{
    m_editor.paragraphAttributes().SetNumbering(numbering);
}

void NumberingDialog::RadioButton1Click() { applyNumbering(nmNone); }
void NumberingDialog::RadioButton2Click() { applyNumbering(nmBullet); }
void NumberingDialog::RadioButton3Click() { applyNumbering(nmArabic); }
void NumberingDialog::RadioButton4Click() { applyNumbering(nmLowerLetter); }
void NumberingDialog::RadioButton5Click() { applyNumbering(nmUpperLetter); }
void NumberingDialog::RadioButton6Click() { applyNumbering(nmLowerRoman); }
void NumberingDialog::RadioButton7Click() { applyNumbering(nmUpperRoman); }

void NumberingDialog::dxButton1Click()
{
    close();
}

void NumberingDialog::FormClose()
{
    // Exclusive buttons refuse to be unchecked one by one; lift the rule for the reset.
    for (QRadioButton* button : RadioButtons()) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    m_editor.setFocus();
}

// The close button, the title bar's close box and Escape all end here.
void NumberingDialog::done(int result)
{
    QDialog::done(result);
    FormClose();
}

} // namespace scrivolt
