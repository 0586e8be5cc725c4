// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "support/ScriptedPrintDialog.h"

namespace scrivolt {

// The constructor installs this dialog and keeps the one it replaces, which the destructor puts
// back.
ScriptedPrintDialog::ScriptedPrintDialog() : m_previous(installPrintDialog(this)) {}

ScriptedPrintDialog::~ScriptedPrintDialog()
{
    installPrintDialog(m_previous);
}

void ScriptedPrintDialog::expectShow(std::optional<PrintRange> answer)
{
    m_script.push_back(answer);
}

std::vector<std::string> ScriptedPrintDialog::problems() const
{
    std::vector<std::string> problems;
    if (m_unexpected > 0)
        problems.push_back(std::to_string(m_unexpected) + " unexpected print dialog(s)");
    if (!m_script.empty())
        problems.push_back(std::to_string(m_script.size()) + " scripted print dialog(s) never shown");
    return problems;
}

std::optional<PrintRange> ScriptedPrintDialog::execute(Printing&, PrintRange preset)
{
    // The preset is recorded before the script is checked, so presets() also lists showings that
    // were not expected.
    m_presets << preset;
    if (m_script.empty()) {
        // An unscripted showing counts as a problem and is answered as a cancel.
        ++m_unexpected;
        return std::nullopt;
    }
    const std::optional<PrintRange> answer = m_script.front();
    m_script.pop_front();
    return answer;
}

} // namespace scrivolt
