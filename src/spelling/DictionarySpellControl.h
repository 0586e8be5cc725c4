// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The spell-checker control over a Hunspell dictionary and the personal word list. Words
// the user chose to ignore or to change everywhere are remembered for the program's
// session; the counters only until clearCounts().

#include "spelling/CorrectionPrompt.h"
#include "spelling/PersonalWordList.h"
#include "spelling/SpellCheckControl.h"
#include "spelling/SpellChecker.h"

#include <QHash>
#include <QSet>

namespace scrivolt {

class DictionarySpellControl : public SpellCheckControl {
public:
    static constexpr const char* noDictionaryMessage =
        "No spelling dictionary is installed. Install a Hunspell dictionary "
        "(for example the package hunspell-en-us) and check the spelling again.";

    // `folder` holds the dictionaries; the language starts as the default one there.
    DictionarySpellControl(CorrectionPrompt& prompt, PersonalWordList& personalWords,
                           QString folder = SpellChecker::dictionaryFolder());

    void clearCounts() override;
    void checkText(const QString& text) override;
    QString replacementWord() const override { return m_replacement; }
    int resultCode() const override { return m_result; }
    int wordCount() const override { return m_wordCount; }
    int replaceCount() const override { return m_replaceCount; }
    void setPopupError(bool popup) override { m_popupError = popup; }

    QString language() const { return m_checker.language(); }
    bool setLanguage(const QString& language);

private:
    bool isKnown(const QString& word) const;
    void replaceWith(const QString& word, const QString& replacement);

    CorrectionPrompt& m_prompt;
    PersonalWordList& m_personalWords;
    QString m_folder;
    SpellChecker m_checker;
    QSet<QString> m_ignored;
    QHash<QString, QString> m_changes;
    QString m_replacement;
    int m_result = resultOk;
    int m_wordCount = 0;
    int m_replaceCount = 0;
    bool m_popupError = false;
};

} // namespace scrivolt
