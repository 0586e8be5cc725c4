// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The word-count window: six figures about the editor's document, computed afresh each
// time the window is activated.

#include <QDialog>

class QLabel;
class QPushButton;

namespace scrivolt {

class RichTextEdit;

class WordCountDialog : public QDialog {
public:
    explicit WordCountDialog(RichTextEdit& editor, QWidget* parent = nullptr);

    // Recounts the editor's Text and Lines into the value labels.
    void FormActivate();

    QLabel* Label1 = nullptr; // heading
    QWidget* dxContainer1 = nullptr; // captions
    QWidget* dxContainer2 = nullptr; // values
    QLabel* Label2 = nullptr;  // "Words"
    QLabel* Label3 = nullptr;  // "Characters"
    QLabel* Label4 = nullptr;  // "Non-AlphaNumeric Characters"
    QLabel* Label12 = nullptr; // "Total Characters"
    QLabel* Label5 = nullptr;  // "Lines"
    QLabel* Label6 = nullptr;  // "Words per Line"
    QLabel* Label7 = nullptr;  // words
    QLabel* Label8 = nullptr;  // word characters
    QLabel* Label9 = nullptr;  // separator characters
    QLabel* Label13 = nullptr; // all characters
    QLabel* Label10 = nullptr; // lines
    QLabel* Label11 = nullptr; // words per line
    QPushButton* dxButton1 = nullptr; // "&OK"

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    RichTextEdit& m_editor;
};

} // namespace scrivolt
