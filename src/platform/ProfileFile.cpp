// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "platform/ProfileFile.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace scrivolt {
namespace {

// The UTF-8 byte-order mark: load() strips it and writeEntries() puts it back when the file had
// one.
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// A file's lines without their breaks, its line-end style and its byte-order mark; the defaults
// describe a file not yet created.
struct Text {
    QStringList lines;
    QString lineEnd = QStringLiteral("\n");
    bool bom = false;
};

[[noreturn]] void cannotWrite(const QString& path, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("Unable to write to %1: %2").arg(path, reason).toStdString());
}

// Strict UTF-8 first; any invalid sequence makes the whole file decode as Windows-1252, or as
// Latin-1 where that codec is unavailable.
QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1252("windows-1252");
    return windows1252.isValid() ? QString(windows1252(bytes)) : QString::fromLatin1(bytes);
}

// nullopt, with the reason, when the file exists but cannot be read: writing over it
// would lose it.
std::optional<Text> load(const QString& path, QString& reason)
{
    Text text;
    QFile file(path);
    // A missing file is empty text, not a failure, so writing creates it.
    if (!file.exists())
        return text;
    if (!openRegularFile(file, reason))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return std::nullopt;
    }
    if (bytes.startsWith(kUtf8Bom)) {
        text.bom = true;
        bytes.remove(0, kUtf8Bom.size());
    }
    const QString all = decode(bytes);
    // "\r\n" is tried before "\n" and "\r", so a CRLF pair is one break, not two with an empty
    // line between them.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const auto first = lineBreak.match(all);
    // The first break found sets the style of every line written back, even in a file that mixes
    // styles.
    if (first.hasMatch())
        text.lineEnd = first.captured();
    text.lines = all.split(lineBreak);
    // The break after the last line ends it; it does not start another.
    if (!text.lines.isEmpty() && text.lines.constLast().isEmpty())
        text.lines.removeLast();
    return text;
}

// "[ Print Margins ]" gives "Print Margins"; a header without "]" names everything after "[".
std::optional<QString> sectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const auto close = trimmed.indexOf(QLatin1Char(']'));
    return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

// The key is the text before the first "="; a line without "=" is not an entry, and findKey()
// passes over it.
std::optional<QString> keyName(const QString& line)
{
    const auto equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    return line.left(equals).trimmed();
}

// Trims, then removes one pair of matching double or single quotes; a lone quote character or a
// mismatched pair stays.
QString unquote(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// Quotes a value exactly when unquote() would change it, such as one with leading spaces or
// already in quotes; unquote() then strips just the added pair.
QString quoteIfNeeded(const QString& value)
{
    return unquote(value) == value ? value : QLatin1Char('"') + value + QLatin1Char('"');
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a section's lines are: header index, and one past its last line.
struct Span {
    qsizetype header = -1;
    qsizetype end = -1;
};

// The first matching header is returned, so a later duplicate section is never read or changed;
// the span runs to the next header or the end of the file.
std::optional<Span> findSection(const QStringList& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines.at(i));
        if (!name || !same(*name, section))
            continue;
        Span span{i, i + 1};
        while (span.end < lines.size() && !sectionName(lines.at(span.end)))
            ++span.end;
        return span;
    }
    return std::nullopt;
}

std::optional<qsizetype> findKey(const QStringList& lines, const Span& span, const QString& key)
{
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        const auto name = keyName(lines.at(i));
        if (name && same(*name, key))
            return i;
    }
    return std::nullopt;
}

bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// The empty, "]" and "=" checks use the trimmed names, as lookups do; line breaks are checked on
// the raw text, where any one would split the entry.
void validate(const QString& section, const QString& key, const QString& value)
{
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    if (s.isEmpty() || k.isEmpty())
        throw std::invalid_argument("a profile section and key must not be empty");
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        throw std::invalid_argument("a profile entry cannot hold a line break");
    if (s.contains(QLatin1Char(']')))
        throw std::invalid_argument("a profile section name cannot hold \"]\"");
    if (k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char('[')))
        throw std::invalid_argument("a profile key cannot hold \"=\" or start with \"[\"");
}

} // namespace

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

QString ProfileFile::readString(const QString& section, const QString& key,
                                const QString& defaultValue) const
{
    QString reason;
    const auto text = load(m_path, reason);
    if (!text)
        return defaultValue;
    const auto span = findSection(text->lines, section.trimmed());
    if (!span)
        return defaultValue;
    const auto line = findKey(text->lines, *span, key.trimmed());
    if (!line)
        return defaultValue;
    const QString& found = text->lines.at(*line);
    // The value is everything after the first "=", so "Path=a=b" reads as "a=b".
    return unquote(found.mid(found.indexOf(QLatin1Char('=')) + 1));
}

// An empty read, trailing text ("12px") or a number beyond int range fails toInt() and gives the
// default.
int ProfileFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    const int value = readString(section, key, QString()).trimmed().toInt(&ok, 10);
    return ok ? value : defaultValue;
}

namespace {

void setEntry(QStringList& lines, const QString& section, const QString& key, const QString& value)
{
    const QString entry = quoteIfNeeded(value);
    if (const auto span = findSection(lines, section.trimmed())) {
        if (const auto index = findKey(lines, *span, key.trimmed())) {
            // Keep the key's spelling and the spacing around "=" as the file has them.
            const QString& old = lines.at(*index);
            // For "Key = old" the kept prefix is "Key = ", so only the value changes.
            qsizetype valueStart = old.indexOf(QLatin1Char('=')) + 1;
            while (valueStart < old.size() && old.at(valueStart).isSpace())
                ++valueStart;
            lines[*index] = old.left(valueStart) + entry;
        } else {
            // After the section's last entry, before the blank lines that separate it.
            qsizetype at = span->end;
            // With lines [Sec], a=1, blank, blank the span ends at 4 and this walks back to 2, so
            // the new key follows a=1.
            while (at > span->header + 1 && lines.at(at - 1).trimmed().isEmpty())
                --at;
            lines.insert(at, key.trimmed() + QLatin1Char('=') + entry);
        }
    } else {
        // A blank line separates the new section from the one before, unless the file is empty or
        // already ends with a blank line.
        if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        lines.append(key.trimmed() + QLatin1Char('=') + entry);
    }
}

} // namespace

void ProfileFile::writeString(const QString& section, const QString& key, const QString& value)
{
    writeEntries({{section, key, value}});
}

void ProfileFile::writeEntries(const QList<Entry>& entries)
{
    // Every entry is checked before the file is read, so one bad entry throws with nothing
    // written.
    for (const Entry& entry : entries)
        validate(entry.section, entry.key, entry.value);
    QString reason;
    auto text = load(m_path, reason);
    if (!text)
        cannotWrite(m_path, reason);
    // Entries are applied in order to the same lines: a later entry for the same key overwrites an
    // earlier one, and a section one entry creates receives the next.
    for (const Entry& entry : entries)
        setEntry(text->lines, entry.section, entry.key, entry.value);

    QByteArray bytes = text->bom ? kUtf8Bom : QByteArray();
    for (const QString& line : std::as_const(text->lines))
        bytes += (line + text->lineEnd).toUtf8();
    AtomicFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(m_path, file.errorString());
    // The result is left unchecked here because a failed write makes commit() fail as well.
    file.write(bytes);
    if (!file.commit())
        cannotWrite(m_path, file.errorString());
}

void ProfileFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

} // namespace scrivolt
