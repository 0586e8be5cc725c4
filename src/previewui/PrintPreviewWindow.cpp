// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "previewui/PrintPreviewWindow.h"

#include "document/PageSetup.h"
#include "preview/DocumentPage.h"
#include "preview/EditorCopyList.h"
#include "preview/Measurement.h"
#include "preview/RtfPagination.h"
#include "previewui/HeaderFooterDialog.h"
#include "previewui/PageMarginsDialog.h"
#include "previewui/PageNavigator.h"
#include "previewui/PreviewWidget.h"
#include "previewui/PropertyComboBox.h"
#include "previewui/PropertyGraphic.h"
#include "previewui/Thumbnails.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTextDocument>
#include <QVBoxLayout>

namespace scrivolt {

namespace {

const QColor windowColour(94, 171, 213);
const QColor sidePanelColour(13, 128, 254);
const QColor silver(192, 192, 192);

// Sizes the font in device pixels rather than points, so text keeps the same pixel height as the
// controls placed at fixed pixel positions.
QFont pixelFont(const char* family, int pixels, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A font given by its character height in screen pixels, as a size in points, since
// the captions and the text file font are measured for the printer as well.
QFont pointFont(const char* family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    // Converts at 96 pixels to the inch and 72 points to the inch; for example, 20 pixels becomes
    // 20 * 72 / 96 = 15 points.
    font.setPointSizeF(pixels * 72.0 / 96.0);
    return font;
}

// Without autoFillBackground the palette's Window colour is never painted and the frame shows its
// parent through. The frame belongs to parent, which deletes it.
QFrame* colouredPanel(const QColor& colour, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setAutoFillBackground(true);
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window, colour);
    panel->setPalette(colours);
    return panel;
}

// Makes a button at a fixed place outside any layout. With autoDefault off, a focused button does
// not become the dialog's default, so Enter does not press it.
QPushButton* placedButton(const QString& caption, const QRect& place, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(place);
    button->setAutoDefault(false);
    // The sizes were made for a narrower font than ours: a caption that would be clipped
    // takes a smaller size instead.
    QString shown = caption;
    // The mnemonic ampersand is not drawn, so it is left out of the measurement; "&Close" is
    // measured as "Close".
    shown.remove(QLatin1Char('&'));
    QFont font = button->font();
    constexpr int padding = 8;
    // Shrinks one pixel at a time until the caption plus 8 pixels of padding fits the width. It
    // stops at 8 pixels even if the caption still does not fit.
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(shown) + padding > place.width())
        font.setPixelSize(font.pixelSize() - 1);
    button->setFont(font);
    return button;
}

// The label lives outside a layout, so it is sized to its text here, or it would keep a default
// size.
QLabel* placedLabel(const QString& caption, QPoint at, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->adjustSize();
    label->move(at);
    return label;
}

} // namespace

// The palette and font are set before createControls so that every child inherits them.
// configurePreview needs the controls to exist. Both dialogs are parented to this window.
PrintPreviewWindow::PrintPreviewWindow(DocumentSource document, PrintMargins& printMargins,
                                       const QString& lastOpenFileName, QWidget* parent)
    : QDialog(parent), m_document(std::move(document)), m_printMargins(printMargins),
      m_lastOpenFileName(lastOpenFileName)
{
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, windowColour);
    setPalette(colours);
    // The controls' sizes were made for the classic 8-point dialog font.
    QFont dialogFont = font();
    // placedButton starts shrinking a clipped caption from this pixel size.
    dialogFont.setPixelSize(11);
    setFont(dialogFont);
    createControls();
    configurePreview();
    m_marginsDialog = new PageMarginsDialog(this);
    m_headerFooterDialog = new HeaderFooterDialog(this);
}

PrintPreviewWindow::~PrintPreviewWindow()
{
    // releaseControls nulls each pointer it deletes, so calling it again here after an explicit
    // release deletes nothing twice.
    releaseControls();
}

