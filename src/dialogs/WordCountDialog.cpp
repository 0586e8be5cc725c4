// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/WordCountDialog.h"

#include "editor/EditorLines.h"
#include "editor/RichTextEdit.h"
#include "document/WordCount.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace scrivolt {
namespace {

const QColor kPanelColour(240, 202, 166);
const QColor kPanelBorder(128, 0, 0); // maroon
constexpr int kRows[] = {7, 33, 59, 85, 109, 135};
constexpr int kRowX = 8;

// A panel filled with the window's colour inside a one-pixel maroon frame.
class FramedPanel : public QWidget {
public:
    FramedPanel(QWidget* parent, const QRect& geometry) : QWidget(parent) { setGeometry(geometry); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kPanelColour);
        painter.setPen(kPanelBorder);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

QFont arial(int pixels, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* rowLabel(QWidget* panel, int row, const QString& text, bool bold)
{
    auto* label = new QLabel(text, panel);
    label->setFont(arial(13, bold));
    label->move(kRowX, kRows[row]);
    label->resize(panel->width() - 2 * kRowX, label->sizeHint().height());
    return label;
}

} // namespace

WordCountDialog::WordCountDialog(RichTextEdit& editor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_editor(editor)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Word Count"));
    setFixedSize(345, 253);

    Label1 = new QLabel(QStringLiteral("Document Word Properties"), this);
    Label1->setFont(arial(16, true));
    Label1->move(13, 7);
    Label1->adjustSize();

    dxContainer1 = new FramedPanel(this, QRect(13, 34, 220, 167));
    dxContainer2 = new FramedPanel(this, QRect(237, 34, 92, 167));
    Label2 = rowLabel(dxContainer1, 0, QStringLiteral("Words"), true);
    Label3 = rowLabel(dxContainer1, 1, QStringLiteral("Characters"), true);
    Label4 = rowLabel(dxContainer1, 2, QStringLiteral("Non-AlphaNumeric Characters"), true);
    Label12 = rowLabel(dxContainer1, 3, QStringLiteral("Total Characters"), true);
    Label5 = rowLabel(dxContainer1, 4, QStringLiteral("Lines"), true);
    Label6 = rowLabel(dxContainer1, 5, QStringLiteral("Words per Line"), true);
    Label7 = rowLabel(dxContainer2, 0, QString(), false);
    Label8 = rowLabel(dxContainer2, 1, QString(), false);
    Label9 = rowLabel(dxContainer2, 2, QString(), false);
    Label13 = rowLabel(dxContainer2, 3, QString(), false);
    Label10 = rowLabel(dxContainer2, 4, QString(), false);
    Label11 = rowLabel(dxContainer2, 5, QString(), false);

    dxButton1 = new QPushButton(QStringLiteral("&OK"), this);
    dxButton1->setGeometry(270, 212, 60, 33);
    dxButton1->setDefault(true);
    connect(dxButton1, &QPushButton::clicked, this, &QDialog::accept);
}

void WordCountDialog::FormActivate()
{
    const TextCounts counts = CountWords(m_editor.Text());
    const int lines = m_editor.Lines().Count();
    const double perLine = double(counts.words) / (lines == 0 ? 1 : lines);
    Label7->setText(QString::number(counts.words));
    Label8->setText(QString::number(counts.wordCharacters));
    Label9->setText(QString::number(counts.separators));
    Label13->setText(QString::number(counts.characters()));
    Label10->setText(QString::number(lines));
    Label11->setText(QString::asprintf("%8.2f", perLine));
}

bool WordCountDialog::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void WordCountDialog::showEvent(QShowEvent* event)
{
    if (QWidget* owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    // Shown before it is activated (and some desktops never activate it): the figures
    // must not be those of an earlier document meanwhile.
    FormActivate();
    QDialog::showEvent(event);
}

} // namespace scrivolt
