// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The question at start when an earlier run left unsaved documents behind: which to
// recover, keep for a later start, or throw away.

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QTreeWidget;

namespace scrivolt {

class RecoveryDialog : public QDialog {
public:
    struct Item {
        QString documentName;
        QDateTime time;
        qint64 size = 0;
    };
    enum class Choice { Recover, Keep, Discard };

    explicit RecoveryDialog(const QList<Item>& items, QWidget* parent = nullptr);

    Choice choice() const { return m_choice; }
    // The rows the choice applies to, in list order: one for Recover.
    QList<int> selectedRows() const;

    QTreeWidget* list = nullptr;
    QPushButton* recoverButton = nullptr;
    QPushButton* keepButton = nullptr;
    QPushButton* discardButton = nullptr;

    // "12.3 KB": the size column's text.
    static QString sizeText(qint64 bytes);

private:
    void finish(Choice choice);
    void selectionMoved();

    Choice m_choice = Choice::Keep;
};

} // namespace scrivolt
