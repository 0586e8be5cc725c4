// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include "app/MainFormStartup.h"
#include "app/PrintCommand.h"
#include "app/ScrivoltApplication.h"
#include "editor/DocumentDump.h"
#include "editor/DocumentStream.h"
#include "protect/ProtectCommand.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <exception>

namespace scrivolt {

namespace {

struct HeadlessEntry {
    const char* flag;
    HeadlessMode run;
};

constexpr HeadlessEntry kHeadlessModes[] = {
    {"--convert", runConvert},
    {"--dump", runDump},
    {"--print", runPrintCommand},
    {"--protect", runProtectCommand},
    {"--unprotect", runProtectCommand},
};

const HeadlessEntry* headlessModeFor(int argc, char** argv)
{
    if (argc < 2)
        return nullptr;
    for (const HeadlessEntry& entry : kHeadlessModes) {
        if (qstrcmp(argv[1], entry.flag) == 0)
            return &entry;
    }
    return nullptr;
}

// Opens a file with the rules of the main window's Open.
bool openInto(QTextDocument& document, const QString& fileName)
{
    if (!QFileInfo::exists(fileName)) {
        reportFailure(QStringLiteral("%1: File does not exist or has been moved.").arg(fileName));
        return false;
    }
    QTextCursor cursor(&document);
    openDocumentFile(cursor, fileName, StreamSettings{});
    return true;
}

int runHeadless(const HeadlessEntry& mode, int argc, char** argv)
{
    // Fonts and pictures need a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        return mode.run(QApplication::arguments().mid(1));
    } catch (const StreamError& error) {
        return reportFailure(error.message());
    } catch (const std::exception& error) {
        return reportFailure(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace

int reportFailure(const QString& message)
{
    std::fprintf(stderr, "scrivolt: %s\n", message.toLocal8Bit().constData());
    return 1;
}

int runConvert(const QStringList& arguments)
{
    if (arguments.size() != 3)
        return reportFailure(QStringLiteral("usage: scrivolt --convert IN OUT"));
    const QString& output = arguments.at(2);
    checkSaveTarget(output);
    QTextDocument document;
    if (!openInto(document, arguments.at(1)))
        return 1;
    StreamSettings settings;
    settings.plainText = selectPlainTextByExtension(output);
    saveDocumentFile(QTextCursor(&document), output, settings);
    return 0;
}

int runDump(const QStringList& arguments)
{
    if (arguments.size() != 2)
        return reportFailure(QStringLiteral("usage: scrivolt --dump IN"));
    QTextDocument document;
    if (!openInto(document, arguments.at(1)))
        return 1;
    const QByteArray dump = dumpDocument(document);
    if (std::fwrite(dump.constData(), 1, size_t(dump.size()), stdout) != size_t(dump.size())
        || std::fflush(stdout) != 0)
        return reportFailure(QStringLiteral("cannot write to standard output"));
    return 0;
}

int runProgram(int argc, char** argv)
{
    if (const HeadlessEntry* mode = headlessModeFor(argc, argv))
        return runHeadless(*mode, argc, argv);
    ScrivoltApplication app(argc, argv);
    return runMainWindow(QApplication::arguments());
}

} // namespace scrivolt
