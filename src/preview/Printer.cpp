// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/Printer.h"

#include "platform/Prompts.h"
#include "platform/ScopeGuard.h"
#include "platform/Services.h"

#include <QPageSize>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace scrivolt {

namespace {

// Halves go to the even neighbour, as everywhere in page measurements.
int roundToDots(double value)
{
    return int(std::nearbyint(value));
}

// A rectangle given by its edges, the right and bottom ones outside it.
QRect fromEdges(int left, int top, int right, int bottom)
{
    return {left, top, right - left, bottom - top};
}

// The back end's settings when there is a printer to hold them.
std::optional<PrintJobSettings> settingsIfAvailable()
{
    if (!PrinterInfo::printerAvailable())
        return std::nullopt;
    return printingService().settings();
}

// False, and nothing changed, when there is no printer.
template <class Edit>
bool editSettings(Edit edit)
{
    if (!PrinterInfo::printerAvailable())
        return false;
    Printing& printing = printingService();
    PrintJobSettings settings = printing.settings();
    edit(settings);
    printing.setSettings(settings);
    return true;
}

// A setting the job leaves open is the printer's own.
template <class T>
T readSetting(std::optional<T> PrintJobSettings::*field, T fallback)
{
    const std::optional<PrintJobSettings> settings = settingsIfAvailable();
    if (!settings)
        return fallback;
    if (((*settings).*field).has_value())
        return *((*settings).*field);
    // A file has no printer to ask.
    if (!settings->outputFile.isEmpty())
        return fallback;
    Printing& printing = printingService();
    const QString name =
        settings->printerName.isEmpty() ? printing.defaultPrinter() : settings->printerName;
    return (printing.printerDefaults(name).*field).value_or(fallback);
}

// Print quality and dithering keep the original device modes' numbers, in the order of
// their enumerations.
constexpr std::array qualityCodes{-1, -2, -3, -4};
constexpr std::array ditherCodes{1, 2, 3, 4, 10};

// A number outside the table reads as `fallback`, as does any number without a printer.
template <class Value, std::size_t count>
Value readCode(int PrintJobSettings::*field, const std::array<int, count>& codes, Value fallback)
{
    const std::optional<PrintJobSettings> settings = settingsIfAvailable();
    if (!settings)
        return fallback;
    const auto found = std::find(codes.begin(), codes.end(), (*settings).*field);
    return found == codes.end() ? fallback : Value(found - codes.begin());
}

// Pages are drawn inside save/restore, so a page cannot leave its pen, font or mapping
// to the next one.
void drawClipped(PageSource& source, int page, QPainter& painter, int dpiX, int dpiY)
{
    const QSizeF size = source.pageSizeInches(page);
    QRect clip(0, 0, roundToDots(dpiX * size.width()), roundToDots(dpiY * size.height()));
    if (source.clipMargins()) {
        const QMarginsF margins = source.marginsInches();
        clip = fromEdges(roundToDots(dpiX * margins.left()), roundToDots(dpiY * margins.top()),
                         roundToDots(dpiX * (size.width() - margins.right())),
                         roundToDots(dpiY * (size.height() - margins.bottom())));
    }
    painter.save();
    ScopeGuard restore([&] { painter.restore(); });
    // The clip is given in the page's own dots and follows the sheet mapping.
    painter.setClipRect(clip);
    source.drawPage(page, painter, dpiX, dpiY);
}

} // namespace

int paperCode(int paperSize)
{
    // A3, A4, A5, A6, B5, C5, C6, C65, Legal, Letter, Custom, B4, Envelope_DL,
    // Envelope_DL_Maxi, Envelope_09 ... Envelope_14, Tabloid, Ledger, Executive.
    static constexpr std::array codes{8, 9,  11, 70, 13, 28, -1, -1, 5, 1, -1,
                                      12, -1, -1, 19, 20, 21, 22, 23, 3, 4, 7};
    if (paperSize < 0 || paperSize >= int(codes.size()))
        return -1;
    return codes[std::size_t(paperSize)];
}

SheetPlacement sheetPlacement(PagesPerSheet perSheet, int slot, QSize sheetDots,
                              Orientation sheetOrientation)
{
    const int b = sheetDots.width();
    const int c = sheetDots.height();
    const int f = c / 2;
    const int g = b / 2;
    switch (perSheet) {
    case PagesPerSheet::One:
        break;
    case PagesPerSheet::Two: {
        const int scale = int(double(std::min(b, c)) / std::max(b, c) * 100);
        const bool first = slot % 2 == 1;
        if (sheetOrientation == Orientation::Landscape)
            return {first ? fromEdges(0, 0, g, c) : fromEdges(g, 0, b, c), scale};
        return {first ? fromEdges(0, 0, b, f) : fromEdges(0, f, b, c), scale};
    }
    case PagesPerSheet::Four: {
        static constexpr int scale = 49;
        switch (slot % 4) {
        case 1:
            return {fromEdges(0, 0, g, f), scale};
        case 2:
            return {fromEdges(g, 0, b, f), scale};
        case 3:
            return {fromEdges(0, f, g, c), scale};
        default:
            return {fromEdges(g, f, b, c), scale};
        }
    }
    }
    return {fromEdges(0, 0, b, c), 100};
}

