// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include "app/MainWindowStartup.h"
#include "app/PrintCommand.h"
#include "app/ScrivoltApplication.h"
#include "desktop/DesktopServices.h"
#include "document/FontStandIns.h"
#include "document/DocumentDump.h"
#include "export/DocumentExport.h"
#include "formats/DocumentStream.h"
#include "layout/RangeFormatter.h"
#include "platform/ProgramVersion.h"
#include "protect/ProtectCommand.h"
#include "protect/ProtectedHead.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

#include <array>
#include <cstdio>
#include <exception>

namespace scrivolt {

namespace {

// Wrong arguments exit with 2, while reportFailure gives 1 for work that fails and a finished mode
// gives 0, as usageText documents.
constexpr int kUsageErrorStatus = 2;

// The options a mode may take, by name without dashes; all but "force" and "landscape"
// carry a value.
constexpr std::array<const char*, 10> kModeOptions = {"printer", "to",     "paper",  "landscape", "margins",
                                                      "header",  "footer", "per-sheet", "password", "force"};

// One row per headless mode, read by parseCommandLine to validate the arguments and choose what
// runs.
struct ModeEntry {
    const char* name; // the flag without its dashes
    // Called with the rebuilt argument list, which starts with the mode's own flag.
    HeadlessMode run;
    // The exact number of positional arguments the mode needs, not a minimum.
    qsizetype files;
    const char* form; // what follows the flag, as the usage shows it
    // Unused slots are null pointers from the braces, and every loop over them skips nulls.
    std::array<const char*, 8> options;
    const char* required; // an option the mode cannot do without, or nullptr
    // Checks the values of the mode's arguments; answers what is wrong, or nothing.
    QString (*check)(const QStringList& arguments);
};

// protect and unprotect share one runner, which can tell them apart by the flag at the front of
// its arguments. Only print checks option values before running.
constexpr ModeEntry kModes[] = {
    {"convert", runConvert, 2, "IN OUT", {}, nullptr, nullptr},
    {"dump", runDump, 1, "IN", {}, nullptr, nullptr},
    {"print", runPrintCommand, 1, "IN [--printer NAME] [--to OUT.pdf] [layout options]",
     {"printer", "to", "paper", "landscape", "margins", "header", "footer", "per-sheet"}, nullptr,
     checkPrintArguments},
    {"protect", runProtectCommand, 2, "IN OUT --password P [--force]", {"password", "force"}, "password", nullptr},
    {"unprotect", runProtectCommand, 1, "FILE --password P", {"password"}, "password", nullptr},
};

// Qt's own options for a program with a window; the application object takes them out.
constexpr const char* kWindowValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                               "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                               "style", "stylesheet", "display", "geometry"};
constexpr const char* kWindowFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Only meaningful for the names in kModeOptions, which is the only place it is called from.
bool takesValue(const QString& option)
{
    return option != u"force" && option != u"landscape";
}

// Linear scan of the mode's eight slots, skipping empty ones.
bool modeTakes(const ModeEntry& mode, const QString& option)
{
    for (const char* name : mode.options)
        if (name && option == QLatin1String(name))
            return true;
    return false;
}

// flag("print") gives "--print".
QString flag(const char* name)
{
    return QStringLiteral("--") + QLatin1String(name);
}

// "--protect or --unprotect": the modes an option belongs to.
QString modesTaking(const QString& option)
{
    // Modes appear in kModes order, so "printer" yields just "--print".
    QStringList flags;
    for (const ModeEntry& mode : kModes)
        if (modeTakes(mode, option))
            flags << flag(mode.name);
    return flags.join(QStringLiteral(" or "));
}

// runProgram prints the message with a hint to use --help and exits with kUsageErrorStatus.
CommandLineRequest usageError(const QString& message)
{
    CommandLineRequest request;
    request.action = CommandLineRequest::Action::UsageError;
    request.error = message;
    return request;
}

// Every accepted option is registered so parse() rejects only unknown ones. Qt's window options
// are registered too, so they parse in window mode and can be refused in a mode.
void addOptions(QCommandLineParser& parser)
{
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    parser.addOption(QCommandLineOption(QStringLiteral("version")));
    for (const ModeEntry& mode : kModes)
        parser.addOption(QCommandLineOption(QLatin1String(mode.name)));
    for (const char* name : kModeOptions) {
        const QString option = QLatin1String(name);
        // The two flags are registered without a value name, so "--force x" leaves x as a
        // positional argument.
        parser.addOption(takesValue(option) ? QCommandLineOption(option, QString(), QStringLiteral("value"))
                                            : QCommandLineOption(option));
    }
    for (const char* name : kWindowValueOptions)
        parser.addOption(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value")));
    for (const char* name : kWindowFlagOptions)
        parser.addOption(QCommandLineOption(QLatin1String(name)));
}

} // namespace

// Both checks print their own message and return false before anything is read, so callers just
// return 1.
bool openInputDocument(QTextDocument& document, const QString& fileName)
{
    if (!QFileInfo::exists(fileName)) {
        reportFailure(QStringLiteral("%1: File does not exist or has been moved.").arg(fileName));
        return false;
    }
    if (fileLooksProtected(fileName)) {
        reportFailure(QStringLiteral("%1: the file is protected; unprotect it first").arg(fileName));
        return false;
    }
    QTextCursor cursor(&document);
    openDocumentFile(cursor, fileName, StreamSettings{});
    return true;
}

namespace {

int runHeadless(const CommandLineRequest& request, int argc, char** argv)
{
    // Fonts and pictures need a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // --print needs the printing back end; the modes show no dialog.
    installDesktopServices();
    // Exceptions from a mode become exit status 1 with a message, not a crash.
    try {
        return request.mode(request.arguments);
    } catch (const StreamError& error) {
        return reportFailure(error.message());
    } catch (const std::exception& error) {
        return reportFailure(QString::fromLocal8Bit(error.what()));
    }
}

// Flushing at once keeps stdout and stderr text in the order it was produced.
void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

// arguments[0] is the program name, as QCommandLineParser expects. Checks run in order: parse
// errors, help, version, mode conflicts, mode options, window options, file count, value checks.
CommandLineRequest parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's window options are single-dash words ("-style fusion"), and "-h" is one too.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    addOptions(parser);
    // Any option not registered by addOptions fails here, for example "--bogus".
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    CommandLineRequest request;
    // Help wins over a mode, so "--print a.rtf --help" only prints the usage.
    if (parser.isSet(QStringLiteral("help"))) {
        request.action = CommandLineRequest::Action::Help;
        return request;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        request.action = CommandLineRequest::Action::Version;
        return request;
    }

