// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Pagination and page rendering through the range formatter, on a long mixed document
// built directly in a QTextDocument (deterministic, the shape of the 2,000-page book):
//   bench_pagination
// prints the time to paginate 400 and 2,000 pages (Letter, one-inch margins, measured
// at 300 dpi, layout included), their ratio, and the time to render one page onto a
// 693 x 950 image as the export commands do.

#include "editor/RangeFormatter.h"
#include "editor/TextModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace scrivolt;

class BookBuilder {
public:
    // About 14 paragraphs make a page of this mix.
    std::unique_ptr<QTextDocument> build(int paragraphs)
    {
        auto document = std::make_unique<QTextDocument>();
        document->setUndoRedoEnabled(false);
        QTextCursor cursor(document.get());
        cursor.beginEditBlock();
        bool first = true;
        for (int n = 0; n < paragraphs;) {
            if (n % 97 == 50) {
                table(cursor);
                n += 12;
            } else if (n % 41 == 20) {
                list(cursor, n % 2 == 0);
                n += 5;
            } else {
                QTextBlockFormat block = paragraphFormat();
                if (n % 650 == 649)
                    block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                if (first)
                    cursor.setBlockFormat(block);
                else
                    cursor.insertBlock(block, base_);
                const int runs = 5 + int(random(5));
                for (int i = 0; i < runs; ++i)
                    cursor.insertText(words(4 + int(random(7))) + QLatin1Char(' '), runFormat());
                ++n;
            }
            first = false;
        }
        cursor.endEditBlock();
        return document;
    }

private:
    std::uint32_t random(std::uint32_t below)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % below;
    }

    QString words(int count)
    {
        static const char* const vocabulary[] = {
            "the", "document", "paragraph", "of", "and", "formatting", "print", "preview",
            "text", "font", "a", "page", "editor", "in", "with", "rich", "format", "line",
            "to", "margin", "is", "header", "footer", "for", "table", "cell", "list",
            "number", "bullet", "colour", "size", "style", "on", "word", "processor",
            "café", "naïve", "€", "résumé", "spacing"};
        QString text;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                text += QLatin1Char(' ');
            text += QString::fromUtf8(vocabulary[random(std::size(vocabulary))]);
        }
        return text;
    }

    QTextCharFormat runFormat()
    {
        QTextCharFormat f = base_;
        const std::uint32_t face = random(10);
        f.setFontFamilies({face < 6   ? QStringLiteral("Arial")
                           : face < 8 ? QStringLiteral("Times New Roman")
                           : face < 9 ? QStringLiteral("Courier New")
                                      : QStringLiteral("Georgia")});
        static const double sizes[] = {11, 11, 11, 12, 10, 14};
        f.setFontPointSize(sizes[random(6)]);
        if (random(5) == 0)
            f.setFontWeight(QFont::Bold);
        if (random(6) == 0)
            f.setFontItalic(true);
        if (random(12) == 0)
            f.setFontUnderline(true);
        if (random(8) == 0)
            f.setForeground(QColor(192, 0, 0));
        return f;
    }

    QTextBlockFormat paragraphFormat()
    {
        static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft,
                                                   Qt::AlignJustify, Qt::AlignHCenter,
                                                   Qt::AlignRight};
        QTextBlockFormat f;
        f.setAlignment(alignments[random(6)]);
        f.setBottomMargin(twipsToPixels(120));
        if (random(5) == 0)
            f.setTextIndent(twipsToPixels(360));
        if (random(10) == 0) {
            f.setLeftMargin(twipsToPixels(720));
            f.setRightMargin(twipsToPixels(360));
        }
        return f;
    }

    void list(QTextCursor& cursor, bool bullets)
    {
        QTextListFormat style;
        style.setStyle(bullets ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal);
        QTextList* list = nullptr;
        for (int item = 0; item < 5; ++item) {
            cursor.insertBlock(QTextBlockFormat(), base_);
            if (list)
                list->add(cursor.block());
            else
                list = cursor.createList(style);
            cursor.insertText(words(4 + int(random(7))), runFormat());
        }
    }

    void table(QTextCursor& cursor)
    {
        cursor.insertBlock(QTextBlockFormat(), base_);
        QTextTableFormat format;
        format.setBorder(1);
        format.setCellPadding(4);
        QTextTable* table = cursor.insertTable(4, 3, format);
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 3; ++column) {
                QTextCharFormat f = base_;
                if (row == 0)
                    f.setFontWeight(QFont::Bold);
                table->cellAt(row, column).firstCursorPosition().insertText(
                    words(1 + int(random(3))), f);
            }
        }
        cursor = table->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
    }

    QTextCharFormat base_ = defaultCharFormat();
    std::uint32_t state_ = 20260101u;
};

