// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace scrivolt::test {

// A temporary folder with short-name access to the files in it.
class ScratchFolder {
public:
    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    bool write(const QString& name, const QByteArray& bytes) const { return writeFile(path(name), bytes); }

    QByteArray read(const QString& name) const { return readFile(path(name)); }

    // Every file in the folder, hidden ones included, sorted by name.
    QStringList files() const
    {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

private:
    QTemporaryDir dir_;
};

} // namespace scrivolt::test
