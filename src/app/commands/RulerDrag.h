// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Dragging the ruler's three indent markers: a dotted guide line follows the dragged
// marker across the editor, and the release writes the paragraph's indents or the
// editor's right margin.

#include <memory>

namespace scrivolt {

class ParagraphCommands;
class MainWindow;
struct DocumentSession;
class RulerMarker;
class RulerGuide;

class RulerDrag {
public:
    RulerDrag(MainWindow& form, DocumentSession& session, ParagraphCommands& paragraph);
    ~RulerDrag();

    void pressMarker(RulerMarker& marker, int pointerX);
    void moveMarker(RulerMarker& marker, int pointerX);
    void releaseFirstIndent();
    void releaseLeftIndent();
    void releaseRightMargin();

    int DragOffset = 0;
    int GuideX = 0; // in the editor's coordinates
    bool Dragging = false;
    bool GuideVisible = false;

    // ---- The arithmetic of the markers, in pixels and points -----------------------------
    // A pressed marker's left edge: its centre under the pointer, but not left of 0.
    static int PressedMarkerLeft(int pointerX, int dragOffset);
    // A moving marker's left edge keeps the whole marker on the ruler.
    static int MovedMarkerLeft(int pointerX, int dragOffset, int rulerClientWidth);
    // The right marker stops short of the editor's right end.
    static int RightMarkerLeft(int left, int editorClientWidth);
    static int FirstIndentAt(int firstCentrePoints);
    // The other lines' start, `leftCentrePoints`, relative to the first line; the absolute
    // left indent never becomes negative.
    static int LeftIndentAt(int leftCentrePoints, int firstIndent);
    static int RightMarginAt(int formClientWidth, int rightMarkerLeft);

    static constexpr int RightMarkerGap = 10;
    static constexpr int RightMarkerInset = 23;

private:
    void ToggleGuide();
    void FinishDrag();
    void PlaceGuide(const RulerMarker& marker);

    MainWindow& form_;
    DocumentSession& session_;
    ParagraphCommands& paragraph_;
    std::unique_ptr<RulerGuide> guide_;
};

} // namespace scrivolt
