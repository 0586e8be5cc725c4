// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/ObjectPropertiesDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>

namespace scrivolt {

ObjectPropertiesDialog::ObjectPropertiesDialog(const ObjectDescription& object, QWidget* parent)
    : QDialog(parent)
{
    // The caption is the type name followed by " Properties".
    setWindowTitle(QStringLiteral("%1 Properties").arg(object.typeName));
    auto* layout = new QFormLayout(this);
    typeValue = new QLabel(object.typeName, this);
    layout->addRow(QStringLiteral("Type:"), typeValue);
    // QLocale groups digits by the current locale, e.g. 1234567 becomes "1,234,567 bytes" in an
    // English locale.
    sizeValue = new QLabel(QStringLiteral("%1 bytes").arg(QLocale().toString(object.size)), this);
    layout->addRow(QStringLiteral("Size:"), sizeValue);
    // An empty source shows "(unknown)"; the label is selectable so the path can be copied.
    sourceValue = new QLabel(object.source.isEmpty() ? QStringLiteral("(unknown)") : object.source, this);
    sourceValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The row label reads "Link source:" only for linked objects.
    layout->addRow(object.linked ? QStringLiteral("Link source:") : QStringLiteral("Source:"), sourceValue);
    iconBox = new QCheckBox(QStringLiteral("&Display As Icon"), this);
    iconBox->setChecked(object.displayAsIcon);
    // Disabled when the icon view may not change, so displayAsIcon then returns
    // object.displayAsIcon unchanged.
    iconBox->setEnabled(object.iconChangeable);
    layout->addRow(iconBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool ObjectPropertiesDialog::displayAsIcon() const
{
    // Read by the caller after exec; the dialog applies nothing itself.
    return iconBox->isChecked();
}

} // namespace scrivolt
