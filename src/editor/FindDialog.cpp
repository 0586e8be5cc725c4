// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/FindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace scrivolt {

FindDialog::FindDialog(Kind kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    const bool replace = kind == Kind::Replace;
    setWindowTitle(replace ? tr("Replace") : tr("Find"));
    setModal(false);

    auto* fields = new QGridLayout;
    FindEdit = new QLineEdit(this);
    auto* findLabel = new QLabel(tr("Fi&nd what:"), this);
    findLabel->setBuddy(FindEdit);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(FindEdit, 0, 1);
    if (replace) {
        ReplaceEdit = new QLineEdit(this);
        auto* replaceLabel = new QLabel(tr("Re&place with:"), this);
        replaceLabel->setBuddy(ReplaceEdit);
        fields->addWidget(replaceLabel, 1, 0);
        fields->addWidget(ReplaceEdit, 1, 1);
    }

    WholeWordBox = new QCheckBox(tr("Match &whole word only"), this);
    MatchCaseBox = new QCheckBox(tr("Match &case"), this);
    auto* checks = new QVBoxLayout;
    checks->addWidget(WholeWordBox);
    checks->addWidget(MatchCaseBox);
    checks->addStretch();

    DirectionBox = new QGroupBox(tr("Direction"), this);
    UpButton = new QRadioButton(tr("&Up"), DirectionBox);
    DownButton = new QRadioButton(tr("&Down"), DirectionBox);
    DownButton->setChecked(true);
    auto* directions = new QHBoxLayout(DirectionBox);
    directions->addWidget(UpButton);
    directions->addWidget(DownButton);

    auto* options = new QHBoxLayout;
    options->addLayout(checks);
    options->addWidget(DirectionBox);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);

    FindNextButton = new QPushButton(tr("&Find Next"), this);
    FindNextButton->setDefault(true);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FindNextButton);
    if (replace) {
        ReplaceButton = new QPushButton(tr("&Replace"), this);
        ReplaceAllButton = new QPushButton(tr("Replace &All"), this);
        buttons->addWidget(ReplaceButton);
        buttons->addWidget(ReplaceAllButton);
    }
    CancelButton = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(CancelButton);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(replace ? 420 : 400, 0)));

    connect(FindEdit, &QLineEdit::textChanged, this, &FindDialog::updateButtons);
    connect(FindNextButton, &QPushButton::clicked, this, &FindDialog::findNextRequested);
    if (replace) {
        connect(ReplaceButton, &QPushButton::clicked, this, &FindDialog::replaceRequested);
        connect(ReplaceAllButton, &QPushButton::clicked, this, &FindDialog::replaceAllRequested);
    }
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    updateButtons();
}

QString FindDialog::FindText() const
{
    return FindEdit->text();
}

void FindDialog::SetFindText(const QString& text)
{
    FindEdit->setText(text);
    FindEdit->selectAll();
}

QString FindDialog::ReplaceText() const
{
    return ReplaceEdit ? ReplaceEdit->text() : QString();
}

void FindDialog::SetReplaceText(const QString& text)
{
    if (ReplaceEdit)
        ReplaceEdit->setText(text);
}

bool FindDialog::MatchCase() const
{
    return MatchCaseBox->isChecked();
}

void FindDialog::SetMatchCase(bool on)
{
    MatchCaseBox->setChecked(on);
}

bool FindDialog::WholeWord() const
{
    return WholeWordBox->isChecked();
}

void FindDialog::SetWholeWord(bool on)
{
    WholeWordBox->setChecked(on);
}

bool FindDialog::Down() const
{
    return DownButton->isChecked();
}

void FindDialog::SetDown(bool down)
{
    (down ? DownButton : UpButton)->setChecked(true);
}

void FindDialog::SetDirectionVisible(bool visible)
{
    DirectionBox->setVisible(visible);
}

void FindDialog::done(int result)
{
    QDialog::done(result);
    emit closed();
}

void FindDialog::updateButtons()
{
    const bool searchable = !FindEdit->text().isEmpty();
    for (QPushButton* button : {FindNextButton, ReplaceButton, ReplaceAllButton})
        if (button)
            button->setEnabled(searchable);
}

std::optional<QPoint> positionOutOfTheWay(const QRect& dialog, QPoint selectionTopLeft,
                                          QPoint selectionBottomRight, int screenHeight)
{
    if (!dialog.contains(selectionTopLeft) && !dialog.contains(selectionBottomRight))
        return std::nullopt;
    const int h = dialog.height();
    const int top = selectionTopLeft.y();
    if (h + 20 < top)
        return QPoint(dialog.x(), top - 20 - h);
    if (top + h < screenHeight)
        return QPoint(dialog.x(), top + 40);
    return std::nullopt;
}

} // namespace scrivolt
