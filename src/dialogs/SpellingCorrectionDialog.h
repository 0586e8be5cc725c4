// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The spell checker's own dialog for a word its dictionary does not know: suggestions,
// the replacement to type or pick, and the dictionary language.

#include "spelling/CorrectionPrompt.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace scrivolt {

class SpellingCorrectionDialog : public QDialog, public CorrectionPrompt {
public:
    explicit SpellingCorrectionDialog(QWidget* parent = nullptr);

    // Shows the request modally; closing the dialog answers Cancel.
    CorrectionAnswer ask(const CorrectionRequest& request) override;
    // Fills the dialog without showing it (ask() does this first).
    void present(const CorrectionRequest& request);

    QPushButton* button(CorrectionAnswer::Action action) const;
    QLineEdit& replacementEdit() const { return *m_replacement; }
    QListWidget& suggestionList() const { return *m_suggestions; }
    QComboBox& languageBox() const { return *m_language; }
    // The answer of the button or language choice that closed the dialog.
    CorrectionAnswer answer() const { return m_answer; }

private:
    void finish(CorrectionAnswer::Action action);
    void enableChanges();

    QLineEdit* m_word = nullptr;
    QLineEdit* m_replacement = nullptr;
    QListWidget* m_suggestions = nullptr;
    QComboBox* m_language = nullptr;
    QList<std::pair<CorrectionAnswer::Action, QPushButton*>> m_buttons;
    CorrectionAnswer m_answer;
    bool m_filling = false;
};

} // namespace scrivolt
