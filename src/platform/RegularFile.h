// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QFile;

namespace scrivolt {

// Documents, settings and protected files are regular files. A device or a FIFO given as
// one would be read forever (/dev/zero) or block, and writing one means replacing it with
// a regular file (as root, /dev/null itself). Both paths, reading and replacing, refuse
// them through these checks.

// Why the path cannot be read or replaced as a document: empty when it is a regular file,
// a symbolic link to one, or does not exist at all (opening reports that itself).
QString notRegularFileReason(const QString& path);

// Opens a regular file for reading; on failure returns false with the reason, the
// system's text or notRegularFileReason()'s, in reason. Checked again on the open file,
// so a FIFO put in the file's place meanwhile is refused too.
bool openRegularFile(QFile& file, QString& reason);

} // namespace scrivolt
