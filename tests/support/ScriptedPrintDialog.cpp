// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "support/ScriptedPrintDialog.h"

namespace scrivolt {

ScriptedPrintDialog::ScriptedPrintDialog() : previous_(installPrintDialog(this)) {}

ScriptedPrintDialog::~ScriptedPrintDialog()
{
    installPrintDialog(previous_);
}

void ScriptedPrintDialog::expectShow(std::optional<PrintRange> answer)
{
    script_.push_back(answer);
}

std::vector<std::string> ScriptedPrintDialog::problems() const
{
    std::vector<std::string> problems;
    if (unexpected_ > 0)
        problems.push_back(std::to_string(unexpected_) + " unexpected print dialog(s)");
    if (!script_.empty())
        problems.push_back(std::to_string(script_.size()) + " scripted print dialog(s) never shown");
    return problems;
}

std::optional<PrintRange> ScriptedPrintDialog::execute(Printing&, PrintRange preset)
{
    presets_ << preset;
    if (script_.empty()) {
        ++unexpected_;
        return std::nullopt;
    }
    const std::optional<PrintRange> answer = script_.front();
    script_.pop_front();
    return answer;
}

} // namespace scrivolt