bool slotEndsSheet(PagesPerSheet perSheet, int slot)
{
    switch (perSheet) {
    case PagesPerSheet::Two:
        return slot % 2 == 0;
    case PagesPerSheet::Four:
        return slot % 4 == 0;
    case PagesPerSheet::One:
        break;
    }
    return true;
}

Printer::Printer(QObject* parent) : QObject(parent) {}

Printer::~Printer()
{
    abandonJob();
}

bool Printer::collate() const
{
    return readSetting(&PrintJobSettings::collate, false);
}

void Printer::setCollate(bool collate)
{
    editSettings([&](PrintJobSettings& s) { s.collate = collate; });
}

Duplex Printer::duplex() const
{
    switch (readSetting(&PrintJobSettings::duplex, DuplexMode::None)) {
    case DuplexMode::LongSide:
        return Duplex::Vertical;
    case DuplexMode::ShortSide:
        return Duplex::Horizontal;
    case DuplexMode::None:
        break;
    }
    return Duplex::Simplex;
}

void Printer::setDuplex(Duplex duplex)
{
    // Vertical duplex turns the sheet about its long edge, horizontal about its short one.
    const DuplexMode mode = duplex == Duplex::Vertical     ? DuplexMode::LongSide
                            : duplex == Duplex::Horizontal ? DuplexMode::ShortSide
                                                           : DuplexMode::None;
    editSettings([&](PrintJobSettings& s) { s.duplex = mode; });
}

int Printer::printCopies() const
{
    const std::optional<PrintJobSettings> settings = settingsIfAvailable();
    return settings ? settings->copies : 1;
}

void Printer::setPrintCopies(int copies)
{
    // The count was a 16-bit field: larger numbers are held at its limit, not wrapped.
    const int held = std::clamp(copies, 1, int(std::numeric_limits<qint16>::max()));
    editSettings([&](PrintJobSettings& s) { s.copies = held; });
}

PrintColor Printer::printColor() const
{
    return readSetting(&PrintJobSettings::colorMode, ColorMode::Color) == ColorMode::GrayScale
        ? PrintColor::Monochrome
        : PrintColor::Color;
}

void Printer::setPrintColor(PrintColor color)
{
    const ColorMode mode = color == PrintColor::Monochrome ? ColorMode::GrayScale : ColorMode::Color;
    editSettings([&](PrintJobSettings& s) { s.colorMode = mode; });
}

DitherType Printer::ditherType() const
{
    return readCode(&PrintJobSettings::ditherType, ditherCodes, DitherType::None);
}

void Printer::setDitherType(DitherType dither)
{
    editSettings([&](PrintJobSettings& s) { s.ditherType = ditherCodes[std::size_t(dither)]; });
}

PrintQuality Printer::printQuality() const
{
    // Anything that is not one of the four levels, a resolution in dots per inch too,
    // reads as medium.
    return readCode(&PrintJobSettings::printQuality, qualityCodes, PrintQuality::Medium);
}

void Printer::setPrintQuality(PrintQuality quality)
{
    if (editSettings([&](PrintJobSettings& s) { s.printQuality = qualityCodes[std::size_t(quality)]; }))
        m_info.measure();
}

QStringList Printer::printers() const
{
    return printingService().printerNames();
}

int Printer::printerIndex() const
{
    const Printing& printing = printingService();
    const PrintJobSettings settings = printing.settings();
    if (!settings.outputFile.isEmpty())
        return -1;
    const QString name =
        settings.printerName.isEmpty() ? printing.defaultPrinter() : settings.printerName;
    return name.isEmpty() ? -1 : int(printing.printerNames().indexOf(name));
}

void Printer::selectPrinter(int index)
{
    Printing& printing = printingService();
    const QStringList names = printing.printerNames();
    if (index < 0 || index >= names.size())
        throw std::out_of_range("printer index out of range");
    PrintJobSettings settings = printing.printerDefaults(names[index]);
    // The job's orientation is the printer wrapper's, not a printer default.
    settings.orientation = printing.settings().orientation;
    printing.setSettings(settings);
    m_info.measure();
    emit printerChanged();
}

