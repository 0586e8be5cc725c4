// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "previewui/PropertyComboBox.h"

#include "preview/PaperSize.h"
#include "previewui/PreviewWidget.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace scrivolt {

namespace {

// Each list icon is this many pixels square. The same value sizes the pixmaps and centres them
// vertically in a row.
constexpr int iconSide = 16;
constexpr int iconLeft = 6;
// Row text starts this far from the left edge, past the icon (6 + 16 = 22) and a small gap.
// sizeHint adds the same amount, so rows are wide enough for icon and text.
constexpr int textLeft = 24;

enum class ListIcon { Printer, Envelope, Paper };

// Paper codes 4 to 7 and 11 to 18 are envelope and envelope-like sizes.
ListIcon paperIcon(int code)
{
    const bool envelope = (code >= 4 && code <= 7) || (code >= 11 && code <= 18);
    return envelope ? ListIcon::Envelope : ListIcon::Paper;
}

// Paints one icon into a transparent square pixmap. The half-pixel coordinates put 1-pixel pen
// strokes on pixel centres, which keeps them sharp under antialiasing.
QPixmap listIcon(ListIcon which)
{
    QPixmap pixmap(iconSide, iconSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case ListIcon::Printer:
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(4.5, 1.5, 7, 5));
        painter.setBrush(QColor(160, 160, 160));
        painter.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(4.5, 10.5, 7, 4));
        painter.fillRect(QRectF(11.5, 8, 2, 1.5), QColor(0, 160, 0));
        break;
    case ListIcon::Envelope:
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(255, 255, 224));
        painter.drawRect(QRectF(0.5, 3.5, 15, 9));
        painter.drawLine(QPointF(0.5, 3.5), QPointF(8, 9));
        painter.drawLine(QPointF(15.5, 3.5), QPointF(8, 9));
        break;
    case ListIcon::Paper:
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(2.5, 0.5, 11, 15));
        painter.setPen(QColor(128, 128, 128));
        // Six grey rules, at y = 3, 5, 7, 9, 11 and 13, suggest lines of text on the sheet.
        for (int y = 3; y < 14; y += 2)
            painter.drawLine(4, y, 12, y);
        break;
    }
    return pixmap;
}

// The three icons are built once, on first use. The array is indexed by the enum's integer value,
// so its order must match ListIcon's order.
const QPixmap& cachedIcon(ListIcon which)
{
    static const QPixmap icons[] = {listIcon(ListIcon::Printer), listIcon(ListIcon::Envelope),
                                    listIcon(ListIcon::Paper)};
    return icons[int(which)];
}

// Draws an entry as the list shows it: icon at a fixed place, the text after it.
class EntryDelegate : public QStyledItemDelegate {
public:
    // The box becomes the delegate's QObject parent, so the delegate is deleted with the box. The
    // const_cast only serves that parent pointer.
    EntryDelegate(const PropertyComboBox& box) : QStyledItemDelegate(const_cast<PropertyComboBox*>(&box)), m_box(box) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Keeps the style's natural width plus the icon's room, but forces every row to
        // itemHeight. A 20-pixel row leaves 2 pixels above and below the 16-pixel icon.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width() + textLeft,
                     PropertyComboBox::itemHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The row background is painted here, in the highlight brush when selected, because the
        // base class's paint is not called.
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        // The icon is chosen per row. The printer list shows the printer icon on every row. The
        // paper list maps the row's text back to its paper code, so envelope sizes get the
        // envelope icon.
        const ListIcon icon = m_box.previewProperty() == ComboProperty::PrinterList
                                  ? ListIcon::Printer
                                  : paperIcon(int(paperSizeFromName(index.data().toString())));
        // Centres the icon: in a 20-pixel row, top = row top + (20 - 16) / 2 = row top + 2.
        const int top = option.rect.top() + (option.rect.height() - iconSide) / 2;
        painter->drawPixmap(option.rect.left() + iconLeft, top, cachedIcon(icon));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect text = option.rect.adjusted(textLeft, 0, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
    }

private:
    const PropertyComboBox& m_box;
};

} // namespace

