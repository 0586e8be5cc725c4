// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// What the checker asks the user about a word its dictionary does not know. The dialog
// implements it; tests script it.

#include <QString>
#include <QStringList>

namespace scrivolt {

struct CorrectionRequest {
    QString word;
    QStringList suggestions;
    QString language;        // the dictionary in use
    QStringList languages;   // the dictionaries installed
};

struct CorrectionAnswer {
    enum class Action { Change, ChangeAll, Ignore, IgnoreAll, Add, Cancel, SwitchLanguage };
    Action action = Action::Ignore;
    // The replacement for Change and Change All; the language for SwitchLanguage.
    QString text;
};

class CorrectionPrompt {
public:
    virtual ~CorrectionPrompt() = default;
    virtual CorrectionAnswer ask(const CorrectionRequest& request) = 0;
};

} // namespace scrivolt
