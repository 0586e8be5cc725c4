// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/KeptRtfGroup.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QVariantList>

namespace scrivolt {

namespace {

constexpr int headerFooterProperty = QTextFormat::UserProperty + 120; // clear of the other frame and picture properties

} // namespace

// Gives [rtf, fonts, colours, charStyles]. Fonts are [number, face, charset, pitch] and colours
// are [number, rgb as uint], each in ascending number as the maps iterate.
QVariant keptGroupToVariant(const KeptRtfGroup& group)
{
    QVariantList fonts;
    for (const auto& [number, font] : group.fonts)
        fonts.append(QVariant(QVariantList{number, font.face, font.charset, int(font.pitch)}));
    QVariantList colours;
    for (const auto& [number, rgb] : group.colours)
        colours.append(QVariant(QVariantList{number, uint(rgb)}));
    return QVariantList{group.rtf, fonts, colours, group.charStyles};
}

// Anything but a four-element list gives an empty group. Inside it, malformed font or colour
// entries are skipped, and for a repeated number the later entry wins.
KeptRtfGroup keptGroupFromVariant(const QVariant& value)
{
    const QVariantList fields = value.toList();
    KeptRtfGroup group;
    if (fields.size() != 4)
        return group;
    group.rtf = fields.at(0).toByteArray();
    for (const QVariant& f : fields.at(1).toList()) {
        const QVariantList font = f.toList();
        if (font.size() == 4)
            group.fonts[font.at(0).toInt()] = {font.at(1).toString(), font.at(2).toInt(), FontPitch(font.at(3).toInt())};
    }
    for (const QVariant& c : fields.at(2).toList()) {
        const QVariantList colour = c.toList();
        if (colour.size() == 2)
            group.colours[colour.at(0).toInt()] = QRgb(colour.at(1).toUInt());
    }
    group.charStyles = fields.at(3).toByteArray();
    return group;
}

// Groups whose rtf comes back empty are dropped, including entries that failed to decode. The
// result can therefore be shorter than the stored list.
std::vector<KeptRtfGroup> readHeaderFooters(const QTextDocument& document)
{
    std::vector<KeptRtfGroup> groups;
    for (const QVariant& entry : document.rootFrame()->frameFormat().property(headerFooterProperty).toList()) {
        KeptRtfGroup group = keptGroupFromVariant(entry);
        if (!group.rtf.isEmpty())
            groups.push_back(std::move(group));
    }
    return groups;
}

// An empty vector clears the key. The format is edited as a copy and set back on the root frame.
void setHeaderFooters(QTextDocument& document, const std::vector<KeptRtfGroup>& groups)
{
    QTextFrameFormat format = document.rootFrame()->frameFormat();
    if (groups.empty()) {
        format.clearProperty(headerFooterProperty);
    } else {
        QVariantList stored;
        for (const KeptRtfGroup& group : groups)
            stored.append(keptGroupToVariant(group));
        format.setProperty(headerFooterProperty, stored);
    }
    document.rootFrame()->setFrameFormat(format);
}

} // namespace scrivolt
