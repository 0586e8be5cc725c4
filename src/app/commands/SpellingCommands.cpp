// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/SpellingCommands.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/commands/EditorSpellingDocument.h"
#include "dialogs/SpellingCorrectionDialog.h"
#include "spelling/DictionarySpellControl.h"
#include "spelling/PersonalWordList.h"
#include "spelling/SpellingPass.h"

namespace scrivolt {

// The correction dialog asks about the word in the document, so the word is shown first.
class SpellingCommands::ShownWordPrompt : public CorrectionPrompt {
public:
    ShownWordPrompt(CorrectionPrompt& dialog, SpellingDocument& document) : m_dialog(dialog), m_document(document) {}

    // Selects the questioned word in the editor before the dialog opens, then returns the dialog's
    // answer unchanged.
    CorrectionAnswer ask(const CorrectionRequest& request) override
    {
        m_document.showSelection();
        return m_dialog.ask(request);
    }

private:
    CorrectionPrompt& m_dialog;
    SpellingDocument& m_document;
};

SpellingCommands::SpellingCommands(CommandHost& host) : m_host(host) {}

// Defined here, where the owned types are complete, as std::unique_ptr needs them complete to
// delete them.
SpellingCommands::~SpellingCommands() = default;

void SpellingCommands::registerCommands(CommandRegistry& registry)
{
    using enum CommandId;
    registry.add({
        {CheckSpelling, "Spelling...", QKeySequence(Qt::Key_F7), "Spell Checker|Checks all Text for Spelling Errors.",
         [this] { checkSpelling(); }},
    });
}

void SpellingCommands::createChecker()
{
    m_personalWords = std::make_unique<PersonalWordList>();
    // Parented to the main window, which deletes it; unlike the other parts it is not held by a
    // unique_ptr.
    m_dialog = new SpellingCorrectionDialog(&m_host.asWidget());
    m_document = std::make_unique<EditorSpellingDocument>(m_host.editor(), [this] { m_host.focusEditor(); });
    // The order matters: each object takes references to the ones built before it, and the pass
    // ties the document to the checker last.
    m_prompt = std::make_unique<ShownWordPrompt>(*m_dialog, *m_document);
    m_control = std::make_unique<DictionarySpellControl>(*m_prompt, *m_personalWords);
    m_pass = std::make_unique<SpellingPass>(*m_document, *m_control);
}

void SpellingCommands::checkSpelling()
{
    // Built on the first check and reused after, so the personal word list and the dialog last for
    // the session.
    if (!m_pass)
        createChecker();
    m_pass->run();
}

} // namespace scrivolt
