// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/RecoveryDialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>


namespace scrivolt {

// Builds one row per item in the given order, so a row index from selectedRows is an index into
// items.
RecoveryDialog::RecoveryDialog(const QList<Item>& items, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RecoveryDialog"));
    setWindowTitle(QStringLiteral("Document Recovery"));
    auto* column = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Scrivolt did not end normally last time. These documents had changes "
                                           "that were not saved; a recovered document opens as it was, unsaved."),
                            this);
    text->setWordWrap(true);
    column->addWidget(text);

    list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("RecoveryList"));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setHeaderLabels({QStringLiteral("Document"), QStringLiteral("Saved"), QStringLiteral("Size")});
    const QLocale locale;
    for (const Item& item : items) {
        auto* row = new QTreeWidgetItem(list);
        // Only the file name is shown; the full name is in the tooltip.
        row->setText(0, QFileInfo(item.documentName).fileName());
        row->setToolTip(0, item.documentName);
        // Time and size are formatted with the default locale once, when the dialog is built.
        row->setText(1, locale.toString(item.time, QLocale::ShortFormat));
        row->setText(2, sizeText(item.size));
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The name column takes the spare width while the time and size columns fit their text.
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Stretch factor 1 gives any extra dialog height to the list rather than to the label or the
    // buttons.
    column->addWidget(list, 1);

    auto* buttons = new QDialogButtonBox(this);
    recoverButton = buttons->addButton(QStringLiteral("&Recover"), QDialogButtonBox::AcceptRole);
    keepButton = buttons->addButton(QStringLiteral("&Keep for Later"), QDialogButtonBox::RejectRole);
    discardButton = buttons->addButton(QStringLiteral("&Discard"), QDialogButtonBox::DestructiveRole);
    column->addWidget(buttons);
    // Every button goes through finish so that m_choice is set before the dialog closes.
    connect(recoverButton, &QPushButton::clicked, this, [this] { finish(Choice::Recover); });
    connect(keepButton, &QPushButton::clicked, this, [this] { finish(Choice::Keep); });
    connect(discardButton, &QPushButton::clicked, this, [this] { finish(Choice::Discard); });
    connect(list, &QTreeWidget::itemSelectionChanged, this, &RecoveryDialog::selectionMoved);
    recoverButton->setDefault(true);
    // Making the first row current also selects it, so Recover is usable at once when there is a
    // single document.
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    // Called directly so the button states are right even when the list is empty and no selection
    // signal fires.
    selectionMoved();
    resize(520, 260);
}

QList<int> RecoveryDialog::selectedRows() const
{
    QList<int> rows;
    // Walks rows top to bottom, so the result is in list order whatever order they were selected
    // in.
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        if (list->topLevelItem(row)->isSelected())
            rows.append(row);
    }
    return rows;
}

QString RecoveryDialog::sizeText(qint64 bytes)
{
    // One decimal with 1024-based units: 12595 bytes gives "12.3 KB".
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

void RecoveryDialog::finish(Choice choice)
{
    // Stored before closing, since the caller reads choice() after exec returns.
    m_choice = choice;
    // Closing the box any other way (Escape, the title bar) keeps the files.
    if (choice == Choice::Keep)
        reject();
    else
        accept();
}

void RecoveryDialog::selectionMoved()
{
    const qsizetype selected = selectedRows().size();
    // Recover needs exactly one row, Discard any non-empty selection; Keep is never disabled.
    recoverButton->setEnabled(selected == 1);
    discardButton->setEnabled(selected > 0);
}

} // namespace scrivolt