// The callback given to the link refills the list from whichever preview is bound.
PropertyComboBox::PropertyComboBox(QWidget* parent)
    : QComboBox(parent), m_link(*this, [this] { fill(); })
{
    setItemDelegate(new EntryDelegate(*this));
    // Only activated, which Qt emits for user choices, drives choose. The index changes made by
    // fill and selectCurrent therefore do not write back to the preview.
    connect(this, &QComboBox::activated, this, &PropertyComboBox::choose);
}

PropertyComboBox::~PropertyComboBox() = default;

void PropertyComboBox::setPreview(PreviewWidget* preview)
{
    // Refills only when bind returns true.
    if (m_link.bind(preview))
        fill();
}

void PropertyComboBox::setPreviewProperty(ComboProperty property)
{
    // Switching between the paper list and the printer list rebuilds the entries at once.
    m_property = property;
    fill();
}

void PropertyComboBox::fill()
{
    // m_filling stays set for the whole rebuild, so choose ignores anything that fires while items
    // are cleared, added and reselected.
    m_filling = true;
    // Clearing comes first, so a box with no bound preview ends up empty.
    clear();
    if (PreviewWidget* target = preview()) {
        QStringList names;
        if (m_property == ComboProperty::PaperList) {
            // Paper entries are the names of every code from 0 to paperSizeCount - 1. Printer
            // entries come from the preview's printer object.
            for (int code = 0; code < paperSizeCount; ++code)
                names.append(paperSizeName(PaperSize(code)));
        } else {
            names = target->printer().printers();
        }
        for (const QString& name : names) {
            bool add = true;
            // Each name is offered to connected handlers by reference. Any handler that clears add
            // drops that entry; with no handler connected, every name is added.
            emit addingItem(name, add);
            if (add)
                addItem(name);
        }
        // Selection runs after all entries exist, since it looks them up by text.
        selectCurrent();
    }
    m_filling = false;
}

void PropertyComboBox::selectCurrent()
{
    PreviewWidget* target = preview();
    if (!target)
        return;
    if (m_property == ComboProperty::PaperList) {
        // findText gives -1 when the current paper's name was refused by addingItem. Index -1
        // leaves no entry shown.
        setCurrentIndex(findText(paperSizeName(target->paperSize()), Qt::MatchExactly));
        return;
    }
    const int printer = target->printer().printerIndex();
    const QStringList printers = target->printer().printers();
    // The printer index is range-checked before use. An out-of-range index, or a printer filtered
    // out of the list, gives -1. Matching by name matters because refused entries shift the box's
    // row numbers away from the printer indices.
    setCurrentIndex(printer >= 0 && printer < printers.size() ? findText(printers.at(printer), Qt::MatchExactly) : -1);
}

void PropertyComboBox::choose(int index)
{
    PreviewWidget* target = preview();
    // Ignores calls made during fill, without a preview, or with an index outside the current
    // rows.
    if (m_filling || !target || index < 0 || index >= count())
        return;
    // Works from the row's text rather than its index, because rows need not line up with paper
    // codes or printer indices.
    const QString name = itemText(index);
    if (m_property == ComboProperty::PaperList) {
        target->setPaperSize(paperSizeFromName(name));
    } else {
        const int printer = target->printer().printers().indexOf(name);
        // A name missing from the current printer list changes nothing, but propertyChosen is
        // still emitted.
        if (printer >= 0)
            target->printer().selectPrinter(printer);
    }
    emit propertyChosen();
}

void PropertyComboBox::showPopup()
{
    // The default width of 0 leaves the popup as wide as Qt makes it. A positive width becomes the
    // view's minimum before the popup opens.
    if (m_dropDownWidth > 0)
        view()->setMinimumWidth(m_dropDownWidth);
    QComboBox::showPopup();
}

bool PropertyComboBox::event(QEvent* event)
{
    if (event->type() != PreviewMessageEvent::type())
        return QComboBox::event(event);
    const auto& message = static_cast<const PreviewMessageEvent&>(*event);
    // Only the message that matches the shown list triggers a refill: paper-size changes for the
    // paper list, printer changes for the printer list.
    const bool refill = (m_property == ComboProperty::PaperList && message.message() == PreviewMessage::PaperSizeChanged)
                        || (m_property == ComboProperty::PrinterList && message.message() == PreviewMessage::PrinterChanged);
    if (refill)
        fill();
    // Every preview message is reported as handled, including those that cause no refill.
    return true;
}

} // namespace scrivolt
