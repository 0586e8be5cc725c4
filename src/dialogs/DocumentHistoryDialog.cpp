// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/DocumentHistoryDialog.h"

#include "dialogs/VerticalGradient.h"
#include "formats/DocumentStream.h"
#include "formats/PlainText.h"
#include "platform/Messages.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/Services.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>

#include <exception>

namespace scrivolt {
namespace {

// Every list row is this tall in pixels; RowDelegate::sizeHint reports it, and setUniformItemSizes
// lets the list take one row's size for all rows.
constexpr int kRowHeight = 21;
const QColor kWindowColour(13, 128, 254);
const QColor kFrameColour(94, 171, 213);
const QColor kListTextColour(0, 0, 206);
const QColor kSelectedTop(255, 245, 221);
const QColor kSelectedBottom(255, 210, 94);
const QColor kSelectedOutline(197, 197, 197);

// A filled panel with a border, optionally with rounded corners (the corner is the size
// of the ellipse that rounds it, as the panels of the design give it).
class Panel : public QWidget {
public:
    // A corner of 0 draws a plain rectangle without antialiasing; a positive corner rounds with
    // radius corner / 2, so the list panel's 30 gives 15-pixel radii.
    Panel(QWidget* parent, QColor fill, int corner) : QWidget(parent), m_fill(fill), m_corner(corner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, m_corner > 0);
        painter.setPen(Qt::black);
        painter.setBrush(m_fill);
        // Pulling the box in by half a pixel centres the one-pixel black pen on whole pixels, so
        // the border stays sharp and inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (m_corner > 0)
            painter.drawRoundedRect(box, m_corner / 2.0, m_corner / 2.0);
        else
            painter.drawRect(box);
    }

private:
    QColor m_fill;
    int m_corner;
};

// Hands each row's painting to the dialog's drawHistoryRow with only the row number, its rectangle
// and its selected state; the dialog reads the item's text itself.
class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(const DocumentHistoryDialog& owner, QObject* parent) : QStyledItemDelegate(parent), m_owner(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // Saving and restoring around the dialog's drawing keeps its clip, pen, font and render
        // hints from carrying over into the next row.
        painter->save();
        m_owner.drawHistoryRow(*painter, index.row(), option.rect,
                                option.state.testFlag(QStyle::State_Selected));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The width follows the view's; only the height is fixed.
        return {option.rect.width(), kRowHeight};
    }

private:
    // Held by reference: the delegate is a child of historyList, which lies inside the dialog's
    // own widget tree.
    const DocumentHistoryDialog& m_owner;
};

// The row picture: a sheet with a folded corner and a few lines of text.
void drawDocumentPicture(QPainter& painter, QPoint at)
{
    // The picture fits a 15 by 16 box whose corner is `at`; the save keeps the translation and the
    // antialiasing switch local to it.
    painter.save();
    painter.translate(at);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPolygon sheet;
    // The outline's top right corner is cut off from (10, 0) to (14, 4); the polyline below draws
    // the fold's crease on top of it.
    sheet << QPoint(2, 0) << QPoint(10, 0) << QPoint(14, 4) << QPoint(14, 15) << QPoint(2, 15);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(Qt::white);
    painter.drawPolygon(sheet);
    painter.drawPolyline(QPolygon({QPoint(10, 0), QPoint(10, 4), QPoint(14, 4)}));
    painter.setPen(QColor(0, 0, 206));
    // Four text lines at y 6, 8, 10 and 12; the last ends at x 9 instead of 12, like a paragraph's
    // short last line.
    for (int y = 6; y <= 12; y += 2)
        painter.drawLine(4, y, y == 12 ? 9 : 12, y);
    painter.restore();
}

void letMessagesRun()
{
    // With no Messages service registered, nothing is processed.
    if (Messages* messages = services().messages)
        messages->processPending();
}

} // namespace

DocumentHistoryDialog::DocumentHistoryDialog(QWidget* parent) : QDialog(parent)
{
    // The layout comes first because loadList fills historyList, which buildLayout creates.
    buildLayout();
    loadList();
}

DocumentHistoryDialog::~DocumentHistoryDialog()
{
    // Writing in the destructor keeps the history however the window was closed, including paths
    // added through insertAtTop.
    saveList();
}

QString DocumentHistoryDialog::listFilePath()
{
    return ProgramFolder::filePath(QStringLiteral("FileList.dat"));
}

