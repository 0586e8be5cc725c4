// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/widgets/DocumentStatusBar.h"

#include <QLabel>

#include <algorithm>

namespace scrivolt {

namespace {

struct PanelLayout {
    int width;
    Qt::Alignment alignment;
};

constexpr PanelLayout kPanels[DocumentStatusBar::panelCount] = {
    {120, Qt::AlignLeft}, {60, Qt::AlignHCenter}, {50, Qt::AlignLeft},
    {175, Qt::AlignHCenter}, {175, Qt::AlignHCenter}, {50, Qt::AlignLeft},
};

} // namespace

DocumentStatusBar::DocumentStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("DocumentStatusBar"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setSizeGripEnabled(true);
    for (int i = 0; i < panelCount; ++i) {
        auto* label = new QLabel(this);
        label->setFixedWidth(kPanels[i].width);
        label->setAlignment(kPanels[i].alignment | Qt::AlignVCenter);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setIndent(3);
        addWidget(label);
        m_panels[size_t(i)] = label;
    }
}

QString DocumentStatusBar::panelText(int index) const
{
    return m_panels.at(size_t(index))->text();
}

void DocumentStatusBar::setPanelText(int index, const QString& text)
{
    QLabel* panel = m_panels.at(size_t(index));
    panel->setText(text);
    // A panel keeps its width until its text needs more (a six-digit line number), and
    // goes back to it when the text is short again. A label's size hint is never less
    // than its minimum width, so that goes first.
    panel->setMinimumWidth(0);
    panel->setFixedWidth(std::max(kPanels[index].width, panel->sizeHint().width()));
}

int DocumentStatusBar::panelWidth(int index) const
{
    return m_panels.at(size_t(index))->width();
}

void DocumentStatusBar::setSimpleText(const QString& text)
{
    if (text.isEmpty())
        clearMessage();
    else
        showMessage(text);
}

} // namespace scrivolt
