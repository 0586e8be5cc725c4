// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/DocumentCopy.h"

#include "document/TextModel.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

// Everything the walk must reproduce: formatted runs, a list, a table with merged cells
// and a nested table, a picture, a page break and a trailing paragraph.
void buildMixed(QTextDocument& document)
{
    QTextCursor cursor(&document);
    QTextCharFormat bold = defaultCharFormat();
    bold.setFontWeight(QFont::Bold);
    // A custom property on the bold run checks that non-Qt properties are copied too.
    bold.setProperty(CharProp::Protected, true);
    cursor.insertText(QStringLiteral("Plain and "), defaultCharFormat());
    cursor.insertText(QStringLiteral("bold"), bold);

    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDecimal);
    cursor.insertBlock(QTextBlockFormat(), defaultCharFormat());
    cursor.createList(list);
    cursor.insertText(QStringLiteral("one"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("two"));

    QTextBlockFormat plain;
    cursor.insertBlock(plain, defaultCharFormat());
    QTextTable* table = cursor.insertTable(3, 3);
    // The first two cells of row 0 are merged into one spanning two columns.
    table->mergeCells(0, 0, 1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("wide"));
    table->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("left"));
    QTextCursor inner = table->cellAt(2, 2).firstCursorPosition();
    inner.insertText(QStringLiteral("outer"));
    // A 1×2 table is nested inside cell (2,2), after the text "outer".
    inner.insertTable(1, 2)->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("in"));

    cursor = table->lastCursorPosition();
    // Moves the cursor past the table to the block that follows it.
    cursor.movePosition(QTextCursor::NextBlock);
    // A 120×120 picture with empty data, so the copy must carry the image resource it registers.
    cursor.insertImage(makePictureFormat(&document, PictureType::Bmp, QByteArray(), 120, 120));
    QTextBlockFormat breakBefore;
    breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(breakBefore, defaultCharFormat());
    cursor.insertText(QStringLiteral("After the break"));
}

TEST(DocumentCopyTest, WalkReproducesPositionsFormatsListsTablesAndPictures)
{
    QTextDocument source;
    buildMixed(source);
    QTextDocument copy;
    copyDocumentContent(source, copy);

    // Equal character and block counts plus equal raw text make the block positions line up one
    // for one.
    ASSERT_EQ(copy.characterCount(), source.characterCount());
    ASSERT_EQ(copy.blockCount(), source.blockCount());
    EXPECT_EQ(copy.toRawText(), source.toRawText());
    for (QTextBlock a = source.begin(), b = copy.begin(); a.isValid(); a = a.next(), b = b.next()) {
        SCOPED_TRACE(a.text().toStdString());
        EXPECT_EQ(b.position(), a.position());
        EXPECT_EQ(b.blockFormat().pageBreakPolicy(), a.blockFormat().pageBreakPolicy());
        EXPECT_EQ(b.textList() != nullptr, a.textList() != nullptr);
        if (a.textList()) {
            EXPECT_EQ(b.textList()->itemNumber(b), a.textList()->itemNumber(a));
        }
        EXPECT_EQ(QTextCursor(b).currentTable() != nullptr, QTextCursor(a).currentTable() != nullptr);
        for (auto i = a.begin(), j = b.begin(); !i.atEnd(); ++i, ++j) {
            // The copy may not run out of fragments before the source does.
            ASSERT_FALSE(j.atEnd());
            EXPECT_EQ(j.fragment().text(), i.fragment().text());
            EXPECT_EQ(j.fragment().charFormat(), i.fragment().charFormat());
        }
    }
    // The merged cell and the picture's image came along.
    QTextTable* table = QTextCursor(copy.findBlock(source.toRawText().indexOf(u"wide"))).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    for (QTextBlock b = copy.begin(); b.isValid(); b = b.next()) {
        for (auto i = b.begin(); !i.atEnd(); ++i) {
            const QTextCharFormat f = i.fragment().charFormat();
            if (f.isImageFormat()) {
                const QUrl name(f.toImageFormat().name());
                // A valid resource means the image reached the copy's own document and is not just
                // referenced by name.
                EXPECT_TRUE(copy.resource(QTextDocument::ImageResource, name).isValid());
            }
        }
    }
}

