// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "spelling/SpellChecker.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

namespace scrivolt {

namespace {

// Hunspell names encodings as the affix file's SET line does ("ISO8859-1"); ICU wants the
// dash after "ISO".
QString converterName(QString name)
{
    // Example: "ISO8859-15" becomes "ISO-8859-15". An empty name falls back to ISO-8859-1.
    name = name.trimmed();
    if (name.startsWith(QLatin1String("ISO8859"), Qt::CaseInsensitive))
        name.insert(3, QLatin1Char('-'));
    return name.isEmpty() ? QStringLiteral("ISO-8859-1") : name;
}

} // namespace

QString SpellChecker::dictionaryFolder()
{
    const QString overridden = qEnvironmentVariable("SCRIVOLT_DICTIONARIES");
    return overridden.isEmpty() ? QStringLiteral("/usr/share/hunspell") : overridden;
}

QStringList SpellChecker::availableLanguages(const QString& folder)
{
    const QDir dir(folder);
    QStringList languages;
    // QDir::Name sorts the languages alphabetically, so defaultLanguage's fallback is the first by
    // name. A .dic file without its .aff file is skipped.
    for (const QFileInfo& dic : dir.entryInfoList({QStringLiteral("*.dic")}, QDir::Files, QDir::Name)) {
        if (dir.exists(dic.completeBaseName() + QStringLiteral(".aff")))
            languages.append(dic.completeBaseName());
    }
    return languages;
}

QString SpellChecker::defaultLanguage(const QString& folder)
{
    const QStringList languages = availableLanguages(folder);
    // The locale's name first (for example "de_DE"), then en_US, then the first installed
    // language. value(0) on an empty list gives an empty string, meaning none is installed.
    for (const QString& wanted : {QLocale().name(), QStringLiteral("en_US")}) {
        if (languages.contains(wanted))
            return wanted;
    }
    return languages.value(0);
}

SpellChecker::SpellChecker() = default;
SpellChecker::~SpellChecker() = default;

bool SpellChecker::load(const QString& language, const QString& folder)
{
    // Reset first, so a failed load leaves no dictionary loaded rather than the previous language.
    m_hunspell.reset();
    m_language.clear();
    const QDir dir(folder);
    const QString aff = dir.filePath(language + QStringLiteral(".aff"));
    const QString dic = dir.filePath(language + QStringLiteral(".dic"));
    // An empty language is refused, since it would otherwise look for files named ".aff" and
    // ".dic".
    if (language.isEmpty() || !QFileInfo(aff).isFile() || !QFileInfo(dic).isFile())
        return false;
    auto hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                               QFile::encodeName(dic).constData());
    const QString encoding = converterName(QString::fromLatin1(hunspell->get_dic_encoding()));
    // Every word passes through this converter, so a dictionary whose encoding it cannot handle is
    // refused.
    if (!QStringEncoder(encoding.toLatin1().constData()).isValid())
        return false;
    m_hunspell = std::move(hunspell);
    m_encodingName = encoding;
    m_language = language;
    return true;
}

std::optional<std::string> SpellChecker::encode(const QString& word) const
{
    // A new encoder is made for each call, so no error state carries over from one word to the
    // next.
    QStringEncoder encoder(m_encodingName.toLatin1().constData());
    const QByteArray bytes = encoder.encode(word);
    // ICU writes a substitute for what the encoding lacks; such a word cannot be in it.
    if (encoder.hasError() || bytes.contains('\x1a'))
        return std::nullopt;
    return bytes.toStdString();
}

bool SpellChecker::isCorrect(const QString& word) const
{
    if (!m_hunspell)
        return false;
    const std::optional<std::string> bytes = encode(word);
    // A word the dictionary's encoding cannot hold is reported as wrong.
    return bytes && m_hunspell->spell(*bytes);
}

QStringList SpellChecker::suggestions(const QString& word) const
{
    QStringList result;
    // Gives no suggestions when no dictionary is loaded or the word cannot be encoded.
    const std::optional<std::string> bytes = m_hunspell ? encode(word) : std::nullopt;
    if (!bytes)
        return result;
    QStringDecoder decoder(m_encodingName.toLatin1().constData());
    for (const std::string& suggestion : m_hunspell->suggest(*bytes))
        result.append(decoder.decode(QByteArray::fromStdString(suggestion)));
    return result;
}

void SpellChecker::addWord(const QString& word)
{
    // The word is added to the loaded Hunspell object only; a later load() drops it, which is why
    // setLanguage in DictionarySpellControl adds the personal words again.
    if (const std::optional<std::string> bytes = m_hunspell ? encode(word) : std::nullopt)
        m_hunspell->add(*bytes);
}

} // namespace scrivolt
