// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/SpellingCorrectionDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace scrivolt::test {
namespace {

using Action = CorrectionAnswer::Action;

// One request is used by every case; the language box lists its three codes, with "af_ZA" at index
// 0.
const CorrectionRequest request{"recieve", {"receive", "relieve"}, "en_US", {"af_ZA", "en_GB", "en_US"}};

TEST(SpellingCorrectionDialog, EachChoiceAnswersWithWhatTheUserPickedOrTyped)
{
    const struct {
        const char* name;
        std::function<void(SpellingCorrectionDialog&)> act;
        Action action;
        const char* text;
    } cases[] = {
        {"first suggestion", [](auto& d) { d.button(Action::Change)->click(); }, Action::Change, "receive"},
        {"other suggestion", [](auto& d) {
             d.suggestionList().setCurrentRow(1);
             d.button(Action::ChangeAll)->click();
         }, Action::ChangeAll, "relieve"},
        {"typed", [](auto& d) {
             // Typed text replaces the selected suggestion as the answer.
             d.replacementEdit().setText("perceive");
             d.button(Action::Change)->click();
         }, Action::Change, "perceive"},
        {"ignore all", [](auto& d) { d.button(Action::IgnoreAll)->click(); }, Action::IgnoreAll, ""},
        {"add", [](auto& d) { d.button(Action::Add)->click(); }, Action::Add, ""},
        {"language", [](auto& d) { d.languageBox().setCurrentIndex(0); }, Action::SwitchLanguage, "af_ZA"},
        {"closed", [](auto& d) { d.reject(); }, Action::Cancel, ""},
    };
    // One dialog is reused for all cases, so each ask must start over from the request.
    SpellingCorrectionDialog dialog;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The timer fires inside ask's modal loop, once the request has been presented.
        QTimer::singleShot(0, &dialog, [&] { testCase.act(dialog); });
        const CorrectionAnswer answer = dialog.ask(request);
        EXPECT_EQ(answer.action, testCase.action);
        EXPECT_EQ(answer.text, QString::fromLatin1(testCase.text));
    }
}

TEST(SpellingCorrectionDialog, ChangeNeedsAReplacement)
{
    SpellingCorrectionDialog dialog;
    // With no suggestions and nothing typed, both change buttons start disabled.
    dialog.present({"xqzzy", {}, "en_US", {"en_US"}});
    EXPECT_FALSE(dialog.button(Action::Change)->isEnabled());
    EXPECT_FALSE(dialog.button(Action::ChangeAll)->isEnabled());
    dialog.replacementEdit().setText("fuzzy");
    EXPECT_TRUE(dialog.button(Action::Change)->isEnabled());
    // The language code "en_US" is shown as its English name.
    EXPECT_EQ(dialog.languageBox().currentText(), "English (United States)");
}

} // namespace
} // namespace scrivolt::test
