// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The spelling check of a whole document: it walks a copy of the text taken at the start,
// hands each word to the checker control and keeps the document position in step with
// the text position, so that replacements made meanwhile do not shift later selections.
// The summary of the last completed check stays for the next one.

#include <QElapsedTimer>
#include <QString>

namespace scrivolt {

class SpellCheckControl;
class SpellingDocument;

class SpellingPass {
public:
    static constexpr const char* noTextMessage = "There is no Text to Spell Check.";

    SpellingPass(SpellingDocument& document, SpellCheckControl& control);

    // The whole check, from the empty-document message to the summary box.
    void run();
    // The walk over the text alone (the part run() wraps).
    void checkDocument();

    const QString& summary() const { return m_summary; }

    // Letters of the pass; an apostrophe continues a word but never starts one.
    static bool isLetter(QChar c);

private:
    void applyReplacement();
    void setSummary();
    void pumpMessages();

    SpellingDocument& m_document;
    SpellCheckControl& m_control;
    QString m_text;
    int m_textPos = 1;
    int m_docPos = 1;
    int m_wordStart = 1;
    // The checker may raise both of its replacement events for one word; the word in the
    // document is replaced by the first only.
    bool m_replaced = false;
    bool m_keptApostrophe = false;
    bool m_running = false;
    QElapsedTimer m_pumpClock;
    QString m_summary;
};

} // namespace scrivolt
