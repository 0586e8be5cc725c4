// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/CaptionMeasurer.h"

#include "preview/Measurement.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <cmath>

namespace scrivolt {

namespace {

// Splits text into user-perceived characters, so a base letter with its combining marks is
// measured and drawn as one piece. Empty text gives an empty list.
std::vector<QString> graphemes(const QString& text)
{
    std::vector<QString> out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        out.push_back(text.mid(start, end - start));
        start = end;
    }
    return out;
}

} // namespace

CaptionMeasurer& CaptionMeasurer::shared()
{
    static CaptionMeasurer measurer;
    return measurer;
}

// The reference image fixes the resolution at which every font here is measured.
CaptionMeasurer::CaptionMeasurer() : m_reference(deviceAtResolution(referenceResolution)) {}

QSizeF CaptionMeasurer::measure(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font, &m_reference);
    // Metrics come in reference-resolution pixels, so dividing by that resolution gives inches:
    // 7200 units make one inch.
    return QSizeF(metrics.horizontalAdvance(text) / referenceResolution,
                  metrics.height() / referenceResolution);
}

double CaptionMeasurer::characterWidth(const QFont& font, const QString& character)
{
    // The NUL keeps the font key and the character apart in the cache key.
    const QString key = font.key() + QChar(0) + character;
    auto found = m_widths.constFind(key);
    if (found == m_widths.cend()) {
        const QFontMetricsF metrics(font, &m_reference);
        found = m_widths.insert(key, metrics.horizontalAdvance(character));
    }
    return *found;
}

std::vector<int> CaptionMeasurer::advances(const QFont& font, const QString& text,
                                           double resolution)
{
    std::vector<int> out;
    double remainder = 0;
    for (const QString& character : graphemes(text)) {
        // The width at the reference resolution is scaled to the device: reference units are
        // divided down to inches, then multiplied by `resolution`.
        const double a = characterWidth(font, character) / referenceResolution * resolution;
        double whole = std::trunc(a);
        remainder += a - whole;
        // What is carried into an advance leaves the remainder: taking off more (the
        // rounded remainder) would lose a unit each time and pull the text short.
        if (remainder > 1) {
            // Example with an advance of 2.4 each time: remainders 0.4, 0.8, then 1.2 carries one
            // unit, giving 2, 2, 3 (sum 7 against 7.2), with 0.2 kept for the next character.
            const double carried = std::trunc(remainder);
            whole += carried;
            remainder -= carried;
        }
        out.push_back(int(whole));
    }
    return out;
}

void CaptionMeasurer::draw(QPainter& painter, const QFont& font, double resolution,
                           QPointF topLeft, const QString& text)
{
    if (text.isEmpty())
        return;
    // The ascent moves the baseline below `topLeft`, since drawText places text on its baseline.
    const double ascent =
        QFontMetricsF(font, &m_reference).ascent() / referenceResolution * resolution;
    const std::vector<int> steps = advances(font, text, resolution);
    const std::vector<QString> characters = graphemes(text);
    // Saving and restoring keeps the caller's font on the painter.
    painter.save();
    painter.setFont(fontAtResolution(font, resolution, *painter.device()));
    double x = topLeft.x();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        painter.drawText(QPointF(x, topLeft.y() + ascent), characters[i]);
        x += steps[i];
    }
    painter.restore();
}

QFont fontAtResolution(const QFont& font, double resolution, const QPaintDevice& device)
{
    QFont scaled = font;
    const int deviceDpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    // Example: a 10-point font at 600 units per inch on a 96-dpi device becomes 62.5 points. A
    // device reporting no dpi is taken as 96.
    scaled.setPointSizeF(pointSizeOf(font) * resolution / deviceDpi);
    return scaled;
}

QImage deviceAtResolution(int dpi)
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    // Converts dots per inch to dots per metre, rounded: 7200 dpi gives 283465.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

double pointSizeOf(const QFont& font)
{
    // A font with no point size is taken as sized in pixels of 1/96 inch: 16 pixels give 12
    // points.
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
}

} // namespace scrivolt
