// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "spelling/PersonalWordList.h"

#include "platform/AtomicFile.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

namespace scrivolt {

PersonalWordList::PersonalWordList()
    : PersonalWordList(ProgramFolder::filePath(QString::fromLatin1(fileName)))
{
}

PersonalWordList::PersonalWordList(QString path) : m_path(std::move(path))
{
    // A missing or unreadable file leaves the list empty; the first add() then creates the file.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Trimming makes CRLF line ends and blank lines harmless, and the set collapses duplicates.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString word = line.trimmed();
        if (!word.isEmpty())
            m_words.insert(word);
    }
}

bool PersonalWordList::add(const QString& word)
{
    m_words.insert(word);
    // Sorted, so the file's order does not depend on QSet's order. The whole file is rewritten on
    // each add, and the word stays in m_words even when the write fails.
    QStringList sorted(m_words.begin(), m_words.end());
    std::sort(sorted.begin(), sorted.end());
    AtomicFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write((sorted.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return file.commit();
}

} // namespace scrivolt
