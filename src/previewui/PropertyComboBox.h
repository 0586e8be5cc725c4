// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once
// A drop-down list bound to a preview: its paper sizes or the system's printers, each
// drawn with a small icon, the preview's current one selected; choosing an entry sets
// the paper size or makes the printer current.
#include "previewui/PreviewLink.h"

#include <QComboBox>

namespace scrivolt {

enum class ComboProperty { PaperList, PrinterList };

class PropertyComboBox : public QComboBox {
    Q_OBJECT

public:
    static constexpr int itemHeight = 20;

    explicit PropertyComboBox(QWidget* parent = nullptr);
    ~PropertyComboBox() override;

    PreviewWidget* preview() const { return m_link.preview(); }
    void setPreview(PreviewWidget* preview);
    ComboProperty previewProperty() const { return m_property; }
    void setPreviewProperty(ComboProperty property);
    // The width the open list takes at least, whatever the box's own width.
    void setDropDownWidth(int width) { m_dropDownWidth = width; }
    int dropDownWidth() const { return m_dropDownWidth; }

    // Refills from the bound preview (empty without one).
    void fill();
    // Applies entry `index` to the preview, then tells propertyChosen.
    void choose(int index);

    void showPopup() override;

signals:
    // Connected handlers may refuse an entry by clearing `add`.
    void addingItem(const QString& item, bool& add);
    // After a chosen entry was applied to the preview.
    void propertyChosen();

protected:
    bool event(QEvent* event) override;

private:
    void selectCurrent();

    PreviewLink m_link;
    ComboProperty m_property = ComboProperty::PrinterList;
    int m_dropDownWidth = 0;
    bool m_filling = false;
};

} // namespace scrivolt