TEST(DocumentCopyTest, ASteppedCopyEqualsTheWholeCopyAcrossItsSteps)
{
    QTextDocument source;
    buildMixed(source);
    // One list whose items lie further apart than a step copies, so that the list must
    // carry over from one step to the next.
    QTextCursor cursor(&source);
    cursor.movePosition(QTextCursor::End);
    QTextList* list = nullptr;
    for (int i = 0; i < 60; ++i) {
        cursor.insertBlock(QTextBlockFormat(), defaultCharFormat());
        cursor.insertText(QStringLiteral("paragraph %1").arg(i));
        // Items at paragraphs 0, 20 and 40 are three members of one upper-alpha list, 20
        // paragraphs apart.
        if (i % 20 == 0) {
            if (list)
                list->add(cursor.block());
            else
                list = cursor.createList(QTextListFormat::ListUpperAlpha);
        }
    }
    QTextDocument whole;
    copyDocumentContent(source, whole);

    QTextDocument stepped;
    SteppedDocumentCopy copy(source, stepped);
    int steps = 1;
    // A zero time budget makes each call do as little as it can. step returns true on the call
    // that finishes, and steps already counts that call.
    while (!copy.step(std::chrono::nanoseconds(0)))
        ++steps;
    // More than three steps shows that the copy was split, so the list has to cross step
    // boundaries.
    EXPECT_GT(steps, 3);
    ASSERT_EQ(stepped.toRawText(), whole.toRawText());
    for (QTextBlock a = whole.begin(), b = stepped.begin(); a.isValid(); a = a.next(), b = b.next()) {
        SCOPED_TRACE(a.text().toStdString());
        EXPECT_EQ(b.blockFormat(), a.blockFormat());
        ASSERT_EQ(b.textList() != nullptr, a.textList() != nullptr);
        if (a.textList()) {
            // Matching item text shows that the list's numbering carried on across steps and did
            // not restart.
            EXPECT_EQ(b.textList()->itemText(b), a.textList()->itemText(a));
        }
        for (auto i = a.begin(), j = b.begin(); !i.atEnd(); ++i, ++j) {
            ASSERT_FALSE(j.atEnd());
            EXPECT_EQ(j.fragment().charFormat(), i.fragment().charFormat());
        }
    }
}

// Leaves hidden text out and reports what it left, as the layout's copy does.
class OmitHidden final : public CopyPolicy {
public:
    // Hidden runs and whole paragraphs starting with "Gone" are left out; each gap is recorded
    // with its position and length.
    bool omits(const QTextCharFormat& f) const override { return f.boolProperty(CharProp::Hidden); }
    bool omitsParagraph(const QTextBlock& b) const override
    {
        return b.text().startsWith(u"Gone");
    }
    void omitted(int position, int length) override { gaps.push_back({position, length}); }
    std::vector<std::pair<int, int>> gaps;
};

TEST(DocumentCopyTest, PiecesCutParagraphsAtSpacesAndLeaveOutWhatThePolicyOmits)
{
    QTextDocument source;
    QTextCursor cursor(&source);
    QTextBlockFormat indented;
    indented.setTextIndent(30);
    indented.setTopMargin(12);
    indented.setBottomMargin(8);
    cursor.setBlockFormat(indented);
    QTextCharFormat hidden = defaultCharFormat();
    hidden.setProperty(CharProp::Hidden, true);
    cursor.insertText(QStringLiteral("alpha beta "), defaultCharFormat());
    cursor.insertText(QStringLiteral("secret "), hidden);
    cursor.insertText(QStringLiteral("gamma delta"), defaultCharFormat());
    cursor.insertBlock(QTextBlockFormat(), defaultCharFormat());
    cursor.insertText(QStringLiteral("Gone entirely"));
    cursor.insertBlock(QTextBlockFormat(), defaultCharFormat());
    cursor.insertText(QStringLiteral("last"));

    const QTextBlock first = source.begin();
    // "alpha beta secret gamma delta": cut at the spaces after "beta" and "gamma".
    std::vector<CopyPiece> pieces;
    // The text is 29 characters long with "secret " at 11 to 17, so the pieces give "alpha beta",
    // "gamma" once the hidden run is dropped, and "delta". The spaces at 10 and 23 are not in any
    // piece.
    for (auto [from, to] : {std::pair{0, 10}, std::pair{11, 23}, std::pair{24, 29}})
        pieces.push_back({nullptr, first, from, to});
    // Length minus one takes the whole paragraph without its separator.
    pieces.push_back({nullptr, first.next(), 0, first.next().length() - 1});
    pieces.push_back({nullptr, source.lastBlock(), 0, 4});

    QTextDocument copy;
    OmitHidden policy;
    copyDocumentPieces(source, pieces, copy, policy);

    EXPECT_EQ(copy.toRawText(), QStringLiteral("alpha beta\u2029gamma\u2029delta\u2029last"));
    using Gap = std::pair<int, int>;
    // The hidden run is 7 characters at 11. The "Gone" paragraph's 13 characters plus the
    // separator before it make a gap of 14 that starts one position before the paragraph.
    EXPECT_EQ(policy.gaps, (std::vector<Gap>{{11, 7}, {first.next().position() - 1, 14}}));
    int omitted = 0;
    for (const Gap& gap : policy.gaps)
        omitted += gap.second;
    // Counts balance: the source has 29+1+13+1+4+1 = 49 characters, and the copy has
    // 10+1+5+1+5+1+4+1 = 28 plus 21 omitted. The two dropped spaces reappear as the copy's new
    // separators.
    EXPECT_EQ(copy.characterCount() + omitted, source.characterCount());
    // Only the first piece starts the paragraph, only the last ends it.
    const QTextBlock a = copy.begin();
    const QTextBlock b = a.next();
    const QTextBlock c = b.next();
    EXPECT_EQ(a.blockFormat().textIndent(), 30);
    EXPECT_EQ(a.blockFormat().topMargin(), 12);
    EXPECT_EQ(a.blockFormat().bottomMargin(), 0);
    EXPECT_EQ(b.blockFormat().textIndent(), 0);
    EXPECT_EQ(b.blockFormat().topMargin(), 0);
    // The first block keeps the indent and top margin but loses the bottom margin; the middle
    // block has neither; the last block takes the bottom margin of 8.
    EXPECT_EQ(c.blockFormat().bottomMargin(), 8);
}

