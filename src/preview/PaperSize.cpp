// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/PaperSize.h"

#include "preview/Measurement.h"

#include <array>

namespace scrivolt {

namespace {

struct PaperEntry {
    const char16_t* name;
    double width; // portrait, in `unit`; 0 for none
    double height;
    Measurement unit;
};

constexpr auto mm = Measurement::Millimeters;
constexpr auto in = Measurement::Inches;

// Two envelopes are wider than tall and Ledger is Tabloid turned: they are kept so,
// because printers and stored settings know them by exactly these dimensions.
constexpr std::array<PaperEntry, paperSizeCount> paperTable{{
    {u"A3", 297, 420, mm},
    {u"A4", 210, 297, mm},
    {u"A5", 148.5, 210, mm},
    {u"A6", 105, 148, mm},
    {u"B5", 6.92, 9.84, in},
    {u"C5", 6.38, 9.02, in},
    {u"C6", 114, 162, mm},
    {u"C65", 114, 229, mm},
    {u"Legal", 8.5, 14, in},
    {u"Letter", 8.5, 11, in},
    {u"Custom", 0, 0, in},
    {u"B4", 250, 354, mm},
    {u"Envelope_DL", 110, 220, mm},
    {u"Envelope_DL_Maxi", 120, 235, mm},
    {u"Envelope_09", 3.78, 8.78, in},
    {u"Envelope_10", 4.18, 9.12, in},
    {u"Envelope_11", 4.12, 10.38, in},
    {u"Envelope_12", 12.44, 11.0, in},
    {u"Envelope_14", 14.5, 11.12, in},
    {u"Tabloid", 11, 17, in},
    {u"Ledger", 17, 11, in},
    {u"Executive", 7.14, 10.12, in},
}};

const PaperEntry* entry(PaperSize size)
{
    const int code = int(size);
    return code >= 0 && code < paperSizeCount ? &paperTable[std::size_t(code)] : nullptr;
}

} // namespace

std::optional<QSizeF> paperDimensions(PaperSize size)
{
    const PaperEntry* e = entry(size);
    if (!e || e->width <= 0)
        return std::nullopt;
    return QSizeF(convertValue(e->unit, Measurement::Inches, e->width),
                  convertValue(e->unit, Measurement::Inches, e->height));
}

QString paperSizeName(PaperSize size)
{
    const PaperEntry* e = entry(size);
    return e ? QString::fromUtf16(e->name) : QString();
}

PaperSize paperSizeFromName(const QString& name)
{
    for (int code = 0; code < paperSizeCount; ++code) {
        if (name == QString::fromUtf16(paperTable[std::size_t(code)].name))
            return PaperSize(code);
    }
    return PaperSize::Custom;
}

} // namespace scrivolt
