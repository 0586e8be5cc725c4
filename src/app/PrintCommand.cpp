// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/PrintCommand.h"

#include "app/CommandLine.h"
#include "app/DocumentSession.h"
#include "formats/DocumentStream.h"
#include "layout/DocumentPrinter.h"
#include "platform/Printing.h"

#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

namespace scrivolt {

namespace {

const QString kUsage = QStringLiteral("usage: scrivolt --print IN [--printer NAME] [--to OUT.pdf]");

struct PrintRequest {
    QString input;
    QString printer;
    QString output;
};

bool parse(const QStringList& arguments, PrintRequest& request)
{
    if (arguments.size() < 2 || arguments.size() % 2 != 0 || arguments.at(0) != u"--print")
        return false;
    request.input = arguments.at(1);
    for (qsizetype i = 2; i + 1 < arguments.size(); i += 2) {
        const QString& flag = arguments.at(i);
        const QString& value = arguments.at(i + 1);
        QString* target = flag == u"--printer" ? &request.printer
                          : flag == u"--to"    ? &request.output
                                               : nullptr;
        // Unknown flags, repeated flags and empty values are usage errors.
        if (!target || !target->isEmpty() || value.isEmpty())
            return false;
        *target = value;
    }
    return true;
}

// Puts the back end's settings back however printing ends.
class SettingsGuard {
public:
    explicit SettingsGuard(Printing& printing) : m_printing(printing), m_saved(printing.settings())
    {
    }
    ~SettingsGuard() { m_printing.setSettings(m_saved); }
    SettingsGuard(const SettingsGuard&) = delete;
    SettingsGuard& operator=(const SettingsGuard&) = delete;

private:
    Printing& m_printing;
    PrintJobSettings m_saved;
};

} // namespace

int runPrintCommand(const QStringList& arguments)
{
    PrintRequest request;
    if (!parse(arguments, request))
        return reportFailure(kUsage);
    QTextDocument document;
    try {
        if (!openInputDocument(document, request.input))
            return 1;
    } catch (const StreamError& error) {
        return reportFailure(QStringLiteral("%1: %2").arg(request.input, error.message()));
    }

    Printing& printing = printingService();
    SettingsGuard guard(printing);
    PrintJobSettings settings = printing.settings();
    settings.printerName = request.printer;
    settings.outputFile = request.output.isEmpty()
                              ? QString()
                              : QFileInfo(request.output).absoluteFilePath();
    printing.setSettings(settings);
    try {
        // The job is named like the main window's print jobs: the file name alone.
        printDocument(document, QFileInfo(request.input).fileName(),
                      marginPrintPageRect(printing.metrics(), readPrintMargins(settingsFile())), printing);
    } catch (const PrintError& error) {
        return reportFailure(error.message());
    }
    return 0;
}

} // namespace scrivolt
