// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/PrintDialog.h"

#include <QList>

#include <deque>
#include <string>
#include <vector>

namespace scrivolt {

// The test double of the print dialog, installed for its lifetime: answers each showing
// from a script and records the range each showing was preset to. A showing the script
// does not expect is answered as a cancel and reported by problems().
class ScriptedPrintDialog : public PrintDialog {
public:
    ScriptedPrintDialog();
    ~ScriptedPrintDialog() override;
    ScriptedPrintDialog(const ScriptedPrintDialog&) = delete;
    ScriptedPrintDialog& operator=(const ScriptedPrintDialog&) = delete;

    // The next showing is confirmed with this range; nullopt cancels it.
    void expectShow(std::optional<PrintRange> answer);

    const QList<PrintRange>& presets() const { return m_presets; }
    std::vector<std::string> problems() const;

    std::optional<PrintRange> execute(Printing& printing, PrintRange preset) override;

private:
    std::deque<std::optional<PrintRange>> m_script;
    QList<PrintRange> m_presets;
    int m_unexpected = 0;
    PrintDialog* m_previous;
};

} // namespace scrivolt
