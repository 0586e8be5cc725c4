// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "PagedDocument.h"

#include "document/PageSetup.h"
#include "previewui/HeaderFooterDialog.h"
#include "previewui/PageMarginsDialog.h"
#include "previewui/PageNavigator.h"
#include "previewui/PrintPreviewWindow.h"
#include "previewui/PropertyComboBox.h"
#include "previewui/PropertyGraphic.h"
#include "previewui/Thumbnails.h"
#include "support/FakePrinting.h"
#include "support/ScopedService.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace scrivolt;

namespace {

constexpr int dpi = 100;

// Whether any pixel of `area` is darker than the paper.
bool hasInk(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

class PreviewWindowTest : public testing::Test {
protected:
    // Shows the window and lets the layout that its activation asks for run.
    void open()
    {
        m_window.show();
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::processEvents();
    }
    // Answers the next modal dialog with `answer` once it is up.
    static void whenDialogShows(QDialog& dialog, std::function<void()> answer)
    {
        QTimer::singleShot(0, &dialog, [&dialog, answer = std::move(answer)] {
            ASSERT_TRUE(dialog.isVisible());
            answer();
        });
    }
    PreviewWidget& preview() { return *m_window.preview(); }
    double marginMillimetres(Value& side) { return side.asMillimeters(); }

    FakePrinting m_backEnd{FakePrinting::sheet(QSize(827, 1170), dpi), {"Office", "Hall"}};
    ScopedService<Printing> m_printingGuard{&Services::printing, &m_backEnd};
    std::unique_ptr<QTextDocument> m_document = test::pagedDocument(3);
    PrintMargins m_printMargins;
    QString m_lastOpenFile = QStringLiteral("/documents/report.rtf");
    PrintPreviewWindow m_window{[this]() -> const QTextDocument& { return *m_document; }, m_printMargins,
                                m_lastOpenFile};
};

} // namespace

TEST(PageMarginsDialog, InchesReadOut)
{
    const std::pair<int, const char*> cases[] = {
        {26, "Value in Inches: 1.02"}, {0, "Value in Inches: 0.0"},  {1000, "Value in Inches: 39.37"},
        {254, "Value in Inches: 10.0"}, {127, "Value in Inches: 5.0"}, {13, "Value in Inches: 0.51"},
        {1, "Value in Inches: 0.04"},
    };
    for (const auto& [millimetres, text] : cases)
        EXPECT_EQ(PageMarginsDialog::inchesText(millimetres), QLatin1String(text)) << millimetres;
}

TEST(PageMarginsDialog, EditingOrPointingAtASpinEditShowsItsInches)
{
    PageMarginsDialog dialog;
    // Before any value is set the label is hidden and shows a bare 0, unlike the formatted texts
    // above.
    EXPECT_TRUE(dialog.inchesLabel().isHidden());
    EXPECT_EQ(dialog.inchesLabel().text(), QStringLiteral("Value in Inches: 0"));
    dialog.setMargin(MarginSide::Right, 26);
    EXPECT_FALSE(dialog.inchesLabel().isHidden());
    EXPECT_EQ(dialog.inchesLabel().text(), QStringLiteral("Value in Inches: 1.02"));
    dialog.setMargin(MarginSide::Top, 1000);
    // 1200 is more than the bottom spin edit takes, so the margin reads back as 1000.
    dialog.spinEdit(MarginSide::Bottom).setValue(1200);
    EXPECT_EQ(dialog.margin(MarginSide::Bottom), 1000);
    dialog.show();
    QSpinBox& right = dialog.spinEdit(MarginSide::Right);
    QTest::mouseMove(&right, QPoint(5, 5));
    // Besides QTest's move, a mouse-move event is sent straight to the right spin edit. Pointing
    // at it brings its 26 mm back into the label, although other spin edits were changed after it.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), right.mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&right, &move);
    EXPECT_EQ(dialog.inchesLabel().text(), QStringLiteral("Value in Inches: 1.02"));
    EXPECT_EQ(right.property("tag").toInt(), 4);
}

TEST_F(PreviewWindowTest, OpensWithTheDocumentLaidOutAndTheControlsBound)
{
    // Before it is shown the window has laid nothing out, so the label still reads "Page 1 of 1".
    // Once pages exist the format changes to "Page: n of  m", with two spaces.
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("Print Preview"));
    EXPECT_EQ(m_window.pageLabel().text(), QStringLiteral("Page 1 of 1"));
    open();
    EXPECT_EQ(preview().numPages(), 3);
    EXPECT_EQ(preview().currentPage(), 1);
    EXPECT_EQ(m_window.pageLabel().text(), QStringLiteral("Page: 1 of  3"));
    EXPECT_EQ(m_window.thumbnails()->count(), 3);
    EXPECT_EQ(m_window.paperList().count(), paperSizeCount);
    EXPECT_EQ(m_window.paperList().currentText(), QStringLiteral("A4"));
    EXPECT_EQ(m_window.printerList().count(), 2);
    // On the first of three pages only the backward button is disabled.
    EXPECT_FALSE(m_window.navigator().button(NavigatorButton::PrevPage).isEnabled());
    EXPECT_TRUE(m_window.navigator().button(NavigatorButton::NextPage).isEnabled());
    // Whole-page zoom: the page fits the control both ways.
    EXPECT_LE(preview().paper().paperPixels().height(), preview().height());
    // Going to the last page also moves the thumbnail selection, which counts from zero, to index
    // 2.
    m_window.navigator().button(NavigatorButton::LastPage).click();
    EXPECT_EQ(m_window.pageLabel().text(), QStringLiteral("Page: 3 of  3"));
    EXPECT_EQ(m_window.thumbnails()->selectedIndex(), 2);
}

