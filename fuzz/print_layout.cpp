// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
// Laying arbitrary RTF out into pages as printing does, and drawing the first pages into
// a PDF in memory and onto an image: any document must paginate without a crash, a hang
// or unbounded memory, and every call must advance.

#include "OffscreenApplication.h"
#include "formats/rtf/RtfReader.h"
#include "layout/RangeFormatter.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A4 with the settings' 26 mm margins, in twips, and a small card for odd proportions.
const QRect kA4Area(1474, 1474, 11906 - 2 * 1474, 16838 - 2 * 1474);
const QRect kCard(200, 200, 2000, 1500);

void paginate(scrivolt::RangeFormatter& formatter, int dpi, const QRect& area)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(dpi);
    QPainter painter(&writer);
    QImage image(200, 280, QImage::Format_RGB32);
    const int end = formatter.textLength();
    int position = 0;
    for (int page = 0; position < end; ++page) {
        const bool draw = page < 3;
        if (draw && page > 0)
            writer.newPage();
        const int next = formatter.formatRange(draw ? &painter : nullptr, dpi, area, area,
                                               position, -1, draw);
        if (page == 0) {
            QPainter onImage(&image);
            formatter.formatRange(&onImage, dpi, area, area, position, -1, true);
        }
        if (next <= position)
            std::abort(); // a page that takes nothing would loop for ever
        position = next;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument document;
    QTextCursor cursor(&document);
    scrivolt::readRtf(bytes, cursor);
    scrivolt::RangeFormatter formatter(document);
    const bool card = size > 0 && (data[size - 1] & 1);
    // As print jobs do: later parts laid out on the layout thread while a page is drawn.
    formatter.setLayingAhead(size > 1 && (data[size - 2] & 1));
    paginate(formatter, card ? 96 : 300, card ? kCard : kA4Area);
    return 0;
}
