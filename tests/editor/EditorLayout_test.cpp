// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/EditorLayout.h"
#include "editor/RichTextEdit.h"

#include "formats/rtf/RtfReader.h"
#include "layout/PageInk.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace scrivolt::test {
namespace {

constexpr qreal textWidth = 520;

std::unique_ptr<QTextDocument> readCorpus(const QString& relative)
{
    QFile file(QStringLiteral(SCRIVOLT_CORPUS "/") + relative);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    if (!readRtf(file.readAll(), cursor))
        return nullptr;
    return document;
}

// Calls `check` with every corpus document this layout takes, and says how many there were.
int forEachCorpusDocument(const std::function<void(const QTextDocument&, const std::string&)>& check)
{
    const QDir corpus(QStringLiteral(SCRIVOLT_CORPUS));
    int count = 0;
    for (const QString& folder : corpus.entryList({QStringLiteral("abiword"), QStringLiteral("libreoffice"),
                                                   QStringLiteral("richedit")},
                                                  QDir::Dirs)) {
        for (const QString& file : QDir(corpus.filePath(folder)).entryList({QStringLiteral("*.rtf")})) {
            const QString name = folder + QLatin1Char('/') + file;
            const auto document = readCorpus(name);
            EXPECT_TRUE(document) << name.toStdString();
            if (!document || !EditorLayout::canLayOut(*document))
                continue;
            check(*document, name.toStdString());
            ++count;
        }
    }
    return count;
}

// Paragraphs with every block property the layout reads: spacing, indents, alignment, line
// heights of each kind, tabs, right-to-left text, a word wider than the line, lists and a
// picture.
std::unique_ptr<QTextDocument> formattedDocument()
{
    auto document = std::make_unique<QTextDocument>();
    document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("picture")),
                          QImage(60, 45, QImage::Format_RGB32));
    QTextCursor cursor(document.get());
    const QString words = QStringLiteral("The quick brown fox jumps over the lazy dog and keeps running far away. ");
    for (int i = 0; i < 24; ++i) {
        QTextBlockFormat format;
        format.setTopMargin(i % 3 * 4);
        format.setBottomMargin(i % 4 * 3.5);
        format.setLeftMargin(i % 5 == 0 ? 36 : 0);
        format.setRightMargin(i % 7 == 0 ? 24 : 0);
        format.setTextIndent(i % 4 == 1 ? 18 : i % 4 == 2 ? -12 : 0);
        format.setAlignment(i % 4 == 0 ? Qt::AlignJustify : i % 4 == 1 ? Qt::AlignHCenter : Qt::AlignLeft);
        if (i % 6 == 1)
            format.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        if (i % 6 == 3)
            format.setLineHeight(22, QTextBlockFormat::FixedHeight);
        if (i % 6 == 5)
            format.setLineHeight(30, QTextBlockFormat::MinimumHeight);
        if (i == 7)
            format.setTabPositions({QTextOption::Tab(150, QTextOption::RightTab)});
        if (i == 9)
            format.setLayoutDirection(Qt::RightToLeft);
        if (i > 0)
            cursor.insertBlock(format);
        else
            cursor.setBlockFormat(format);
        QTextCharFormat characters;
        characters.setFontPointSize(9 + i % 5 * 2);
        characters.setFontWeight(i % 3 == 0 ? QFont::Bold : QFont::Normal);
        cursor.insertText(words.repeated(1 + i % 4), characters);
        if (i == 7)
            cursor.insertText(QStringLiteral("\tright\tnext"));
        if (i == 11)
            cursor.insertText(QString(90, QLatin1Char('W')));
        if (i == 13) {
            QTextImageFormat picture;
            picture.setName(QStringLiteral("picture"));
            cursor.insertImage(picture);
            cursor.insertText(words);
        }
    }
    // A table after an empty paragraph, with a joined cell and padding, then an empty
    // paragraph and a table straight after text.
    cursor.insertBlock(QTextBlockFormat());
    QTextTableFormat tableFormat;
    tableFormat.setCellPadding(3);
    tableFormat.setBorder(1.5);
    tableFormat.setAlignment(Qt::AlignHCenter);
    tableFormat.setWidth(QTextLength(QTextLength::PercentageLength, 80));
    QTextTable* table = cursor.insertTable(3, 3, tableFormat);
    table->mergeCells(1, 0, 1, 2);
    for (int cell = 0; cell < 9; ++cell) {
        cursor = table->cellAt(cell / 3, cell % 3).firstCursorPosition();
        cursor.insertText(words.left(10 + cell * 7));
    }
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.insertBlock();
    cursor.insertText(words);
    QTextTableFormat plain;
    plain.setAlignment(Qt::AlignRight);
    QTextTable* second = cursor.insertTable(2, 2, plain);
    second->cellAt(1, 1).firstCursorPosition().insertText(words.repeated(2));
    cursor = second->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.insertText(words);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    cursor.insertList(bullets);
    cursor.insertText(words);
    cursor.insertBlock();
    cursor.insertText(words.repeated(2));
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    numbers.setIndent(2);
    cursor.insertList(numbers);
    cursor.insertText(words);
    return document;
}