class SkipShaping final : public CopyPolicy {
public:
    bool skipsNeedlessShaping() const override { return true; }
    void omitted(int, int) override {}
};

// Shaping is skipped only where it could change nothing but ligatures and kerning: joining
// scripts, combining marks and soft hyphens laid out unshaped draw wrongly.
TEST(DocumentCopyTest, OnlyTextThatNeedsNoShapingIsLaidOutUnshaped)
{
    const struct {
        const char16_t* text;
        bool unshaped;
    } cases[] = {
        {u"office fifl \u00e9t\u00e9 \u201cquoted\u201d \u2013 \u20ac5", true},
        {u"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac \u041f\u0440\u0438", true},
        {u"\uf041\uf0b7 line\u2028break", true},
        {u"\u0645\u0631\u062d\u0628\u0627", false},
        {u"\u05e9\u05c1\u05b8\u05dc", false},
        {u"e\u0301", false},
        {u"infor\u00admation", false},
        {u"\u0928\u092e\u0938\u094d\u0924\u0947", false},
        {u"\U0001F600", false},
    };
    QTextDocument source;
    QTextCursor cursor(&source);
    std::vector<CopyPiece> pieces;
    for (const auto& c : cases) {
        // Every case after the first gets a new block; the first fills the empty block the
        // document starts with.
        if (&c != cases)
            cursor.insertBlock(QTextBlockFormat(), defaultCharFormat());
        cursor.insertText(QString::fromUtf16(c.text), defaultCharFormat());
        // The free function must agree with what the copy decides for the same text.
        EXPECT_EQ(needsNoShaping(QString::fromUtf16(c.text)), c.unshaped)
            << QString::fromUtf16(c.text).toStdString();
        pieces.push_back({nullptr, cursor.block(), 0, cursor.block().length() - 1});
    }
    QTextDocument copy;
    SkipShaping policy;
    copyDocumentPieces(source, pieces, copy, policy);
    QTextBlock block = copy.begin();
    for (const auto& c : cases) {
        ASSERT_TRUE(block.isValid());
        // An unshaped block carries PreferNoShaping in its first fragment's style strategy.
        const bool unshaped = block.begin().fragment().charFormat().fontStyleStrategy()
                              & QFont::PreferNoShaping;
        EXPECT_EQ(unshaped, c.unshaped) << block.text().toStdString();
        block = block.next();
    }
    // A copy made without the policy keeps Qt's shaping everywhere.
    QTextDocument whole;
    copyDocumentContent(source, whole);
    EXPECT_FALSE(whole.begin().begin().fragment().charFormat().fontStyleStrategy()
                 & QFont::PreferNoShaping);
}

class BareSpaces final : public CopyPolicy {
public:
    bool underlinesWordsOnly() const override { return true; }
    void omitted(int, int) override {}
};

// Qt underlines a run's spaces too: a words-only underline is cut at them in the copy.
TEST(DocumentCopyTest, AWordsOnlyUnderlineLeavesTheSpacesBare)
{
    QTextDocument source;
    QTextCursor cursor(&source);
    QTextCharFormat words = defaultCharFormat();
    words.setFontUnderline(true);
    // The same underlined format gets two kinds: words-only here, and single for the run that
    // follows.
    words.setProperty(CharProp::UnderlineKind, int(ulWord));
    QTextCharFormat single = words;
    single.setProperty(CharProp::UnderlineKind, int(ulSingle));
    cursor.insertText(QStringLiteral("two  words\tend"), words);
    cursor.insertText(QStringLiteral(" all under"), single);
    const std::vector<CopyPiece> pieces{{nullptr, source.begin(), 0, source.begin().length() - 1}};

    QTextDocument copy;
    BareSpaces policy;
    copyDocumentPieces(source, pieces, copy, policy);
    QStringList underlined;
    QStringList bare;
    for (auto it = copy.begin().begin(); !it.atEnd(); ++it)
        (it.fragment().charFormat().fontUnderline() ? underlined : bare) << it.fragment().text();
    // The words-only run is cut at its double space and tab. The single run keeps its leading
    // space underlined.
    EXPECT_EQ(underlined, (QStringList{"two", "words", "end", " all under"}));
    EXPECT_EQ(bare, (QStringList{"  ", "\t"}));
    // Only formats are split; the text itself is copied unchanged.
    EXPECT_EQ(copy.toPlainText(), source.toPlainText());
}

} // namespace
} // namespace scrivolt