void PrintPreviewWindow::createControls()
{
    // Rows hold the fixed-height top bar, then the side panel and the preview, with the preview
    // taking all spare width.
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    QFrame* topPanel = colouredPanel(windowColour, this);
    topPanel->setFixedHeight(65);
    rows->addWidget(topPanel);
    QPushButton* printCurrent =
        placedButton(QStringLiteral("Print C&urrent Page"), QRect(17, 11, 100, 38), topPanel);
    QPushButton* printAll = placedButton(QStringLiteral("&Print All Pages"), QRect(137, 11, 100, 38), topPanel);
    connect(printCurrent, &QPushButton::clicked, this, &PrintPreviewWindow::printCurrentPage);
    connect(printAll, &QPushButton::clicked, this, &PrintPreviewWindow::printAllPages);
    m_navigator = new PageNavigator(topPanel);
    m_navigator->setFlat(true);
    // The bar is 37 pixels high: the buttons and their frame must fit in it.
    m_navigator->setBorderWidth(1);
    m_navigator->setButtonHeight(31);
    PageNavigator::ButtonSet shown;
    // Shows every navigator button except the three that would add, delete or clear pages, since
    // here the pages come only from the document layout.
    shown.set();
    for (const NavigatorButton hidden : {NavigatorButton::AddPage, NavigatorButton::DeletePage, NavigatorButton::Clear})
        shown.reset(std::size_t(hidden));
    m_navigator->setVisibleButtons(shown);
    m_navigator->setGeometry(272, 3, 484, 37);
    // Sits at y 46, below the navigator, which ends at 3 + 37 = 40.
    m_pageLabel = placedLabel(QStringLiteral("Page 1 of 1"), QPoint(477, 46), topPanel);
    m_pageLabel->setFont(pixelFont("MS Sans Serif", 15, true));
    m_pageLabel->setStyleSheet(QStringLiteral("color: white;"));
    // The minimum width keeps the label from shrinking below 200 pixels when showPageNumber
    // resizes it to a short text.
    m_pageLabel->setMinimumWidth(200);
    m_pageLabel->adjustSize();

    auto* columns = new QHBoxLayout;
    columns->setSpacing(0);
    rows->addLayout(columns, 1);
    QFrame* sidePanel = colouredPanel(sidePanelColour, this);
    sidePanel->setFixedWidth(261);
    columns->addWidget(sidePanel);
    // The preview is parented to the dialog but deleted explicitly in releaseControls.
    m_preview = new PreviewWidget(this);
    columns->addWidget(m_preview, 1);

    auto* sideRows = new QVBoxLayout(sidePanel);
    sideRows->setContentsMargins(0, 0, 0, 0);
    sideRows->setSpacing(0);
    auto* settings = new QFrame(sidePanel);
    settings->setFrameStyle(QFrame::Panel | QFrame::Raised);
    settings->setAutoFillBackground(true);
    settings->setFixedHeight(233);
    sideRows->addWidget(settings);
    placedLabel(QStringLiteral("Printer Selection"), QPoint(7, 7), settings);
    m_printerList = new PropertyComboBox(settings);
    m_printerList->setGeometry(8, 24, 241, m_printerList->sizeHint().height());
    // The list opens wider than the 241-pixel combo.
    m_printerList->setDropDownWidth(369);
    placedLabel(QStringLiteral("Paper Size"), QPoint(7, 66), settings);
    m_paperList = new PropertyComboBox(settings);
    // Only the paper list is given a property here; the printer list keeps its default one.
    m_paperList->setPreviewProperty(ComboProperty::PaperList);
    m_paperList->setGeometry(8, 84, 121, m_paperList->sizeHint().height());
    m_paperList->setDropDownWidth(175);
    QPushButton* margins = placedButton(QStringLiteral("&Set Margins"), QRect(145, 63, 100, 22), settings);
    QPushButton* headerFooter =
        placedButton(QStringLiteral("&Header and Footer"), QRect(145, 89, 100, 22), settings);
    QPushButton* close = placedButton(QStringLiteral("&Close"), QRect(145, 115, 100, 22), settings);
    connect(margins, &QPushButton::clicked, this, &PrintPreviewWindow::editMargins);
    connect(headerFooter, &QPushButton::clicked, this, &PrintPreviewWindow::editHeaderFooter);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    m_orientationPicker = new PropertyGraphic(settings);
    m_orientationPicker->setGeometry(136, 144, 113, 81);
    m_orientationPicker->setToolTip(QStringLiteral("Page Orientation"));
    m_multipagePicker = new PropertyGraphic(settings);
    m_multipagePicker->setPreviewProperty(GraphicProperty::PagesPerSheet);
    // Three buttons twice the spacing apart must fit its 90 pixels.
    m_multipagePicker->setButtonSpacing(4);
    m_multipagePicker->setGeometry(8, 136, 113, 90);
    m_multipagePicker->setToolTip(QStringLiteral("Multi-Page Econo Printing"));

    m_thumbnails = new Thumbnails(sidePanel);
    // Stretch 1 gives the thumbnails all the side panel's height below the 233-pixel settings
    // frame.
    sideRows->addWidget(m_thumbnails, 1);
    m_thumbnails->setToolTip(QStringLiteral("Number of Pages"));
    m_thumbnails->setThumbnailLayout(ThumbnailLayout::Grid);
    m_thumbnails->setGridWidth(2);
    m_thumbnails->setThumbSize(8);
    m_thumbnails->setPageCaptions(QStringLiteral("#"));
    m_thumbnails->setCaptionFont(pixelFont("Times New Roman", 16, true));

    // The paginator is a child of this window and is deleted explicitly in releaseControls.
    m_pagination = new RtfPagination(this);
}

