// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once
// A small sheet of paper beside a column of radio buttons that shows, and sets on a
// preview, either the orientation or how many pages share a sheet.
#include "preview/PageSource.h"
#include "previewui/PaperImage.h"
#include "previewui/PaperShadow.h"
#include "previewui/PreviewLink.h"

#include <QFrame>

#include <vector>

class QToolButton;

namespace scrivolt {

enum class GraphicProperty { PagesPerSheet, Orientation };

class PropertyGraphic : public QFrame {
    Q_OBJECT

public:
    explicit PropertyGraphic(QWidget* parent = nullptr);
    ~PropertyGraphic() override;

    PreviewWidget* preview() const { return m_link.preview(); }
    void setPreview(PreviewWidget* preview);
    GraphicProperty previewProperty() const { return m_property; }
    void setPreviewProperty(GraphicProperty property);
    int buttonSpacing() const { return m_buttonSpacing; }
    void setButtonSpacing(int spacing);
    bool showButtons() const { return m_showButtons; }
    void setShowButtons(bool show);
    PaperShadow& shadow() { return m_shadow; }

    // What the picture shows.
    Orientation orientation() const { return m_orientation; }
    void setOrientation(Orientation orientation);
    PagesPerSheet pagesPerSheet() const { return m_pagesPerSheet; }
    void setPagesPerSheet(PagesPerSheet pages);

    // The radio buttons, top to bottom: portrait and landscape, or one, two and four pages.
    const std::vector<QToolButton*>& buttons() const { return m_buttons; }
    // The paper in widget pixels.
    QRect paperRect() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createButtons();
    void placeButtons();
    void checkButton();
    void buttonPressed(int index);
    Orientation paperOrientation() const;
    // Turns the picture's sheet as it is to be shown.
    void turnPaper();
    void drawDigits(QPainter& painter, const QRect& paper) const;

    PreviewLink m_link;
    PaperImage m_paper;
    PaperShadow m_shadow;
    GraphicProperty m_property = GraphicProperty::Orientation;
    int m_buttonSpacing = 8;
    bool m_showButtons = true;
    Orientation m_orientation = Orientation::Portrait;
    PagesPerSheet m_pagesPerSheet = PagesPerSheet::One;
    std::vector<QToolButton*> m_buttons;
};

} // namespace scrivolt