void DocumentHistoryDialog::buildLayout()
{
    setObjectName(QStringLiteral("DocumentHistoryDialog"));
    setWindowTitle(QStringLiteral("Document History"));
    // Frameless: the window has no system title bar, only its own title label.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(474, 304);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, kWindowColour);
    setPalette(windowPalette);
    setAutoFillBackground(true);

    // The frame covers the whole fixed-size window and draws its square border.
    auto* frame = new Panel(this, kFrameColour, 0);
    frame->setGeometry(rect());

    titleLabel = new QLabel(QStringLiteral("Document History"), frame);
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPixelSize(19);
    labelFont.setBold(true);
    titleLabel->setFont(labelFont);
    QPalette labelPalette = titleLabel->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::white);
    titleLabel->setPalette(labelPalette);
    titleLabel->move(13, 7);
    titleLabel->adjustSize();

    auto* listPanel = new Panel(frame, Qt::white, 30);
    listPanel->setGeometry(13, 32, 447, 223);

    historyList = new QListWidget(listPanel);
    historyList->setGeometry(5, 6, 437, 211);
    historyList->setFrameShape(QFrame::NoFrame);
    // Several rows can be selected with Shift and Ctrl; removeSelected deletes them all and
    // openSelected opens the topmost.
    historyList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    historyList->setUniformItemSizes(true);
    historyList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont listFont(QStringLiteral("Arial"));
    listFont.setPixelSize(13);
    historyList->setFont(listFont);
    QPalette listPalette = historyList->palette();
    listPalette.setColor(QPalette::Base, Qt::white);
    listPalette.setColor(QPalette::Text, kListTextColour);
    historyList->setPalette(listPalette);
    // The delegate paints every row, so the list's own item drawing is never used.
    historyList->setItemDelegate(new RowDelegate(*this, historyList));
    // The dialog sees the list's key presses first (eventFilter), so Enter in the list opens the
    // selection.
    historyList->installEventFilter(this);
    connect(historyList, &QListWidget::itemDoubleClicked, this, &DocumentHistoryDialog::openSelected);

    const auto makeButton = [frame, this](const QString& caption, QStyle::StandardPixmap picture,
                                          QRect geometry) {
        auto* button = new QPushButton(style()->standardIcon(picture), caption, frame);
        button->setGeometry(geometry);
        // No button becomes the default on focus, so Return is left to the list's key handling.
        button->setAutoDefault(false);
        return button;
    };
    clearButton = makeButton(QStringLiteral("Clear &List"), QStyle::SP_TrashIcon, {13, 264, 85, 30});
    removeButton = makeButton(QStringLiteral("&Remove From List"), QStyle::SP_DialogDiscardButton,
                           {112, 264, 130, 30});
    openButton = makeButton(QStringLiteral("&Open"), QStyle::SP_DialogOpenButton, {319, 264, 59, 30});
    closeButton = makeButton(QStringLiteral("&Close"), QStyle::SP_DialogCloseButton, {398, 264, 59, 30});
    connect(removeButton, &QPushButton::clicked, this, &DocumentHistoryDialog::removeSelected);
    connect(closeButton, &QPushButton::clicked, this, &DocumentHistoryDialog::closeHistory);
    connect(openButton, &QPushButton::clicked, this, &DocumentHistoryDialog::openSelected);
    connect(clearButton, &QPushButton::clicked, this, &DocumentHistoryDialog::clearHistory);
}

QStringList DocumentHistoryDialog::items() const
{
    QStringList items;
    for (int row = 0; row < historyList->count(); ++row)
        items << historyList->item(row)->text();
    return items;
}

void DocumentHistoryDialog::insertAtTop(const QString& path)
{
    // No duplicate check: a path already listed appears a second time.
    historyList->insertItem(0, path);
}

