// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/DocumentSession.h"

#include "platform/ProgramFolder.h"

#include <utility>

namespace scrivolt {

namespace {

// The reader and the writer share this one section name, so margins written on exit are read back
// from the same place.
const QString kPrintMargins = QStringLiteral("Print Margins");

// Each key is paired with a pointer to its member, so reading and writing walk the same table in
// the same order; another margin needs only another row.
constexpr std::pair<const char*, int PrintMargins::*> kMarginKeys[] = {
    {"TopSize", &PrintMargins::top},
    {"LeftSize", &PrintMargins::left},
    {"RightSize", &PrintMargins::right},
    {"BottomSize", &PrintMargins::bottom},
};

} // namespace

ProfileFile settingsFile()
{
    return ProfileFile(ProgramFolder::filePath(QStringLiteral("DoroVedOzad.ini")));
}

PrintMargins readPrintMargins(const ProfileFile& settings)
{
    PrintMargins margins;
    // The field's current value, the PrintMargins default, is the fallback, so a key the file
    // lacks leaves that default in place.
    for (const auto& [key, field] : kMarginKeys)
        margins.*field = settings.readInteger(kPrintMargins, QLatin1String(key), margins.*field);
    return margins;
}

QList<ProfileFile::Entry> printMarginEntries(const PrintMargins& margins)
{
    QList<ProfileFile::Entry> entries;
    for (const auto& [key, field] : kMarginKeys)
        entries.append({kPrintMargins, QLatin1String(key), QString::number(margins.*field)});
    return entries;
}

} // namespace scrivolt
