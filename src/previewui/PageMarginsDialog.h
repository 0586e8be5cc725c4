// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once
// The four page margins in whole millimetres, with a read-out of the value being edited
// in inches. Apply accepts, Close rejects.
#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QSpinBox;

namespace scrivolt {

enum class MarginSide { Top = 1, Left = 2, Bottom = 3, Right = 4 };

class PageMarginsDialog : public QDialog {
    Q_OBJECT

public:
    explicit PageMarginsDialog(QWidget* parent = nullptr);

    QSpinBox& spinEdit(MarginSide side) const;
    int margin(MarginSide side) const;
    void setMargin(MarginSide side, int millimetres);

    QLabel& inchesLabel() const { return *m_inches; }
    QPushButton& applyButton() const { return *m_apply; }
    QPushButton& closeButton() const { return *m_close; }

    // "Value in Inches: " and the millimetres in inches with one or two decimals.
    static QString inchesText(int millimetres);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showInches(const QSpinBox& spin);

    std::array<QSpinBox*, 4> m_spins{};
    QLabel* m_inches = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace scrivolt
