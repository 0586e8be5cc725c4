// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/Margins.h"

#include "platform/Printing.h"
#include "preview/CommaText.h"

#include <QPainter>

#include <array>
#include <optional>

namespace scrivolt {

namespace {

// Pen styles in the order stored settings number them.
constexpr std::array<Qt::PenStyle, 7> storedStyles{
    Qt::SolidLine,      Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
    Qt::DashDotDotLine, Qt::NoPen,
    Qt::SolidLine, // drawn inside a shape's frame: no such thing for Qt, solid is nearest
};
// The mode number written into every pen; readStoredPen only checks that it is a whole number.
constexpr int copyMode = 4;

// Surrounding spaces are allowed; empty or non-numeric text gives no value.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A pen as the platform drew one unit wide: one device pixel whatever the scale.
QPen pixelPen(const QColor& color, int width, Qt::PenStyle style)
{
    // Widths of 0 or 1 become cosmetic and stay one device pixel at any zoom; wider pens scale
    // with the painter.
    QPen pen(color, width, style);
    pen.setCosmetic(width <= 1);
    return pen;
}

} // namespace

QString storedPen(const QPen& pen)
{
    const QColor c = pen.color();
    // Red in bits 0 to 7, green in 8 to 15, blue in 16 to 23: pure blue (0, 0, 255) becomes
    // 16711680.
    const int colour = c.red() | c.green() << 8 | c.blue() << 16;
    // A style missing from the table is written as 0, solid. Solid always matches index 0 first,
    // never 6.
    int style = 0;
    for (std::size_t i = 0; i < storedStyles.size(); ++i) {
        if (storedStyles[i] == pen.style()) {
            style = int(i);
            break;
        }
    }
    // Cosmetic pens are written as width 1. Others round to the nearest whole width and are at
    // least 1, e.g. 2.4 gives 2.
    const int width = pen.isCosmetic() ? 1 : std::max(1, int(pen.widthF() + 0.5));
    return joinCommaText({QString::number(colour), QString::number(width),
                          QString::number(style), QString::number(copyMode)});
}

bool readStoredPen(const QString& text, QPen& pen)
{
    const QStringList items = splitCommaText(text);
    // Exactly four items are needed. The fourth must be a whole number, but its value is not used.
    if (items.size() != 4)
        return false;
    std::array<int, 4> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::optional<int> n = wholeNumber(items[qsizetype(i)]);
        if (!n)
            return false;
        numbers[i] = *n;
    }
    const int colour = numbers[0];
    const int style = numbers[2];
    // Width is raised to at least 1 and an unknown style number reads as solid, so any four whole
    // numbers give a usable pen; 16711680 decodes back to (0, 0, 255).
    pen = pixelPen(QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF),
                   std::max(1, numbers[1]),
                   style >= 0 && style < int(storedStyles.size()) ? storedStyles[std::size_t(style)]
                                                                  : Qt::SolidLine);
    return true;
}

// Both pens start as a light grey, dotted, cosmetic line, and each side forwards its changes to
// this object's handler.
Margins::Margins()
    : m_pen(pixelPen(QColor(192, 192, 192), 1, Qt::DotLine)), m_printerMarginPen(m_pen)
{
    for (Value* side : {&m_left, &m_top, &m_right, &m_bottom})
        side->setChangeHandler([this] { changed(); });
}

void Margins::setClipMargins(bool clip)
{
    if (clip == m_clipMargins)
        return;
    m_clipMargins = clip;
    changed();
}

void Margins::setPen(const QPen& pen)
{
    // A pen equal to the current one fires nothing.
    if (pen == m_pen)
        return;
    m_pen = pen;
    changed();
}

void Margins::setPrinterMarginPen(const QPen& pen)
{
    if (pen == m_printerMarginPen)
        return;
    m_printerMarginPen = pen;
    changed();
}

void Margins::setShowPrinterMargins(bool show)
{
    if (show == m_showPrinterMargins)
        return;
    m_showPrinterMargins = show;
    changed();
}

void Margins::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    changed();
}

void Margins::assign(const Margins& other)
{
    // The sides copy through their own assign. The pens and switches go through the setters, which
    // notify only on a difference, and m_clipMargins is never touched.
    m_left.assign(other.m_left);
    m_top.assign(other.m_top);
    m_right.assign(other.m_right);
    m_bottom.assign(other.m_bottom);
    setPen(other.m_pen);
    setPrinterMarginPen(other.m_printerMarginPen);
    setShowPrinterMargins(other.m_showPrinterMargins);
    setVisible(other.m_visible);
}

