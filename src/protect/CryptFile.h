// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The password file cipher: protects a saved document file into a file of the format in
// CryptCipher.h and back. It works on files, never on the editor's text, and talks to
// the user only through its two callbacks, so the main window turns them into message
// boxes and the command line into lines on stderr.
//
// Safety beyond the historical behaviour, which lost documents on a full disk:
// - The input is opened (and, when decoding, its password checked) before any output
//   is touched, so a missing input or a wrong password leaves every file as it was.
// - Input and output must be regular files (or links to one): a device is neither read
//   until the disk is full nor replaced by a regular file.
// - Nothing replaces an existing file until the new content is completely written and
//   synced (AtomicFile). In same-file mode the temporary file's name starts with
//   "___.~--" and is unique to the operation, so two operations in one folder cannot
//   meet in it. On any failure the temporary file is removed and the target is untouched.
// - Every failure is reported through onMessage, with the file's name and the system's
//   reason, and returns Failed; Done means the new file is in place.

#include "protect/CryptCipher.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace scrivolt {

enum class CryptOutcome {
    Done,        // the output file is written and in place
    Declined,    // the overwrite question was answered No: nothing was written
    BadPassword, // the check value does not match: nothing was written
    Failed,      // a file error, already reported through onMessage
};

class CryptFile {
public:
    QString infile() const { return m_infile; }
    void setInfile(const QString& path) { m_infile = path; }

    // Equal to Infile (exact, case-sensitive) means the file is worked on in place.
    QString outfile() const { return m_outfile; }
    void setOutfile(const QString& path) { m_outfile = path; }

    // At most four characters; a longer value is refused with "Max. length 4
    // characters" and the old value stays. Returns whether the value was taken.
    QString password() const { return m_password; }
    bool setPassword(const QString& password);

    // Zero is refused with "Value not allowed" and the old value stays.
    std::int32_t intKey() const { return m_intKey; }
    bool setIntKey(std::int32_t key);

    CryptOutcome encryptFile();
    CryptOutcome decryptFile();

    // The overwrite question for an existing separate Outfile (a warning with Yes and
    // No; its lines are separated by CR). Returns true for Yes. Unset means No.
    std::function<bool(const QString& question)> onQueryOverwrite;
    // Refusals and failures, each shown as a plain box with an OK button.
    std::function<void(const QString& message)> onMessage;

private:
    CryptOutcome run(bool encrypt);
    CryptOutcome fail(const QString& message);

    QString m_infile;
    QString m_outfile;
    QString m_password;
    std::int32_t m_intKey = kDefaultIntKey;
};

} // namespace scrivolt
