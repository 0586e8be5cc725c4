// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once
// The three header and three footer texts of the preview and whether each has a rule.
// The texts stay as typed between uses. Apply accepts, Close rejects.
#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace scrivolt {

class HeaderFooterDialog : public QDialog {
    Q_OBJECT

public:
    explicit HeaderFooterDialog(QWidget* parent = nullptr);

    // Column 0 left, 1 centre, 2 right.
    QLineEdit& headerEdit(int column) const { return *m_header.at(std::size_t(column)); }
    QLineEdit& footerEdit(int column) const { return *m_footer.at(std::size_t(column)); }
    QCheckBox& headerLine() const { return *m_headerLine; }
    QCheckBox& footerLine() const { return *m_footerLine; }
    QPushButton& applyButton() const { return *m_apply; }
    QPushButton& closeButton() const { return *m_close; }

private:
    std::array<QLineEdit*, 3> m_header{};
    std::array<QLineEdit*, 3> m_footer{};
    QCheckBox* m_headerLine = nullptr;
    QCheckBox* m_footerLine = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace scrivolt
