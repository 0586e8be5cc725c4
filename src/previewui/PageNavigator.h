// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once
// A bar of thirteen buttons that page and zoom a preview, in four groups (paging, page
// list, zoom steps, fit zooms); the buttons' enabled states follow the preview.
#include "previewui/PreviewLink.h"

#include <QFrame>
#include <QString>

#include <array>
#include <bitset>

class QToolButton;

namespace scrivolt {

enum class NavigatorButton {
    FirstPage,
    PrevPage,
    NextPage,
    LastPage,
    AddPage,
    DeletePage,
    Clear,
    ZoomIn,
    ZoomOut,
    ActualSize,
    FitWidth,
    FitHeight,
    FitWholePage,
};

inline constexpr int navigatorButtonCount = 13;

class PageNavigator : public QFrame {
    Q_OBJECT

public:
    using ButtonSet = std::bitset<navigatorButtonCount>;

    explicit PageNavigator(QWidget* parent = nullptr);
    ~PageNavigator() override;

    PreviewWidget* preview() const { return m_link.preview(); }
    void setPreview(PreviewWidget* preview);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    int buttonWidth() const { return m_buttonWidth; }
    void setButtonWidth(int width);
    int buttonHeight() const { return m_buttonHeight; }
    void setButtonHeight(int height);
    bool isFlat() const { return m_flat; }
    void setFlat(bool flat);
    bool groupButtons() const { return m_groupButtons; }
    void setGroupButtons(bool group);
    int groupSpacing() const { return m_groupSpacing; }
    void setGroupSpacing(int spacing);
    bool showButtonHints() const { return m_showHints; }
    void setShowButtonHints(bool show);
    ButtonSet visibleButtons() const { return m_visible; }
    void setVisibleButtons(ButtonSet buttons);

    QToolButton& button(NavigatorButton which) const;
    // "First Page", "Previous Page", ...
    static QString defaultHint(NavigatorButton which);
    // 0 paging, 1 page list, 2 zoom steps, 3 fit zooms.
    static int group(NavigatorButton which);

    // Runs the button's preview operation, then tells buttonClicked.
    void click(NavigatorButton which);
    // Asks hintRequested for every button's hint again, from the default hints.
    void reloadHints();

signals:
    void buttonClicked(scrivolt::NavigatorButton button);
    // Connected handlers may rewrite the hint; asked once per button by reloadHints().
    void hintRequested(scrivolt::NavigatorButton button, QString& hint);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    void refreshStates();
    void setAllEnabled(bool enabled);
    int frameExtent() const;
    QSize blockSize() const;

    PreviewLink m_link;
    std::array<QToolButton*, navigatorButtonCount> m_buttons{};
    bool m_autoSize = false;
    int m_borderWidth = 6;
    int m_buttonWidth = 34;
    int m_buttonHeight = 34;
    bool m_flat = false;
    bool m_groupButtons = true;
    int m_groupSpacing = 8;
    bool m_showHints = true;
    ButtonSet m_visible;
};

} // namespace scrivolt
