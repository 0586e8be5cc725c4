// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "formats/rtf/RtfObjectGroup.h"

#include "formats/rtf/RtfEmitter.h"
#include "formats/rtf/RtfTokenizer.h"

namespace scrivolt {

// The object's data is the hex of packageStream(file), and its \result carries the picture that
// readers show in its place. The displayed size goes out twice in twips, as \objw/\objh and as
// \picwgoal/\pichgoal, while \picw/\pich hold the picture's source size.
QByteArray fileObjectGroup(const EmbeddedFile& file, const ObjectResultPicture& result)
{
    RtfEmitter out;
    out.raw(file.linked ? "{\\object\\objlink" : "{\\object\\objemb");
    out.word("objw", result.widthTwips);
    out.word("objh", result.heightTwips);
    out.raw("{\\*\\objclass ");
    out.raw(EmbeddedFile::className().toLatin1());
    out.raw("}{\\*\\objdata ");
    out.hex(packageStream(file));
    out.raw("}{\\result{\\pict");
    out.raw(blipWord(result.type));
    out.word("picw", result.sourceWidth);
    out.word("pich", result.sourceHeight);
    out.word("picwgoal", result.widthTwips);
    out.word("pichgoal", result.heightTwips);
    QByteArray data = result.data;
    // Only data that starts with "BM" and is longer than the 14-byte header loses that header;
    // anything else is written unchanged.
    if (result.type == PictureType::Bmp && data.startsWith("BM") && data.size() > 14)
        data.remove(0, 14); // RTF carries the bitmap without its file header
    out.raw(" ");
    out.hex(data);
    // Closes \pict, \result and \object in that order.
    out.raw("}}}");
    return out.bytes();
}

// Returns nullopt when no \objdata group is found or it is never closed. Hex digits are paired
// into bytes in order, characters that hexValue rejects (such as line ends) are skipped, and a
// final unpaired digit is dropped.
std::optional<EmbeddedFile> fileOfObject(const QByteArray& objectRtf)
{
    RtfTokenizer tokens(std::string_view(objectRtf.constData(), std::size_t(objectRtf.size())));
    // Depth of the \objdata group while inside it, 0 elsewhere.
    int depth = 0;
    int dataDepth = 0;
    QByteArray stream;
    int high = -1;
    for (RtfToken t = tokens.next(); t.type != RtfToken::Type::End; t = tokens.next()) {
        switch (t.type) {
        case RtfToken::Type::GroupOpen: ++depth; break;
        case RtfToken::Type::GroupClose:
            // On the close of the group that holds \objdata, the bytes gathered so far are handed
            // to readPackageStream and nothing after it is read.
            if (depth == dataDepth)
                return readPackageStream(stream);
            --depth;
            break;
        case RtfToken::Type::ControlWord:
            // Only the first \objdata is recorded. Text in groups nested inside it is gathered
            // too, since dataDepth stays set.
            if (dataDepth == 0 && t.text == "objdata")
                dataDepth = depth;
            break;
        case RtfToken::Type::Text:
            if (dataDepth == 0)
                break;
            for (const char c : t.text) {
                const int v = hexValue(c);
                if (v < 0)
                    continue;
                if (high < 0) {
                    high = v;
                } else {
                    stream.append(char(high * 16 + v));
                    high = -1;
                }
            }
            break;
        default: break;
        }
    }
    return std::nullopt;
}

} // namespace scrivolt
