// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Asks for the file an object is made from, whether to embed or link it, and whether
// to show it as its icon. New objects from a server program do not exist on this
// platform; objects come from files.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace scrivolt {

class InsertObjectDialog : public QDialog {
public:
    explicit InsertObjectDialog(QWidget* parent = nullptr);

    QString fileName() const;
    bool link() const;
    bool displayAsIcon() const;

    QLineEdit* fileEdit = nullptr;
    QPushButton* browseButton = nullptr;
    QCheckBox* linkBox = nullptr;
    QCheckBox* iconBox = nullptr;
    QPushButton* okButton = nullptr;

private:
    void browse();
};

} // namespace scrivolt
