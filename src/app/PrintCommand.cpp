// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/PrintCommand.h"

#include "app/CommandLine.h"
#include "app/DocumentSession.h"
#include "document/FontStandIns.h"
#include "document/PageSetup.h"
#include "formats/DocumentStream.h"
#include "platform/Printing.h"
#include "platform/ScopeGuard.h"
#include "preview/DocumentPage.h"
#include "preview/EditorCopyList.h"
#include "preview/PageList.h"
#include "preview/PrinterInfo.h"
#include "preview/RtfPagination.h"

#include <QFileInfo>
#include <QTextDocument>

#include <memory>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace scrivolt {

namespace {

const QString usage = QStringLiteral(
    "usage: scrivolt --print IN [--printer NAME] [--to OUT.pdf] [--paper NAME] [--landscape] "
    "[--margins TOP,LEFT,RIGHT,BOTTOM] [--header \"LEFT|CENTRE|RIGHT\"] "
    "[--footer \"LEFT|CENTRE|RIGHT\"] [--per-sheet 1|2|4]");

QString refused(const QString& option, const QString& value, const QString& why)
{
    return QStringLiteral("--%1 %2: %3").arg(option, value, why);
}

QString readMargins(const QString& value, PrintOptions& options)
{
    const QStringList parts = value.split(u',');
    if (parts.size() != 4)
        return refused(QStringLiteral("margins"), value, QStringLiteral("expects TOP,LEFT,RIGHT,BOTTOM"));
    std::array<double, 4> margins{};
    for (std::size_t i = 0; i < margins.size(); ++i) {
        bool ok = false;
        margins[i] = parts.at(qsizetype(i)).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(margins[i]) || margins[i] < 0)
            return refused(QStringLiteral("margins"), value,
                           QStringLiteral("each margin must be a number of millimetres, 0 or more"));
    }
    options.margins = margins;
    return {};
}

QString readCaptions(const QString& option, const QString& value,
                     std::optional<std::array<QString, 3>>& captions)
{
    const QStringList parts = value.split(u'|');
    if (parts.size() > 3)
        return refused(option, value, QStringLiteral("expects at most three captions, LEFT|CENTRE|RIGHT"));
    std::array<QString, 3> texts;
    for (qsizetype i = 0; i < parts.size(); ++i)
        texts[std::size_t(i)] = parts.at(i);
    captions = texts;
    return {};
}

// Margins that leave the text no room would print blank pages, or none at all.
QString checkRoom(const PrintOptions& options)
{
    if (!options.margins)
        return {};
    QSizeF paper = *paperDimensions(options.paper) * 25.4;
    if (options.landscape)
        paper.transpose();
    const std::array<double, 4>& m = *options.margins;
    // Less than a millimetre of room would hold no line anyway.
    if (m[1] + m[2] > paper.width() - 1 || m[0] + m[3] > paper.height() - 1) {
        const QString value = QStringLiteral("%1,%2,%3,%4").arg(m[0]).arg(m[1]).arg(m[2]).arg(m[3]);
        return refused(QStringLiteral("margins"), value,
                       QStringLiteral("the margins leave no room on %1 paper").arg(paperSizeName(options.paper)));
    }
    return {};
}

