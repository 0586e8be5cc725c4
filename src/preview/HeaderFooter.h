// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// What a header and a footer share: three captions, a rule and a visibility switch, and
// the drawing of both on any page at any resolution.

#include "preview/HeaderFooterCaption.h"

#include <QPen>
#include <QRect>
#include <QSizeF>

#include <array>

class QPainter;

namespace scrivolt {

class Margins;

class HeaderFooter {
public:
    enum class Alignment { Left, Center, Right };

    virtual ~HeaderFooter() = default;
    HeaderFooter(const HeaderFooter&) = delete;
    HeaderFooter& operator=(const HeaderFooter&) = delete;

    void setChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }

    HeaderFooterCaption& captionLeft() { return m_captions[0]; }
    HeaderFooterCaption& captionCenter() { return m_captions[1]; }
    HeaderFooterCaption& captionRight() { return m_captions[2]; }
    // 0 left, 1 centre, 2 right.
    HeaderFooterCaption& caption(int index) { return m_captions.at(std::size_t(index)); }
    const HeaderFooterCaption& caption(int index) const { return m_captions.at(std::size_t(index)); }

    const QPen& pen() const { return m_pen; }
    void setPen(const QPen& pen) { m_pen = pen; }
    bool showLine() const { return m_showLine; }
    void setShowLine(bool show);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    // Copies the three captions only: the rule and the visibility stay.
    void assign(const HeaderFooter& other);

    // Inches taken by the largest caption font (on equal sizes the first of left, centre,
    // right), whether or not anything is shown: the body keeps that room free.
    double height() const;

    // The area in inches on a page of `pageInches` with the margins.
    virtual QRectF areaInches(const Margins& margins, QSizeF pageInches) const = 0;

    // Draws the captions and the rule on a canvas of ppiX by ppiY units per inch, the
    // paper's top-left corner at the origin.
    void draw(QPainter& painter, const Margins& margins, int pageCount, int pageNumber,
              double ppiY, double ppiX, QSizeF pageInches) const;

protected:
    HeaderFooter();

    // Where a caption of `textHeight` units starts, and where the rule runs.
    virtual int captionTop(const QRect& area, int textHeight) const = 0;
    virtual int ruleY(const QRect& area) const = 0;

private:
    // The area in canvas units, corners rounded to the nearest unit.
    QRect area(const Margins& margins, double ppiX, double ppiY, QSizeF pageInches) const;
    void drawCaption(QPainter& painter, const HeaderFooterCaption& caption, Alignment alignment,
                     const QRect& area, int pageCount, int pageNumber, double ppiX) const;
    void changed() const;

    std::array<HeaderFooterCaption, 3> m_captions;
    QPen m_pen;
    bool m_showLine = true;
    bool m_visible = false;
    ChangeHandler m_onChange;
};

} // namespace scrivolt
