// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "formats/rtf/RtfKeptGroup.h"

#include "formats/rtf/RtfTokenizer.h"

#include <array>

namespace scrivolt {

// An exact, case-sensitive comparison against the three lists; a word in none of them gives None.
RtfReference rtfReferenceOf(std::string_view word)
{
    static constexpr std::array<std::string_view, 2> fonts = {"f", "af"};
    static constexpr std::array<std::string_view, 14> colours = {
        "cf", "cb", "highlight", "chcbpat", "chcfpat", "cbpat", "cfpat", "brdrcf", "ulc",
        "clcbpat", "clcfpat", "trcbpat", "trcfpat", "clcbpatraw"};
    static constexpr std::array<std::string_view, 2> lists = {"ls", "ilvl"};
    const auto in = [word](const auto& words) {
        for (const std::string_view w : words)
            if (w == word)
                return true;
        return false;
    };
    if (in(fonts))
        return RtfReference::Font;
    if (in(colours))
        return RtfReference::Colour;
    if (in(lists))
        return RtfReference::List;
    return RtfReference::None;
}

// Bytes between rewritten tokens are copied untouched. `copied` marks how far raw has been copied,
// and each rewrite first copies up to the token, then skips past it. Example: in "{\f3 x", the \f3
// is replaced by \f with the number font gives for part.fonts[3], or unknownFont if 3 is absent,
// and one '}' is appended because depth ends at 1.
QByteArray renumberKeptGroup(const KeptRtfGroup& part, const std::function<int(const KeptRtfGroup::Font&)>& font,
                             const std::function<int(QRgb)>& colour, int unknownFont)
{
    const QByteArray& raw = part.rtf;
    RtfTokenizer tokenizer(std::string_view(raw.constData(), std::size_t(raw.size())));
    QByteArray out;
    out.reserve(raw.size() + 16);
    std::size_t copied = 0;
    int depth = 0;
    // The file's default font, which \plain names, as a font of ours.
    const auto deff = part.fonts.find(KeptRtfGroup::defaultFont);
    // -1 when the part's table lacks the default font, which leaves every \plain as it was.
    const int plainFont = deff == part.fonts.end() ? -1 : font(deff->second);
    const auto copyTo = [&](std::size_t offset) {
        out.append(raw.constData() + copied, qsizetype(offset - copied));
        copied = offset;
    };
    for (RtfToken t = tokenizer.next(); t.type != RtfToken::Type::End; t = tokenizer.next()) {
        if (t.type == RtfToken::Type::GroupOpen) {
            ++depth;
            continue;
        }
        if (t.type == RtfToken::Type::GroupClose) {
            // Copies up to the brace and moves `copied` one byte past it, so the brace is dropped
            // from the output.
            if (depth == 0) { // a stray brace would close the document early
                copyTo(t.offset);
                copied = t.offset + 1;
            } else {
                --depth;
            }
            continue;
        }
        if (t.type == RtfToken::Type::ControlWord && t.text == "plain" && plainFont >= 0) {
            // The copy peeks at the next token without consuming it from the main tokenizer. When
            // that token is \fN, it is renumbered on its own on the next pass.
            RtfTokenizer ahead = tokenizer;
            const RtfToken next = ahead.next();
            if (next.type == RtfToken::Type::ControlWord && next.text == "f" && next.hasParam)
                continue; // a face of its own follows
            const std::size_t end = tokenizer.position();
            copyTo(t.offset);
            copied = end;
            // The trailing space ends the number whatever byte follows in raw.
            out.append("\\plain\\f" + QByteArray::number(plainFont) + ' ');
            continue;
        }
        // Words without a parameter, such as a bare \b, and all non-word tokens are copied as they
        // stand.
        if (t.type != RtfToken::Type::ControlWord || !t.hasParam)
            continue;
        const RtfReference kind = rtfReferenceOf(t.text);
        if (kind == RtfReference::None)
            continue;
        const std::size_t end = tokenizer.position();
        copyTo(t.offset);
        copied = end;
        // Our lists are numbered anew: a header's reference would name another list.
        if (kind == RtfReference::List)
            continue;
        int number = 0;
        if (kind == RtfReference::Font) {
            const auto it = part.fonts.find(t.param);
            number = it == part.fonts.end() ? unknownFont : font(it->second);
        } else {
            const auto it = part.colours.find(t.param);
            // Colour numbers missing from the part's table become 0, the auto colour in RTF.
            number = it == part.colours.end() ? 0 : colour(it->second);
        }
        out.append('\\');
        out.append(t.text.data(), qsizetype(t.text.size()));
        out.append(QByteArray::number(number));
        out.append(' ');
    }
    copyTo(std::size_t(raw.size()));
    // Closes every group still open at the end, so the result is balanced even for truncated
    // input.
    out.append(QByteArray(depth, '}'));
    return out;
}

} // namespace scrivolt
