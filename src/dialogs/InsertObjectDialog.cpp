// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/InsertObjectDialog.h"

#include "platform/Prompts.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace scrivolt {

// Two-column grid: the file field and Browse share row 1, while the label, explanation and buttons
// span both columns.
InsertObjectDialog::InsertObjectDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Insert Object"));
    auto* layout = new QGridLayout(this);
    auto* fileLabel = new QLabel(QStringLiteral("Create from &file:"), this);
    layout->addWidget(fileLabel, 0, 0, 1, 2);
    fileEdit = new QLineEdit(this);
    // The buddy lets the label's "&f" move focus to the field.
    fileLabel->setBuddy(fileEdit);
    fileEdit->setMinimumWidth(320);
    layout->addWidget(fileEdit, 1, 0);
    browseButton = new QPushButton(QStringLiteral("&Browse..."), this);
    layout->addWidget(browseButton, 1, 1);
    linkBox = new QCheckBox(QStringLiteral("&Link"), this);
    layout->addWidget(linkBox, 2, 0);
    iconBox = new QCheckBox(QStringLiteral("&Display As Icon"), this);
    layout->addWidget(iconBox, 3, 0);
    auto* result = new QLabel(this);
    result->setWordWrap(true);
    layout->addWidget(result, 4, 0, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons, 5, 0, 1, 2);

    // Keeps OK enabled only while the trimmed file name is non-empty, and rewrites the explanation
    // to match the Link box; the icon box does not affect either.
    const auto explain = [this, result] {
        okButton->setEnabled(!fileEdit->text().trimmed().isEmpty());
        result->setText(linkBox->isChecked()
                            ? QStringLiteral("Inserts a picture of the file's contents into your document. "
                                             "The picture is linked to the file, so changes to the file "
                                             "are reflected in your document.")
                            : QStringLiteral("Inserts the contents of the file as an object into your document, "
                                             "so that you can open it with the program that handles it."));
    };
    connect(fileEdit, &QLineEdit::textChanged, this, explain);
    connect(linkBox, &QCheckBox::toggled, this, explain);
    connect(browseButton, &QPushButton::clicked, this, &InsertObjectDialog::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Run once so the dialog opens consistent: with the field empty, OK starts disabled and the
    // embed explanation shows.
    explain();
}

QString InsertObjectDialog::fileName() const
{
    // Trimmed like the check that enables OK, so "  a.doc " yields "a.doc".
    return fileEdit->text().trimmed();
}

bool InsertObjectDialog::link() const
{
    return linkBox->isChecked();
}

bool InsertObjectDialog::displayAsIcon() const
{
    return iconBox->isChecked();
}

void InsertObjectDialog::browse()
{
    FileDialogOptions options;
    options.title = QStringLiteral("Browse");
    options.filters = {{QStringLiteral("All Files (*.*)"), QStringLiteral("*")}};
    // The chooser starts from whatever name is already typed.
    options.fileName = fileName();
    // An empty optional (cancel) leaves the field unchanged; setting the text fires textChanged,
    // which reruns the OK check and explanation.
    if (const auto chosen = services().prompts->openFile(options))
        fileEdit->setText(chosen->fileName);
}

} // namespace scrivolt
