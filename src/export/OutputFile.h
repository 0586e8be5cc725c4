// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QString>

namespace scrivolt {

// The file a writer produces. Bytes go to a temporary file beside the target, which
// replaces the target only on commit(), once every write succeeded and the bytes are on
// disk: a writer that fails (a full disk) leaves neither a partial file nor a damaged
// earlier version behind. A target that is not a regular file is refused.
class OutputFile {
public:
    explicit OutputFile(const QString& fileName);

    // False when the file cannot be created; errorString() says why.
    bool open();
    // Opens or throws ExportError with the file layer's message.
    void openOrThrow();
    QIODevice& device();
    QString errorString() const;
    // Replaces the target with what was written; throws ExportError on failure.
    void commit();

private:
    QString m_fileName;
    AtomicFile m_file;
};

// Writes all bytes or throws ExportError with the device's reason ("No space left on
// device"), naming the file when the device is an OutputFile's. A device that takes only
// part of the bytes is written again with the rest, so an unbuffered QFile reports the
// system's reason too.
void writeAll(QIODevice& device, const char* data, qint64 size);
void writeAll(QIODevice& device, const QByteArray& bytes);

} // namespace scrivolt