QString readOption(const QString& name, const QString& value, PrintOptions& options)
{
    if (name == u"printer") {
        options.printer = value;
    } else if (name == u"to") {
        options.output = value;
    } else if (name == u"paper") {
        const PaperSize paper = paperSizeFromName(value);
        if (paper == PaperSize::Custom)
            return refused(name, value, QStringLiteral("unknown paper (A4, Letter, Legal, A3, A5, ...)"));
        options.paper = paper;
        options.paperGiven = true;
    } else if (name == u"margins") {
        return readMargins(value, options);
    } else if (name == u"header") {
        return readCaptions(name, value, options.header);
    } else if (name == u"footer") {
        return readCaptions(name, value, options.footer);
    } else if (name == u"per-sheet") {
        if (value == u"1")
            options.perSheet = PagesPerSheet::One;
        else if (value == u"2")
            options.perSheet = PagesPerSheet::Two;
        else if (value == u"4")
            options.perSheet = PagesPerSheet::Four;
        else
            return refused(name, value, QStringLiteral("expects 1, 2 or 4"));
    } else {
        return usage;
    }
    return {};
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

void applyCaptions(HeaderFooter& target, const std::optional<std::array<QString, 3>>& captions)
{
    target.setVisible(captions.has_value());
    if (!captions)
        return;
    for (int i = 0; i < 3; ++i)
        target.caption(i).setCaption((*captions)[std::size_t(i)]);
}

// The pages as the preview would show them. What the options leave open comes from the
// page the document was written for, then from the settings.
void setUpPages(PageList& list, const PrintOptions& options, const std::optional<PageSetup>& page)
{
    PaperSize paper = options.paper;
    if (page && !options.paperGiven)
        paper = namedPaper(*page).value_or(paper);
    const bool landscape =
        options.landscape || (page && isLandscape(*page));
    list.setPaperSize(paper);
    list.setOrientation(landscape ? Orientation::Landscape : Orientation::Portrait);
    list.setPagesPerSheet(options.perSheet);
    std::array<double, 4> margins{};
    const auto millimetres = [](int twips) { return twips * 25.4 / 1440.0; };
    if (options.margins) {
        margins = *options.margins;
    } else if (page) {
        margins = {millimetres(page->topTwips), millimetres(page->leftTwips), millimetres(page->rightTwips),
                   millimetres(page->bottomTwips)};
    } else {
        const PrintMargins stored = readPrintMargins(settingsFile());
        margins = {double(stored.top), double(stored.left), double(stored.right), double(stored.bottom)};
    }
    list.margins().top().setAsMillimeters(margins[0]);
    list.margins().left().setAsMillimeters(margins[1]);
    list.margins().right().setAsMillimeters(margins[2]);
    list.margins().bottom().setAsMillimeters(margins[3]);
    applyCaptions(list.header(), options.header);
    applyCaptions(list.footer(), options.footer);
}

// A print job grows a page's drawing to megabytes and frees it once a page. Kept in the
// heap instead of mapped afresh for each page, it costs no page faults; the process ends
// with the job, so the memory it holds on to is not missed.
void keepLargeBuffersInHeap()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

} // namespace

QString parsePrintOptions(const QStringList& arguments, PrintOptions& options)
{
    if (arguments.size() < 2 || arguments.at(0) != u"--print" || arguments.at(1).isEmpty())
        return usage;
    options.input = arguments.at(1);
    QStringList seen;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString& flag = arguments.at(i);
        if (!flag.startsWith(u"--"))
            return usage;
        const QString name = flag.mid(2);
        // Repeated options are usage errors, as everywhere on the command line.
        if (seen.contains(name))
            return usage;
        seen << name;
        if (name == u"landscape") {
            options.landscape = true;
            continue;
        }
        if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty())
            return usage;
        const QString error = readOption(name, arguments.at(++i), options);
        if (!error.isEmpty())
            return error;
    }
    return checkRoom(options);
}

QString checkPrintArguments(const QStringList& arguments)
{
    PrintOptions options;
    return parsePrintOptions(arguments, options);
}

int runPrintCommand(const QStringList& arguments)
{
    keepLargeBuffersInHeap();
    installFontStandIns();
    PrintOptions options;
    const QString error = parsePrintOptions(arguments, options);
    if (!error.isEmpty())
        return reportFailure(error);
    auto read = std::make_unique<QTextDocument>();
    QTextDocument& document = *read;
    try {
        if (!openInputDocument(document, options.input))
            return 1;
    } catch (const StreamError& streamError) {
        return reportFailure(QStringLiteral("%1: %2").arg(options.input, streamError.message()));
    }

    Printing& printing = printingService();
    SettingsGuard guard(printing);
    PrintJobSettings settings = printing.settings();
    settings.printerName = options.printer;
    settings.outputFile =
        options.output.isEmpty() ? QString() : QFileInfo(options.output).absoluteFilePath();
    printing.setSettings(settings);
    // Told here rather than by the printer, which would ask with a message box.
    if (!PrinterInfo::printerAvailable())
        return reportFailure(QStringLiteral("Unable to print... No Printer available."));

    try {
        // Made after the settings, so that the pages are measured for the chosen printer.
        PageList list;
        setUpPages(list, options, readPageSetup(document));
        // Nothing else reads the document: the pages show it as it is, with no copy.
        EditorCopyList& copies = list.resources().editorCopies();
        const QTextDocument* pages = copies.adoptMemo(std::move(read));
        const ScopeGuard release([&copies, pages] { copies.releaseMemo(pages); });
        RtfPagination pagination;
        pagination.setPageList(&list);
        // The job is named like the main window's print jobs: the file name alone.
        pagination.printer().setTitle(QFileInfo(options.input).fileName());
        switch (pagination.layOutAndPrint(*pages)) {
        case RtfPagination::PrintResult::Printed: break;
        case RtfPagination::PrintResult::NoRoom:
            return reportFailure(QStringLiteral("%1: the margins leave no room for the text").arg(options.input));
        case RtfPagination::PrintResult::NoJob:
            return reportFailure(QStringLiteral("Unable to print... No Printer available."));
        }
    } catch (const PrintError& printError) {
        return reportFailure(printError.message());
    }
    return 0;
}

} // namespace scrivolt
