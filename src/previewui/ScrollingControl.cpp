// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "previewui/ScrollingControl.h"

#include "previewui/About.h"

namespace scrivolt {

ScrollingControl::ScrollingControl(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // A scroll area draws its content on the viewport, so the silver colour and the auto fill are
    // set there.
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Window, QColor(192, 192, 192));
    viewport()->setPalette(colours);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    // Mouse tracking delivers move events even with no button held.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

QString ScrollingControl::about() const
{
    QString name = QString::fromLatin1(metaObject()->className());
    // Strips any namespace: "scrivolt::Thumbnails" becomes "Thumbnails". With no colon,
    // lastIndexOf gives -1 and mid(0) keeps the whole name.
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    return aboutText(name.toLatin1().constData());
}

} // namespace scrivolt
