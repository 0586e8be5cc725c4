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

// Only the Replace kind creates replaceEdit, replaceButton and replaceAllButton. Every later use
// tests them, so the same class serves both kinds.
FindDialog::FindDialog(Kind kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    const bool replace = kind == Kind::Replace;
    setWindowTitle(replace ? tr("Replace") : tr("Find"));
    // The dialog is modeless, so the editor behind it keeps taking input while a search runs.
    setModal(false);

    auto* fields = new QGridLayout;
    findEdit = new QLineEdit(this);
    auto* findLabel = new QLabel(tr("Fi&nd what:"), this);
    findLabel->setBuddy(findEdit);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(findEdit, 0, 1);
    if (replace) {
        replaceEdit = new QLineEdit(this);
        auto* replaceLabel = new QLabel(tr("Re&place with:"), this);
        replaceLabel->setBuddy(replaceEdit);
        fields->addWidget(replaceLabel, 1, 0);
        fields->addWidget(replaceEdit, 1, 1);
    }

    wholeWordBox = new QCheckBox(tr("Match &whole word only"), this);
    matchCaseBox = new QCheckBox(tr("Match &case"), this);
    auto* checks = new QVBoxLayout;
    checks->addWidget(wholeWordBox);
    checks->addWidget(matchCaseBox);
    checks->addStretch();

    directionBox = new QGroupBox(tr("Direction"), this);
    upButton = new QRadioButton(tr("&Up"), directionBox);
    downButton = new QRadioButton(tr("&Down"), directionBox);
    downButton->setChecked(true);
    auto* directions = new QHBoxLayout(directionBox);
    directions->addWidget(upButton);
    directions->addWidget(downButton);

    auto* options = new QHBoxLayout;
    options->addLayout(checks);
    options->addWidget(directionBox);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);

    findNextButton = new QPushButton(tr("&Find Next"), this);
    findNextButton->setDefault(true);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(findNextButton);
    if (replace) {
        replaceButton = new QPushButton(tr("&Replace"), this);
        replaceAllButton = new QPushButton(tr("Replace &All"), this);
        buttons->addWidget(replaceButton);
        buttons->addWidget(replaceAllButton);
    }
    cancelButton = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(cancelButton);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    // Height follows the layout's size hint; width is at least 420 for Replace and 400 for Find.
    // The size is then fixed, so the user cannot resize the dialog.
    setFixedSize(sizeHint().expandedTo(QSize(replace ? 420 : 400, 0)));

    connect(findEdit, &QLineEdit::textChanged, this, &FindDialog::updateButtons);
    connect(findNextButton, &QPushButton::clicked, this, &FindDialog::findNextRequested);
    if (replace) {
        connect(replaceButton, &QPushButton::clicked, this, &FindDialog::replaceRequested);
        connect(replaceAllButton, &QPushButton::clicked, this, &FindDialog::replaceAllRequested);
    }
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Runs once at the start so the buttons open disabled, because the find field begins empty.
    updateButtons();
}

QString FindDialog::findText() const
{
    return findEdit->text();
}

void FindDialog::setFindText(const QString& text)
{
    findEdit->setText(text);
    // Selecting the preset text lets the user's first keystroke replace it.
    findEdit->selectAll();
}

QString FindDialog::replaceText() const
{
    return replaceEdit ? replaceEdit->text() : QString();
}

void FindDialog::setReplaceText(const QString& text)
{
    if (replaceEdit)
        replaceEdit->setText(text);
}

bool FindDialog::matchCase() const
{
    return matchCaseBox->isChecked();
}

void FindDialog::setMatchCase(bool on)
{
    matchCaseBox->setChecked(on);
}

bool FindDialog::wholeWord() const
{
    return wholeWordBox->isChecked();
}

void FindDialog::setWholeWord(bool on)
{
    wholeWordBox->setChecked(on);
}

bool FindDialog::down() const
{
    return downButton->isChecked();
}

void FindDialog::setDown(bool down)
{
    (down ? downButton : upButton)->setChecked(true);
}

void FindDialog::setDirectionVisible(bool visible)
{
    directionBox->setVisible(visible);
}

// Every way of closing goes through done (Cancel's reject, Escape, accept), so closed is emitted
// on each of them, after the dialog has hidden.
void FindDialog::done(int result)
{
    QDialog::done(result);
    emit closed();
}

// The action buttons are enabled only while there is text to search for. Replace buttons that were
// never created are null in the list and are skipped.
void FindDialog::updateButtons()
{
    const bool searchable = !findEdit->text().isEmpty();
    for (QPushButton* button : {findNextButton, replaceButton, replaceAllButton})
        if (button)
            button->setEnabled(searchable);
}

// Returns a new top-left for the dialog only when it covers a corner of the selection, and nullopt
// when it does not need to move or no spot fits. Only the two corners are tested, so a dialog over
// the middle of a wide selection stays where it is. Above is tried first: with height 150 and
// selection top 400, 170 < 400 gives y 230. Otherwise it goes below: with top 100, 250 below the
// screen height gives y 140. The x coordinate is kept.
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