const QRect kLetter(0, 0, 12240, 15840);
const QRect kLetterArea(1440, 1440, 12240 - 2 * 1440, 15840 - 2 * 1440);

struct Pagination {
    int pages = 0;
    double seconds = 0;
};

Pagination paginate(const QTextDocument& document)
{
    RangeFormatter formatter(document);
    QElapsedTimer timer;
    timer.start();
    Pagination result;
    const int length = formatter.textLength();
    for (int position = 0;;) {
        ++result.pages;
        position = formatter.formatRange(nullptr, 300, kLetterArea, kLetter, position, -1, false);
        if (position >= length)
            break;
    }
    formatter.release();
    result.seconds = timer.nsecsElapsed() / 1e9;
    return result;
}

// The page surface and text rectangle of the image exports at 96 dpi.
void renderPages(const QTextDocument& document)
{
    const QRect area(28800 / 96, 28800 / 96, 969120 / 96 - 28800 / 96,
                     1339200 / 96 - 28800 / 96);
    RangeFormatter formatter(document);
    std::vector<int> starts{0};
    for (int i = 0; i < 40; ++i)
        starts.push_back(formatter.formatRange(nullptr, 96, area, area, starts.back(), -1, false));

    QImage page(693, 950, QImage::Format_RGB32);
    QElapsedTimer timer;
    timer.start();
    const int rounds = 5;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
            page.fill(Qt::white);
            QPainter painter(&page);
            formatter.formatRange(&painter, 96, area, area, starts[i], -1, true);
        }
    }
    const double perPage = timer.nsecsElapsed() / 1e6 / (rounds * double(starts.size() - 1));
    std::printf("render one page onto 693 x 950 at 96 dpi: %.2f ms (limit 20 ms)\n", perPage);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    BookBuilder small;
    BookBuilder large;
    const std::unique_ptr<QTextDocument> short_ = small.build(27800 / 5);
    const std::unique_ptr<QTextDocument> long_ = large.build(27800);
    std::printf("documents: %d and %d characters\n", short_->characterCount(),
                long_->characterCount());

    // Best of three, so a stray pause of the machine does not count.
    Pagination a{0, 1e9}, b{0, 1e9};
    for (int i = 0; i < 3; ++i) {
        const Pagination x = paginate(*short_);
        const Pagination y = paginate(*long_);
        if (x.seconds < a.seconds)
            a = x;
        if (y.seconds < b.seconds)
            b = y;
    }
    std::printf("paginate %d pages: %.3f s (%.3f s per 1,000 pages)\n", a.pages, a.seconds,
                a.seconds * 1000 / a.pages);
    std::printf("paginate %d pages: %.3f s (%.3f s per 1,000 pages, limit 1 s)\n", b.pages,
                b.seconds, b.seconds * 1000 / b.pages);
    std::printf("ratio %.2f for %.2f times the pages (limit 5.5)\n", b.seconds / a.seconds,
                double(b.pages) / a.pages);
    renderPages(*long_);
    return 0;
}