// A document laid out by Qt beside the same text under the editor's layout.
struct Pair {
    explicit Pair(const QTextDocument& source) : qt(source.clone()), ours(source.clone())
    {
        ours->setDocumentLayout(new EditorLayout(ours.get()));
        qt->setTextWidth(textWidth);
        ours->setTextWidth(textWidth);
    }

    std::unique_ptr<QTextDocument> qt;
    std::unique_ptr<QTextDocument> ours;
};

// Same line breaks and the same places, block by block.
void expectSameLayout(const Pair& pair, const std::string& name)
{
    QAbstractTextDocumentLayout* qtLayout = pair.qt->documentLayout();
    QAbstractTextDocumentLayout* ourLayout = pair.ours->documentLayout();
    ASSERT_EQ(pair.qt->blockCount(), pair.ours->blockCount()) << name;
    // The editor's layout gives the whole size once it has laid everything out.
    qobject_cast<EditorLayout*>(ourLayout)->layOutThrough(pair.ours->lastBlock());
    const QSizeF qtSize = qtLayout->documentSize();
    const QSizeF ourSize = ourLayout->documentSize();
    EXPECT_NEAR(ourSize.width(), qtSize.width(), 1.0) << name;
    EXPECT_NEAR(ourSize.height(), qtSize.height(), 1.0) << name;
    const QList<QTextFrame*> qtFrames = pair.qt->rootFrame()->childFrames();
    const QList<QTextFrame*> ourFrames = pair.ours->rootFrame()->childFrames();
    ASSERT_EQ(qtFrames.size(), ourFrames.size()) << name;
    for (qsizetype i = 0; i < qtFrames.size(); ++i) {
        const QRectF qtRect = qtLayout->frameBoundingRect(qtFrames[i]);
        const QRectF ourRect = ourLayout->frameBoundingRect(ourFrames[i]);
        EXPECT_NEAR(ourRect.left(), qtRect.left(), 1.0) << name << " table " << i;
        EXPECT_NEAR(ourRect.top(), qtRect.top(), 1.0) << name << " table " << i;
        EXPECT_NEAR(ourRect.width(), qtRect.width(), 1.0) << name << " table " << i;
        EXPECT_NEAR(ourRect.height(), qtRect.height(), 1.0) << name << " table " << i;
    }
    for (QTextBlock a = pair.qt->begin(), b = pair.ours->begin(); a.isValid(); a = a.next(), b = b.next()) {
        const std::string where = name + " block " + std::to_string(a.blockNumber());
        const QRectF qtRect = qtLayout->blockBoundingRect(a);
        const QRectF ourRect = ourLayout->blockBoundingRect(b);
        EXPECT_NEAR(ourRect.left(), qtRect.left(), 1.0) << where;
        EXPECT_NEAR(ourRect.top(), qtRect.top(), 1.0) << where;
        EXPECT_NEAR(ourRect.height(), qtRect.height(), 1.0) << where;
        const QTextLayout* qtLines = a.layout();
        const QTextLayout* ourLines = b.layout();
        ASSERT_EQ(ourLines->lineCount(), qtLines->lineCount()) << where;
        for (int i = 0; i < qtLines->lineCount(); ++i) {
            const QTextLine x = qtLines->lineAt(i);
            const QTextLine y = ourLines->lineAt(i);
            EXPECT_EQ(y.textStart(), x.textStart()) << where << " line " << i;
            EXPECT_EQ(y.textLength(), x.textLength()) << where << " line " << i;
            EXPECT_NEAR(y.x(), x.x(), 1.0) << where << " line " << i;
            EXPECT_NEAR(y.y(), x.y(), 1.0) << where << " line " << i;
        }
    }
}

