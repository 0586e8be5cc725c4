// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/OutputFile.h"

#include "export/ExportError.h"

namespace scrivolt {

OutputFile::OutputFile(const QString& fileName)
    : fileName_(fileName)
    , file_(fileName)
{
}

bool OutputFile::open()
{
    return file_.open(QIODevice::WriteOnly);
}

void OutputFile::openOrThrow()
{
    if (!open())
        throw ExportError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName_, file_.errorString()));
}

QIODevice& OutputFile::device()
{
    return file_;
}

QString OutputFile::errorString() const
{
    return file_.errorString();
}

void OutputFile::commit()
{
    if (!file_.commit())
        throw ExportError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName_, file_.errorString()));
}

void writeAll(QIODevice& device, const char* data, qint64 size)
{
    if (device.write(data, size) != size)
        throw ExportError(QStringLiteral("Stream write error. %1").arg(device.errorString()));
}

void writeAll(QIODevice& device, const QByteArray& bytes)
{
    writeAll(device, bytes.constData(), bytes.size());
}

} // namespace scrivolt