void PrintPreviewWindow::configurePreview()
{
    PreviewWidget& preview = *m_preview;
    preview.setToolTip(QStringLiteral("Page View"));
    preview.setMaxZoom(800);
    preview.setMinZoom(10);
    preview.setZoom(30);
    preview.setZoomIncrement(5);
    preview.setPagesPerSheet(PagesPerSheet::One);
    preview.setGutter(20);
    Margins& margins = preview.margins();
    // Half-inch margins stand until the first refresh replaces them with the main window's print
    // margins.
    for (Value* side : {&margins.left(), &margins.top(), &margins.right(), &margins.bottom()})
        side->setAsInches(0.5);
    margins.setPen(QPen(silver, 0, Qt::DotLine));
    margins.setVisible(true);
    const QFont captionFont = pointFont("Arial", 20);
    // The casts give the braced list one element type; Header and Footer are different types. Each
    // part has three caption columns.
    for (HeaderFooter* part : {static_cast<HeaderFooter*>(&preview.header()), static_cast<HeaderFooter*>(&preview.footer())}) {
        part->setVisible(true);
        part->setShowLine(false);
        for (int column = 0; column < 3; ++column)
            part->caption(column).setFont(captionFont);
    }
    // The paginator writes its pages into the preview's own page list.
    m_pagination->setPageList(&preview.pageList());
    m_pagination->setTextFileFont(pointFont("Arial", 20));

    // Each rich-edit request gets a fresh document with undo off, so layout does not build up an
    // undo history.
    connect(&preview, &PreviewWidget::needRichEdit, this, [](EditorRequest& request) {
        request.document = std::make_unique<QTextDocument>();
        request.document->setUndoRedoEnabled(false);
    });
    // The label follows both added pages and changes of the current page.
    connect(&preview, &PreviewWidget::newPage, this, &PrintPreviewWindow::showPageNumber);
    connect(&preview, &PreviewWidget::pageChanged, this, &PrintPreviewWindow::showPageNumber);
    connect(&preview, &PreviewWidget::orientationChanged, this, &PrintPreviewWindow::relayOut);
    // Holding the left button drags the page around; releasing it stops. The m_preview checks turn
    // these into no-ops after releaseControls.
    connect(&preview, &PreviewWidget::mousePressed, this, [this](QMouseEvent* event) {
        if (event->button() == Qt::LeftButton && m_preview)
            m_preview->startDragScroll();
    });
    connect(&preview, &PreviewWidget::mouseReleased, this, [this](QMouseEvent* event) {
        if (event->button() == Qt::LeftButton && m_preview)
            m_preview->stopDragScroll();
    });
    // A new paper size needs a fresh layout. Focus returns to the preview so that keys act on the
    // pages, not on the combo.
    connect(m_paperList, &PropertyComboBox::propertyChosen, this, [this] {
        relayOut();
        if (m_preview)
            m_preview->setFocus();
    });

    // Binding makes these controls companions of the preview, kept in step by its messages.
    m_navigator->setPreview(&preview);
    m_thumbnails->setPreview(&preview);
    m_printerList->setPreview(&preview);
    m_paperList->setPreview(&preview);
    m_orientationPicker->setPreview(&preview);
    // The pages-per-sheet picture only shows a choice; it is bound to no preview.
}