TEST_F(PreviewWindowTest, MarginsComeFromTheMainWindowOnceAndGoBackRoundedAtClose)
{
    // Set before open, since the margins are taken from here only at the first opening.
    m_printMargins = PrintMargins{10, 20, 30, 40};
    open();
    Margins& margins = preview().margins();
    EXPECT_NEAR(margins.top().asMillimeters(), 10, 1e-9);
    EXPECT_NEAR(margins.left().asMillimeters(), 20, 1e-9);
    EXPECT_NEAR(margins.right().asMillimeters(), 30, 1e-9);
    EXPECT_NEAR(margins.bottom().asMillimeters(), 40, 1e-9);
    margins.left().setAsMillimeters(12.5);
    margins.top().setAsMillimeters(13.5);
    margins.right().setAsMillimeters(31.4);
    // Closing writes the margins back as whole millimetres, with ties going to the even number:
    // 12.5 becomes 12, 13.5 becomes 14 and 31.4 becomes 31. The untouched bottom stays 40.
    m_window.close();
    EXPECT_EQ(m_printMargins.left, 12);
    EXPECT_EQ(m_printMargins.top, 14);
    EXPECT_EQ(m_printMargins.right, 31);
    EXPECT_EQ(m_printMargins.bottom, 40);

    // The next opening keeps the preview's own margins.
    m_printMargins = PrintMargins{};
    open();
    // Zeroed margins are not taken up: the right side keeps its unrounded 31.4 from before the
    // close.
    EXPECT_NEAR(preview().margins().right().asMillimeters(), 31.4, 1e-9);
}

TEST_F(PreviewWindowTest, FirstOpeningStartsFromTheDocumentsOwnPaperButTheUsersMargins)
{
    // Letter, landscape, one-inch margins; the user's print margins still win.
    setPageSetup(*m_document, PageSetup{15840, 12240, 1440, 1440, 1440, 1440, true});
    m_printMargins = PrintMargins{10, 20, 30, 40};
    open();
    // The document's 15840 by 12240 twips, at 1440 to the inch, are 11 by 8.5 inches. So Letter is
    // picked and the first page measures 11 inches across.
    EXPECT_EQ(preview().paperSize(), PaperSize::Letter);
    EXPECT_EQ(preview().orientation(), Orientation::Landscape);
    EXPECT_EQ(m_window.paperList().currentText(), QStringLiteral("Letter"));
    EXPECT_NEAR(preview().pageList().page(1).sizeInches().width(), 11, 0.01);
    // The left margin is the user's 20 mm, not the document's 1440 twips (25.4 mm).
    EXPECT_NEAR(preview().margins().left().asMillimeters(), 20, 1e-9);

    // What the user picks afterwards stays for the next opening.
    m_window.orientationPicker().buttons()[0]->click();
    // Portrait was picked before this close, and the next opening does not read the document's
    // landscape setup again.
    m_window.close();
    open();
    EXPECT_EQ(preview().orientation(), Orientation::Portrait);
}

TEST_F(PreviewWindowTest, AnUnnamedPageKeepsThePreviewsPaper)
{
    // 100 x 100 mm is no paper of the list: the size stays, the orientation follows.
    setPageSetup(*m_document, PageSetup{5669, 5669, 720, 720, 720, 720, false});
    // 5669 twips is about 3.94 inches (100 mm) and matches no listed paper, so A4 stays; the false
    // flag gives portrait.
    open();
    EXPECT_EQ(preview().paperSize(), PaperSize::A4);
    EXPECT_EQ(preview().orientation(), Orientation::Portrait);
}

