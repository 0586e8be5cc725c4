// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/PasteSpecialDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace scrivolt {

namespace {

// Reports whether the clipboard carries rich text under any one of three MIME names; the first
// match ends the search, and data must not be null here, which pasteEntries checks before calling.
bool hasRichText(const QMimeData* data)
{
    for (const char* mime : {"text/rtf", "text/richtext", "application/rtf"}) {
        if (data->hasFormat(QString::fromLatin1(mime)))
            return true;
    }
    return false;
}

} // namespace

QString clipboardFile(const QMimeData* data)
{
    // Anything but exactly one URL gives an empty result, so two copied files offer no file
    // entries at all.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().first();
    // The URL must name a local path that exists as a regular file; a directory or a remote URL
    // yields an empty string.
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile() ? url.toLocalFile() : QString();
}

QList<PasteEntry> pasteEntries(const QMimeData* data)
{
    QList<PasteEntry> entries;
    if (!data)
        return entries;
    // A file adds two entries with one caption; the dialog tells them apart by appending " (link)"
    // to the LinkSource row.
    if (!clipboardFile(data).isEmpty()) {
        const QString name = QStringLiteral("Package");
        entries.append({PasteForm::EmbeddedObject, name, name});
        entries.append({PasteForm::LinkSource, name, name});
    }
    if (hasRichText(data)) {
        entries.append({PasteForm::RichText, QStringLiteral("Rich Text Format"), QStringLiteral("Rich Text Format")});
        entries.append({PasteForm::RichTextWithoutObjects, QStringLiteral("Rich Text Format Without Objects"),
                        QStringLiteral("Rich Text Format Without Objects")});
    }
    // The order of the appends fixes the list order: a clipboard with rich text and plain text
    // gives the two rich-text forms, then unformatted text.
    if (data->hasText())
        entries.append({PasteForm::UnformattedText, QStringLiteral("Unformatted text"),
                        QStringLiteral("text without any formatting")});
    if (data->hasImage())
        entries.append({PasteForm::Picture, QStringLiteral("Windows Bitmap"), QStringLiteral("bitmap image")});
    return entries;
}

PasteSpecialDialog::PasteSpecialDialog(QList<PasteEntry> entries, QWidget* parent)
    : QDialog(parent), m_entries(std::move(entries))
{
    setWindowTitle(QStringLiteral("Paste Special"));
    auto* layout = new QVBoxLayout(this);
    auto* asLabel = new QLabel(QStringLiteral("&As:"), this);
    layout->addWidget(asLabel);
    formList = new QListWidget(this);
    // The label's mnemonic moves to the list; without a buddy it would show its "&".
    asLabel->setBuddy(formList);
    // Rows are built in entry order, so a list row index is also the index into m_entries, which
    // chosenForm and showChoice rely on.
    for (const PasteEntry& entry : std::as_const(m_entries))
        formList->addItem(entry.form == PasteForm::LinkSource ? entry.shownAs + QStringLiteral(" (link)")
                                                                : entry.shownAs);
    layout->addWidget(formList);
    iconBox = new QCheckBox(QStringLiteral("&Display As Icon"), this);
    layout->addWidget(iconBox);
    resultLabel = new QLabel(this);
    resultLabel->setWordWrap(true);
    resultLabel->setMinimumWidth(320);
    layout->addWidget(resultLabel);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(formList, &QListWidget::currentRowChanged, this, &PasteSpecialDialog::showChoice);
    connect(formList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Pasting, not linking, is the first choice.
    int first = 0;
    // Skips leading link rows; if every entry is a link, first reaches the size and row 0 is
    // chosen instead.
    while (first < m_entries.size() && m_entries[first].form == PasteForm::LinkSource)
        ++first;
    formList->setCurrentRow(first < m_entries.size() ? first : 0);
    // With no entries nothing can be pasted, so only Cancel stays usable.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_entries.isEmpty());
    // Called directly because currentRowChanged fires only when the row changes; with an empty
    // list the row stays -1 and this clears the label and disables the checkbox.
    showChoice();
}

PasteForm PasteSpecialDialog::chosenForm() const
{
    const int row = formList->currentRow();
    // With no valid row the answer falls back to unformatted text.
    return row >= 0 && row < m_entries.size() ? m_entries[row].form : PasteForm::UnformattedText;
}

bool PasteSpecialDialog::displayAsIcon() const
{
    // showChoice disables the checkbox for non-object forms but leaves its tick, so the enabled
    // check keeps that stale tick from counting.
    return iconBox->isEnabled() && iconBox->isChecked();
}

void PasteSpecialDialog::showChoice()
{
    const int row = formList->currentRow();
    if (row < 0 || row >= m_entries.size()) {
        resultLabel->clear();
        iconBox->setEnabled(false);
        return;
    }
    const PasteEntry& entry = m_entries[row];
    // Only the two file forms can be shown as an icon.
    const bool object = entry.form == PasteForm::EmbeddedObject || entry.form == PasteForm::LinkSource;
    iconBox->setEnabled(object);
    resultLabel->setText(entry.form == PasteForm::LinkSource
                             ? QStringLiteral("Inserts a link to the file on the Clipboard into your document as %1.")
                                   .arg(entry.resultText)
                             : QStringLiteral("Inserts the contents of the Clipboard into your document as %1.")
                                   .arg(entry.resultText));
}

} // namespace scrivolt
