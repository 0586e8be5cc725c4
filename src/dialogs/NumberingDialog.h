// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The numbering window: seven radio buttons, each of which writes its list kind to the
// paragraphs of the editor's selection the moment it is clicked. There is no OK step,
// and the window does not show the numbering the selection already has: every opening
// starts with no button checked. Created once and shown modally as often as needed.

#include "document/TextModel.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace scrivolt {

class RichTextEdit;

class NumberingDialog : public QDialog {
public:
    NumberingDialog(RichTextEdit& editor, QWidget* parent);

    // Shows the window modally, centred on its parent; returns when it is closed.
    void showModal();

    void chooseNone();
    void chooseBullet();
    void chooseArabic();
    void chooseLowerLetters();
    void chooseUpperLetters();
    void chooseLowerRoman();
    void chooseUpperRoman();
    void closeNumbering();
    // Runs on every close, whichever way the window was closed.
    void resetChoice();

    QGroupBox* numberingGroup = nullptr;
    QRadioButton* noneButton = nullptr;
    QRadioButton* bulletButton = nullptr;
    QRadioButton* arabicButton = nullptr;
    QRadioButton* lowerLetterButton = nullptr;
    QRadioButton* upperLetterButton = nullptr;
    QRadioButton* lowerRomanButton = nullptr;
    QRadioButton* upperRomanButton = nullptr;
    QPushButton* closeButton = nullptr;

    // The buttons in the order of their list kinds, nmNone first.
    std::array<QRadioButton*, 7> numberingButtons() const;

    void done(int result) override;

private:
    void applyNumbering(NumberingStyle numbering);

    RichTextEdit& m_editor;
};

} // namespace scrivolt
