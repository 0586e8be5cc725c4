// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "spelling/SpellingPass.h"

#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "platform/Services.h"
#include "spelling/SpellCheckControl.h"
#include "spelling/SpellingDocument.h"

#include <QScopeGuard>

namespace scrivolt {

namespace {

void processPending()
{
    services().messages->processPending();
}

// Between words the window gets its messages this often: enough to repaint and answer
// the user, while a repaint per word would cost more than the check itself.
constexpr qint64 pumpIntervalMs = 40;

constexpr QChar apostrophe = QLatin1Char('\'');

} // namespace

bool SpellingPass::isLetter(QChar c)
{
    const char16_t code = c.unicode();
    return (code >= 65 && code <= 90) || (code >= 97 && code <= 122) || (code >= 192 && code <= 214)
           || (code >= 216 && code <= 246) || (code >= 248 && code <= 412);
}

SpellingPass::SpellingPass(SpellingDocument& document, SpellCheckControl& control)
    : m_document(document), m_control(control)
{
    m_control.setEvents({
        .misspelled = [this] { applyReplacement(); m_document.takeFocus(); },
        .afterPopup = [this] { applyReplacement(); m_document.takeFocus(); },
        .complete = [this] { setSummary(); },
        .checkStatus = [this] { pumpMessages(); },
        .checkError = [this] { m_control.setPopupError(true); },
    });
}

void SpellingPass::run()
{
    // The pass lets messages run, so F7 can arrive while it works; a second pass over the
    // same state would pull the text from under the first.
    if (m_running)
        return;
    m_running = true;
    const auto done = qScopeGuard([this] { m_running = false; });
    if (m_document.text().isEmpty()) {
        services().prompts->message(MessageKind::Plain, QString::fromLatin1(noTextMessage));
        return;
    }
    m_document.select(0, 0);
    m_document.showSelection();
    m_control.clearCounts();
    m_textPos = 1;
    m_docPos = 1;
    processPending();
    m_text = m_document.text();
    processPending();
    checkDocument();
    processPending();
    services().prompts->message(MessageKind::Information, m_summary);
}

void SpellingPass::pumpMessages()
{
    if (m_pumpClock.isValid() && m_pumpClock.elapsed() < pumpIntervalMs)
        return;
    m_document.showSelection();
    processPending();
    m_pumpClock.start();
}

void SpellingPass::checkDocument()
{
    const int n = int(m_text.size());
    while (m_textPos <= n) {
        pumpMessages();
        const QChar c = m_text.at(m_textPos - 1);
        if (!isLetter(c)) {
            if (c != QLatin1Char('\r'))
                ++m_docPos;
            ++m_textPos;
            continue;
        }
        int wordEnd = m_textPos + 1;
        while (wordEnd <= n && (isLetter(m_text.at(wordEnd - 1)) || m_text.at(wordEnd - 1) == apostrophe))
            ++wordEnd;
        const int length = wordEnd - m_textPos;
        m_document.select(m_docPos - 1, length);
        QString word = m_text.mid(m_textPos - 1, length);
        m_document.takeFocus();
        m_wordStart = m_docPos;
        m_docPos += length;
        m_textPos = wordEnd;
        m_keptApostrophe = word.endsWith(apostrophe);
        if (m_keptApostrophe)
            word.chop(1);
        m_document.takeFocus();
        m_replaced = false;
        m_control.checkText(word);
        m_document.takeFocus();
        pumpMessages();
        if (m_control.resultCode() == SpellCheckControl::resultCancelled) {
            m_document.showSelection();
            return;
        }
    }
    m_document.select(0, 0);
    m_document.showSelection();
    processPending();
}

void SpellingPass::applyReplacement()
{
    const QString replacement = m_control.replacementWord();
    if (replacement.isEmpty() || m_replaced)
        return;
    m_replaced = true;
    // The selection covers a trailing apostrophe that was not checked; the replacement
    // takes the place of the checked word only, so a possessive keeps its apostrophe.
    const int kept = m_keptApostrophe ? 1 : 0;
    if (kept)
        m_document.select(m_wordStart - 1, m_docPos - m_wordStart - kept);
    m_document.replaceSelection(replacement);
    m_docPos = m_wordStart + int(replacement.size()) + kept;
}

void SpellingPass::setSummary()
{
    if (m_control.resultCode() != SpellCheckControl::resultOk) {
        m_summary = QStringLiteral("Spelling check Canceled");
        return;
    }
    const QString indent(14, QLatin1Char(' '));
    m_summary = QStringLiteral("*** Document Spell-Check Completed ***\r\n\r\n") + indent
                + QString::number(m_control.wordCount()) + QStringLiteral(" words checked.\r\n\r\n") + indent
                + QString::number(m_control.replaceCount()) + QStringLiteral(" words replaced.");
}

} // namespace scrivolt
