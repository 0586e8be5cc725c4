// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// One Hunspell dictionary. Words go to Hunspell in the dictionary's own encoding (a
// dictionary may declare ISO8859-x or KOI8-R): a word that the encoding cannot hold is
// not in the dictionary, never a byte string guessed at.

#include <QString>
#include <QStringConverter>
#include <QStringList>

#include <memory>
#include <optional>

class Hunspell;

namespace scrivolt {

class SpellChecker {
public:
    // The folder Debian installs dictionaries into; SCRIVOLT_DICTIONARIES overrides it.
    static QString dictionaryFolder();
    // The languages ("en_US", "af_ZA", ...) that have both an .aff and a .dic file.
    static QStringList availableLanguages(const QString& folder = dictionaryFolder());
    // The language to start with: the locale's own when installed, else en_US, else the
    // first one installed; empty when there is none.
    static QString defaultLanguage(const QString& folder = dictionaryFolder());

    SpellChecker();
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // False (and nothing loaded) when the language's files are missing or unusable.
    bool load(const QString& language, const QString& folder = dictionaryFolder());
    bool isLoaded() const { return m_hunspell != nullptr; }
    QString language() const { return m_language; }

    bool isCorrect(const QString& word) const;
    QStringList suggestions(const QString& word) const;
    // Accepts the word for the rest of the session (the personal list keeps it longer).
    void addWord(const QString& word);

private:
    std::optional<std::string> encode(const QString& word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    QString m_language;
    QString m_encodingName;
};

} // namespace scrivolt
