// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/RulerDrag.h"

#include "app/commands/ParagraphCommands.h"
#include "app/DocumentSession.h"
#include "app/CommandHost.h"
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
    explicit RulerGuide(RichTextEdit& editor) : QWidget(&editor), m_editor(editor)
    {
        setObjectName(QStringLiteral("RulerGuide"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        hide();
    }

    void showAt(int x)
    {
        m_x = x;
        setGeometry(m_editor.rect());
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QRect client = m_editor.viewport()->geometry();
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawLine(m_x, client.top(), m_x, client.bottom());
    }

private:
    RichTextEdit& m_editor;
    int m_x = 0;
};

RulerDrag::RulerDrag(CommandHost& host, DocumentSession& session, ParagraphCommands& paragraph)
    : m_host(host), m_session(session), m_paragraph(paragraph), m_guide(std::make_unique<RulerGuide>(host.editor()))
{
    Ruler& ruler = m_host.ruler();
    for (RulerMarker* marker : {&ruler.firstInd(), &ruler.leftInd(), &ruler.rightInd()}) {
        marker->onMouseDown = [this](RulerMarker& m, int x) { pressMarker(m, x); };
        marker->onMouseMove = [this](RulerMarker& m, int x) { moveMarker(m, x); };
    }
    ruler.firstInd().onMouseUp = [this](RulerMarker&) { releaseFirstIndent(); };
    ruler.leftInd().onMouseUp = [this](RulerMarker&) { releaseLeftIndent(); };
    ruler.rightInd().onMouseUp = [this](RulerMarker&) { releaseRightMargin(); };
}

// The window's members, this object among them, go before Qt deletes its child widgets:
// the guide is deleted here while the editor still stands, and the markers, which outlive
// this object, must no longer call it.
RulerDrag::~RulerDrag()
{
    Ruler& ruler = m_host.ruler();
    for (RulerMarker* marker : {&ruler.firstInd(), &ruler.leftInd(), &ruler.rightInd()}) {
        marker->onMouseDown = nullptr;
        marker->onMouseMove = nullptr;
        marker->onMouseUp = nullptr;
    }
}

int RulerDrag::pressedMarkerLeft(int pointerX, int dragOffset)
{
    return std::max(0, pointerX - dragOffset);
}

int RulerDrag::movedMarkerLeft(int pointerX, int dragOffset, int rulerClientWidth)
{
    return std::clamp(pointerX - dragOffset, 0, std::max(0, rulerClientWidth - 2 * dragOffset));
}

int RulerDrag::rightMarkerLeft(int left, int editorClientWidth)
{
    return std::min(left, editorClientWidth - rightMarkerGap);
}

int RulerDrag::firstIndentAt(int firstCentrePoints)
{
    return std::max(0, firstCentrePoints);
}

int RulerDrag::leftIndentAt(int leftCentrePoints, int firstIndent)
{
    return std::max(-firstIndent, leftCentrePoints - firstIndent);
}

int RulerDrag::rightMarginAt(int formClientWidth, int rightMarkerLeft)
{
    return formClientWidth - rightMarkerLeft - rightMarkerInset;
}

void RulerDrag::pressMarker(RulerMarker& marker, int pointerX)
{
    dragOffset = marker.width() / 2;
    marker.move(pressedMarkerLeft(pointerX, dragOffset), marker.y());
    placeGuide(marker);
    toggleGuide();
    dragging = true;
}

void RulerDrag::moveMarker(RulerMarker& marker, int pointerX)
{
    if (!dragging)
        return;
    toggleGuide();
    marker.move(movedMarkerLeft(pointerX, dragOffset, m_host.ruler().contentsRect().width()), marker.y());
    // The right marker's stop comes before the guide is placed, so that the guide stays
    // under the marker when it stops.
    RulerMarker& right = m_host.ruler().rightInd();
    right.move(rightMarkerLeft(right.x(), ParagraphCommands::editorClientSize(m_host.editor()).width()), right.y());
    placeGuide(marker);
    toggleGuide();
}

void RulerDrag::releaseFirstIndent()
{
    dragging = false;
    const int centre = m_host.ruler().firstInd().centreX();
    m_host.editor().paragraphAttributes().setFirstIndent(
        firstIndentAt(m_paragraph.rulerXToIndent(centre, ParagraphCommands::Side::Left)));
    releaseLeftIndent();
}

void RulerDrag::releaseLeftIndent()
{
    finishDrag();
    ParagraphAttributes& attributes = m_host.editor().paragraphAttributes();
    const int absolute =
        m_paragraph.rulerXToIndent(m_host.ruler().leftInd().centreX(), ParagraphCommands::Side::Left);
    attributes.setLeftIndent(leftIndentAt(absolute, attributes.firstIndent()));
    m_host.showSelectionState();
}

void RulerDrag::releaseRightMargin()
{
    m_session.defaultMarginPending = false;
    finishDrag();
    m_session.rightMarginPixels = rightMarginAt(m_host.asWidget().width(), m_host.ruler().rightInd().x());
    // A marker dropped within the inset gives no margin rather than a wrapped, huge one.
    m_host.editor().setRightMargin(m_session.rightMarginPixels);
    m_host.showSelectionState();
}

void RulerDrag::finishDrag()
{
    dragging = false;
    if (guideVisible)
        toggleGuide();
}

void RulerDrag::placeGuide(const RulerMarker& marker)
{
    guideX = m_host.editor().mapFromGlobal(m_host.ruler().mapToGlobal(marker.pos())).x() + dragOffset;
}

void RulerDrag::toggleGuide()
{
    guideVisible = !guideVisible;
    if (guideVisible)
        m_guide->showAt(guideX);
    else
        m_guide->hide();
}

} // namespace scrivolt
