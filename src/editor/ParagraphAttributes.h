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
    TParaAlignment Alignment() const;
    void SetAlignment(TParaAlignment alignment);
    int FirstIndent() const;
    void SetFirstIndent(int points);
    int LeftIndent() const;
    void SetLeftIndent(int points);
    int RightIndent() const;
    void SetRightIndent(int points);
    TNumbering Numbering() const;
    void SetNumbering(TNumbering numbering);
    int SpaceBefore() const;
    void SetSpaceBefore(int points);
    int SpaceAfter() const;
    void SetSpaceAfter(int points);
    int LineSpacing() const;
    void SetLineSpacing(int points);
    TLineSpacingRule LineSpacingRule() const;
    void SetLineSpacingRule(TLineSpacingRule rule);

private:
    ParaAttributes read() const;
    void mergeIntoSelectedBlocks(const QTextBlockFormat& format);
    // Points; an absent value keeps that indent of each paragraph.
    void writeIndents(std::optional<int> first, std::optional<int> left, std::optional<int> right);
    void writeLineSpacing(std::optional<TLineSpacingRule> rule, std::optional<int> points);
    void attachList(TNumbering numbering);

    RichTextEdit& m_editor;
};

} // namespace scrivolt
