// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Paragraph attributes of the editor's selection: reads describe the paragraph at the
// selection start, writes change every paragraph the selection touches. Holds no values.

#include "document/EditorTypes.h"

#include <optional>

class QTextBlockFormat;

namespace scrivolt {

class RichTextEdit;

class ParagraphAttributes {
public:
    explicit ParagraphAttributes(RichTextEdit& editor);

    // Before the window exists this reads -1: the zero record's alignment field less one.
    ParagraphAlignment alignment() const;
    void setAlignment(ParagraphAlignment alignment);
    int firstIndent() const;
    void setFirstIndent(int points);
    int leftIndent() const;
    void setLeftIndent(int points);
    int rightIndent() const;
    void setRightIndent(int points);
    NumberingStyle numbering() const;
    void setNumbering(NumberingStyle numbering);
    int spaceBefore() const;
    void setSpaceBefore(int points);
    int spaceAfter() const;
    void setSpaceAfter(int points);
    int lineSpacing() const;
    void setLineSpacing(int points);
    SpacingRule lineSpacingRule() const;
    void setLineSpacingRule(SpacingRule rule);

private:
    ParaAttributes read() const;
    void mergeIntoSelectedBlocks(const QTextBlockFormat& format);
    // Points; an absent value keeps that indent of each paragraph.
    void writeIndents(std::optional<int> first, std::optional<int> left, std::optional<int> right);
    void writeLineSpacing(std::optional<SpacingRule> rule, std::optional<int> points);
    void attachList(NumberingStyle numbering);

    RichTextEdit& m_editor;
};

} // namespace scrivolt
