// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The canonical dump of a document: one compact JSON object per paragraph, one per
// line, with the paragraph's attributes and its runs as the attribute objects read
// them. Tests and fidelity checks compare documents through it, so its format stays
// stable:
//
// {"Alignment":"paLeft","FirstIndent":0,"LeftIndent":0,"RightIndent":0,"SpaceBefore":0,
//  "SpaceAfter":0,"LineSpacing":0,"LineSpacingRule":"lsSingle","Numbering":"nmNone",
//  "Table":null,["PageBreak":true,]"Runs":[...]}
//
// "Table" is {"Row":r,"Cell":c} for a paragraph in a table cell. "PageBreak" appears
// only on a paragraph that starts a new page. A run is a maximal stretch of one
// character format:
// {"Text":"Hello","Name":"Arial","Size":11,"Style":["fsBold"],"UnderlineKind":"ulNone",
//  "Color":"clWindowText","BackColor":"clWindow","VerticalPosition":"vpNormal",
//  "Protected":false,"Hidden":false,"Disabled":false,"Charset":0[,"Link":"target"]}
// Colours are "#RRGGBB" or the automatic "clWindowText"/"clWindow". A picture is its
// own run {"Picture":"png","WidthTwips":w,"HeightTwips":h}, an embedded object
// {"Object":"class name"}. Keys that appear only when set: on paragraphs "Tabs"
// ([{"Position":twips,"Type":"left|right|center|decimal"[,"Leader":"."]}]), "Direction"
// ("rtl"), "Shading" ("#RRGGBB"), "Borders" (as ParagraphBorderSet::toText), "Bullet"
// (the bullet of a bulleted item); on runs "Offset" (half-points raised, negative
// lowered), "Caps" ("caps"|"smallcaps"), "Outline", "Shadow", "DoubleStrike",
// "ExactUnderline", "EastAsianFont" and "ComplexFont". A document that carries its page starts with
// {"PageSetup":{"PaperWidth":..,"PaperHeight":..,"Left":..,"Right":..,"Top":..,
// "Bottom":..,"Landscape":false}} (twips). Text is UTF-8; tabs are "\t", a line break inside the
// paragraph "\u2028", other control characters \u escapes.

#include <QByteArray>

class QTextDocument;

namespace scrivolt {

QByteArray dumpDocument(const QTextDocument& document);

} // namespace scrivolt
