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
    // Fixed client size of 208 by 275 pixels; every child below is placed by absolute geometry
    // within it.
    setUpFixedDialog(*this, QStringLiteral("Numbering"), QSize(208, 275));

    numberingGroup = new QGroupBox(QStringLiteral("Numbering"), this);
    numberingGroup->setGeometry(13, 7, 180, 218);
    numberingGroup->setFont(paraDialogFont(true));

    // Captions and fields run in the same order as the list kinds, nmNone first, matching
    // numberingButtons.
    const char* captions[] = {"None", "Bullet", "Arabic", "LowCase Letters", "Upcase Letters",
                              "LowCase Roman", "Upcase Roman"};
    QRadioButton** fields[] = {&noneButton, &bulletButton, &arabicButton, &lowerLetterButton,
                               &upperLetterButton, &lowerRomanButton, &upperRomanButton};
    for (int i = 0; i < 7; ++i) {
        // One parent for all seven, so that checking one unchecks the others. Positions are
        // given in the window's coordinates, 27.5 pixels apart.
        auto* button = new QRadioButton(QString::fromLatin1(captions[i]), numberingGroup);
        button->setFont(paraDialogFont(false));
        // Subtracting the group's origin (13, 7) turns window coordinates into group coordinates:
        // i = 3 gives 34 + 165/2 = 34 + 82 = 116 in the window, 109 in the group, at x 28. Integer
        // division makes the steps alternate between 27 and 28 pixels.
        button->setGeometry(41 - numberingGroup->x(), 34 + i * 55 / 2 - numberingGroup->y(), 130, 17);
        *fields[i] = button;
    }
    connect(noneButton, &QRadioButton::clicked, this, &NumberingDialog::chooseNone);
    connect(bulletButton, &QRadioButton::clicked, this, &NumberingDialog::chooseBullet);
    connect(arabicButton, &QRadioButton::clicked, this, &NumberingDialog::chooseArabic);
    connect(lowerLetterButton, &QRadioButton::clicked, this, &NumberingDialog::chooseLowerLetters);
    connect(upperLetterButton, &QRadioButton::clicked, this, &NumberingDialog::chooseUpperLetters);
    connect(lowerRomanButton, &QRadioButton::clicked, this, &NumberingDialog::chooseLowerRoman);
    connect(upperRomanButton, &QRadioButton::clicked, this, &NumberingDialog::chooseUpperRoman);

    closeButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                QStringLiteral(" &Close"), this);
    closeButton->setGeometry(74, 236, 60, 30);
    // Not auto-default, so the Close button does not become the default button when it gets focus.
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &NumberingDialog::closeNumbering);
}

std::array<QRadioButton*, 7> NumberingDialog::numberingButtons() const
{
    return {noneButton, bulletButton, arabicButton, lowerLetterButton,
            upperLetterButton, lowerRomanButton, upperRomanButton};
}

void NumberingDialog::showModal()
{
    // exec blocks until the window closes; every way of closing passes through done.
    exec();
}

void NumberingDialog::applyNumbering(NumberingStyle numbering)
{
    // Writes at once to the editor's paragraph attributes; nothing in this dialog reverts it when
    // the window closes.
    m_editor.paragraphAttributes().setNumbering(numbering);
}

void NumberingDialog::chooseNone() { applyNumbering(nmNone); }
void NumberingDialog::chooseBullet() { applyNumbering(nmBullet); }
void NumberingDialog::chooseArabic() { applyNumbering(nmArabic); }
void NumberingDialog::chooseLowerLetters() { applyNumbering(nmLowerLetter); }
void NumberingDialog::chooseUpperLetters() { applyNumbering(nmUpperLetter); }
void NumberingDialog::chooseLowerRoman() { applyNumbering(nmLowerRoman); }
void NumberingDialog::chooseUpperRoman() { applyNumbering(nmUpperRoman); }

void NumberingDialog::closeNumbering()
{
    // QDialog turns the close into reject, which reaches done and so resets the buttons.
    close();
}

void NumberingDialog::resetChoice()
{
    // Exclusive buttons refuse to be unchecked one by one; lift the rule for the reset.
    for (QRadioButton* button : numberingButtons()) {
        // With auto-exclusivity off a checked button can be unchecked; switching it back on
        // restores the group behaviour for the next opening.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    // Hands keyboard focus back to the editor once the window is gone.
    m_editor.setFocus();
}

// The close button, the title bar's close box and Escape all end here.
void NumberingDialog::done(int result)
{
    // The base call comes first, so the modal loop ends and the window hides before the buttons
    // are cleared and focus moves.
    QDialog::done(result);
    resetChoice();
}

} // namespace scrivolt
