// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Measures and draws header and footer text at a high reference resolution, so that a
// caption takes the same width on a 96-dpi screen, a thumbnail and a 600-dpi printer:
// each character is placed by its advance at the reference resolution, scaled to the
// device, with the rounding carried from one character to the next, rather than by the
// hinted advances of a small screen font.

#include <QFont>
#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;

namespace scrivolt {

class CaptionMeasurer {
public:
    static constexpr int referenceResolution = 7200;

    // The one measurer of the process.
    static CaptionMeasurer& shared();

    // Width and height (ascent plus descent) of the text in inches.
    QSizeF measure(const QFont& font, const QString& text);

    // The device advance of each character (grapheme) of the text at `resolution` units
    // per inch; their sum stays within one unit of the text's scaled width.
    std::vector<int> advances(const QFont& font, const QString& text, double resolution);

    // Draws the text with its top-left corner at `topLeft`, in painter units of which
    // `resolution` make one inch.
    void draw(QPainter& painter, const QFont& font, double resolution, QPointF topLeft,
              const QString& text);

private:
    CaptionMeasurer();

    double characterWidth(const QFont& font, const QString& character);

    QImage m_reference; // only its resolution matters
    // Advances at the reference resolution, by font and character: captions repeat on
    // every page drawn.
    QHash<QString, double> m_widths;
};

// The font as a painter on `device` must hold it so that its size is right at
// `resolution` painter units per inch.
QFont fontAtResolution(const QFont& font, double resolution, const QPaintDevice& device);

// A one-pixel image whose logical resolution is `dpi`: fonts measured against it are
// realised at that resolution.
QImage deviceAtResolution(int dpi);

// A font's size in points, also when it was given in pixels (of 1/96 inch).
double pointSizeOf(const QFont& font);

} // namespace scrivolt
