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

// Text on the heap: a QStringLiteral would point into this library, and the program
// unloads it when the box has closed while Qt may still hold a copy of a title or a name.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QLabel* addLine(QVBoxLayout& column, QDialog& box, const char* line, int pointSize = 0, bool bold = false)
{
    auto* label = new QLabel(text(line), &box);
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

// The program looks the entry up by this name.
extern "C" __attribute__((visibility("default"))) void ShowForm() // NOLINT(readability-identifier-naming)
{
    QDialog box(QApplication::activeWindow());
    box.setObjectName(text("AboutBox"));
    box.setWindowTitle(text("About Orvane Office Scrivolt2"));
    auto* column = new QVBoxLayout(&box);
    column->setContentsMargins(28, 22, 28, 16);
    column->setSpacing(6);
    addLine(*column, box, "Orvane Office", 10);
    addLine(*column, box, "Scrivolt 2", 20, true);
    addLine(*column, box, "Version " SCRIVOLT_VERSION);
    auto* rule = new QFrame(&box);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    column->addWidget(rule);
    addLine(*column, box, "A word processor for rich text, with print preview,\n"
                          "PDF and picture export, and document protection.");
    addLine(*column, box, "Copyright \u00a9 2026 The Scrivolt developers. MIT licence.");
    addLine(*column, box, "<a href=\"https://scrivolt.org\">https://scrivolt.org</a>");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    column->addWidget(buttons);
    box.exec();
}
