// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/ParagraphAttributes.h"

#include "editor/RichTextEdit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <vector>

namespace scrivolt {

namespace {

// Spacing, line spacing and numbering styles other than bullets depend on the rich edit version
// being at least 2.
bool atLeastVersion2()
{
    return RichTextEdit::richEditVersion() >= 2;
}

} // namespace

ParagraphAttributes::ParagraphAttributes(RichTextEdit& editor) : m_editor(editor) {}

// Merging changes only the properties set in `format` and keeps each paragraph's others;
// `changeSelectedBlocks` calls the lambda once per paragraph the selection touches.
void ParagraphAttributes::mergeIntoSelectedBlocks(const QTextBlockFormat& format)
{
    m_editor.changeSelectedBlocks([&format](QTextCursor& c, const QTextBlock& b) {
        c.setPosition(b.position());
        c.mergeBlockFormat(format);
    });
}

ParaAttributes ParagraphAttributes::read() const
{
    ParaAttributes p;
    if (!m_editor.handleAllocated()) {
        // The zero record: its alignment field (value plus one) reads as -1.
        p.alignment = ParagraphAlignment(-1);
        return p;
    }
    const QTextDocument* doc = m_editor.document();
    // Only the paragraph at the selection start is read, so a selection over differently formatted
    // paragraphs reports the first one.
    p = readParaAttributes(doc->findBlock(m_editor.textCursor().selectionStart()));
    // Below version 2 the reads match what the setters allow: no spacing, single line spacing, and
    // any numbering reported as a bullet.
    if (!atLeastVersion2()) {
        p.spaceBefore = 0;
        p.spaceAfter = 0;
        p.lineSpacing = 0;
        p.lineSpacingRule = lsSingle;
        if (p.numbering != nmNone)
            p.numbering = nmBullet;
    }
    return p;
}

ParagraphAlignment ParagraphAttributes::alignment() const { return read().alignment; }

void ParagraphAttributes::setAlignment(ParagraphAlignment alignment)
{
    // In a right-to-left editor left and right are swapped before conversion; other alignments
    // pass unchanged.
    if (m_editor.layoutDirection() == Qt::RightToLeft) {
        if (alignment == paLeft)
            alignment = paRight;
        else if (alignment == paRight)
            alignment = paLeft;
    }
    QTextBlockFormat f;
    f.setAlignment(alignmentToQt(alignment));
    mergeIntoSelectedBlocks(f);
}

int ParagraphAttributes::firstIndent() const { return read().firstIndent; }
void ParagraphAttributes::setFirstIndent(int points) { writeIndents(points, std::nullopt, std::nullopt); }
int ParagraphAttributes::leftIndent() const { return read().leftIndent; }
void ParagraphAttributes::setLeftIndent(int points) { writeIndents(std::nullopt, points, std::nullopt); }
int ParagraphAttributes::rightIndent() const { return read().rightIndent; }
void ParagraphAttributes::setRightIndent(int points) { writeIndents(std::nullopt, std::nullopt, points); }

void ParagraphAttributes::writeIndents(std::optional<int> first, std::optional<int> left, std::optional<int> right)
{
    // Each paragraph keeps the indents not given: for setLeftIndent(10) its own first and right
    // indents are read back and written again with the new left one.
    m_editor.changeSelectedBlocks([&](QTextCursor& c, const QTextBlock& b) {
        // List membership is passed both to readIndents and to setIndents, since the stored form
        // of the indents depends on it.
        const bool inList = b.textList() != nullptr;
        Indents in = readIndents(b.blockFormat(), inList);
        if (first)
            in.firstTwips = pointsToTwips(*first);
        if (left)
            in.leftTwips = pointsToTwips(*left);
        if (right)
            in.rightTwips = pointsToTwips(*right);
        QTextBlockFormat f;
        setIndents(f, in, inList);
        c.setPosition(b.position());
        c.mergeBlockFormat(f);
    });
}

NumberingStyle ParagraphAttributes::numbering() const { return read().numbering; }

void ParagraphAttributes::setNumbering(NumberingStyle numbering)
{
    // Below version 2 every numbered style becomes a bullet.
    if (!atLeastVersion2() && numbering != nmNone)
        numbering = nmBullet;
    // The window is made first so that `leftIndent` below reads the paragraph and not the zero
    // record.
    m_editor.handleNeeded();
    // Removing numbering sets the left indent to 0; adding it raises a left indent under 10 points
    // to 10, so 4 becomes 10 and 12 stays.
    if (numbering == nmNone)
        setLeftIndent(0);
    else if (leftIndent() < 10)
        setLeftIndent(10);
    attachList(numbering);
}

void ParagraphAttributes::attachList(NumberingStyle numbering)
{
    // Blocks move between lists by their format's object index: Qt deletes a list as
    // soon as its last block leaves it, so no list pointer is used after a move.
    QTextDocument* doc = m_editor.document();
    // One list is chosen at the first selected paragraph and used for all of them; it stays null
    // when numbering is removed.
    QTextList* target = nullptr;
    QTextBlock last;
    m_editor.changeSelectedBlocks([&](QTextCursor& c, const QTextBlock& b) {
        last = b;
        const Indents in = readIndents(b.blockFormat(), b.textList() != nullptr);
        c.setPosition(b.position());
        if (numbering != nmNone && !target) {
            // Consecutive paragraphs of one kind count on: join the list above.
            QTextList* above = b.previous().textList();
            // Only a list of the same numbering is joined, so a bullet paragraph under a numbered
            // list starts a list of its own.
            if (above && numberingFor(above->format().style()) == numbering) {
                target = above;
            } else {
                QTextListFormat lf;
                lf.setStyle(listStyleFor(numbering));
                lf.setIndent(0); // our indents place the text; see setIndents
                target = c.createList(lf);
            }
        }
        QTextBlockFormat f = b.blockFormat();
        // Qt's own list indent level is zeroed so that only the margins from setIndents place the
        // text.
        f.setIndent(0);
        // Object index -1 takes the paragraph out of any list.
        f.setObjectIndex(target ? target->objectIndex() : -1);
        // The indents read before the move are written back for the new list membership, so the
        // paragraph keeps its indents.
        setIndents(f, in, target != nullptr);
        c.setBlockFormat(f);
    });
    // And the list below, which now continues this one.
    if (!target || !last.isValid())
        return;
    const QTextList* below = last.next().textList();
    // The list below is merged only when it has the same numbering and is not already the target.
    if (!below || below == target || numberingFor(below->format().style()) != numbering)
        return;
    // The blocks are copied first: `below` shrinks with each block moved and is deleted once
    // empty.
    std::vector<QTextBlock> blocks;
    for (int i = 0; i < below->count(); ++i)
        blocks.push_back(below->item(i));
    QTextCursor c(doc);
    // Joined to the previous edit block so that the merge is undone together with the change made
    // above.
    c.joinPreviousEditBlock();
    for (const QTextBlock& b : blocks) {
        QTextBlockFormat f = b.blockFormat();
        f.setObjectIndex(target->objectIndex());
        c.setPosition(b.position());
        c.setBlockFormat(f);
    }
    c.endEditBlock();
}

int ParagraphAttributes::spaceBefore() const { return read().spaceBefore; }

void ParagraphAttributes::setSpaceBefore(int points)
{
    // Ignored below version 2, like the other spacing setters.
    if (!atLeastVersion2())
        return;
    QTextBlockFormat f;
    // Points are turned into twips and then into pixels, which Qt stores as the top margin.
    f.setTopMargin(twipsToPixels(pointsToTwips(points)));
    mergeIntoSelectedBlocks(f);
}

int ParagraphAttributes::spaceAfter() const { return read().spaceAfter; }

void ParagraphAttributes::setSpaceAfter(int points)
{
    if (!atLeastVersion2())
        return;
    QTextBlockFormat f;
    f.setBottomMargin(twipsToPixels(pointsToTwips(points)));
    mergeIntoSelectedBlocks(f);
}

int ParagraphAttributes::lineSpacing() const { return read().lineSpacing; }
void ParagraphAttributes::setLineSpacing(int points) { writeLineSpacing(std::nullopt, points); }
SpacingRule ParagraphAttributes::lineSpacingRule() const { return read().lineSpacingRule; }
void ParagraphAttributes::setLineSpacingRule(SpacingRule rule) { writeLineSpacing(rule, std::nullopt); }

void ParagraphAttributes::writeLineSpacing(std::optional<SpacingRule> rule, std::optional<int> points)
{
    if (!atLeastVersion2())
        return;
    // The window is made first so that the selection start's block format can be read below.
    m_editor.handleNeeded();
    // Rule and value travel together: the one not written keeps the paragraph's value.
    const QTextBlockFormat current =
        m_editor.document()->findBlock(m_editor.textCursor().selectionStart()).blockFormat();
    const auto currentRule = SpacingRule(current.intProperty(BlockProp::LineSpacingRule));
    const int currentTwips = current.intProperty(BlockProp::LineSpacingTwips);
    QTextBlockFormat f;
    // setLineSpacing(12) keeps the rule of the paragraph at the selection start and pairs it with
    // 12 points; every selected paragraph gets that pair, even those whose own rule differed.
    scrivolt::setLineSpacing(f, rule.value_or(currentRule), points ? pointsToTwips(*points) : currentTwips);
    mergeIntoSelectedBlocks(f);
}

} // namespace scrivolt
