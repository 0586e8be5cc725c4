// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace scrivolt::test {

inline QString dataPath(const QString& relative)
{
    return QStringLiteral(SCRIVOLT_TEST_DATA "/") + relative;
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace scrivolt::test
