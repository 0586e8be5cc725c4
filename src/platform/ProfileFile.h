// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

namespace scrivolt {

// A settings file of "[Section]" headers and "Key=Value" lines, read and written the way
// the classic private-profile routines do:
// - sections and keys are looked up without regard to letter case and may hold spaces
//   ("Print Margins"); the first of duplicates wins;
// - a missing file, section or key reads as the default; a key present with an empty
//   value reads as the empty string;
// - writing changes or adds just that one line, creating the section or the file when
//   missing, and keeps every other line (comments, unknown sections, blank lines, the
//   line-end style) as it was.
// Each call reads the file anew, so changes made by other programs are seen. Files are
// UTF-8 (a byte-order mark is kept); a file that is not valid UTF-8 is read as
// Windows-1252, as profile files copied from Windows are, and written back as UTF-8.
// New files get LF line ends.
//
// Whitespace around keys and values is not part of them, and one pair of matching
// quotes around a value is removed; values that would lose such characters are written
// in quotes, so every value reads back exactly as written.
class ProfileFile {
public:
    explicit ProfileFile(QString path);

    const QString& path() const { return m_path; }

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // A value that is not a decimal integer in range reads as the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;

    // Replace the file atomically: after a failure the old file is there unchanged and
    // std::runtime_error says which file could not be written. Names and values that the
    // format cannot hold (line breaks, "=" in a key, "]" in a section, empty names) throw
    // std::invalid_argument before anything is touched.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);

    struct Entry {
        QString section;
        QString key;
        QString value;
    };
    // Several entries in one replacement of the file: all of them are written or, after
    // a failure, none (and the file is synced to disk once, not once per entry).
    void writeEntries(const QList<Entry>& entries);

private:
    QString m_path;
};

} // namespace scrivolt
