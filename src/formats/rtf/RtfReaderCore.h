// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "document/DocumentSettings.h"
#include "document/KeptField.h"
#include "document/KeptRtfGroup.h"
#include "document/PageSetup.h"
#include "formats/rtf/RtfCodePages.h"
#include "formats/rtf/RtfKeywords.h"
#include "formats/rtf/RtfReaderBuilder.h"
#include "formats/rtf/RtfReaderState.h"
#include "formats/rtf/RtfTokenizer.h"

#include <QByteArray>
#include <QStringList>
#include <QTextImageFormat>

#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

class QTextCursor;
class QTextDocument;

namespace scrivolt {

// Interprets RTF tokens: a stack of group states, the document's tables, and the
// destinations, feeding text and paragraphs to the builder.
class RtfReaderCore {
public:
    RtfReaderCore(const QByteArray& data, QTextCursor& cursor);

    void read();
    // The page the input describes; none when it names no page size or margin.
    std::optional<PageSetup> pageSetup() const;
    // Default tab distance and the kind of writer the input came from.
    DocumentSettings settings() const;
    // The first section's page headers and footers, as read.
    const std::vector<KeptRtfGroup>& headerFooterParts() const { return m_headerFooterParts; }

private:
    struct Picture {
        std::optional<PictureType> type;
        bool unsupported = false;
        int width = 0; // \picw, \pich: pixels for bitmaps, 0.01 mm for metafiles
        int height = 0;
        int goalWidth = 0;
        int goalHeight = 0;
        int scaleX = 100;
        int scaleY = 100;
        int crop[4] = {0, 0, 0, 0}; // left, right, top, bottom
        QByteArray data;
        int nibble = -1;
    };
    struct Object {
        std::size_t openOffset = 0;
        QString className;
        std::optional<QTextImageFormat> result;
        int width = 0;
        int height = 0;
        int scaleX = 100;
        int scaleY = 100;
    };
    struct Field {
        QString instruction;
        int link = -1;
        int kept = -1; // in m_keptFields, when the field is no link
        qint64 charactersAtResult = -1;
    };

    RtfGroupState& top() { return m_stack.back(); }

    void handle(const RtfToken& token);
    void text(std::string_view bytes);
    void hexByte(unsigned char byte);
    void symbol(char c);
    void controlWord(const RtfToken& token);
    bool destination(RtfKw id);
    void formatting(RtfKw id, const RtfToken& token, int value);
    void groupOpen(const RtfToken& token);
    void groupClose(const RtfToken& token);
    void closed(const RtfGroupState& group, std::size_t endOffset);

    void appendBytes(std::string_view bytes);
    void flushBytes();
    void resolveSurrogate();
    bool unicode(int value); // false when the value is no UTF-16 unit
    void deliver(const QString& text);
    int codePage();

    void fontName(const QString& text);
    void finishFont();
    const RtfFont* fontFor(int id) const;
    QColor colorAt(int index) const;
    void colorEntryEnd();
    int formatFor(const RtfCharState& state);
    void applyStyle(int id);

    void endParagraph(int depth);
    void endRow(int depth);
    RtfParagraphFormat paragraphFormat();
    bool listFormat(const RtfParaState& para, RtfParagraphFormat& out, bool& usesPn);
    void levelText(const QString& text);
    QString bulletOf(const QString& text, int fontId) const;
    void keepBulletFace(QTextListFormat& list, const QString& text, int fontId);
    void borderWord(RtfKw id, int value);
    void pageWord(RtfKw id, int value);

    void pictureHex(std::string_view bytes);
    void finishPicture(RtfDestination parent);
    void finishObject(std::size_t endOffset);
    void finishInstruction(int field, const RtfGroupState& group, std::size_t endOffset, RtfGroupState& parent);
    void finishField(int field, const RtfGroupState& group);
    KeptRtfGroup keptGroup(const RtfGroupState& group, std::size_t endOffset) const;
    int charStyleId(std::size_t offset) const;
    void keepHeaderFooter(const RtfGroupState& group, std::size_t endOffset);
    void keepFootnote(const RtfGroupState& group, std::size_t endOffset);

