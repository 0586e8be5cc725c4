// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The headless protection commands:
//   scrivolt --protect IN OUT --password P [--force]
//   scrivolt --unprotect FILE --password P          (decodes FILE in place)
// OUT equal to IN protects in place. An existing separate OUT is replaced only with
// --force, since no one is there to answer the overwrite question. The password takes
// one to four characters; a longer one is refused, not cut.
//
// Exit status: 0 done; 1 the operation failed (bad password, file error, OUT exists);
// 2 the arguments are wrong. Every error goes to the errors stream, one line each.

#include <QStringList>

class QTextStream;

namespace scrivolt {

// arguments: everything after the program name.
int runProtectCommand(const QStringList& arguments, QTextStream& errors);

// The same, writing errors to stderr.
int runProtectCommand(const QStringList& arguments);

} // namespace scrivolt
