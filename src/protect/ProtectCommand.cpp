// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "protect/ProtectCommand.h"

#include "protect/CryptFile.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <cstdio>

namespace scrivolt {

namespace {

// Exit statuses of runProtectCommand: 0 when the operation finished, 1 when it failed, and 2 when
// the arguments were refused before any file was opened.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

const QString kUsageText = QStringLiteral(
    "usage: scrivolt --protect IN OUT --password P [--force]\n"
    "       scrivolt --unprotect FILE --password P");

} // namespace

int runProtectCommand(const QStringList& arguments, QTextStream& errors)
{
    // Prefixes each message with the program name and flushes at once, so every error is a
    // finished line on the stream; it also serves as CryptFile's onMessage.
    const auto report = [&errors](const QString& message) {
        errors << "scrivolt: " << message << '\n';
        errors.flush();
    };
    // Prints the reason and then the usage text, and yields kUsage, so each argument check below
    // is a single return.
    const auto usageError = [&](const QString& message) {
        report(message);
        errors << kUsageText << '\n';
        errors.flush();
        return kUsage;
    };

    QCommandLineParser parser;
    const QCommandLineOption protect(QStringLiteral("protect"));
    const QCommandLineOption unprotect(QStringLiteral("unprotect"));
    const QCommandLineOption password(QStringLiteral("password"), QString(), QStringLiteral("P"));
    const QCommandLineOption force(QStringLiteral("force"));
    parser.addOptions({protect, unprotect, password, force});
    // The parser takes the first entry for the program's name.
    if (!parser.parse(QStringList{QStringLiteral("scrivolt")} + arguments))
        return usageError(parser.errorText());

    const bool protecting = parser.isSet(protect);
    // Both set and neither set give equal booleans, so this one comparison refuses both cases.
    if (protecting == parser.isSet(unprotect))
        return usageError(QStringLiteral("give exactly one of --protect and --unprotect"));
    const QStringList files = parser.positionalArguments();
    // Protecting takes IN and OUT. Unprotecting takes one FILE, which first() and last() below
    // both name, so that file is decoded in place.
    if (files.size() != (protecting ? 2 : 1))
        return usageError(protecting ? QStringLiteral("--protect needs IN and OUT")
                                     : QStringLiteral("--unprotect needs one FILE"));
    // values() sees repeated options, so "--password a --password b" is refused rather than one of
    // them being picked; an empty value is refused too.
    if (parser.values(password).size() != 1 || parser.value(password).isEmpty())
        return usageError(QStringLiteral("give one non-empty --password"));

    CryptFile crypt;
    crypt.onMessage = report;
    const bool replace = parser.isSet(force);
    // No one can answer the overwrite question here, so --force stands for Yes and its absence for
    // No, which comes back as Declined.
    crypt.onQueryOverwrite = [replace](const QString&) { return replace; };
    // A password longer than four characters has already been reported through onMessage, so only
    // the status is returned.
    if (!crypt.setPassword(parser.value(password)))
        return kUsage;
    crypt.setInfile(files.first());
    crypt.setOutfile(files.last());

    switch (protecting ? crypt.encryptFile() : crypt.decryptFile()) {
    case CryptOutcome::Done:
        return kDone;
    case CryptOutcome::Declined:
        // CryptFile reports its own failures but not a declined overwrite, so the hint about
        // --force is written here.
        report(QStringLiteral("the target file %1 already exists; add --force to replace it")
                   .arg(files.last()));
        return kFailed;
    case CryptOutcome::BadPassword:
    case CryptOutcome::Failed:
        return kFailed;
    }
    // Reached only for a value outside the four enumerators, which counts as a failure.
    return kFailed;
}

int runProtectCommand(const QStringList& arguments)
{
    QTextStream errors(stderr);
    return runProtectCommand(arguments, errors);
}

} // namespace scrivolt
