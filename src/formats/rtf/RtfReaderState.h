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
    Upr, // the ANSI twin of \upr; its \ud group resumes the outer destination
};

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
    int link = -1; // index of a hyperlink target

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
        mix(std::size_t(s.backColor));
        mix(std::size_t(s.link));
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
    QString before;
    QString after;

    bool sameList(const RtfPn& o) const
    {
        return bullet == o.bullet && style == o.style && before == o.before && after == o.after;
    }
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
    bool pageBreakBefore = false;
    int listOverride = 0; // \ls; 0 none
    int level = 0;
    bool hasPn = false;
    RtfPn pn;
};

struct RtfGroupState {
    RtfDestination destination = RtfDestination::Normal;
    RtfDestination resume = RtfDestination::Normal; // for \ud inside \upr
    bool ignorable = false; // \* seen: the next word must be one we know
    int uc = 1;
    int field = -1;   // index of the innermost field this group is in
    int styleId = -1; // in a style entry: the style it defines; -1 none
    std::size_t openOffset = 0;
    RtfCharState chr;
    RtfParaState para;
    QString text; // text collected by destinations that keep it (level text, names)
};

struct RtfFont {
    QString name;
    int charset = -1;
    int codePage = 0; // \cpg, 0 when absent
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
