// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Dragging the ruler's three indent markers: a dotted guide line follows the dragged
// marker across the editor, and the release writes the paragraph's indents or the
// editor's right margin.

#include <memory>

namespace scrivolt {

class ParagraphCommands;
class CommandHost;
struct DocumentSession;
class RulerMarker;
class RulerGuide;

class RulerDrag {
public:
    RulerDrag(CommandHost& host, DocumentSession& session, ParagraphCommands& paragraph);
    ~RulerDrag();

    void pressMarker(RulerMarker& marker, int pointerX);
    void moveMarker(RulerMarker& marker, int pointerX);
    void releaseFirstIndent();
    void releaseLeftIndent();
    void releaseRightMargin();

    int dragOffset = 0;
    int guideX = 0; // in the editor's coordinates
    bool dragging = false;
    bool guideVisible = false;

    // ---- The arithmetic of the markers, in pixels and points -----------------------------
    // A pressed marker's left edge: its centre under the pointer, but not left of 0.
    static int pressedMarkerLeft(int pointerX, int dragOffset);
    // A moving marker's left edge keeps the whole marker on the ruler.
    static int movedMarkerLeft(int pointerX, int dragOffset, int rulerClientWidth);
    // The right marker stops short of the editor's right end.
    static int rightMarkerLeft(int left, int editorClientWidth);
    static int firstIndentAt(int firstCentrePoints);
    // The other lines' start, `leftCentrePoints`, relative to the first line; the absolute
    // left indent never becomes negative.
    static int leftIndentAt(int leftCentrePoints, int firstIndent);
    static int rightMarginAt(int formClientWidth, int rightMarkerLeft);

    static constexpr int rightMarkerGap = 10;
    static constexpr int rightMarkerInset = 23;

private:
    void toggleGuide();
    void finishDrag();
    void placeGuide(const RulerMarker& marker);

    CommandHost& m_host;
    DocumentSession& m_session;
    ParagraphCommands& m_paragraph;
    std::unique_ptr<RulerGuide> m_guide;
};

} // namespace scrivolt