bool Printer::startJob()
{
    if (!PrinterInfo::printerAvailable()) {
        if (Prompts* prompts = services().prompts)
            prompts->message(MessageKind::Plain, QStringLiteral("Unable to print... No Printer available."));
        return false;
    }
    if (m_printing || printingService().printing())
        return false;

    m_printing = true;
    ScopeGuard endOnFailure([this] { finishJob(); });
    const int chosen = printerIndex();
    emit beforePrint();
    if (printerIndex() != chosen && printerIndex() >= 0)
        selectPrinter(printerIndex());

    // Two pages share a sheet side by side: the sheet turns.
    if (m_pagesPerSheet == PagesPerSheet::Two) {
        m_orientation = m_orientation == Orientation::Portrait ? Orientation::Landscape
                                                               : Orientation::Portrait;
    }
    Printing& printing = printingService();
    PrintJobSettings settings = printing.settings();
    m_orientationBefore = settings.orientation;
    settings.orientation =
        m_orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    printing.setSettings(settings);
    m_info.measure();
    m_painter = printing.beginJob(m_title);
    endOnFailure.dismiss();

    m_slot = 1;
    mapSlot();
    return true;
}

void Printer::mapSlot()
{
    const int dpiX = m_info.dpiX();
    const int dpiY = m_info.dpiY();
    const QSize sheet(roundToDots(m_info.paperWidthInches() * dpiX),
                      roundToDots(m_info.paperHeightInches() * dpiY));
    const SheetPlacement placement = sheetPlacement(m_pagesPerSheet, m_slot, sheet, m_orientation);
    // The painter's origin is the printable area's corner: (0, 0) goes to the area's
    // corner on the physical sheet.
    const QMargins unprintable = m_info.margins(m_orientation);
    const double scale = placement.scale / 100.0;
    m_painter->setTransform(QTransform(scale, 0, 0, scale, placement.area.left() - unprintable.left(),
                                       placement.area.top() - unprintable.top()));
}

void Printer::nextSlot()
{
    if (!m_printing)
        return;
    if (slotEndsSheet(m_pagesPerSheet, m_slot))
        printingService().newPage();
    ++m_slot;
    mapSlot();
}

void Printer::endJob()
{
    if (!m_printing)
        return;
    ScopeGuard finish([this] { finishJob(); });
    printingService().endJob();
}

void Printer::abandonJob() noexcept
{
    if (!m_printing)
        return;
    abortJobAfterFailure(printingService());
    finishJob();
}

void Printer::finishJob()
{
    m_printing = false;
    m_painter = nullptr;
    m_slot = 0;
    // The other users of the back end (the editor's own printing) lay their pages out in
    // portrait: a sheet turned for two pages must not stay turned for them.
    Printing& printing = printingService();
    PrintJobSettings settings = printing.settings();
    settings.orientation = m_orientationBefore;
    printing.setSettings(settings);
    emit afterPrint();
}

bool Printer::printPages(PageSource& source, const QList<int>& pages)
{
    if (pages.isEmpty())
        return false;
    const int count = source.pageCount();
    for (const int page : pages) {
        if (page < 1 || page > count)
            throw std::out_of_range("page number out of range");
    }

    if (!startPages(source, pages.first()))
        return false;

    ScopeGuard abandonOnFailure([this] { abandonJob(); });
    const int total = int(pages.size());
    for (int i = 0; i < total; ++i) {
        printPage(source, pages[i]);
        source.printProgress(i + 1, total);
    }
    abandonOnFailure.dismiss();
    endJob();
    return true;
}

bool Printer::startPages(PageSource& source, int firstPage)
{
    m_orientation = source.pageOrientation(firstPage);
    m_pagesPerSheet = source.pagesPerSheet();
    const int code = paperCode(source.paperSize());
    if (code > 0) {
        const QPageSize paper(QPageSize::id(code));
        editSettings([&](PrintJobSettings& s) { s.paperSize = paper; });
    }
    if (!startJob())
        return false;
    m_pagesPrinted = 0;
    return true;
}

void Printer::printPage(PageSource& source, int page)
{
    if (!m_printing)
        return;
    if (m_pagesPrinted++ > 0)
        nextSlot();
    drawClipped(source, page, *m_painter, m_info.dpiX(), m_info.dpiY());
}

bool Printer::printRange(PageSource& source, int first, int last)
{
    QList<int> pages;
    const int step = first < last ? 1 : -1;
    for (int page = first;; page += step) {
        pages.append(page);
        if (page == last)
            break;
    }
    return printPages(source, pages);
}

bool Printer::print(PageSource& source)
{
    if (source.pageCount() < 1)
        return false;
    source.beginUpdate();
    ScopeGuard endUpdate([&] { source.endUpdate(); });
    return printRange(source, 1, source.pageCount());
}

bool Printer::printCurrentPage(PageSource& source)
{
    const int current = source.currentPage();
    return printRange(source, current, current);
}

} // namespace scrivolt
