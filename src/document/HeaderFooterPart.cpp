// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/HeaderFooterPart.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QVariantList>

namespace scrivolt {

namespace {

// The root-frame key under which the list of parts is stored.
constexpr int headerFooterProperty = QTextFormat::UserProperty + 120; // clear of the other frame and picture properties

} // namespace

// Stored as plain variants, which text formats compare and copy without registration.
std::vector<HeaderFooterPart> readHeaderFooterParts(const QTextDocument& document)
{
    std::vector<HeaderFooterPart> parts;
    const QVariantList stored = document.rootFrame()->frameFormat().property(headerFooterProperty).toList();
    // Each entry must be [rtf, fonts, colours]. Font entries must be [number, face, charset,
    // pitch] and colour entries [number, rgb]. Any entry of another length is skipped.
    for (const QVariant& entry : stored) {
        const QVariantList fields = entry.toList();
        if (fields.size() != 3)
            continue;
        HeaderFooterPart part;
        part.rtf = fields.at(0).toByteArray();
        for (const QVariant& f : fields.at(1).toList()) {
            const QVariantList font = f.toList();
            if (font.size() == 4)
                part.fonts[font.at(0).toInt()] = {font.at(1).toString(), font.at(2).toInt(),
                                                  FontPitch(font.at(3).toInt())};
        }
        for (const QVariant& c : fields.at(2).toList()) {
            const QVariantList colour = c.toList();
            if (colour.size() == 2)
                part.colours[colour.at(0).toInt()] = QRgb(colour.at(1).toUInt());
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

void setHeaderFooterParts(QTextDocument& document, const std::vector<HeaderFooterPart>& parts)
{
    QTextFrameFormat format = document.rootFrame()->frameFormat();
    // No parts clears the key, so a document without headers or footers carries no empty list.
    if (parts.empty()) {
        format.clearProperty(headerFooterProperty);
    } else {
        QVariantList stored;
        for (const HeaderFooterPart& part : parts) {
            QVariantList fonts;
            // std::map walks its keys in ascending order, so fonts are stored by number and not by
            // the order they were added. The same holds for colours.
            for (const auto& [number, font] : part.fonts)
                fonts.append(QVariant(QVariantList{number, font.face, font.charset, int(font.pitch)}));
            QVariantList colours;
            for (const auto& [number, rgb] : part.colours)
                colours.append(QVariant(QVariantList{number, uint(rgb)}));
            stored.append(QVariant(QVariantList{part.rtf, fonts, colours}));
        }
        format.setProperty(headerFooterProperty, stored);
    }
    document.rootFrame()->setFrameFormat(format);
}

} // namespace scrivolt
