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
    void recount();

    QLabel* headingLabel = nullptr;
    // Two framed columns: the row captions and, beside them, the figures.
    QWidget* captionPanel = nullptr;
    QWidget* valuePanel = nullptr;
    QLabel* wordsCaption = nullptr;
    QLabel* charactersCaption = nullptr;
    QLabel* separatorsCaption = nullptr;
    QLabel* totalCharactersCaption = nullptr;
    QLabel* linesCaption = nullptr;
    QLabel* wordsPerLineCaption = nullptr;
    QLabel* wordsValue = nullptr;
    QLabel* charactersValue = nullptr;
    QLabel* separatorsValue = nullptr;
    QLabel* totalCharactersValue = nullptr;
    QLabel* linesValue = nullptr;
    QLabel* wordsPerLineValue = nullptr;
    QPushButton* okButton = nullptr;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    RichTextEdit& m_editor;
};

} // namespace scrivolt
