// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Lays a range of a document out onto pages: the one place where print, preview and
// export turn text into pages, so that every output breaks at the same lines.
//
// A layout session measures a private copy of the document once, at one resolution and
// one area, and caches its lines. Calls that continue a chain of pages reuse that cache,
// so paginating a whole document costs one layout plus a walk over its lines. Rendering
// draws the cached layout scaled from the measuring resolution to the painter's device,
// so a page looks the same on a 96-dpi image and a 600-dpi printer.
//
// The copy is what every output shows: hidden text is left out, and sizes, spacing and
// line heights are held to what a page can show, so that no document can overflow the
// layout's coordinates. It is made and laid out in consecutive parts as the pages reach
// them, each part small enough for Qt's fixed-point layout however tall the document.

#include <QMetaObject>
#include <QRect>

#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

namespace scrivolt {

class RangeFormatter {
public:
    // The source must outlive the formatter. Changing it drops the cached layout.
    explicit RangeFormatter(const QTextDocument& source);
    ~RangeFormatter();
    RangeFormatter(const RangeFormatter&) = delete;
    RangeFormatter& operator=(const RangeFormatter&) = delete;

    // Fits the lines of [from, to) (to = -1: the end of the document) into `area`, lines
    // measured at `measureDpi`, and returns the first position that did not fit (the
    // range's end when all of it did). Only whole lines are placed, at least one per
    // call, so a line taller than the area gets a page of its own, cut at its edge; a
    // paragraph that must start a page ends the range before it, and a table row moves
    // to the next page whole unless it is taller than the area. Hidden text takes no
    // place: a range with nothing else left returns its end. Positions are the source's.
    //
    // With `render` and a painter, also draws the placed lines: twips map to the
    // painter's device at its logical resolution, on top of the painter's transform,
    // with the device origin as the page's origin. Text of a first or last line that
    // lies outside the range is clipped away. Area and page are in twips.
    int formatRange(QPainter* renderPainter, int measureDpi, const QRect& areaTwips,
                    const QRect& pageTwips, int from, int to, bool render);

    // Drops the cached layout and the copy it was made on.
    void release();

    // Takes over what `twin` has laid out: its source must hold the same content as this
    // one's, and neither may change meanwhile. Without a layout there, this one has none.
    void adoptLayout(RangeFormatter& twin);

    // While on, the part of the copy after the one a call reaches is laid out on another
    // thread meanwhile, so that drawing a page and laying out the next ones overlap. The
    // source is read there: the caller must not change it, nor let anyone else, until
    // laying ahead is off again (a print job, which runs to its end, may promise that).
    void setLayingAhead(bool on);

    // The source's length in character positions, a paragraph end counting as one.
    int textLength() const;

    // True while a layout is cached (for callers that want to know a session is open).
    // A session holds one resolution and one area size; another drops it.
    bool hasSession() const { return m_session != nullptr; }

private:
    struct Session;

    Session& sessionFor(int measureDpi, const QSize& areaTwips);
    void render(QPainter& painter, const Session& session, std::size_t first,
                std::size_t stop, int from, int end, double heightPx, const QRect& areaTwips,
                const QRect& pageTwips) const;

    const QTextDocument& m_source;
    std::unique_ptr<Session> m_session;
    QMetaObject::Connection m_sourceChanged;
    bool m_layingAhead = false;
};

} // namespace scrivolt