QString Margins::storedForm() const
{
    // Sides are written in twips, 1440 to the inch, so a 0.5 inch margin is 720.
    return joinCommaText({QString::number(m_left.asTwips()), QString::number(m_top.asTwips()),
                          QString::number(m_right.asTwips()), QString::number(m_bottom.asTwips()),
                          storedPen(m_pen), storedPen(m_printerMarginPen)});
}

bool Margins::readStoredForm(const QString& text)
{
    const QStringList items = splitCommaText(text);
    // Four items are the form without pens; any other count is refused before anything changes.
    if (items.size() != 4 && items.size() != 6)
        return false;
    // All four numbers are parsed before any side is set, so one bad item leaves the margins as
    // they were.
    std::array<int, 4> twips{};
    for (std::size_t i = 0; i < twips.size(); ++i) {
        const std::optional<int> n = wholeNumber(items[qsizetype(i)]);
        if (!n)
            return false;
        twips[i] = *n;
    }
    // The pens are read into copies, so a bad pen text also leaves both pens as they were. With
    // four items the current pens are set back unchanged and fire nothing.
    QPen pen = m_pen;
    QPen printerPen = m_printerMarginPen;
    if (items.size() == 6 && !(readStoredPen(items[4], pen) && readStoredPen(items[5], printerPen)))
        return false;
    // Reached only once every item has parsed.
    m_left.setAsTwips(twips[0]);
    m_top.setAsTwips(twips[1]);
    m_right.setAsTwips(twips[2]);
    m_bottom.setAsTwips(twips[3]);
    setPen(pen);
    setPrinterMarginPen(printerPen);
    return true;
}

QRect Margins::rectAt(double res, QSizeF pageInches) const
{
    // Left and top are taken from the sides directly. Right and bottom are measured back from the
    // paper's far edges: an 8.26 inch page with a 0.5 inch right margin at 96 units per inch gives
    // 745.
    return QRect(QPoint(m_left.pixelsAt(res), m_top.pixelsAt(res)),
                 QPoint(roundToInt(res * (pageInches.width() - m_right.asInches())),
                        roundToInt(res * (pageInches.height() - m_bottom.asInches()))));
}

void Margins::clip(QPainter& painter, double res, QSizeF pageInches) const
{
    // Intersecting keeps any clip the caller had already set.
    if (m_clipMargins)
        painter.setClipRect(rectAt(res, pageInches), Qt::IntersectClip);
}

void Margins::draw(QPainter& painter, double res, QSizeF pageInches, Orientation orientation,
                   const PrinterMetrics* printer) const
{
    if (!m_visible)
        return;
    painter.save();
    // No brush, so only the outline is drawn over the page.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(m_pen);
    const QRect margin = rectAt(res, pageInches);
    // Passing the two corners as points puts the outline's corners exactly on the computed points.
    painter.drawRect(QRectF(margin.topLeft(), margin.bottomRight()));
    // Also needs positive resolutions, which keeps the divisions below from dividing by zero.
    if (printer && !printer->noPrinter && m_showPrinterMargins && printer->dpiX > 0
        && printer->dpiY > 0) {
        // The printer measures in portrait: a landscape page turns its margins a quarter.
        const bool landscape = orientation == Orientation::Landscape;
        // In landscape the axes swap: the printer's top margin becomes the page's left and its
        // left the bottom, and its vertical resolution measures across.
        const double dpiX = landscape ? printer->dpiY : printer->dpiX;
        const double dpiY = landscape ? printer->dpiX : printer->dpiY;
        const double left = (landscape ? printer->marginTop : printer->marginLeft) / dpiX;
        const double top = (landscape ? printer->marginRight : printer->marginTop) / dpiY;
        const double right = (landscape ? printer->marginBottom : printer->marginRight) / dpiX;
        const double bottom = (landscape ? printer->marginLeft : printer->marginBottom) / dpiY;
        // Printer values are in its dots; dividing by dots per inch gives inches, e.g. 4960 dots
        // at 600 dpi is about 8.27 inches.
        const double width = (landscape ? printer->physical.height() : printer->physical.width())
                             / dpiX;
        const double height = (landscape ? printer->physical.width() : printer->physical.height())
                              / dpiY;
        painter.setPen(m_printerMarginPen);
        // The printable area is the paper less the printer's margins, scaled to res and rounded
        // like the margin rectangle.
        painter.drawRect(QRectF(QPointF(roundToInt(res * left), roundToInt(res * top)),
                                QPointF(roundToInt(res * (width - right)),
                                        roundToInt(res * (height - bottom)))));
    }
    // Restores the caller's pen and brush.
    painter.restore();
}

void Margins::changed() const
{
    if (m_onChange)
        m_onChange();
}

} // namespace scrivolt