TEST(EditorLayout, PlacesLinesAsQtsLayoutDoes)
{
    const auto formatted = formattedDocument();
    expectSameLayout(Pair(*formatted), "formatted");
    // Every corpus document this layout takes.
    const int compared = forEachCorpusDocument([](const QTextDocument& document, const std::string& name) {
        expectSameLayout(Pair(document), name);
    });
    EXPECT_GE(compared, 20);
}

TEST(EditorLayout, EditsKeepItInStepWithQtsLayout)
{
    const auto formatted = formattedDocument();
    Pair pair(*formatted);
    expectSameLayout(pair, "before");
    // Typing, a new paragraph, a joined paragraph, a paragraph format and a deletion across
    // paragraphs, each done to both documents.
    const auto edit = [&pair](const std::function<void(QTextCursor&)>& change) {
        for (QTextDocument* document : {pair.qt.get(), pair.ours.get()}) {
            QTextCursor cursor(document);
            change(cursor);
        }
    };
    edit([](QTextCursor& c) {
        c.setPosition(5);
        c.insertText(QStringLiteral("a few more words to wrap the first paragraph onto another line "));
    });
    expectSameLayout(pair, "typed");
    edit([](QTextCursor& c) {
        c.setPosition(c.document()->findBlockByNumber(3).position() + 10);
        c.insertBlock();
    });
    expectSameLayout(pair, "split");
    edit([](QTextCursor& c) {
        c.setPosition(c.document()->findBlockByNumber(6).position());
        c.deletePreviousChar();
    });
    expectSameLayout(pair, "joined");
    edit([](QTextCursor& c) {
        c.setPosition(c.document()->findBlockByNumber(2).position());
        QTextBlockFormat format = c.blockFormat();
        format.setBottomMargin(40);
        c.setBlockFormat(format);
    });
    expectSameLayout(pair, "spacing");
    edit([](QTextCursor& c) {
        c.setPosition(c.document()->findBlockByNumber(8).position() + 3);
        c.setPosition(c.document()->findBlockByNumber(12).position() + 3, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
    expectSameLayout(pair, "deleted");
    edit([](QTextCursor& c) {
        QTextTable* table = qobject_cast<QTextTable*>(c.document()->rootFrame()->childFrames().constFirst());
        c = table->cellAt(2, 1).firstCursorPosition();
        c.insertText(QStringLiteral("longer text in a cell makes its row taller and moves what follows"));
        table->insertRows(1, 1);
    });
    expectSameLayout(pair, "table");
    edit([](QTextCursor& c) {
        QTextTable* table = qobject_cast<QTextTable*>(c.document()->rootFrame()->childFrames().constLast());
        c.setPosition(table->firstPosition() - 1);
        c.setPosition(table->lastPosition() + 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
    expectSameLayout(pair, "table removed");
    pair.qt->setTextWidth(300);
    pair.ours->setTextWidth(300);
    expectSameLayout(pair, "narrower");
}

// The layout runs from the top as far as it is asked, and on in idle slices: edits on
// either side of where it has reached settle, with its height, on Qt's layout.
TEST(EditorLayout, LaysOutWhatIsAskedForAndTheRestWhenIdle)
{
    const auto formatted = formattedDocument();
    QTextDocument longer;
    QTextCursor end(&longer);
    for (int i = 0; i < 30; ++i)
        end.insertFragment(QTextDocumentFragment(formatted.get()));
    Pair pair(longer);
    QAbstractTextDocumentLayout* layout = pair.ours->documentLayout();
    layout->blockBoundingRect(pair.ours->findBlockByNumber(3));
    const auto edit = [&pair](int block, const QString& text) {
        for (QTextDocument* document : {pair.qt.get(), pair.ours.get()}) {
            QTextCursor cursor(document->findBlockByNumber(block));
            cursor.insertText(text);
            cursor.insertBlock();
        }
    };
    edit(1, QStringLiteral("near the top, long enough to take a line of its own in the paragraph"));
    edit(pair.qt->blockCount() - 5, QStringLiteral("near the end"));
    QTRY_COMPARE_WITH_TIMEOUT(pair.ours->lastBlock().layout()->lineCount() > 0, true, 20000);
    EXPECT_DOUBLE_EQ(layout->documentSize().height(), pair.qt->documentLayout()->documentSize().height());
    expectSameLayout(pair, "idle");
}

TEST(EditorLayout, EditBelowTheViewLeavesTheBlocksAboveInPlaceAndMovesTheRest)
{
    const auto formatted = formattedDocument();
    Pair pair(*formatted);
    QAbstractTextDocumentLayout* layout = pair.ours->documentLayout();
    const QTextBlock top = pair.ours->findBlockByNumber(2);
    const QTextBlock edited = pair.ours->findBlockByNumber(15);
    const QTextBlock last = pair.ours->lastBlock();
    const QRectF topBefore = layout->blockBoundingRect(top);
    const QRectF lastBefore = layout->blockBoundingRect(last);
    const qreal editedBefore = layout->blockBoundingRect(edited).height();
    QTextCursor cursor(edited);
    cursor.insertText(QStringLiteral("words enough to need a line of their own in this paragraph ").repeated(3));
    const qreal grown = layout->blockBoundingRect(edited).height() - editedBefore;
    EXPECT_GT(grown, 0);
    EXPECT_EQ(layout->blockBoundingRect(top), topBefore);
    EXPECT_DOUBLE_EQ(layout->blockBoundingRect(last).top(), lastBefore.top() + grown);
}

TEST(EditorLayout, HitsThePositionsQtsLayoutHits)
{
    const auto formatted = formattedDocument();
    const Pair pair(*formatted);
    const qreal height = pair.qt->documentLayout()->documentSize().height();
    for (qreal y = -5; y < height + 20; y += 7) {
        for (qreal x : {-3.0, 2.0, 40.0, 130.5, 260.0, 519.0, 600.0}) {
            for (Qt::HitTestAccuracy accuracy : {Qt::FuzzyHit, Qt::ExactHit}) {
                EXPECT_EQ(pair.ours->documentLayout()->hitTest({x, y}, accuracy),
                          pair.qt->documentLayout()->hitTest({x, y}, accuracy))
                    << x << "," << y << " exact " << (accuracy == Qt::ExactHit);
            }
        }
    }
}

QImage render(QTextDocument& document, const QAbstractTextDocumentLayout::PaintContext& context, const QRectF& area)
{
    QImage image(area.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    QAbstractTextDocumentLayout::PaintContext clipped = context;
    clipped.clip = area;
    document.documentLayout()->draw(&painter, clipped);
    return image;
}

// The same pixels: paragraphs, lists, pictures and tables, a selection that runs into a
// table, the caret, drawn whole and in bands as a scrolled view asks for them.
TEST(EditorLayout, DrawsWhatQtsLayoutDraws)
{
    const auto formatted = formattedDocument();
    const Pair pair(*formatted);
    const QSizeF size = pair.qt->documentLayout()->documentSize();
    for (const auto& [anchor, caret] : {std::pair{30, 30}, std::pair{4300, 4700}, std::pair{4600, 4610}, std::pair{4903, 4973}, std::pair{4950, 5095}, std::pair{4869, 4869},
                                          std::pair{5091, 5091}, std::pair{4518, 4518}}) {
        QAbstractTextDocumentLayout::PaintContext qtContext;
        QAbstractTextDocumentLayout::PaintContext ourContext;
        for (auto [document, context] : {std::pair{pair.qt.get(), &qtContext}, std::pair{pair.ours.get(), &ourContext}}) {
            QTextCursor selection(document);
            selection.setPosition(anchor);
            selection.setPosition(caret, QTextCursor::KeepAnchor);
            QTextCharFormat highlight;
            highlight.setBackground(Qt::darkBlue);
            highlight.setForeground(Qt::white);
            context->selections.append({selection, highlight});
            context->cursorPosition = caret;
        }
        for (qreal top = 0; top < size.height(); top += 333) {
            const QRectF band(0, top, size.width(), std::min<qreal>(333, size.height() - top));
            const QImage expected = render(*pair.qt, qtContext, band);
            const QImage actual = render(*pair.ours, ourContext, band);
            ASSERT_TRUE(actual == expected) << "selection " << anchor << "-" << caret << ", band at " << top;
        }
    }
}

TEST(EditorLayout, DrawsTheLeadersOfTabStops)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    ASSERT_TRUE(readRtf(QByteArray(test::kLeaderRtf), cursor));
    RichTextEdit editor;
    editor.resize(500, 300);
    editor.adoptDocument(std::move(document));
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    auto* layout = qobject_cast<EditorLayout*>(editor.document()->documentLayout());
    ASSERT_TRUE(layout);
    QTRY_VERIFY(layout->isLaidThrough(editor.document()->lastBlock()));
    editor.clearFocus();
    QCoreApplication::processEvents();
    test::expectLeaders(editor.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

struct Lines {
    std::vector<std::pair<int, int>> spans;
    bool operator==(const Lines&) const = default;
};

Lines linesOf(const QTextBlock& block)
{
    Lines lines;
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i)
        lines.spans.emplace_back(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
    return lines;
}

std::unique_ptr<QTextDocument> repeated(const QTextDocument& source, int times)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor end(document.get());
    for (int i = 0; i < times; ++i)
        end.insertFragment(QTextDocumentFragment(&source));
    return document;
}

// Asked for the end and then the middle first, the layout lays out those alone and fills
// the holes above and between them later, one item a slice here: the blocks laid out
// early only move, and the whole ends as a layout from the top would give it.
TEST(EditorLayout, FillsTheHolesBeforeWhatWasAskedForAsFromTheTop)
{
    int holes = 0;
    const auto fillAndCompare = [&holes](const QTextDocument& source, const std::string& name,
                                   const std::function<void(Pair&)>& meanwhile) {
        Pair pair(source);
        auto* layout = qobject_cast<EditorLayout*>(pair.ours->documentLayout());
        ASSERT_TRUE(layout);
        layout->setSliceLength(0);
        const QTextBlock last = pair.ours->lastBlock();
        const QTextBlock middle = pair.ours->findBlockByNumber(pair.ours->blockCount() / 2);
        const qreal lastHeight = layout->blockBoundingRect(last).height();
        layout->blockBoundingRect(middle);
        const Lines lastLines = linesOf(last);
        const Lines middleLines = linesOf(middle);
        holes += layout->isLaidThrough(last) ? 0 : 1;
        meanwhile(pair);
        QTRY_VERIFY_WITH_TIMEOUT(layout->isLaidThrough(pair.ours->lastBlock()), 20000);
        EXPECT_EQ(linesOf(pair.ours->lastBlock()), lastLines) << name;
        EXPECT_EQ(layout->blockBoundingRect(pair.ours->lastBlock()).height(), lastHeight) << name;
        if (middle.isValid()) {
            EXPECT_EQ(linesOf(middle), middleLines) << name;
        }
        expectSameLayout(pair, name);
    };
    const int compared = forEachCorpusDocument([&](const QTextDocument& document, const std::string& name) {
        fillAndCompare(document, name, [](Pair&) {});
    });
    EXPECT_GE(compared, 20);
    EXPECT_GE(holes, 15);
    // Edits in a hole, in a paragraph laid out after one and in a table not laid out yet,
    // made to both documents while the holes are open.
    const auto formatted = formattedDocument();
    fillAndCompare(*repeated(*formatted, 4), "edited while estimated", [](Pair& pair) {
        for (QTextDocument* document : {pair.qt.get(), pair.ours.get()}) {
            QTextCursor cursor(document->findBlockByNumber(20));
            cursor.insertText(QStringLiteral("typed into a paragraph not laid out yet, long enough to wrap once "));
            cursor.insertBlock();
            cursor = QTextCursor(document->findBlockByNumber(document->blockCount() / 2 + 3));
            cursor.movePosition(QTextCursor::EndOfBlock);
            cursor.insertText(QStringLiteral(" and more words after the hole"));
            cursor.insertBlock();
            auto* table = qobject_cast<QTextTable*>(document->rootFrame()->childFrames().at(4));
            table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("cell text"));
            table->insertRows(1, 1);
        }
    });
}

// Shows a long formatted document in `editor`, the idle layout's slices `sliceLength` ms
// long (0: as they are); null when the editor does not lay it out with our layout.
EditorLayout* showLongDocument(RichTextEdit& editor, int sliceLength = 0)
{
    editor.resize(500, 400);
    const auto formatted = formattedDocument();
    editor.adoptDocument(repeated(*formatted, 60));
    auto* layout = qobject_cast<EditorLayout*>(editor.document()->documentLayout());
    if (!layout)
        return nullptr;
    if (sliceLength > 0)
        layout->setSliceLength(sliceLength);
    editor.show();
    return QTest::qWaitForWindowExposed(&editor) ? layout : nullptr;
}

// While the idle layout fills the holes above the view, the line at the top of the view
// stays where the user sees it: the scroll position follows it.
TEST(EditorLayout, TheViewKeepsItsTopLineWhileTheHolesAboveFill)
{
    RichTextEdit editor;
    EditorLayout* layout = showLongDocument(editor, 1);
    ASSERT_TRUE(layout);
    QScrollBar* bar = editor.verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum() * 2 / 3);
    editor.viewport()->repaint();
    const QTextBlock anchor =
        editor.document()->findBlock(editor.cursorForPosition(QPoint(10, 5)).position());
    const qreal before = layout->blockBoundingRect(anchor).top();
    const qreal offset = before - layout->viewTop();
    ASSERT_FALSE(layout->isLaidThrough(anchor));
    while (!layout->isLaidThrough(editor.document()->lastBlock())) {
        QCoreApplication::processEvents();
        // Drawn from where the layout says, which the scroll position follows at once or,
        // after a paint that laid out blocks above, with the next slice.
        ASSERT_NEAR(layout->blockBoundingRect(anchor).top() - layout->viewTop(), offset, 1.0);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), qRound(layout->viewTop()));
    // Otherwise the test would show nothing.
    EXPECT_NE(layout->blockBoundingRect(anchor).top(), before);
}

// A long document whose first lines are much taller or much shorter than the rest, which
// the estimates take after; it ends with a table.
std::unique_ptr<QTextDocument> misleadingDocument(qreal firstSize, qreal restSize)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextCharFormat first;
    first.setFontPointSize(firstSize);
    QTextCharFormat rest;
    rest.setFontPointSize(restSize);
    for (int i = 0; i < 3; ++i) {
        cursor.insertText(QStringLiteral("Heading %1").arg(i), first);
        cursor.insertBlock();
    }
    for (int i = 0; i < 300; ++i) {
        cursor.insertText(QStringLiteral("paragraph %1 with a few words").arg(i), rest);
        cursor.insertBlock();
    }
    QTextTable* table = cursor.insertTable(3, 2);
    for (int row = 0; row < 3; ++row)
        table->cellAt(row, 0).firstCursorPosition().insertText(QStringLiteral("row %1").arg(row), rest);
    return document;
}

// After a jump to the end, the idle layout finds the paragraphs above the view shorter or
// taller than estimated: the view follows its top line while the scroll range changes
// under it, and what is on screen is what the editor draws, caret included, frame after
// frame. Shrinking, the range would push the view up and move its pixels.
TEST(EditorLayout, TheViewAtTheEndShowsWhatItDrawsWhileTheHolesAboveFill)
{
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    for (const auto& [firstSize, restSize] : {std::pair{28.0, 7.0}, std::pair{7.0, 28.0}}) {
        SCOPED_TRACE(firstSize);
        RichTextEdit editor;
        editor.resize(500, 400);
        editor.adoptDocument(misleadingDocument(firstSize, restSize));
        auto* layout = qobject_cast<EditorLayout*>(editor.document()->documentLayout());
        ASSERT_TRUE(layout);
        // One paragraph a slice: each moves the view by a few lines.
        layout->setSliceLength(0);
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        QScrollBar* bar = editor.verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        editor.moveCursor(QTextCursor::End);
        const QRect area(editor.viewport()->mapTo(&editor, QPoint(0, 0)), editor.viewport()->size());
        QScreen* screen = editor.screen();
        const int maximum = bar->maximum();
        int frames = 0;
        while (!layout->isLaidThrough(editor.document()->lastBlock())) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
            const QImage shown = screen->grabWindow(editor.winId(), area.x(), area.y(), area.width(), area.height())
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            const QImage drawn = editor.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_TRUE(shown == drawn) << "frame " << frames;
            // The caret may stand across the bottom edge by the fraction of a pixel the view's top has.
            ASSERT_TRUE(editor.viewport()->rect().contains(editor.cursorRect().center())) << "frame " << frames;
            ++frames;
        }
        // Otherwise the test would show nothing.
        EXPECT_NE(bar->maximum(), maximum);
        EXPECT_GT(frames, 1);
    }
    QApplication::setCursorFlashTime(flashTime);
}

// Scrolling up from a jump to the end lays out what comes into view above: what was on
// screen moves down by the step, whatever the real heights above turn out to be.
TEST(EditorLayout, ScrollingUpIntoEstimatedBlocksMovesTheViewByTheStep)
{
    RichTextEdit editor;
    EditorLayout* layout = showLongDocument(editor);
    ASSERT_TRUE(layout);
    QScrollBar* bar = editor.verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    editor.viewport()->repaint();
    // The scroll range takes the real heights of what was drawn.
    QCoreApplication::processEvents();
    const QTextBlock anchor = editor.document()->findBlock(editor.cursorForPosition(QPoint(10, 5)).position());
    const qreal top = layout->blockBoundingRect(anchor).top();
    qreal onScreen = top - bar->value();
    for (int step = 0; step < 40; ++step) {
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        onScreen += bar->singleStep();
        ASSERT_NEAR(layout->blockBoundingRect(anchor).top() - bar->value(), onScreen, 1.0) << step;
    }
    EXPECT_NE(layout->blockBoundingRect(anchor).top(), top);
    EXPECT_FALSE(layout->isLaidThrough(anchor));
}

// Qt puts the empty first line of a paragraph that starts with a line break right after a
// table at the table's lower right, as it does the empty paragraph there: the paragraph
// moves up that line. Text before the break keeps it in place.
TEST(EditorLayout, ALineBreakRightAfterATableGoesBesideTheTable)
{
    QTextDocument source;
    QTextCursor cursor(&source);
    cursor.insertText(QStringLiteral("before"));
    const auto tableThenText = [&cursor](int columns, const QString& text, const QTextCharFormat& format) {
        QTextTable* table = cursor.insertTable(2, columns);
        table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("cell text"));
        cursor = table->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
        cursor.insertText(text, format);
    };
    const QString lineBreak(QChar::LineSeparator);
    tableThenText(2, lineBreak + QStringLiteral("after the break"), {});
    tableThenText(1, QStringLiteral("ab") + lineBreak + QStringLiteral("after the break"), {});
    QTextCharFormat big;
    big.setFontPointSize(20);
    tableThenText(3, lineBreak + lineBreak + QStringLiteral("big"), big);
    const Pair pair(source);
    expectSameLayout(pair, "line break after a table");
    const QSizeF size = pair.qt->documentLayout()->documentSize();
    for (qreal y = 0; y < size.height(); y += 5) {
        for (qreal x : {2.0, 20.0, 60.0, 300.0}) {
            EXPECT_EQ(pair.ours->documentLayout()->hitTest({x, y}, Qt::FuzzyHit),
                      pair.qt->documentLayout()->hitTest({x, y}, Qt::FuzzyHit))
                << x << "," << y;
        }
    }
    QAbstractTextDocumentLayout::PaintContext context;
    const QRectF all(QPointF(0, 0), size);
    EXPECT_TRUE(render(*pair.ours, context, all) == render(*pair.qt, context, all));
}

// Text an input method is composing shows where it is composed, in a paragraph or a cell,
// with the caret inside it.
TEST(EditorLayout, DrawsTextBeingComposedAsQtsLayoutDoes)
{
    const auto formatted = formattedDocument();
    const Pair pair(*formatted);
    qobject_cast<EditorLayout*>(pair.ours->documentLayout())->setSliceLength(0);
    const QSizeF size = pair.qt->documentLayout()->documentSize();
    const auto* table = qobject_cast<QTextTable*>(formatted->rootFrame()->childFrames().constFirst());
    {
        QAbstractTextDocumentLayout::PaintContext plain;
        const QRectF all(QPointF(0, 0), size);
        EXPECT_TRUE(render(*pair.ours, plain, all) == render(*pair.qt, plain, all)) << "plain";
    }
    for (const int position : {40, table->cellAt(1, 2).firstPosition() + 3}) {
        QAbstractTextDocumentLayout::PaintContext context;
        context.cursorPosition = -2 - 4;
        for (QTextDocument* document : {pair.qt.get(), pair.ours.get()}) {
            const QTextBlock block = document->findBlock(position);
            block.layout()->setPreeditArea(position - block.position(), QStringLiteral("composed words"));
            document->markContentsDirty(block.position(), block.length());
        }
        const QRectF all(QPointF(0, 0), size);
        EXPECT_TRUE(render(*pair.ours, context, all) == render(*pair.qt, context, all)) << position;
        for (QTextDocument* document : {pair.qt.get(), pair.ours.get()}) {
            const QTextBlock block = document->findBlock(position);
            block.layout()->setPreeditArea(-1, QString());
            document->markContentsDirty(block.position(), block.length());
        }
    }
}

// A frame other than a table (pasted HTML can bring one) is beyond the editor's layout:
// the editor hands the document to Qt's layout, which places the frame's text.
TEST(EditorLayout, TheEditorHandsADocumentWithOtherFramesToQtsLayout)
{
    RichTextEdit editor;
    editor.resize(400, 300);
    QTextDocument* document = editor.document();
    ASSERT_TRUE(qobject_cast<EditorLayout*>(document->documentLayout()));
    QTextCursor cursor(document);
    cursor.insertText(QStringLiteral("before"));
    QTextFrameFormat boxed;
    boxed.setBorder(2);
    cursor.insertFrame(boxed);
    cursor.insertText(QStringLiteral("inside"));
    QTRY_VERIFY(!qobject_cast<EditorLayout*>(document->documentLayout()));
    const QRectF inside = document->documentLayout()->blockBoundingRect(document->findBlock(cursor.position()));
    EXPECT_GT(inside.top(), document->documentLayout()->blockBoundingRect(document->firstBlock()).bottom());
}

} // namespace
} // namespace scrivolt::test
