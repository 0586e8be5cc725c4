// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The spelling check of the Tools menu: the pass over the editor's text with the
// dictionary checker and its correction dialog. The summary of the last check is kept.

#include <memory>

namespace scrivolt {

class CommandHost;
class CommandRegistry;
class DictionarySpellControl;
class EditorSpellingDocument;
class PersonalWordList;
class SpellingCorrectionDialog;
class SpellingPass;

class SpellingCommands {
public:
    explicit SpellingCommands(CommandHost& host);
    ~SpellingCommands();

    void registerCommands(CommandRegistry& registry);

    void checkSpelling();

private:
    class ShownWordPrompt;
    void createChecker();

    CommandHost& m_host;
    // Created on the first check: loading a dictionary takes a moment the start-up
    // should not pay.
    std::unique_ptr<PersonalWordList> m_personalWords;
    SpellingCorrectionDialog* m_dialog = nullptr;
    std::unique_ptr<EditorSpellingDocument> m_document;
    std::unique_ptr<ShownWordPrompt> m_prompt;
    std::unique_ptr<DictionarySpellControl> m_control;
    std::unique_ptr<SpellingPass> m_pass;
};

} // namespace scrivolt
