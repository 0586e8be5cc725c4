// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/RulerDrag.h"

#include "app/commands/ParagraphCommands.h"
#include "app/DocumentSession.h"
#include "app/MainWindow.h"
#include "app/widgets/Ruler.h"
#include "editor/ParagraphAttributes.h"
#include "editor/RichTextEdit.h"

#include <QPainter>

#include <algorithm>

namespace scrivolt {

// The dotted line across the editor's client area, drawn over the text rather than into
// it, so that hiding it restores the text untouched.
class RulerGuide : public QWidget {
public:
    explicit RulerGuide(RichTextEdit& editor) : QWidget(&editor), editor_(editor)
    {
        setObjectName(QStringLiteral("RulerGuide"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        hide();
    }

    void Show(int x)
    {
        x_ = x;
        setGeometry(editor_.rect());
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QRect client = editor_.viewport()->geometry();
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawLine(x_, client.top(), x_, client.bottom());
    }

private:
    RichTextEdit& editor_;
    int x_ = 0;
};

RulerDrag::RulerDrag(MainWindow& form, DocumentSession& session, ParagraphCommands& paragraph)
    : form_(form), session_(session), paragraph_(paragraph), guide_(std::make_unique<RulerGuide>(form.Editor))
{
    Ruler& ruler = form_.ruler();
    for (RulerMarker* marker : {&ruler.FirstInd(), &ruler.LeftInd(), &ruler.RightInd()}) {
        marker->OnMouseDown = [this](RulerMarker& m, int x) { pressMarker(m, x); };
        marker->OnMouseMove = [this](RulerMarker& m, int x) { moveMarker(m, x); };
    }
    ruler.FirstInd().OnMouseUp = [this](RulerMarker&) { releaseFirstIndent(); };
    ruler.LeftInd().OnMouseUp = [this](RulerMarker&) { releaseLeftIndent(); };
    ruler.RightInd().OnMouseUp = [this](RulerMarker&) { releaseRightMargin(); };
}

// The window's members, this object among them, go before Qt deletes its child widgets:
// the guide is deleted here while the editor still stands, and the markers, which outlive
// this object, must no longer call it.
RulerDrag::~RulerDrag()
{
    Ruler& ruler = form_.ruler();
    for (RulerMarker* marker : {&ruler.FirstInd(), &ruler.LeftInd(), &ruler.RightInd()}) {
        marker->OnMouseDown = nullptr;
        marker->OnMouseMove = nullptr;
        marker->OnMouseUp = nullptr;
    }
}

int RulerDrag::PressedMarkerLeft(int pointerX, int dragOffset)
{
    return std::max(0, pointerX - dragOffset);
}

int RulerDrag::MovedMarkerLeft(int pointerX, int dragOffset, int rulerClientWidth)
{
    return std::clamp(pointerX - dragOffset, 0, std::max(0, rulerClientWidth - 2 * dragOffset));
}

int RulerDrag::RightMarkerLeft(int left, int editorClientWidth)
{
    return std::min(left, editorClientWidth - RightMarkerGap);
}

int RulerDrag::FirstIndentAt(int firstCentrePoints)
{
    return std::max(0, firstCentrePoints);
}

int RulerDrag::LeftIndentAt(int leftCentrePoints, int firstIndent)
{
    return std::max(-firstIndent, leftCentrePoints - firstIndent);
}

int RulerDrag::RightMarginAt(int formClientWidth, int rightMarkerLeft)
{
    return formClientWidth - rightMarkerLeft - RightMarkerInset;
}

void RulerDrag::pressMarker(RulerMarker& marker, int pointerX)
{
    DragOffset = marker.width() / 2;
    marker.move(PressedMarkerLeft(pointerX, DragOffset), marker.y());
    PlaceGuide(marker);
    ToggleGuide();
    Dragging = true;
}

void RulerDrag::moveMarker(RulerMarker& marker, int pointerX)
{
    if (!Dragging)
        return;
    ToggleGuide();
    marker.move(MovedMarkerLeft(pointerX, DragOffset, form_.ruler().contentsRect().width()), marker.y());
    // The right marker's stop comes before the guide is placed, so that the guide stays
    // under the marker when it stops.
    RulerMarker& right = form_.ruler().RightInd();
    right.move(RightMarkerLeft(right.x(), ParagraphCommands::EditorClientSize(form_.Editor).width()), right.y());
    PlaceGuide(marker);
    ToggleGuide();
}

void RulerDrag::releaseFirstIndent()
{
    Dragging = false;
    const int centre = form_.ruler().FirstInd().CentreX();
    form_.Editor.paragraphAttributes().SetFirstIndent(
        FirstIndentAt(paragraph_.RulerXToIndent(centre, ParagraphCommands::Side::Left)));
    releaseLeftIndent();
}

void RulerDrag::releaseLeftIndent()
{
    FinishDrag();
    ParagraphAttributes& attributes = form_.Editor.paragraphAttributes();
    const int absolute =
        paragraph_.RulerXToIndent(form_.ruler().LeftInd().CentreX(), ParagraphCommands::Side::Left);
    attributes.SetLeftIndent(LeftIndentAt(absolute, attributes.FirstIndent()));
    form_.SelectionChange();
}

void RulerDrag::releaseRightMargin()
{
    session_.defaultMarginPending = false;
    FinishDrag();
    session_.rightMarginPixels = RightMarginAt(form_.width(), form_.ruler().RightInd().x());
    // A marker dropped within the inset gives no margin rather than a wrapped, huge one.
    form_.Editor.SetRightMargin(session_.rightMarginPixels);
    form_.SelectionChange();
}

void RulerDrag::FinishDrag()
{
    Dragging = false;
    if (GuideVisible)
        ToggleGuide();
}

void RulerDrag::PlaceGuide(const RulerMarker& marker)
{
    GuideX = form_.Editor.mapFromGlobal(form_.ruler().mapToGlobal(marker.pos())).x() + DragOffset;
}

void RulerDrag::ToggleGuide()
{
    GuideVisible = !GuideVisible;
    if (GuideVisible)
        guide_->Show(GuideX);
    else
        guide_->hide();
}

} // namespace scrivolt
