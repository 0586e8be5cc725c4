// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "spelling/DictionarySpellControl.h"

#include "platform/Prompts.h"
#include "platform/Services.h"

namespace scrivolt {

DictionarySpellControl::DictionarySpellControl(CorrectionPrompt& prompt, PersonalWordList& personalWords,
                                               QString folder)
    : m_prompt(prompt), m_personalWords(personalWords), m_folder(std::move(folder))
{
    // When no dictionary is installed, the default language is empty, setLanguage refuses it, and
    // checkText later reports the missing dictionary.
    setLanguage(SpellChecker::defaultLanguage(m_folder));
}

bool DictionarySpellControl::setLanguage(const QString& language)
{
    // A language that is not installed keeps the dictionary in use.
    if (!SpellChecker::availableLanguages(m_folder).contains(language) || !m_checker.load(language, m_folder))
        return false;
    // load() starts a fresh dictionary, so the personal words are added again after each language
    // change.
    for (const QString& word : m_personalWords.words())
        m_checker.addWord(word);
    return true;
}

void DictionarySpellControl::clearCounts()
{
    m_wordCount = 0;
    m_replaceCount = 0;
}

bool DictionarySpellControl::isKnown(const QString& word) const
{
    // The two set lookups come first; Hunspell is asked only when neither set holds the word.
    return m_ignored.contains(word) || m_personalWords.contains(word) || m_checker.isCorrect(word);
}

void DictionarySpellControl::replaceWith(const QString& word, const QString& replacement)
{
    // Changing a word into itself replaces nothing and is not counted.
    if (replacement.isEmpty() || replacement == word)
        return;
    m_replacement = replacement;
    ++m_replaceCount;
}

void DictionarySpellControl::checkText(const QString& text)
{
    // Reset on each call, so replacementWord() and resultCode() describe this word only.
    m_replacement.clear();
    m_result = resultOk;
    if (!m_checker.isLoaded()) {
        // Without a dictionary every word would be wrong: say so once and end the pass.
        raise(events().checkError);
        if (m_popupError)
            services().prompts->message(MessageKind::Error, QString::fromLatin1(noDictionaryMessage));
        m_result = resultCancelled;
        raise(events().complete);
        return;
    }
    // Counts every word that is checked, known or not, but not the pass that ends for lack of a
    // dictionary.
    ++m_wordCount;
    raise(events().checkStatus);
    if (isKnown(text)) {
        raise(events().complete);
        return;
    }
    // A Change All answer from earlier applies without asking. misspelled is raised, but not
    // afterPopup, since no prompt was shown.
    if (const auto change = m_changes.constFind(text); change != m_changes.cend()) {
        replaceWith(text, *change);
        raise(events().misspelled);
        raise(events().complete);
        return;
    }
    // Only SwitchLanguage can repeat the prompt: if the new dictionary still rejects the word, it
    // is asked again; every other answer ends the loop.
    for (;;) {
        const CorrectionAnswer answer = m_prompt.ask(
            {text, m_checker.suggestions(text), m_checker.language(), SpellChecker::availableLanguages(m_folder)});
        using Action = CorrectionAnswer::Action;
        switch (answer.action) {
        case Action::SwitchLanguage:
            setLanguage(answer.text);
            if (isKnown(text))
                break;
            continue;
        case Action::ChangeAll:
            m_changes.insert(text, answer.text);
            replaceWith(text, answer.text);
            break;
        case Action::Change:
            replaceWith(text, answer.text);
            break;
        case Action::IgnoreAll:
            m_ignored.insert(text);
            break;
        case Action::Add:
            // A failed file write is ignored here. The word stays known for this session through
            // the set and the checker.
            m_personalWords.add(text);
            m_checker.addWord(text);
            break;
        case Action::Ignore:
            break;
        case Action::Cancel:
            // The events below are still raised, with complete last, so a cancelled pass ends the
            // same way as any other.
            m_result = resultCancelled;
            break;
        }
        break;
    }
    raise(events().misspelled);
    raise(events().afterPopup);
    raise(events().complete);
}

} // namespace scrivolt