void PrintPreviewWindow::showPageNumber()
{
    if (!m_preview)
        return;
    // For page 2 of 5 this shows "Page: 2 of  5". adjustSize then fits the label to the text,
    // keeping the 200-pixel minimum.
    m_pageLabel->setText(QStringLiteral("Page: %1 of  %2").arg(m_preview->currentPage()).arg(m_preview->numPages()));
    m_pageLabel->adjustSize();
}

void PrintPreviewWindow::relayOut()
{
    if (!m_preview)
        return;
    m_preview->beginUpdate();
    // The scope guard ends the batch on every exit, so each beginUpdate gets its endUpdate and
    // nothing stays frozen.
    const auto endBatch = qScopeGuard([this] { m_preview->endUpdate(); });
    layOutDocument();
    m_preview->firstPage();
}

void PrintPreviewWindow::layOutDocument()
{
    EditorCopyList& copies = m_preview->pageList().resources().editorCopies();
    // The copy that page 1 kept is taken out before clear empties the pages. It can then be
    // adopted again and laid out without copying the editor's document.
    std::unique_ptr<QTextDocument> kept = copies.takeMemo(m_shownCopy);
    m_preview->clear();
    const QTextDocument* copy = kept ? copies.adoptMemo(std::move(kept)) : nullptr;
    // With no kept copy, the editor's current document from m_document is laid out instead.
    m_pagination->loadRichEdit(copy ? *copy : m_document());
    if (copy)
        copies.releaseMemo(copy);
    // Remembers page 1's copy for the next layout; it is null when the layout made no pages.
    m_shownCopy = m_preview->numPages() > 0 ? m_preview->pageList().page(1).rtfInfo().editorCopy()
                                            : nullptr;
}

void PrintPreviewWindow::refresh()
{
    if (!m_preview)
        return;
    // The preview's paper and orientation are its own until the user picks others, so a
    // document that names its page starts there; the margins stay the user's. Outside
    // the batch, so that the paper list hears of it.
    if (m_firstActivation) {
        // The orientation is set whenever a page setup can be read; the paper only when the setup
        // names one.
        if (const std::optional<PageSetup> page = readPageSetup(m_document())) {
            if (const std::optional<PaperSize> paper = namedPaper(*page))
                m_preview->setPaperSize(*paper);
            m_preview->setOrientation(isLandscape(*page) ? Orientation::Landscape : Orientation::Portrait);
        }
    }
    m_preview->beginUpdate();
    const auto endBatch = qScopeGuard([this] { m_preview->endUpdate(); });
    // The main window's millimetre margins are read only once. Later refreshes keep what the user
    // set in this window.
    if (m_firstActivation) {
        m_firstActivation = false;
        Margins& margins = m_preview->margins();
        margins.left().setAsMillimeters(m_printMargins.left);
        margins.top().setAsMillimeters(m_printMargins.top);
        margins.right().setAsMillimeters(m_printMargins.right);
        margins.bottom().setAsMillimeters(m_printMargins.bottom);
    }
    layOutDocument();
    m_preview->firstPage();
    // Fitting comes after firstPage, so it is the first page that is shown whole.
    m_preview->fitWholePage();
}

void PrintPreviewWindow::requestRefresh()
{
    // Showing and activating arrive together, and a dialog's Apply and the activation
    // that follows its closing too: one layout serves each pair.
    if (m_refreshPending)
        return;
    // The queued call runs after the current events. Further requests until then find the flag set
    // and add nothing, so the pair gets a single layout.
    m_refreshPending = true;
    QMetaObject::invokeMethod(this, &PrintPreviewWindow::runRefresh, Qt::QueuedConnection);
}

void PrintPreviewWindow::runRefresh()
{
    // Both flags are cleared before the layout runs. The next activation refreshes only after
    // another spell of inactivity.
    m_refreshPending = false;
    m_wasInactive = false;
    // A request queued just before the window was hidden does no layout.
    if (isVisible())
        refresh();
}

void PrintPreviewWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The document may have changed since the window was last shown.
    m_shownCopy = nullptr;
    requestRefresh();
}

void PrintPreviewWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // Only an activation that follows a spell of inactivity refreshes. The activation that comes
    // with showing is already covered by showEvent.
    if (!isActiveWindow()) {
        m_wasInactive = true;
        return;
    }
    if (m_wasInactive)
        requestRefresh();
}