TEST_F(PreviewWindowTest, MarginsDialogAppliesAndEitherAnswerShowsTheFirstPageWhole)
{
    open();
    // Start away from the first page and at 200 percent, so that the reset to page one and to a
    // whole-page zoom can be seen.
    preview().lastPage();
    preview().setZoom(200);
    whenDialogShows(m_window.marginsDialog(), [this] {
        PageMarginsDialog& dialog = m_window.marginsDialog();
        // The dialog is filled from the preview's current left margin, 26 mm.
        EXPECT_EQ(dialog.margin(MarginSide::Left), 26);
        dialog.setMargin(MarginSide::Left, 50);
        dialog.closeButton().click();
    });
    // editMargins runs the dialog modally and returns after the queued answer closes it; the extra
    // event pass lets the resulting layout run.
    m_window.editMargins();
    QCoreApplication::processEvents();
    // Close discards the edited 50 mm, yet the page and zoom are reset all the same.
    EXPECT_NEAR(preview().margins().left().asMillimeters(), 26, 1e-9);
    EXPECT_EQ(preview().currentPage(), 1);
    EXPECT_LT(preview().zoom(), 200);

    whenDialogShows(m_window.marginsDialog(), [this] {
        m_window.marginsDialog().setMargin(MarginSide::Top, 60);
        m_window.marginsDialog().applyButton().click();
    });
    m_window.editMargins();
    QCoreApplication::processEvents();
    EXPECT_NEAR(preview().margins().top().asMillimeters(), 60, 1e-9);
    // The text starts below the new margin and the header.
    const double textTop = 60 / 25.4 + preview().header().height() + 90.0 / 1440;
    // Expected top in inches: 60 mm is 2.362 inches, plus the header height, plus 90 twips (0.0625
    // inch).
    EXPECT_NEAR(preview().pageList().page(1).rtfInfo().formatRect().inches().top(), textTop, 1e-3);
}

TEST_F(PreviewWindowTest, HeaderAndFooterCaptionsAreDrawnOnEveryPrintedPage)
{
    open();
    whenDialogShows(m_window.headerFooterDialog(), [this] {
        HeaderFooterDialog& dialog = m_window.headerFooterDialog();
        // Header edit 2 is the right-hand caption, as the check below reads captionRight. The
        // placeholders are kept as typed, and the differing header images below show that the
        // drawn text differs from page to page.
        dialog.headerEdit(2).setText(QStringLiteral("Page {PAGE} of {NUMPAGES}"));
        dialog.footerEdit(1).setText(QStringLiteral("{PAGE}"));
        dialog.headerLine().setChecked(true);
        dialog.applyButton().click();
    });
    m_window.editHeaderFooter();
    QCoreApplication::processEvents();
    EXPECT_EQ(preview().header().captionRight().caption(), QStringLiteral("Page {PAGE} of {NUMPAGES}"));
    EXPECT_TRUE(preview().header().showLine());
    EXPECT_FALSE(preview().footer().showLine());

    // Printing goes through the fake back end, which keeps one image per page. All three pages
    // arrive, titled with the last opened file's path and printed in colour.
    ASSERT_TRUE(m_window.printAllPages());
    ASSERT_EQ(m_backEnd.pages().size(), 3U);
    EXPECT_EQ(m_backEnd.lastTitle(), m_lastOpenFile);
    EXPECT_EQ(m_backEnd.lastJobSettings().colorMode, ColorMode::Color);
    const QRectF header = preview().pageList().headerArea();
    const QRectF footer = preview().pageList().footerArea();
    // Converts an inch rectangle to printer pixels at 100 dpi. toAlignedRect rounds outward, so
    // the one-pixel inset keeps the test inside the area. For example, a header 0.5 inch high at y
    // 0.3 covers pixel rows 30 to 79, inset to 31 to 78.
    const auto dots = [](const QRectF& inches) {
        return QRectF(inches.topLeft() * dpi, inches.size() * dpi).toAlignedRect().adjusted(1, 1, -1, -1);
    };
    QImage firstHeader;
    for (const QImage& page : m_backEnd.pages()) {
        EXPECT_TRUE(hasInk(page, dots(header)));
        EXPECT_TRUE(hasInk(page, dots(footer)));
        // The first page's header image is kept, and every later one must differ from it.
        if (firstHeader.isNull())
            firstHeader = page.copy(dots(header));
        else
            EXPECT_NE(page.copy(dots(header)), firstHeader); // each shows its own number
    }

    // The texts stay in the dialog for the next use.
    whenDialogShows(m_window.headerFooterDialog(), [this] { m_window.headerFooterDialog().closeButton().click(); });
    // No event pass is needed here: the dialog's text is read after the modal call has returned.
    m_window.editHeaderFooter();
    EXPECT_EQ(m_window.headerFooterDialog().footerEdit(1).text(), QStringLiteral("{PAGE}"));
}

