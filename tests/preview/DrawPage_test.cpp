// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "layout/PageInk.h"
#include "preview/PageList.h"

#include "support/ScopedService.h"
#include "support/SettableClock.h"

#include <QDataStream>
#include <QIODevice>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

using test::inkBounds;

constexpr double kBodyAllowance = 1.0 / 16; // the layout's room above the body

QTextDocument* prose(QTextDocument& document, int paragraphs)
{
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QTextCursor cursor(&document);
    for (int i = 0; i < paragraphs; ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("Paragraph %1 holds words enough to wrap across the "
                                         "width of the page at least once, and then it goes "
                                         "on for a while so that it takes a second line.")
                              .arg(i));
    }
    return &document;
}

// Fills the pages from `source` as the preview's layout does: each range fitted between
// the margins, below the header and above the footer, on a page of its own.
void layOut(PageList& list, const QTextDocument& source)
{
    EditorCopyList& copies = list.resources().editorCopies();
    const QTextDocument* copy = copies.addMemo(source);
    RangeFormatter& formatter = *copies.formatter(copy);
    const int length = formatter.textLength();
    const Margins& m = list.margins();
    for (int start = 0;;) {
        Page& page = list.page(list.currentPage());
        PageRtfInfo& info = page.rtfInfo();
        info.formatRect().setInches(
            QRectF(QPointF(m.left().asInches(),
                           m.top().asInches() + list.header().height() + kBodyAllowance),
                   QPointF(page.widthInches() - m.right().asInches(),
                           page.heightInches() - m.bottom().asInches() - list.footer().height())));
        const QRect pageTwips(0, 0, int(page.widthInches() * 1440), int(page.heightInches() * 1440));
        const int end = formatter.formatRange(nullptr, list.measuringResolution(),
                                              info.formatAreaTwips(), pageTwips, start, -1, false);
        info.setRange(start, end);
        info.setEditorCopy(copy);
        if (end >= length || end <= start)
            break;
        list.addPage();
        start = end;
    }
    copies.releaseMemo(copy);
}

