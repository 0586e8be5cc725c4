// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The distance from each paper edge to the body, shared by every page of a list. The
// margins also place the header and footer, and on screen they can be drawn as a dotted
// rectangle (with the printer's printable area) and clip the page's content.

#include "preview/MarginValues.h"
#include "preview/PaperSize.h"
#include "preview/Value.h"

#include <QPen>
#include <QRect>
#include <QSizeF>
#include <QString>

class QPainter;

namespace scrivolt {

struct PrinterMetrics;

class Margins {
public:
    Margins();
    Margins(const Margins&) = delete;
    Margins& operator=(const Margins&) = delete;

    void setChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }

    Value& left() { return m_left; }
    Value& top() { return m_top; }
    Value& right() { return m_right; }
    Value& bottom() { return m_bottom; }
    const Value& left() const { return m_left; }
    const Value& top() const { return m_top; }
    const Value& right() const { return m_right; }
    const Value& bottom() const { return m_bottom; }

    bool clipMargins() const { return m_clipMargins; }
    void setClipMargins(bool clip);
    const QPen& pen() const { return m_pen; }
    void setPen(const QPen& pen);
    const QPen& printerMarginPen() const { return m_printerMarginPen; }
    void setPrinterMarginPen(const QPen& pen);
    bool showPrinterMargins() const { return m_showPrinterMargins; }
    void setShowPrinterMargins(bool show);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    MarginValues& values() { return m_values; }
    const MarginValues& values() const { return m_values; }

    // Copies the four margins, both pens and the two display switches; whether the
    // margins clip is a property of the view and stays.
    void assign(const Margins& other);

    // The stored form: left, top, right and bottom in whole twips, then the two pens, each
    // a comma text of colour, width, style and mode.
    QString storedForm() const;
    // Reads four items (the margins, pens untouched) or six; anything else, or an item
    // that is not a whole number, changes nothing and gives false.
    bool readStoredForm(const QString& text);

    // The margin rectangle at `res` units per inch on a page of `pageInches`, corners
    // rounded to the nearest unit.
    QRect rectAt(double res, QSizeF pageInches) const;
    // Clips the painter to the margin rectangle when the margins clip.
    void clip(QPainter& painter, double res, QSizeF pageInches) const;
    // Draws the margin rectangle when visible and, with `printer` (null when there is
    // none) and the switch on, the printer's printable area for the page's orientation.
    void draw(QPainter& painter, double res, QSizeF pageInches, Orientation orientation,
              const PrinterMetrics* printer) const;

private:
    void changed() const;

    Value m_left{0.5};
    Value m_top{0.5};
    Value m_right{0.5};
    Value m_bottom{0.5};
    bool m_clipMargins = false;
    QPen m_pen;
    QPen m_printerMarginPen;
    bool m_showPrinterMargins = false;
    bool m_visible = false;
    MarginValues m_values{*this};
    ChangeHandler m_onChange;
};

// A pen as the stored form writes it: "colour,width,style,mode", the colour with red in
// the lowest byte. Qt pens have no raster mode: "copy" (4) is written, and read back as
// the only mode there is.
QString storedPen(const QPen& pen);
bool readStoredPen(const QString& text, QPen& pen);

} // namespace scrivolt