TEST_F(PreviewWindowTest, PrintCurrentPagePrintsOnlyThatPage)
{
    open();
    preview().setCurrentPage(2);
    // Page 2 is current, so only that page reaches the fake, in one job that is ended once.
    ASSERT_TRUE(m_window.printCurrentPage());
    EXPECT_EQ(m_backEnd.pages().size(), 1U);
    EXPECT_EQ(m_backEnd.jobsEnded(), 1);
}

TEST_F(PreviewWindowTest, PaperAndOrientationChangesLayTheDocumentOutAgain)
{
    open();
    preview().lastPage();
    // choose picks the entry as a user would, so the preview lays the document out again. Being on
    // the last page beforehand shows that a new layout goes back to page 1.
    m_window.paperList().choose(m_window.paperList().findText(QStringLiteral("Letter")));
    EXPECT_EQ(preview().paperSize(), PaperSize::Letter);
    EXPECT_EQ(preview().currentPage(), 1);
    EXPECT_EQ(preview().numPages(), 3);
    // Every page, the third included, now has Letter's 8.5 inch width.
    EXPECT_NEAR(preview().pageList().page(3).sizeInches().width(), 8.5, 0.01);

    preview().lastPage();
    // Button 1 of the orientation picker is landscape; an 11 inch width passes the check against
    // 10.
    m_window.orientationPicker().buttons()[1]->click();
    EXPECT_EQ(preview().orientation(), Orientation::Landscape);
    EXPECT_EQ(preview().currentPage(), 1);
    EXPECT_GT(preview().pageList().page(2).sizeInches().width(), 10);
}

// The editor cannot change the document while the window is shown, so a new layout there
// reuses the copy the pages show; the next showing copies the document as it is then.
TEST_F(PreviewWindowTest, LayoutsWhileShownShareOneCopyAndTheNextShowingSeesEdits)
{
    open();
    // Each call reads which editor copy the first page was laid out from, so pointers can be
    // compared across layouts.
    const auto shownCopy = [this] { return preview().pageList().page(1).rtfInfo().editorCopy(); };
    const QTextDocument* first = shownCopy();
    ASSERT_NE(first, nullptr);
    m_window.paperList().choose(m_window.paperList().findText(QStringLiteral("Letter")));
    EXPECT_EQ(shownCopy(), first);
    // After the paper change the page list's resources hold one copy, not one per layout.
    EXPECT_EQ(preview().pageList().resources().editorCopies().count(), 1);
    m_window.close();

    QTextCursor(m_document.get()).insertText(QStringLiteral("Added while the preview was closed. "));
    open();
    // Inserting at position 0 puts the text first, so the fresh copy is recognised by its start.
    EXPECT_TRUE(shownCopy()->toPlainText().startsWith(QStringLiteral("Added while")));
    EXPECT_EQ(preview().numPages(), 3);
}

TEST_F(PreviewWindowTest, OnlyTheLeftButtonDragScrolls)
{
    open();
    QWidget* viewport = preview().viewport();
    // A right press at the same spot starts no drag scrolling; only the left button does, and its
    // release ends it.
    QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_FALSE(preview().isDragScrolling());
    QTest::mouseRelease(viewport, Qt::RightButton, {}, QPoint(50, 50));
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(preview().isDragScrolling());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(preview().isDragScrolling());
}

TEST_F(PreviewWindowTest, ReleasedControlsLeaveTheCompanionsUnbound)
{
    open();
    // From here the window runs without a preview: its accessors give null, bound controls go
    // empty or disabled, and printAllPages reports failure.
    m_window.releaseControls();
    EXPECT_EQ(m_window.preview(), nullptr);
    EXPECT_EQ(m_window.thumbnails(), nullptr);
    EXPECT_EQ(m_window.pagination(), nullptr);
    EXPECT_EQ(m_window.navigator().preview(), nullptr);
    EXPECT_FALSE(m_window.navigator().button(NavigatorButton::FitWidth).isEnabled());
    EXPECT_EQ(m_window.paperList().count(), 0);
    EXPECT_FALSE(m_window.printAllPages());
    m_window.close();
    // Closing still writes margins back, here the 26 mm left margin the preview had.
    EXPECT_EQ(m_printMargins.left, 26);
}
