// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The words the user added to the dictionary, one a line in UTF-8, in a file of the
// program folder, shared by every dictionary language.

#include <QSet>
#include <QString>

namespace scrivolt {

class PersonalWordList {
public:
    static constexpr const char* fileName = "Personal.dic";

    // The list in the program folder's file.
    PersonalWordList();
    explicit PersonalWordList(QString path);

    bool contains(const QString& word) const { return m_words.contains(word); }
    const QSet<QString>& words() const { return m_words; }
    // Adds the word and rewrites the file; false when the file could not be written (the
    // word is then known for this session only).
    bool add(const QString& word);

private:
    QString m_path;
    QSet<QString> m_words;
};

} // namespace scrivolt
