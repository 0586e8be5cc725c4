// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/WordCountDialog.h"

#include "document/WordCount.h"
#include "editor/EditorLines.h"
#include "editor/RichTextEdit.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace scrivolt {
namespace {

// kRows are the y offsets of the six rows inside each panel and kRowX their left inset, shared by
// both panels so captions and values line up.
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
        // Shrunk by one pixel so the frame's right and bottom edges fall inside the widget rather
        // than past it.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

QFont arial(int pixels, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    // Pixel size, not point size, so text matches the fixed pixel layout whatever the screen's
    // resolution.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* rowLabel(QWidget* panel, int row, const QString& text, bool bold)
{
    auto* label = new QLabel(text, panel);
    label->setFont(arial(13, bold));
    label->move(kRowX, kRows[row]);
    // The width is the panel's minus the inset on both sides, so the panel must already have its
    // geometry, as FramedPanel sets it in its constructor.
    label->resize(panel->width() - 2 * kRowX, label->sizeHint().height());
    return label;
}

} // namespace

WordCountDialog::WordCountDialog(RichTextEdit& editor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_editor(editor)
{
    setObjectName(QStringLiteral("WordCountDialog"));
    setWindowTitle(QStringLiteral("Word Count"));
    // Fixed size and absolute positions: no layout manages these widgets.
    setFixedSize(345, 253);

    headingLabel = new QLabel(QStringLiteral("Document Word Properties"), this);
    headingLabel->setFont(arial(16, true));
    headingLabel->move(13, 7);
    headingLabel->adjustSize();

    // The caption panel spans x 13 to 233 and the value panel 237 to 329, both 167 pixels high.
    captionPanel = new FramedPanel(this, QRect(13, 34, 220, 167));
    valuePanel = new FramedPanel(this, QRect(237, 34, 92, 167));
    wordsCaption = rowLabel(captionPanel, 0, QStringLiteral("Words"), true);
    charactersCaption = rowLabel(captionPanel, 1, QStringLiteral("Characters"), true);
    separatorsCaption = rowLabel(captionPanel, 2, QStringLiteral("Non-AlphaNumeric Characters"), true);
    totalCharactersCaption = rowLabel(captionPanel, 3, QStringLiteral("Total Characters"), true);
    linesCaption = rowLabel(captionPanel, 4, QStringLiteral("Lines"), true);
    wordsPerLineCaption = rowLabel(captionPanel, 5, QStringLiteral("Words per Line"), true);
    // Value labels start empty; recount fills them.
    wordsValue = rowLabel(valuePanel, 0, QString(), false);
    charactersValue = rowLabel(valuePanel, 1, QString(), false);
    separatorsValue = rowLabel(valuePanel, 2, QString(), false);
    totalCharactersValue = rowLabel(valuePanel, 3, QString(), false);
    linesValue = rowLabel(valuePanel, 4, QString(), false);
    wordsPerLineValue = rowLabel(valuePanel, 5, QString(), false);

    okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setGeometry(270, 212, 60, 33);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void WordCountDialog::recount()
{
    const TextCounts counts = countWords(m_editor.text());
    const int lines = m_editor.lines().count();
    // With no lines the words are divided by 1; 25 words over 4 lines gives 6.25, printed
    // right-aligned in eight characters as "    6.25".
    const double perLine = double(counts.words) / (lines == 0 ? 1 : lines);
    wordsValue->setText(QString::number(counts.words));
    charactersValue->setText(QString::number(counts.wordCharacters));
    separatorsValue->setText(QString::number(counts.separators));
    totalCharactersValue->setText(QString::number(counts.characters()));
    linesValue->setText(QString::number(lines));
    wordsPerLineValue->setText(QString::asprintf("%8.2f", perLine));
}

bool WordCountDialog::event(QEvent* event)
{
    // Each activation recounts, so coming back to the dialog after editing shows the current
    // document.
    if (event->type() == QEvent::WindowActivate)
        recount();
    return QDialog::event(event);
}

void WordCountDialog::showEvent(QShowEvent* event)
{
    // Centres the dialog over its owner's top-level window: owner centre (600, 400) minus own
    // centre (172, 126) puts the top left at (428, 274).
    if (QWidget* owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    // Shown before it is activated (and some desktops never activate it): the figures
    // must not be those of an earlier document meanwhile.
    recount();
    QDialog::showEvent(event);
}

} // namespace scrivolt