void PrintPreviewWindow::preparePrinting()
{
    Printer& printer = m_preview->printer();
    // The title is read through the reference at each print, so it follows the main window's
    // current file name.
    printer.setTitle(m_lastOpenFileName);
    printer.setPrintColor(PrintColor::Color);
}

bool PrintPreviewWindow::printCurrentPage()
{
    if (!m_preview)
        return false;
    preparePrinting();
    return m_preview->printCurrentPage();
}

bool PrintPreviewWindow::printAllPages()
{
    if (!m_preview)
        return false;
    preparePrinting();
    return m_preview->print();
}

void PrintPreviewWindow::centreOnMainWindow(QDialog& dialog) const
{
    // Centres on the parent's top-level window, or on this window when there is no parent. For
    // example, a frame centred at (500, 400) places a 200 × 100 dialog at (400, 350).
    const QWidget* main = parentWidget() ? parentWidget()->window() : this;
    dialog.move(main->frameGeometry().center() - QPoint(dialog.width() / 2, dialog.height() / 2));
}

void PrintPreviewWindow::editMargins()
{
    if (!m_preview)
        return;
    PageMarginsDialog& dialog = *m_marginsDialog;
    const Margins& margins = m_preview->margins();
    // The margins are held in any unit but shown in whole millimetres, so they are rounded here.
    dialog.setMargin(MarginSide::Left, roundToInt(margins.left().asMillimeters()));
    dialog.setMargin(MarginSide::Top, roundToInt(margins.top().asMillimeters()));
    dialog.setMargin(MarginSide::Right, roundToInt(margins.right().asMillimeters()));
    dialog.setMargin(MarginSide::Bottom, roundToInt(margins.bottom().asMillimeters()));
    centreOnMainWindow(dialog);
    const int result = dialog.exec();
    // m_preview is checked again because the dialog's own event loop ran in between.
    if (result == QDialog::Accepted && m_preview) {
        Margins& target = m_preview->margins();
        target.left().setAsMillimeters(dialog.margin(MarginSide::Left));
        target.top().setAsMillimeters(dialog.margin(MarginSide::Top));
        target.right().setAsMillimeters(dialog.margin(MarginSide::Right));
        target.bottom().setAsMillimeters(dialog.margin(MarginSide::Bottom));
    }
    // Closing the dialog activates this window again, which lays the pages out afresh.
    requestRefresh();
}

void PrintPreviewWindow::editHeaderFooter()
{
    if (!m_preview)
        return;
    HeaderFooterDialog& dialog = *m_headerFooterDialog;
    dialog.headerLine().setChecked(m_preview->header().showLine());
    dialog.footerLine().setChecked(m_preview->footer().showLine());
    centreOnMainWindow(dialog);
    const int result = dialog.exec();
    if (result == QDialog::Accepted && m_preview) {
        // The batch makes the six caption changes and the two line changes repaint once.
        m_preview->beginUpdate();
        for (int column = 0; column < 3; ++column) {
            m_preview->header().caption(column).setCaption(dialog.headerEdit(column).text());
            m_preview->footer().caption(column).setCaption(dialog.footerEdit(column).text());
        }
        m_preview->header().setShowLine(dialog.headerLine().isChecked());
        m_preview->footer().setShowLine(dialog.footerLine().isChecked());
        m_preview->endUpdate();
    }
    // A refresh is requested whether the dialog was applied or cancelled.
    requestRefresh();
}

void PrintPreviewWindow::done(int result)
{
    // Runs on accept, reject and close alike, handing the margins back to the main window in whole
    // millimetres. It is skipped once the preview is released.
    if (m_preview) {
        const Margins& margins = m_preview->margins();
        m_printMargins.left = roundToInt(margins.left().asMillimeters());
        m_printMargins.top = roundToInt(margins.top().asMillimeters());
        m_printMargins.right = roundToInt(margins.right().asMillimeters());
        m_printMargins.bottom = roundToInt(margins.bottom().asMillimeters());
    }
    QDialog::done(result);
}

void PrintPreviewWindow::releaseControls()
{
    // The companions forget the preview as it goes.
    delete m_thumbnails;
    m_thumbnails = nullptr;
    // The paginator points into the preview's page list, so it is deleted before the preview.
    delete m_pagination;
    m_pagination = nullptr;
    delete m_preview;
    // A null m_preview makes the public methods' checks return early from now on.
    m_preview = nullptr;
}

} // namespace scrivolt