void DocumentHistoryDialog::loadList()
{
    // Each load resets the state: suppression off, and the next showing selects row 0.
    m_suppress = false;
    m_firstShow = true;
    QFile file(listFilePath());
    // A missing or unreadable file leaves the list empty after the message; saveList at
    // destruction writes the file anew.
    if (!file.open(QIODevice::ReadOnly)) {
        services().prompts->message(MessageKind::Plain, QStringLiteral("File not Found!"));
        return;
    }
    // CR LF, LF and a lone CR all end a line; an empty line names no document.
    const QStringList lines = decodePlainText(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Lines keep their file order, so the file's first line becomes row 0, the newest.
    historyList->addItems(lines);
}

void DocumentHistoryDialog::selectOnShow()
{
    // Only the first showing after a load selects row 0; later showings reselect the current item
    // and keep the user's selection.
    if (m_firstShow && historyList->count() > 0)
        historyList->item(0)->setSelected(true);
    m_firstShow = false;
    if (historyList->count() > 0 && historyList->currentItem() != nullptr)
        historyList->currentItem()->setSelected(true);
    historyList->setFocus();
}

void DocumentHistoryDialog::saveList()
{
    QByteArray bytes;
    // Each path ends in CR LF, in row order; an empty list writes an empty file.
    for (const QString& path : items())
        bytes += path.toUtf8() + "\r\n";
    try {
        // A StreamError from the write is shown as a message instead of leaving the destructor.
        writeFileAtomically(listFilePath(), bytes);
    } catch (const StreamError& error) {
        // The program is ending; say what was not kept rather than losing it silently.
        if (Prompts* prompts = services().prompts)
            prompts->message(MessageKind::Error, error.message());
    }
}

void DocumentHistoryDialog::removeSelected()
{
    if (services().prompts->message(MessageKind::Confirmation,
                                    QStringLiteral("Delete Selected Document(s)?"),
                                    MessageButtons::YesNo)
        != MessageResult::Yes)
        return;
    // Deleting a QListWidgetItem takes it out of the list; with nothing selected the list is
    // unchanged.
    qDeleteAll(historyList->selectedItems());
    historyList->setFocus();
}

void DocumentHistoryDialog::closeHistory()
{
    close();
}

void DocumentHistoryDialog::openSelected()
{
    // When the user cancels the main window's save question, nothing is cleared, moved or opened.
    if (querySaveChanges && !querySaveChanges())
        return;
    if (clearEditor)
        clearEditor();
    QString path;
    bool found = false;
    // The loop stops at the first selected row, so the topmost selected path is the one opened.
    for (int row = 0; row < historyList->count() && !found; ++row) {
        if (historyList->item(row)->isSelected()) {
            path = historyList->item(row)->text();
            found = true;
        }
    }
    if (!found)
        return;
    // The new top entry is not selected, so it survives the removal of the selected ones.
    const QList<QListWidgetItem*> selected = historyList->selectedItems();
    insertAtTop(path);
    // All selected rows go, the opened one's old row among them, so the path moves to the top:
    // with rows 3 and 5 selected, row 3's path ends at row 0 and both old rows are gone.
    qDeleteAll(selected);
    // The window is hidden and pending messages are run before the document loads, so the load
    // does not happen behind it.
    hide();
    letMessagesRun();
    // The path is already at the top; while the flag is set the open adds nothing more to the
    // history.
    m_suppress = true;
    try {
        if (openDocument)
            openDocument(path);
    } catch (const std::exception&) {
        // Any std::exception from openDocument is taken as an unreadable file: the flag is cleared
        // first, the message shown, and the moved entry stays at the top.
        m_suppress = false;
        services().prompts->message(MessageKind::Plain, QStringLiteral("Document not Found."));
        close();
        return;
    }
    m_suppress = false;
    close();
}

void DocumentHistoryDialog::clearHistory()
{
    if (services().prompts->message(MessageKind::Confirmation, QStringLiteral("Clear of All List?"),
                                    MessageButtons::YesNo)
        == MessageResult::Yes)
        historyList->clear();
}

void DocumentHistoryDialog::drawHistoryRow(QPainter& painter, int index, const QRect& rect, bool selected) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (selected) {
        // The outline lies one pixel inside the right and bottom edges: the row's last
        // line and column keep the gradient.
        QPainterPath rounded;
        // Clipping to the rounded shape cuts the gradient's corners to match the outline.
        rounded.addRoundedRect(QRectF(rect), 2.5, 2.5);
        painter.save();
        painter.setClipPath(rounded);
        paintVerticalGradient(painter, rect, {kSelectedTop, kSelectedTop, kSelectedBottom});
        painter.setPen(kSelectedOutline);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect.adjusted(0, 0, -2, -2)), 2.5, 2.5);
        painter.restore();
    } else {
        painter.fillRect(rect, Qt::white);
    }
    // The picture is drawn before the index check, so even a row outside the list shows it, three
    // pixels in and two down.
    drawDocumentPicture(painter, rect.topLeft() + QPoint(3, 2));
    // An index outside the list gets only the background and the picture, no text.
    if (index < 0 || index >= historyList->count())
        return;
    // The text starts 22 pixels in, past the picture, and runs to rect.right(): a row 437 wide
    // starting at x 0 leaves 436 - 22 = 414 pixels.
    const QRect textRect(rect.left() + 22, rect.top() + 2, rect.right() - (rect.left() + 22), rect.height() - 2);
    painter.setFont(historyList->font());
    painter.setPen(Qt::black);
    // Long paths lose their middle to an ellipsis, so the start of the path and the file name stay
    // visible.
    const QString text = painter.fontMetrics().elidedText(historyList->item(index)->text(),
                                                          Qt::ElideMiddle, textRect.width());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void DocumentHistoryDialog::historyListKeyPressed(QKeyEvent* event)
{
    // Only Return and Enter are accepted; every other key stays ignored.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        openSelected();
    }
}

void DocumentHistoryDialog::showEvent(QShowEvent* event)
{
    // Centred on the parent before the base class shows it, so it appears already in place.
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    QDialog::showEvent(event);
    // Runs after the base class's showing, when the list can take focus.
    selectOnShow();
}

bool DocumentHistoryDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == historyList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The key starts ignored and historyListKeyPressed accepts only the keys it handles; only
        // an accepted key is swallowed, and all others reach the list.
        key->ignore();
        historyListKeyPressed(key);
        if (key->isAccepted())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace scrivolt