    const ModeEntry* mode = nullptr;
    for (const ModeEntry& entry : kModes) {
        if (!parser.isSet(QLatin1String(entry.name)))
            continue;
        // The error names the earlier mode in kModes order: "--dump a --convert b c" gives
        // "--convert and --dump cannot be given together".
        if (mode)
            return usageError(
                QStringLiteral("%1 and %2 cannot be given together").arg(flag(mode->name), flag(entry.name)));
        mode = &entry;
    }
    for (const char* name : kModeOptions) {
        const QString option = QLatin1String(name);
        if (!parser.isSet(option))
            continue;
        if (!mode)
            return usageError(QStringLiteral("--%1 needs %2").arg(option, modesTaking(option)));
        if (!modeTakes(*mode, option))
            return usageError(QStringLiteral("--%1 cannot be used with %2").arg(option, flag(mode->name)));
        // "--to a.pdf --to b.pdf" is refused instead of one value silently winning.
        if (takesValue(option) && parser.values(option).size() > 1)
            return usageError(QStringLiteral("--%1 is given more than once").arg(option));
        if (takesValue(option) && parser.value(option).isEmpty())
            return usageError(QStringLiteral("--%1 needs a value").arg(option));
    }
    const QStringList files = parser.positionalArguments();
    // Without a mode, the positional arguments are the files for the window, and any Qt window
    // options stay for the application object.
    if (!mode) {
        request.arguments = files;
        return request;
    }

