// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/EmoticonPicker.h"

#include "dialogs/GradientBar.h"
#include "dialogs/RoundedPanel.h"
#include "dialogs/ToolWindowIcons.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

#include <array>

namespace scrivolt {
namespace {

// Tags run 1 to 29 in order, but the positions do not always follow: tag 10 sits at x 344 and tag
// 11 at x 312. The rows lie at y 24, 72 and 128, and sizes are pixels at 100 %.
const std::array<EmoticonPicker::Face, 29> faceTable = {{
    {1, {24, 24}, {21, 21}, "Angry   :x", "angry"},
    {2, {56, 24}, {21, 21}, "Smiley   :)", "smiley"},
    {3, {88, 24}, {21, 21}, "Tongue   :p or :P", "tongue"},
    {4, {120, 24}, {21, 21}, "Laugh out Loud   :lol:", "laugh-out-loud"},
    {5, {152, 24}, {20, 20}, "Puke or Sick   +o(", "sick"},
    {6, {184, 24}, {21, 21}, "Oh My!   :o", "oh-my"},
    {7, {216, 24}, {21, 21}, "Unsure or Confused   :s or :?", "unsure"},
    {8, {248, 24}, {21, 21}, "Wacko   x)", "wacko"},
    {9, {280, 24}, {21, 21}, "ph34r", "ninja"},
    {10, {344, 24}, {20, 22}, "Crying   :'(", "crying"},
    {11, {312, 24}, {21, 21}, "Mellow or Uninterested   :|", "mellow"},
    {12, {376, 24}, {20, 20}, "Question", "question"},
    {13, {24, 72}, {22, 26}, "Sad   :(", "sad"},
    {14, {56, 72}, {22, 26}, "Big Smile!   :D", "big-smile"},
    {15, {88, 72}, {23, 22}, "Cool   8)", "cool"},
    {16, {120, 72}, {22, 26}, "Wink   ;)", "wink"},
    {17, {152, 72}, {22, 30}, "Crazy   8x)", "crazy"},
    {18, {184, 72}, {22, 26}, "Nea", "nea"},
    {19, {216, 72}, {23, 25}, "Sarcastic", "sarcastic"},
    {20, {252, 72}, {31, 26}, "Bye-Bye", "bye-bye"},
    {21, {285, 72}, {40, 27}, "Dancing", "dancing"},
    {22, {333, 72}, {36, 26}, "Pardon", "pardon"},
    {23, {376, 72}, {22, 26}, "Happy Smile   :)", "happy-smile"},
    {24, {48, 128}, {45, 27}, "Hello", "hello"},
    {25, {104, 128}, {54, 30}, "Let's drink on that", "drink"},
    {26, {168, 128}, {43, 26}, "Praise", "praise"},
    {27, {224, 128}, {27, 25}, "Bomb", "bomb"},
    {28, {264, 128}, {34, 24}, "Yahoo!", "yahoo"},
    {29, {320, 128}, {51, 45}, "Truce or Surrender", "truce"},
}};

QString picturePath(const EmoticonPicker::Face& face)
{
    // A picture name becomes a resource path, so "smiley" gives ":/emoticons/smiley.svg".
    return QStringLiteral(":/emoticons/%1.svg").arg(QLatin1String(face.picture));
}

// One face: drawn from its vector picture at whatever scale the screen has, with the
// hand cursor; moving over it and clicking it go to the picker.
class FacePicture : public QWidget {
public:
    FacePicture(EmoticonPicker& picker, const EmoticonPicker::Face& face, QWidget* parent)
        : QWidget(parent), m_picker(picker), m_tag(face.tag), m_renderer(picturePath(face))
    {
        setGeometry(QRect(face.position, face.size));
        setCursor(Qt::PointingHandCursor);
        // Mouse tracking delivers moves with no button held, so merely hovering a face updates the
        // picker's label.
        setMouseTracking(true);
        // No tooltip: the hint appears in the picker's hover label instead.
        setToolTip(QString());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The vector picture is stretched to the widget's rectangle, so it stays sharp at any
        // screen scale.
        m_renderer.render(&painter, QRectF(rect()));
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Every move reports the tag again; the label gets the same text as long as the mouse
        // stays on the face.
        m_picker.hoverFace(m_tag);
        QWidget::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A click is a press and a release over the same picture.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_picker.pickFace(m_tag);
        else
            QWidget::mouseReleaseEvent(event);
    }

private:
    EmoticonPicker& m_picker;
    int m_tag;
    QSvgRenderer m_renderer;
};

} // namespace

std::span<const EmoticonPicker::Face> EmoticonPicker::faces()
{
    return faceTable;
}

const EmoticonPicker::Face* EmoticonPicker::face(int tag)
{
    // A linear search over the 29 entries; no two entries share a tag, so the first match is the
    // only one.
    for (const Face& face : faceTable) {
        if (face.tag == tag)
            return &face;
    }
    return nullptr;
}

QImage EmoticonPicker::renderFace(int tag, qreal scale)
{
    const Face* shown = face(tag);
    if (!shown)
        return {};
    // The scaled size is rounded: a 21 by 21 face at scale 1.5 gives 31.5, which toSize rounds to
    // 32 by 32.
    const QSize pixels = (QSizeF(shown->size) * scale).toSize();
    // A transparent fill keeps every pixel the picture leaves blank see-through.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(picturePath(*shown));
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(), QSizeF(pixels)));
    return image;
}

