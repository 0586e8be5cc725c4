// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace scrivolt {

// The file a writer produces. Bytes go to a temporary file beside the target, which
// replaces the target only on commit(): a writer that fails leaves neither a partial
// file nor a damaged earlier version behind.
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
    QString fileName_;
    QSaveFile file_;
};

// Writes all bytes or throws ExportError ("Stream write error" and the device's reason).
void writeAll(QIODevice& device, const char* data, qint64 size);
void writeAll(QIODevice& device, const QByteArray& bytes);

} // namespace scrivolt
