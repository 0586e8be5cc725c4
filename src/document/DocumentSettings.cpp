// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/DocumentSettings.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QVariant>

#include <utility>

namespace scrivolt {

namespace {

// Keys for the settings on the root frame's format, numbered one after another from UserProperty +
// 80. Adding a key before another, or reordering them, changes the number of every key after it.
enum SettingProp : int {
    DefaultTabTwips = QTextFormat::UserProperty + 80,
    WordLayout,
    EastAsianFace,
    EastAsianCharset,
    HtmlAutoSpacing,
    MarginsUnstated,
    TitlePage,
    FacingPages,
    WidowControl,
    BaseStyle,
    FontTable,
    NormalHalfPoints,
    NormalFace,
    NormalCharset,
};

} // namespace

// Each setting comes back from the root frame's format. An absent property yields the type's
// default: intProperty gives 0, boolProperty false and stringProperty an empty string.
DocumentSettings readDocumentSettings(const QTextDocument& document)
{
    const QTextFrameFormat f = document.rootFrame()->frameFormat();
    DocumentSettings s;
    // The optional settings test hasProperty first. Otherwise an absent distance would read back
    // as a stated distance of 0.
    if (f.hasProperty(DefaultTabTwips))
        s.defaultTabTwips = f.intProperty(DefaultTabTwips);
    s.wordLayout = f.boolProperty(WordLayout);
    s.eastAsianFace = f.stringProperty(EastAsianFace);
    s.eastAsianCharset = f.intProperty(EastAsianCharset);
    s.htmlAutoSpacing = f.boolProperty(HtmlAutoSpacing);
    s.marginsUnstated = f.boolProperty(MarginsUnstated);
    s.widowControl = f.boolProperty(WidowControl);
    s.titlePage = f.boolProperty(TitlePage);
    s.facingPages = f.boolProperty(FacingPages);
    s.baseStyle = f.boolProperty(BaseStyle);
    // The font table is stored as a list of [face, charset, pitch] lists. An entry of any other
    // length is skipped rather than failing the read.
    const QVariantList table = f.property(FontTable).toList();
    for (const QVariant& item : table) {
        const QVariantList entry = item.toList();
        if (entry.size() == 3)
            s.fontTable.append({entry[0].toString(), entry[1].toInt(), FontPitch(entry[2].toInt())});
    }
    if (f.hasProperty(NormalHalfPoints))
        s.normalHalfPoints = f.intProperty(NormalHalfPoints);
    s.normalFace = f.stringProperty(NormalFace);
    s.normalCharset = f.intProperty(NormalCharset);
    return s;
}

namespace {

// A setting at its default leaves no property behind.
void put(QTextFrameFormat& f, int prop, const QVariant& value, bool isSet)
{
    // Clearing rather than storing a default means an unset setting leaves no key, so reading it
    // back gives the default again.
    if (isSet)
        f.setProperty(prop, value);
    else
        f.clearProperty(prop);
}

} // namespace

// Edits a copy of the root frame's format and sets it back at the end. Only the keys here are
// touched, so the frame's other properties, such as the page, pass through unchanged.
void setDocumentSettings(QTextDocument& document, const DocumentSettings& settings)
{
    QTextFrameFormat f = document.rootFrame()->frameFormat();
    // value_or(0) only gives the variant a value. With no distance, isSet is false and the
    // property is cleared.
    put(f, DefaultTabTwips, settings.defaultTabTwips.value_or(0), settings.defaultTabTwips.has_value());
    // Each flag is stored as true when on and cleared when off, so the presence of the key is its
    // value.
    for (const auto& [prop, on] : {std::pair{WordLayout, settings.wordLayout},
                                   std::pair{HtmlAutoSpacing, settings.htmlAutoSpacing},
                                   std::pair{MarginsUnstated, settings.marginsUnstated},
                                   std::pair{WidowControl, settings.widowControl},
                                   std::pair{TitlePage, settings.titlePage},
                                   std::pair{FacingPages, settings.facingPages},
                                   std::pair{BaseStyle, settings.baseStyle}})
        put(f, prop, true, on);
    const bool eastAsian = !settings.eastAsianFace.isEmpty();
    put(f, EastAsianFace, settings.eastAsianFace, eastAsian);
    // The charset is kept only with a face. With an empty face both keys are cleared, so a charset
    // of 128 beside no face reads back as 0.
    put(f, EastAsianCharset, settings.eastAsianCharset, eastAsian);
    QVariantList table;
    for (const FontTableEntry& entry : settings.fontTable)
        table.append(QVariant(QVariantList{entry.face, entry.charset, int(entry.pitch)}));
    put(f, FontTable, table, !table.isEmpty());
    put(f, NormalHalfPoints, settings.normalHalfPoints.value_or(0), settings.normalHalfPoints.has_value());
    const bool normalFace = !settings.normalFace.isEmpty();
    put(f, NormalFace, settings.normalFace, normalFace);
    // The same pairing holds for the default style's face and charset: no face, no charset.
    put(f, NormalCharset, settings.normalCharset, normalFace);
    // The format was edited as a copy, so nothing changes until it is set on the frame.
    document.rootFrame()->setFrameFormat(f);
}

} // namespace scrivolt
