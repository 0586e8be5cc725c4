// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/OutputFile.h"

#include "export/ExportError.h"

namespace scrivolt {

OutputFile::OutputFile(const QString& fileName)
    : m_fileName(fileName)
    , m_file(fileName)
{
}

bool OutputFile::open()
{
    return m_file.open(QIODevice::WriteOnly);
}

void OutputFile::openOrThrow()
{
    if (!open())
        throw ExportError(QStringLiteral("Cannot create file \"%1\". %2").arg(m_fileName, m_file.errorString()));
}

QIODevice& OutputFile::device()
{
    return m_file;
}

QString OutputFile::errorString() const
{
    return m_file.errorString();
}

void OutputFile::commit()
{
    if (!m_file.commit())
        throw ExportError(QStringLiteral("Cannot write file \"%1\". %2").arg(m_fileName, m_file.errorString()));
}

void writeAll(QIODevice& device, const char* data, qint64 size)
{
    // An unbuffered file takes what fits and says nothing; the next write fails with the
    // system's reason ("No space left on device"), which the message then carries.
    for (qint64 done = 0; done < size;) {
        const qint64 written = device.write(data + done, size - done);
        if (written <= 0) {
            if (const auto* file = dynamic_cast<const AtomicFile*>(&device))
                throw ExportError(
                    QStringLiteral("Cannot write file \"%1\". %2").arg(file->target(), device.errorString()));
            throw ExportError(QStringLiteral("Stream write error. %1").arg(device.errorString()));
        }
        done += written;
    }
}

void writeAll(QIODevice& device, const QByteArray& bytes)
{
    writeAll(device, bytes.constData(), bytes.size());
}

} // namespace scrivolt
