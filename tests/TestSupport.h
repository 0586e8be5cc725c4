// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace scrivolt::test {

// Joins the build's SCRIVOLT_TEST_DATA folder and the relative path with one slash.
inline QString dataPath(const QString& relative)
{
    return QStringLiteral(SCRIVOLT_TEST_DATA "/") + relative;
}

// A file that cannot be opened gives an empty array, so a missing file reads the same as an empty
// one.
inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// True only when the open, the whole write and the flush all succeed.
inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

} // namespace scrivolt::test