QImage drawn(const Page& page, double ppi, PaintTarget target = PaintTarget::Screen)
{
    QImage image(int(page.widthInches() * ppi + 0.5), int(page.heightInches() * ppi + 0.5),
                 QImage::Format_RGB32);
    const int dotsPerMeter = int(ppi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    page.drawPage(painter, ppi, ppi, target);
    return image;
}

// The number of pixels of a row that are not white between two columns.
int inkInRow(const QImage& image, int y, int from, int to)
{
    int ink = 0;
    for (int x = from; x < to; ++x)
        ink += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return ink;
}

TEST(DrawPage, PutsTheTextAtTheBodyAndTheSameLinesAtEveryResolution)
{
    PageList list;
    QTextDocument source;
    layOut(list, *prose(source, 3));
    ASSERT_EQ(list.numPages(), 1);
    const Page& page = list.page(1);
    EXPECT_EQ(page.rtfInfo().startChar(), 0);
    EXPECT_EQ(page.rtfInfo().endChar(), source.characterCount() - 1);

    const QRect at96 = inkBounds(drawn(page, 96));
    ASSERT_FALSE(at96.isNull());
    const double bodyTop = (0.5 + list.header().height() + kBodyAllowance) * 96;
    EXPECT_GE(at96.left(), 48);
    EXPECT_LE(at96.left(), 52);
    EXPECT_GE(at96.top(), bodyTop);
    EXPECT_LE(at96.top(), bodyTop + 8); // the first line's ascent above its capitals
    EXPECT_LE(at96.right(), page.widthInches() * 96 - 48);
    EXPECT_GT(at96.right(), page.widthInches() * 96 * 0.7); // lines wrap near the margin
    // Three paragraphs of two lines or more, at about 14 pixels a line.
    EXPECT_GT(at96.height(), 5 * 13);
    EXPECT_LT(at96.height(), 12 * 14);

    // At 300 dpi every line stands where it stands at 96, as the printer lays it out.
    const QRect at300 = inkBounds(drawn(page, 300));
    const double scale = 300.0 / 96;
    EXPECT_NEAR(at300.left() / scale, at96.left(), 1.5);
    EXPECT_NEAR(at300.top() / scale, at96.top(), 1.5);
    EXPECT_NEAR(at300.bottom() / scale, at96.bottom(), 1.5);
    EXPECT_NEAR(at300.right() / scale, at96.right(), 2.5);
}

TEST(DrawPage, EachPageShowsOnlyItsOwnRange)
{
    PageList list;
    QTextDocument source;
    layOut(list, *prose(source, 60));
    ASSERT_GE(list.numPages(), 2);
    for (int number = 2; number <= list.numPages(); ++number) {
        EXPECT_EQ(list.page(number).rtfInfo().startChar(),
                  list.page(number - 1).rtfInfo().endChar());
    }
    const double bodyTop = (0.5 + list.header().height() + kBodyAllowance) * 96;
    const double bodyBottom = (list.page(1).heightInches() - 0.5 - list.footer().height()) * 96;
    for (int number : {1, 2}) {
        SCOPED_TRACE(number);
        const QImage image = drawn(list.page(number), 96);
        const QRect ink = inkBounds(image);
        // Full pages start at the body's top and end inside it: no line of a neighbour.
        EXPECT_GE(ink.top(), bodyTop);
        EXPECT_LE(ink.top(), bodyTop + 8);
        EXPECT_LE(ink.bottom(), bodyBottom);
        EXPECT_GT(ink.bottom(), bodyBottom - 40);
    }
    EXPECT_NE(drawn(list.page(1), 96), drawn(list.page(2), 96));

    // The copy is the document as it was laid out: editing the source changes no page.
    const QImage before = drawn(list.page(1), 96);
    QTextCursor(&source).insertText(QStringLiteral("Inserted later. "));
    EXPECT_EQ(drawn(list.page(1), 96), before);
}

TEST(DrawPage, DrawsHeaderAndFooterCaptionsAndRulesInTheirAreas)
{
    SettableClock clock;
    ScopedService<Clock> useClock(&Services::clock, &clock);
    PageList list;
    list.addPage();
    list.addPage();
    Header& header = list.header();
    Footer& footer = list.footer();
    header.setVisible(true);
    header.captionRight().setCaption(QStringLiteral("Page {PAGE} of {NUMPAGES}"));
    footer.setVisible(true);
    footer.captionCenter().setCaption(QStringLiteral("Footer text"));

    const Page& page = list.page(2);
    const QImage image = drawn(page, 96);
    const int width = image.width();
    const int headerBottom = int(std::lround((0.5 + header.height()) * 96));
    const int footerTop =
        int(std::lround((page.heightInches() - 0.5 - footer.height()) * 96));

    // The rules span the body's width: under the header, over the footer.
    EXPECT_GE(inkInRow(image, headerBottom, 48, width - 48), width - 96 - 2);
    EXPECT_GE(inkInRow(image, footerTop, 48, width - 48), width - 96 - 2);

    // The right caption ends at the right margin and stands on the rule.
    const QRect headerInk = inkBounds(image.copy(0, 0, width, headerBottom));
    EXPECT_LE(headerInk.right(), width - 48);
    EXPECT_GE(headerInk.right(), width - 48 - 3);
    EXPECT_GT(headerInk.left(), width / 2);
    EXPECT_GE(headerInk.top(), 48);
    // The centred footer caption hangs from its rule, centred between the margins.
    const QRect footerInk =
        inkBounds(image.copy(0, footerTop + 1, width, image.height() - footerTop - 1))
            .translated(0, footerTop + 1);
    EXPECT_LE(footerInk.bottom(), page.heightInches() * 96 - 48);
    EXPECT_NEAR((footerInk.left() + footerInk.right()) / 2.0, width / 2.0, 3);

    // The placeholders were drawn as their values.
    header.captionRight().setCaption(QStringLiteral("Page 2 of 3"));
    EXPECT_EQ(drawn(page, 96), image);

    // Without the rule only the captions remain; a hidden header leaves nothing.
    header.setShowLine(false);
    EXPECT_EQ(inkInRow(drawn(page, 96), headerBottom, 48, width - 48), 0);
    header.setVisible(false);
    footer.setVisible(false);
    EXPECT_TRUE(inkBounds(drawn(page, 96)).isNull());

    // A page that does not show them draws none of them.
    header.setVisible(true);
    footer.setVisible(true);
    list.page(2).setShowHeader(false);
    list.page(2).setShowFooter(false);
    EXPECT_TRUE(inkBounds(drawn(page, 96)).isNull());
}

// A square in the page's top-left inch, drawn in the page's units.
class Square final : public VisibleObject {
public:
    int objectKind() const override { return 7; }
    QRectF bounds() const override { return QRectF(0.25, 0.25, 0.5, 0.5); }
    void draw(QPainter& painter, const PageContext& context) const override
    {
        painter.fillRect(QRectF(0.25 * context.ppiX, 0.25 * context.ppiY, 0.5 * context.ppiX,
                                0.5 * context.ppiY),
                         Qt::black);
    }
};

TEST(DrawPage, DrawsObjectsAndLeavesScreenOnlyOnesOffPaper)
{
    PageList list;
    Page& page = list.page(1);
    page.objects().push_back(std::make_unique<Square>());
    EXPECT_EQ(inkBounds(drawn(page, 96)), QRect(24, 24, 48, 48));
    EXPECT_EQ(inkBounds(drawn(page, 96, PaintTarget::Printer)), QRect(24, 24, 48, 48));
    page.objects().front()->setPrintable(false);
    EXPECT_EQ(inkBounds(drawn(page, 96)), QRect(24, 24, 48, 48));
    EXPECT_TRUE(inkBounds(drawn(page, 96, PaintTarget::Printer)).isNull());
}

TEST(PageObject, SavesItsKindAndUserNumber)
{
    Square square;
    int changes = 0;
    square.setChangeHandler([&] { ++changes; });
    EXPECT_EQ(square.userId(), -1);
    square.setChangesSuspended(true);
    square.setUserId(12);
    EXPECT_EQ(changes, 0);
    square.setChangesSuspended(false);
    square.setPrintable(false);
    EXPECT_EQ(changes, 1);

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        square.saveToStream(out);
    }
    NameValueList values;
    square.saveValues(values);
    EXPECT_EQ(values.value(QStringLiteral("ID")), QStringLiteral("7"));
    EXPECT_EQ(values.value(QStringLiteral("UI")), QStringLiteral("12"));
    Square read;
    QDataStream in(bytes);
    read.loadFromStream(in);
    EXPECT_EQ(read.userId(), 12);
}