    // Qt's window options have no place without a window.
    for (const QString& option : parser.optionNames()) {
        // Window options reach this check because they are not in any mode's list. "--dump a.rtf
        // -style fusion" fails with "-style cannot be used with --dump".
        if (option != QLatin1String(mode->name) && !modeTakes(*mode, option))
            return usageError(QStringLiteral("-%1 cannot be used with %2").arg(option, flag(mode->name)));
    }
    // "--convert a.rtf" gives "--convert expects IN OUT", and so does --protect without
    // --password.
    if (files.size() != mode->files || (mode->required && !parser.isSet(QLatin1String(mode->required))))
        return usageError(QStringLiteral("%1 expects %2").arg(flag(mode->name), QLatin1String(mode->form)));

    request.action = CommandLineRequest::Action::Headless;
    request.mode = mode->run;
    // Options are appended in the mode's own order, not as typed. "--print d.rtf --landscape --to
    // o.pdf" becomes ["--print", "d.rtf", "--to", "o.pdf", "--landscape"].
    request.arguments = QStringList{flag(mode->name)} + files;
    for (const char* name : mode->options) {
        const QString option = QLatin1String(name);
        if (!name || !parser.isSet(option))
            continue;
        request.arguments << flag(name);
        if (takesValue(option))
            request.arguments << parser.value(option);
    }
    // The check sees the rebuilt list, and a value it rejects is a usage error (status 2) raised
    // before any application object is made.
    if (mode->check) {
        const QString error = mode->check(request.arguments);
        if (!error.isEmpty())
            return usageError(error);
    }
    return request;
}

QString usageText()
{
    return QStringLiteral(
        "Usage: scrivolt [FILE]\n"
        "       scrivolt --convert IN OUT\n"
        "       scrivolt --dump IN\n"
        "       scrivolt --print IN [--printer NAME] [--to OUT.pdf] [--paper NAME] [--landscape]\n"
        "                [--margins TOP,LEFT,RIGHT,BOTTOM] [--header \"LEFT|CENTRE|RIGHT\"]\n"
        "                [--footer \"LEFT|CENTRE|RIGHT\"] [--per-sheet 1|2|4]\n"
        "       scrivolt --protect IN OUT --password P [--force]\n"
        "       scrivolt --unprotect FILE --password P\n"
        "       scrivolt --help | --version\n"
        "\n"
        "Without a mode Scrivolt 2 starts with its window and opens FILE when it exists.\n"
        "The modes run without a window and need no display:\n"
        "  --convert IN OUT   open IN and save it as OUT; the extension of OUT decides the\n"
        "                     format: \".rtc\" compressed RTF, \".txt\" \".pas\" \".cpp\" \".h\"\n"
        "                     plain text, \".pdf\" a PDF of page pictures, \".bmp\"\n"
        "                     \".emf\" \".png\" \".jpg\" \".tiff\" one picture per page named\n"
        "                     \"OUT without its extension - Page N.ext\", anything else RTF\n"
        "  --dump IN          print IN as JSON lines, one object per paragraph\n"
        "  --print IN         print IN on the default printer, laid out on pages as the\n"
        "                     print preview shows them\n"
        "  --protect IN OUT   write a password-protected copy of IN to OUT\n"
        "  --unprotect FILE   remove the protection from FILE in place; a wrong password\n"
        "                     leaves it untouched\n"
        "\n"
        "Options:\n"
        "  --printer NAME     with --print: print on the printer NAME\n"
        "  --to OUT.pdf       with --print: print into a PDF file (vector text)\n"
        "  --paper NAME       with --print: the paper, named as the paper list names it\n"
        "                     (A4, Letter, Legal, A3, A5, ...; A4 when not given)\n"
        "  --landscape        with --print: turn the pages to landscape\n"
        "  --margins T,L,R,B  with --print: the top, left, right and bottom margins in\n"
        "                     millimetres (the print margins of DoroVedOzad.ini when not given)\n"
        "  --header \"L|C|R\"   with --print: show a header with a left, centre and right\n"
        "                     caption; {PAGE}, {NUMPAGES}, {DATE} and {TIME} are replaced\n"
        "  --footer \"L|C|R\"   with --print: the same for a footer\n"
        "  --per-sheet 1|2|4  with --print: pages printed on each sheet\n"
        "  --password P       with --protect and --unprotect: the password, at most four\n"
        "                     characters\n"
        "  --force            with --protect: replace an existing OUT\n"
        "  -h, --help         print this help and exit\n"
        "  --version          print the program's name and version and exit\n"
        "\n"
        "Exit status: 0 on success, 1 when the work fails (a missing or unreadable file,\n"
        "a wrong password), 2 when the arguments are wrong.\n");
}

QString versionText()
{
    return QStringLiteral("Scrivolt 2, version %1\n").arg(QLatin1String(programVersion));
}

int reportFailure(const QString& message)
{
    // Returns 1 so callers can pass the failure status straight back as their result.
    std::fprintf(stderr, "scrivolt: %s\n", message.toLocal8Bit().constData());
    return 1;
}

namespace {

// The export half of --convert: the menu's export with its surfaces and file names, but
// all or nothing, since no one is there to look at a half-done result.
int exportConverted(const QTextDocument& document, const QString& output, ExportFormat format)
{
    // Pages are laid out by the same range formatter that is used for on-screen export.
    RangeFormatter formatter(document);
    RangeFormatterPages pages(formatter);
    DocumentExport exporter(pages, format, output);
    exporter.keepPartialPdf = false;
    const ExportOutcome outcome = exporter.run();
    // A partial result is removed file by file. For example, if three of five page images were
    // written, all three are deleted before the error is reported.
    if (!outcome.complete) {
        for (const QString& written : outcome.writtenFiles)
            QFile::remove(written);
        return reportFailure(outcome.error);
    }
    print(stdout, format == ExportFormat::Pdf
                      ? QStringLiteral("Document succesfully exported to PDF format.\n")
                      : QStringLiteral("[ %1 ] separate image(s) have been created from your document.\n")
                            .arg(outcome.pages));
    return 0;
}

} // namespace

int runConvert(const QStringList& arguments)
{
    // arguments[0] is the "--convert" flag added by parseCommandLine, so IN and OUT are at indexes
    // 1 and 2.
    if (arguments.size() != 3)
        return reportFailure(QStringLiteral("usage: scrivolt --convert IN OUT"));
    const QString& output = arguments.at(2);
    // The extension of OUT alone decides between page export and saving as a document.
    if (const auto format = exportFormatForFile(output)) {
        QTextDocument document;
        if (!openInputDocument(document, arguments.at(1)))
            return 1;
        return exportConverted(document, output, *format);
    }
    // The target is checked before the input is opened.
    checkSaveTarget(output);
    QTextDocument document;
    if (!openInputDocument(document, arguments.at(1)))
        return 1;
    StreamSettings settings;
    // Plain text or RTF is chosen from OUT's extension.
    settings.plainText = selectPlainTextByExtension(output);
    saveDocumentFile(QTextCursor(&document), output, settings);
    return 0;
}

int runDump(const QStringList& arguments)
{
    if (arguments.size() != 2)
        return reportFailure(QStringLiteral("usage: scrivolt --dump IN"));
    QTextDocument document;
    if (!openInputDocument(document, arguments.at(1)))
        return 1;
    const QByteArray dump = dumpDocument(document);
    // A short write or failed flush, such as a closed pipe, turns into status 1 instead of a
    // silent success.
    if (std::fwrite(dump.constData(), 1, size_t(dump.size()), stdout) != size_t(dump.size())
        || std::fflush(stdout) != 0)
        return reportFailure(QStringLiteral("cannot write to standard output"));
    return 0;
}

int runProgram(int argc, char** argv)
{
    // Arguments are decoded with the local 8-bit encoding, the same one print uses for output.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLineRequest request = parseCommandLine(arguments);
    switch (request.action) {
    case CommandLineRequest::Action::Help:
        print(stdout, usageText());
        return 0;
    case CommandLineRequest::Action::Version:
        print(stdout, versionText());
        return 0;
    case CommandLineRequest::Action::UsageError:
        print(stderr, QStringLiteral("scrivolt: %1\nTry 'scrivolt --help' for more information.\n").arg(request.error));
        return kUsageErrorStatus;
    case CommandLineRequest::Action::Headless:
        return runHeadless(request, argc, argv);
    case CommandLineRequest::Action::Window:
        break;
    }
    ScrivoltApplication app(argc, argv);
    installFontStandIns();
    // value(0) gives an empty program name rather than failing when argc is 0. The window receives
    // that name followed by the files.
    return runMainWindow(QStringList{arguments.value(0)} + request.arguments);
}

} // namespace scrivolt
