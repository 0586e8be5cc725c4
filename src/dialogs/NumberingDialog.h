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
    void ShowModal();

    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void RadioButton7Click();
    void dxButton1Click();
    // Runs on every close, whichever way the window was closed.
    void FormClose();

    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QRadioButton* RadioButton6 = nullptr;
    QRadioButton* RadioButton7 = nullptr;
    QPushButton* dxButton1 = nullptr;

    // The buttons in the order of their list kinds, nmNone first.
    std::array<QRadioButton*, 7> RadioButtons() const;

    void done(int result) override;

private:
    void applyNumbering(TNumbering numbering);

    RichTextEdit& m_editor;
};

} // namespace scrivolt
