// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Unprotecting arbitrary bytes, in place and into a separate file: whatever the input,
// the operation ends with a report, never writes a wrong-password file, and leaves no
// temporary file behind.

#include "protect/CryptFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("input.sec"));
    const QString output = dir.filePath(QStringLiteral("output.rtf"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    for (const bool inPlace : {true, false}) {
        QFile::remove(output);
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
        file.close();

        scrivolt::CryptFile crypt;
        crypt.setPassword(QStringLiteral("%7&K"));
        crypt.setInfile(input);
        crypt.setOutfile(inPlace ? input : output);
        const scrivolt::CryptOutcome outcome = crypt.DecryptFile();

        const QString written = inPlace ? input : output;
        QFile result(written);
        const bool opened = result.open(QIODevice::ReadOnly);
        if (outcome == scrivolt::CryptOutcome::Done) {
            if (!opened || result.size() + 4 != bytes.size())
                std::abort();
        } else if (inPlace ? !opened || result.readAll() != bytes : opened) {
            std::abort();
        }
        if (QFile::exists(dir.filePath(QStringLiteral("___.~--"))))
            std::abort();
    }
    return 0;
}
