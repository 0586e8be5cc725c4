// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// What the RTF reader remembers per group and per table entry.

#include "document/TextModel.h"

#include <QColor>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace scrivolt {

// Where the text of a group goes.
enum class RtfDestination : unsigned char {
    Normal,    // the document
    Skip,      // nowhere; only braces count
    FontTable,
    ColorTable,
    StyleSheet,
    StyleEntry,
    ListTable,
    List,
    ListLevel,
    LevelText,
    ListOverrideTable,
    ListOverride,
    Pn,
    PnTextBefore,
    PnTextAfter,
    ListText, // {\pntext ...} or {\listtext ...}: a marker for readers without lists
    Picture,
    Object,
    ObjectClass,
    ObjectResult,
    FieldInstruction,
    ShapeInstance,
    ShapeProperty,
    ShapePropertyName,
    ShapePicture,
    Generator, // the name of the program that wrote the file
    Upr, // the ANSI twin of \upr; its \ud group resumes the outer destination
    NestTableProps, // the definition of a nested row, which comes at the row's end
};

// Groups the model keeps as their bytes.
enum class RtfKeep : unsigned char { None, HeaderFooter, Footnote };

struct RtfCharState {
    int font = -1; // -1: the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    bool protect = false;
    bool disabled = false;
    UnderlineType underline = ulNone;
    VerticalAlignment vertical = vpNormal;
    int foreColor = -1; // colour-table index; -1 automatic
    int backColor = -1;
    bool backFromCbOnly = false; // \cb without \chcbpat or \highlight, which Word ignores
    int link = -1; // index of a hyperlink target
    int keptField = -1; // the innermost other field whose result this is (reader's index)
    int offset = 0; // \up (positive) or \dn (negative), half-points
    int spacing = 0; // \expndtw: space added after each character, twips
    bool caps = false;
    bool smallCaps = false;
    bool outline = false;
    bool shadow = false;
    bool doubleStrike = false;
    ExactUnderline exactUnderline = ExactUnderline::None;
    int eastAsianFont = -1; // \af while \dbch is in force
    int complexFont = -1;   // \af while \rtlch is in force
    int language = 0;       // \lang; 0: the document's default

    bool operator==(const RtfCharState&) const = default;
};

struct RtfCharStateHash {
    std::size_t operator()(const RtfCharState& s) const
    {
        std::size_t h = std::hash<int>()(s.font);
        const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(std::size_t(s.halfPoints));
        mix(std::size_t(s.bold) | std::size_t(s.italic) << 1 | std::size_t(s.strike) << 2
            | std::size_t(s.hidden) << 3 | std::size_t(s.protect) << 4 | std::size_t(s.disabled) << 5
            | std::size_t(s.underline) << 8 | std::size_t(s.vertical) << 16);
        mix(std::size_t(s.foreColor));
        mix(std::size_t(s.backColor) * 2 + std::size_t(s.backFromCbOnly));
        mix(std::size_t(s.link));
        mix(std::size_t(s.keptField));
        mix(std::size_t(s.offset) * 131 + std::size_t(s.eastAsianFont));
        mix(std::size_t(s.spacing));
        mix(std::size_t(s.language) * 131 + std::size_t(s.complexFont));
        mix(std::size_t(s.caps) | std::size_t(s.smallCaps) << 1 | std::size_t(s.outline) << 2
            | std::size_t(s.shadow) << 3 | std::size_t(s.doubleStrike) << 4
            | std::size_t(s.exactUnderline) << 8);
        return h;
    }
};

// Old-style numbering ({\*\pn ...}) of a paragraph.
struct RtfPn {
    bool bullet = false;
    bool numbered = false;
    bool continuation = false;
    NumberingStyle style = nmArabic;
    int start = 1;
    int font = -1; // \pnf
    QString before;
    QString after;

    bool sameList(const RtfPn& o) const
    {
        return bullet == o.bullet && style == o.style && before == o.before && after == o.after;
    }
};

// A border as read: its colour still a colour-table index.
struct RtfBorder {
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    int width = 0;
    int color = -1;
    int space = 0;
    bool operator==(const RtfBorder&) const = default;
};

struct RtfParaState {
    ParagraphAlignment alignment = paLeft;
    int first = 0; // \fi, twips
    int left = 0;  // \li
    int right = 0;
    int before = 0;
    int after = 0;
    int lineSpacing = 0;
    bool lineMultiple = false;
    bool hasIndents = false;
    bool inTable = false;
    int tableDepth = -1; // \itap; -1 when not given
    bool pageBreakBefore = false;
    bool keepNext = false;     // \keepn
    bool keepTogether = false; // \keep
    int listOverride = 0; // \ls; 0 none
    int level = 0;
    bool hasPn = false;
    RtfPn pn;
    bool rtl = false;
    int shading = -1; // \cbpat colour index
    std::vector<TabStop> tabs;
    QTextOption::TabType tabType = QTextOption::LeftTab; // for the next \tx
    TabLeader leader = TabLeader::None;
    RtfBorder borders[4];
};

// Properties set directly since \pard or \plain: a style applied after them (Word
// writes \sN first, others later) must not override them.
enum RtfDirect : unsigned {
    DirectAlignment = 1u << 0,
    DirectIndents = 1u << 1,
    DirectRight = 1u << 2,
    DirectBefore = 1u << 3,
    DirectAfter = 1u << 4,
    DirectSpacing = 1u << 5,
    DirectFont = 1u << 8,
    DirectSize = 1u << 9,
    DirectForeColor = 1u << 10,
    DirectBackColor = 1u << 11,
};

struct RtfGroupState {
    RtfDestination destination = RtfDestination::Normal;
    RtfDestination resume = RtfDestination::Normal; // for \ud inside \upr
    bool ignorable = false; // \* seen: the next word must be one we know
    int uc = 1;
    int field = -1;   // index of the innermost field this group is in
    int styleId = -1; // in a style entry: the style it defines; -1 none
    unsigned direct = 0; // RtfDirect bits
    bool doubleByte = false; // \dbch in force: \af names the East Asian font
    bool complexRun = false; // \rtlch in force: \af names the complex scripts' font
    RtfKeep keep = RtfKeep::None; // a group whose bytes are kept as they came
    std::size_t openOffset = 0;
    RtfCharState chr;
    RtfParaState para;
    QString text; // text collected by destinations that keep it (level text, names)
};

struct RtfFont {
    QString name;
    int charset = -1;
    int codePage = 0; // \cpg, 0 when absent
    int family = 0;   // QFont::StyleHint of \froman, \fswiss...; AnyStyle for \fnil
    FontPitch pitch = fpDefault;
};

struct RtfColor {
    bool automatic = true;
    QColor color;
};

struct RtfListLevel {
    NumberingStyle numbering = nmArabic;
    bool none = false; // \levelnfc255: no marker
    int start = 1;
    QString prefix;
    QString suffix;
    int first = 0;
    int left = 0;
    bool hasIndents = false;
    QString bullet; // \leveltext of a bullet level, as decoded
    int font = -1;  // the level's \f
};

struct RtfList {
    int id = 0;
    std::vector<RtfListLevel> levels;
};

struct RtfStyle {
    RtfCharState chr;
    RtfParaState para;
};

} // namespace scrivolt