    const QByteArray& m_data;
    QTextDocument* m_document;
    RtfReaderBuilder m_builder;
    RtfCodePages m_codePages;
    RtfTokenizer m_tokenizer;

    std::vector<RtfGroupState> m_stack;
    int m_overflow = 0; // groups opened beyond the depth limit
    int m_skip = 0;     // characters still to skip after \u
    bool m_done = false;
    bool m_truncated = false;

    QByteArray m_pending; // text bytes not yet decoded
    char16_t m_highSurrogate = 0;

    int m_ansiCodePage = 1252;
    int m_defaultFont = 0;
    std::unordered_map<int, RtfFont> m_fonts;
    int m_fontEntry = -1;
    bool m_inFontEntry = false;
    std::vector<int> m_fontOrder; // font numbers in the table's order
    bool m_baseStyle = false;     // the style sheet defined the base paragraph style
    std::vector<RtfColor> m_colors;
    RtfColor m_colorEntry;
    std::unordered_map<int, RtfStyle> m_styles;
    std::unordered_map<int, RtfList> m_lists;
    std::unordered_map<int, int> m_overrides; // \ls to \listid
    RtfList m_list;
    RtfListLevel m_level;
    int m_overrideList = 0;
    int m_overrideLs = 0;
    std::map<std::pair<int, int>, int> m_listKeys; // (\ls, \ilvl) to builder list
    int m_nextListKey = 0;
    int m_pnListKey = -1; // the list of the previous paragraph, when it was a \pn list
    RtfPn m_pnList;
    bool m_pageBreakPending = false;
    bool m_sectionBreakPending = false; // \sect: the next section starts a page unless \sbknone

    std::unordered_map<RtfCharState, int, RtfCharStateHash> m_formats;
    QStringList m_links;
    std::vector<Field> m_fields;
    struct ReadField {
        KeptField field;
        int outer = -1; // the field whose result holds this one
    };
    std::vector<ReadField> m_keptFields;
    Picture m_picture;
    std::optional<Object> m_object;
    QString m_shapeProperty;
    bool m_shapeHadPicture = false;

    RtfRowFormat m_row;
    RtfCellFormat m_cell; // the cell whose \cellx is still to come
    std::array<RtfBorder, 4> m_cellBorders;
    std::array<RtfBorder, 4> m_rowBorders;
    std::array<int, 4> m_cellPadUnit = {3, 3, 3, 3};
    int m_cellBackground = -1;
    int m_borderTarget = -1; // what \brdr* words describe: see the keyword table
    // The definition of the row around a nested row's, whose words come inside that
    // row: kept aside while the nested one is read.
    struct RowDefinition {
        RtfRowFormat row;
        RtfCellFormat cell;
        std::array<RtfBorder, 4> cellBorders;
        std::array<RtfBorder, 4> rowBorders;
        std::array<int, 4> cellPadUnit;
        int cellBackground;
        int borderTarget;
    };
    std::optional<RowDefinition> m_outerRow;

    std::array<std::optional<int>, 6> m_page; // paper width, height, margins l r t b
    bool m_landscape = false;
    bool m_pageSeen = false;
    bool m_firstSectionDone = false;
    std::optional<int> m_defaultTab;
    std::optional<QString> m_generator;
    std::optional<int> m_eastAsianFont; // \stshfdbch
    int m_defaultLanguage = 0; // \deflang
    bool m_htmlAutoSpacing = false;
    bool m_widowControl = false;
    bool m_titlePage = false;
    bool m_facingPages = false;
    std::vector<KeptRtfGroup> m_headerFooterParts;
    std::unordered_map<int, std::pair<std::size_t, std::size_t>> m_charStyleEntries; // \cs to its bytes
    int m_footnotes = 0;
    qint64 m_footnoteMark = -1; // the character count right after the last \chftn
    qsizetype m_footnoteMarkLength = 0;
    RtfCharState m_footnoteMarkState;
};

} // namespace scrivolt