EmoticonPicker::EmoticonPicker(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EmoticonPicker"));
    setWindowTitle(QStringLiteral("Emotional Icons"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(427, 312);

    titleBar = new GradientBar(GradientBar::titleColours(), QStringLiteral("Emotional Icons"), this);
    titleBar->setGeometry(0, 0, 427, 45);
    // The frameless window is dragged by its title bar.
    titleBar->setMovesWindow(true);
    facePanel = new RoundedPanel(25, QString(), this);
    facePanel->setGeometry(0, 45, 427, 222);
    bottomBar = new GradientBar(GradientBar::bottomColours(), QString(), this);
    bottomBar->setGeometry(0, 267, 427, 45);

    // One picture per table entry, in tag order, as children of the face panel, so the table's
    // positions count from the panel's top left.
    for (const Face& face : faceTable)
        facePictures.append(new FacePicture(*this, face, facePanel));

    hoverLabel = new QLabel(facePanel);
    // The hover label lies below the last row of faces, whose tallest, tag 29, ends at y 173.
    hoverLabel->setGeometry(10, 184, 405, 22);
    hoverLabel->setAlignment(Qt::AlignCenter);
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPixelSize(19);
    hoverLabel->setFont(labelFont);
    QPalette labelPalette = hoverLabel->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::black);
    hoverLabel->setPalette(labelPalette);

    closeButton = new QPushButton(closeIcon(), QStringLiteral("Close"), bottomBar);
    closeButton->setGeometry(328, 10, 75, 25);
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &EmoticonPicker::closePicker);
}

void EmoticonPicker::hoverFace(int tag)
{
    if (const Face* hovered = face(tag))
        hoverLabel->setText(QString::fromUtf8(hovered->hint));
}

void EmoticonPicker::pickFace(int tag)
{
    // An unknown tag leaves the picker open and its choice unchanged.
    if (!face(tag))
        return;
    m_chosen = true;
    m_chosenFace = tag;
    // The choice is stored before accept ends the dialog, so it can be read once exec returns.
    accept();
}

void EmoticonPicker::closePicker()
{
    // Closing leaves m_chosen and m_chosenFace as they were; a face picked at an earlier showing
    // still reads back unless setChosen(false) clears it.
    reject();
}

void EmoticonPicker::showEvent(QShowEvent* event)
{
    if (QWidget* owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

} // namespace scrivolt
