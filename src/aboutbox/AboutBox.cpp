// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// The about box. Its one entry, ShowForm, shows the box modally over the program's
// active window and returns when the user closes it.

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* addLine(QVBoxLayout& column, QDialog& box, const QString& text, int pointSize = 0, bool bold = false)
{
    auto* label = new QLabel(text, &box);
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(true);
    QFont font = label->font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    column.addWidget(label);
    return label;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void ShowForm()
{
    QDialog box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("AboutBox"));
    box.setWindowTitle(QStringLiteral("About Orvane Office Scrivolt2"));
    auto* column = new QVBoxLayout(&box);
    column->setContentsMargins(28, 22, 28, 16);
    column->setSpacing(6);
    addLine(*column, box, QStringLiteral("Orvane Office"), 10);
    addLine(*column, box, QStringLiteral("Scrivolt 2"), 20, true);
    addLine(*column, box, QStringLiteral("Version 4.6.4.2"));
    auto* rule = new QFrame(&box);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    column->addWidget(rule);
    addLine(*column, box, QStringLiteral("A word processor for rich text, with print preview,\n"
                                         "PDF and picture export, and document protection."));
    addLine(*column, box, QStringLiteral("Copyright \u00a9 2026 The Scrivolt developers. MIT licence."));
    addLine(*column, box, QStringLiteral("<a href=\"https://scrivolt.org\">https://scrivolt.org</a>"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    column->addWidget(buttons);
    box.exec();
}
