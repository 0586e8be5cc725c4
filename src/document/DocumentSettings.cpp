// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/DocumentSettings.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QVariant>

#include <utility>

namespace scrivolt {

namespace {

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

DocumentSettings readDocumentSettings(const QTextDocument& document)
{
    const QTextFrameFormat f = document.rootFrame()->frameFormat();
    DocumentSettings s;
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

void setDocumentSettings(QTextDocument& document, const DocumentSettings& settings)
{
    QTextFrameFormat f = document.rootFrame()->frameFormat();
    if (settings.defaultTabTwips)
        f.setProperty(DefaultTabTwips, *settings.defaultTabTwips);
    else
        f.clearProperty(DefaultTabTwips);
    if (settings.wordLayout)
        f.setProperty(WordLayout, true);
    else
        f.clearProperty(WordLayout);
    for (const auto& [prop, on] : {std::pair{HtmlAutoSpacing, settings.htmlAutoSpacing},
                                   std::pair{MarginsUnstated, settings.marginsUnstated},
                                   std::pair{WidowControl, settings.widowControl},
                                   std::pair{TitlePage, settings.titlePage},
                                   std::pair{FacingPages, settings.facingPages},
                                   std::pair{BaseStyle, settings.baseStyle}}) {
        if (on)
            f.setProperty(prop, true);
        else
            f.clearProperty(prop);
    }
    if (settings.eastAsianFace.isEmpty()) {
        f.clearProperty(EastAsianFace);
        f.clearProperty(EastAsianCharset);
    } else {
        f.setProperty(EastAsianFace, settings.eastAsianFace);
        f.setProperty(EastAsianCharset, settings.eastAsianCharset);
    }
    if (settings.fontTable.isEmpty()) {
        f.clearProperty(FontTable);
    } else {
        QVariantList table;
        for (const FontTableEntry& entry : settings.fontTable)
            table.append(QVariant(QVariantList{entry.face, entry.charset, int(entry.pitch)}));
        f.setProperty(FontTable, table);
    }
    if (settings.normalHalfPoints)
        f.setProperty(NormalHalfPoints, *settings.normalHalfPoints);
    else
        f.clearProperty(NormalHalfPoints);
    if (settings.normalFace.isEmpty()) {
        f.clearProperty(NormalFace);
        f.clearProperty(NormalCharset);
    } else {
        f.setProperty(NormalFace, settings.normalFace);
        f.setProperty(NormalCharset, settings.normalCharset);
    }
    document.rootFrame()->setFrameFormat(f);
}

} // namespace scrivolt
