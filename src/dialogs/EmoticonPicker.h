// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The emoticon picker: 29 small face pictures; the one clicked is reported through
// chosen() and chosenFace(), and the clipboard is left as the user had it.

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <span>

class QLabel;
class QPushButton;

namespace scrivolt {

class GradientBar;
class RoundedPanel;

class EmoticonPicker : public QDialog {
public:
    struct Face {
        int tag;            // 1 to 29, the order of the hover texts
        QPoint position;    // top left inside the picture panel
        QSize size;         // pixels at 100 %
        const char* hint;   // the hover text
        const char* picture; // the vector picture's name in the resources
    };
    static std::span<const Face> faces();
    // The face with that tag; nullptr for any other number.
    static const Face* face(int tag);
    // The face's picture drawn at `scale` times its size, on a transparent background.
    static QImage renderFace(int tag, qreal scale);

    explicit EmoticonPicker(QWidget* parent = nullptr);

    bool chosen() const { return m_chosen; }
    void setChosen(bool chosen) { m_chosen = chosen; }
    // The tag of the face picked last; 0 before any.
    int chosenFace() const { return m_chosenFace; }

    // The handlers of the pictures and the button.
    void hoverFace(int tag);
    void pickFace(int tag);
    void closePicker();

    GradientBar* titleBar = nullptr;
    RoundedPanel* facePanel = nullptr;
    GradientBar* bottomBar = nullptr;
    QLabel* hoverLabel = nullptr;
    QPushButton* closeButton = nullptr;
    // The picture widgets in tag order.
    QList<QWidget*> facePictures;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_chosen = false;
    int m_chosenFace = 0;
};

} // namespace scrivolt
