// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/SpellingCorrectionDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace scrivolt {

namespace {

// "en_US" as the user reads it: "English (United States)".
QString languageTitle(const QString& name)
{
    // A name QLocale cannot read gives the C locale, and then the raw name is shown as it is.
    const QLocale locale(name);
    if (locale.language() == QLocale::C)
        return name;
    return QStringLiteral("%1 (%2)").arg(QLocale::languageToString(locale.language()),
                                         QLocale::territoryToString(locale.territory()));
}

} // namespace

// Lays out the fields in a four-row grid with the buttons in a third column spanning those rows;
// every button, a double-click on a suggestion and a language change close the dialog through
// finish.
SpellingCorrectionDialog::SpellingCorrectionDialog(QWidget* parent) : QDialog(parent)
{
    using Action = CorrectionAnswer::Action;
    setObjectName(QStringLiteral("SpellingCorrectionDialog"));
    setWindowTitle(QStringLiteral("Spelling"));
    auto* grid = new QGridLayout(this);

    m_word = new QLineEdit(this);
    // The unknown word is shown but not editable; changes are typed in the replacement field.
    m_word->setReadOnly(true);
    m_replacement = new QLineEdit(this);
    m_suggestions = new QListWidget(this);
    m_language = new QComboBox(this);
    auto* notFound = new QLabel(QStringLiteral("&Not in Dictionary:"), this);
    notFound->setBuddy(m_word);
    auto* changeTo = new QLabel(QStringLiteral("C&hange To:"), this);
    changeTo->setBuddy(m_replacement);
    auto* suggestions = new QLabel(QStringLiteral("&Suggestions:"), this);
    suggestions->setBuddy(m_suggestions);
    auto* language = new QLabel(QStringLiteral("&Dictionary Language:"), this);
    language->setBuddy(m_language);
    grid->addWidget(notFound, 0, 0);
    grid->addWidget(m_word, 0, 1);
    grid->addWidget(changeTo, 1, 0);
    grid->addWidget(m_replacement, 1, 1);
    grid->addWidget(suggestions, 2, 0, Qt::AlignTop);
    grid->addWidget(m_suggestions, 2, 1);
    grid->addWidget(language, 3, 0);
    grid->addWidget(m_language, 3, 1);

    auto* buttons = new QVBoxLayout;
    // This order is the order on screen; m_buttons keeps each action with its button for button().
    const std::pair<Action, const char*> captions[] = {
        {Action::Ignore, "&Ignore"},   {Action::IgnoreAll, "I&gnore All"}, {Action::Change, "&Change"},
        {Action::ChangeAll, "Change A&ll"}, {Action::Add, "&Add"},        {Action::Cancel, "Cancel"},
    };
    for (const auto& [action, caption] : captions) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        // With auto-default off, a focused button does not become the one Enter presses.
        button->setAutoDefault(false);
        // The action is copied into its own capture because a lambda cannot capture a structured
        // binding before C++20.
        connect(button, &QPushButton::clicked, this, [this, act = action] { finish(act); });
        buttons->addWidget(button);
        m_buttons.append({action, button});
    }
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 4, 1);

    // Picking a suggestion copies it into the replacement field, whose textChanged then updates
    // the Change buttons.
    connect(m_suggestions, &QListWidget::currentTextChanged, m_replacement, &QLineEdit::setText);
    connect(m_suggestions, &QListWidget::itemDoubleClicked, this, [this] { finish(Action::Change); });
    // Changing the dictionary closes the dialog with SwitchLanguage, except while present fills
    // the box.
    connect(m_language, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            finish(Action::SwitchLanguage);
    });
    connect(m_replacement, &QLineEdit::textChanged, this, &SpellingCorrectionDialog::enableChanges);
    resize(480, 300);
}

QPushButton* SpellingCorrectionDialog::button(CorrectionAnswer::Action action) const
{
    // Linear search through the six pairs; an action with no button, such as SwitchLanguage, gives
    // nullptr.
    for (const auto& [candidate, button] : m_buttons) {
        if (candidate == action)
            return button;
    }
    return nullptr;
}

void SpellingCorrectionDialog::present(const CorrectionRequest& request)
{
    // m_filling stays set until the language box is filled, so clearing and refilling it do not
    // answer SwitchLanguage.
    m_filling = true;
    // Reset to Cancel so a dialog closed by Escape or the title bar, which bypasses finish,
    // answers Cancel rather than the previous answer.
    m_answer = {CorrectionAnswer::Action::Cancel, {}};
    m_word->setText(request.word);
    m_suggestions->clear();
    m_suggestions->addItems(request.suggestions);
    // value(0) gives an empty string when there are no suggestions, which leaves Change and Change
    // All disabled.
    m_replacement->setText(request.suggestions.value(0));
    enableChanges();
    if (!request.suggestions.isEmpty())
        m_suggestions->setCurrentRow(0);
    m_language->clear();
    for (const QString& name : request.languages)
        m_language->addItem(languageTitle(name), name);
    // If the requested language is not in the list, findData returns -1 and no entry is current.
    m_language->setCurrentIndex(m_language->findData(request.language));
    m_filling = false;
    // Focus and selection on the replacement let the user type over the suggestion at once.
    m_replacement->setFocus();
    m_replacement->selectAll();
}

void SpellingCorrectionDialog::enableChanges()
{
    // Change acts on what is typed or picked; there is nothing to change to without it.
    const bool replacement = !m_replacement->text().isEmpty();
    button(CorrectionAnswer::Action::Change)->setEnabled(replacement);
    button(CorrectionAnswer::Action::ChangeAll)->setEnabled(replacement);
}

CorrectionAnswer SpellingCorrectionDialog::ask(const CorrectionRequest& request)
{
    present(request);
    exec();
    // Holds what finish stored, or the Cancel that present set if the dialog was closed another
    // way.
    return m_answer;
}

void SpellingCorrectionDialog::finish(CorrectionAnswer::Action action)
{
    using Action = CorrectionAnswer::Action;
    QString text;
    // Change and Change All carry the replacement text, SwitchLanguage the locale name kept as
    // item data rather than its title; other actions carry empty text.
    if (action == Action::Change || action == Action::ChangeAll)
        text = m_replacement->text();
    else if (action == Action::SwitchLanguage)
        text = m_language->currentData().toString();
    m_answer = {action, text};
    // Cancel rejects and every other action accepts, so exec's result alone tells Cancel apart.
    if (action == Action::Cancel)
        reject();
    else
        accept();
}

} // namespace scrivolt