TEST(Margins, DrawOnScreenWithThePrinterAreaTurnedForTheOrientation)
{
    Margins margins;
    margins.setVisible(true);
    margins.setShowPrinterMargins(true);
    margins.setPrinterMarginPen(QPen(Qt::red, 1, Qt::SolidLine));
    margins.setPen(QPen(Qt::blue, 0, Qt::SolidLine));
    PrinterMetrics printer = noPrinterMetrics();
    printer.noPrinter = false;
    printer.marginLeft = 30; // a tenth of an inch at 300 dpi
    printer.marginTop = 60;
    printer.marginRight = 90;
    printer.marginBottom = 120;
    const QSizeF a4(2481 / 300.0, 3507 / 300.0);

    const auto draw = [&](Orientation orientation, const PrinterMetrics* metrics) {
        const QSizeF size = orientation == Orientation::Portrait ? a4 : a4.transposed();
        QImage image(int(size.width() * 100) + 1, int(size.height() * 100) + 1,
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        margins.draw(painter, 100, size, orientation, metrics);
        return image;
    };
    const QImage portrait = draw(Orientation::Portrait, &printer);
    EXPECT_EQ(portrait.pixelColor(50, 300), QColor(Qt::blue));
    EXPECT_EQ(portrait.pixelColor(10, 300), QColor(Qt::red));
    EXPECT_EQ(portrait.pixelColor(300, 20), QColor(Qt::red));
    EXPECT_EQ(portrait.pixelColor(827 - 30, 300), QColor(Qt::red));
    // Turned a quarter: the top margin on the left, the right one on top.
    const QImage landscape = draw(Orientation::Landscape, &printer);
    EXPECT_EQ(landscape.pixelColor(20, 300), QColor(Qt::red));
    EXPECT_EQ(landscape.pixelColor(300, 30), QColor(Qt::red));
    EXPECT_EQ(landscape.pixelColor(1169 - 40, 300), QColor(Qt::red));

    // Without a printer only the margins are drawn.
    EXPECT_EQ(draw(Orientation::Portrait, nullptr).pixelColor(10, 300), QColor(Qt::white));
    printer.noPrinter = true;
    EXPECT_EQ(draw(Orientation::Portrait, &printer).pixelColor(10, 300), QColor(Qt::white));
    margins.setVisible(false);
    EXPECT_TRUE(inkBounds(draw(Orientation::Portrait, &printer)).isNull());
}

TEST(Margins, ClipThePageOnlyWhenAskedTo)
{
    Margins margins;
    const auto fill = [&] {
        QImage image(200, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        margins.clip(painter, 20, QSizeF(10, 15));
        painter.fillRect(image.rect(), Qt::black);
        return inkBounds(image);
    };
    EXPECT_EQ(fill(), QRect(0, 0, 200, 300));
    margins.setClipMargins(true);
    EXPECT_EQ(fill(), QRect(QPoint(10, 10), QPoint(190, 290)));
}

} // namespace
} // namespace scrivolt
