// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "formats/PlainText.h"

#include "document/KeptField.h"
#include "document/TextModel.h"

#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>

namespace scrivolt {

namespace {

// 0x80..0x9F of Windows-1252; the five holes keep their C1 code points, as browsers do,
// so that every byte decodes and encodes back to itself.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Every byte becomes exactly one UTF-16 unit, so the string is sized up front and each slot is
// filled; no byte can fail.
QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes)
        *out++ = QChar(windows1252ToUnicode(static_cast<unsigned char>(c)));
    return text;
}

// Turns CR LF and lone CR into LF; QTextCursor would otherwise make two paragraphs of
// a CR LF.
QString normaliseLineEnds(QString text)
{
    // Text without any CR is returned as it came.
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // For example, "a\r\nb\rc" becomes "a\nb\nc": the CR writes the LF, and a directly
        // following LF is skipped, so the pair gives one line end.
        if (c == QLatin1Char('\r')) {
            out.append(QLatin1Char('\n'));
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace

char16_t windows1252ToUnicode(unsigned char byte)
{
    // Bytes outside 0x80..0x9F map to the code point with the same number; inside that range, byte
    // - 0x80 indexes the table.
    return (byte >= 0x80 && byte < 0xA0) ? kWindows1252High[byte - 0x80] : char16_t(byte);
}

int unicodeToWindows1252(char16_t ch)
{
    // Code points that equal their byte come straight back. Others are searched linearly in the
    // 32-entry table, and -1 means no Windows-1252 byte exists. The hole entries sit at their own
    // position, so they round-trip.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    const auto it = std::find(kWindows1252High.begin(), kWindows1252High.end(), ch);
    return it == kWindows1252High.end() ? -1 : int(0x80 + (it - kWindows1252High.begin()));
}

QString decodePlainText(const QByteArray& bytes)
{
    QString text;
    // A UTF-8 BOM is stripped, and a UTF-16 BOM picks the byte order and is skipped. Without a
    // BOM, strict UTF-8 is tried; one invalid sequence makes the whole input decode as
    // Windows-1252, never a mix of the two.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        text = decoder.decode(QByteArrayView(bytes).sliced(2));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(bytes);
        if (utf8.hasError())
            text = decodeWindows1252(bytes);
    }
    return normaliseLineEnds(std::move(text));
}

QString plainTextOfRange(const QTextDocument& document, int from, int to)
{
    // characterCount counts the final paragraph separator, so end is the last position text can
    // take. A negative or too large `to` becomes end, and `from` is clamped into 0..to.
    const int end = document.characterCount() - 1;
    if (to < 0 || to > end)
        to = end;
    from = std::clamp(from, 0, to);
    QString out;
    out.reserve(to - from);
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int start = std::max(from, block.position());
        // stop leaves out the block's own separator, which is replaced by the '\n' appended after
        // its fragments.
        const int stop = std::min(to, block.position() + block.length() - 1);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int first = std::max(start, fragment.position());
            // Each fragment is cut to the part inside both the range and the block; an empty
            // overlap is skipped.
            const int last = std::min(stop, fragment.position() + fragment.length());
            if (first >= last)
                continue;
            // The mark that holds an empty field's place is not part of the text.
            const bool holdsField = !keptFieldIds(fragment.charFormat()).empty();
            const QString text = fragment.text();
            for (int i = first; i < last; ++i) {
                const QChar c = text.at(i - fragment.position());
                // A line separator inside a paragraph becomes '\n' too. Object replacement
                // characters are dropped from every fragment.
                if (c == QChar::LineSeparator)
                    out.append(QLatin1Char('\n'));
                else if (c != QChar::ObjectReplacementCharacter
                         && !(holdsField && c.unicode() == emptyFieldResult))
                    out.append(c);
            }
        }
        // A block gets its '\n' only when its separator lies before `to`, so the last block, or a
        // range ending inside one, ends without it. Blocks "ab" and "cd": characterCount 6, end 5,
        // giving "ab\ncd".
        if (block.position() + block.length() - 1 < to)
            out.append(QLatin1Char('\n'));
    }
    return out;
}

QByteArray encodePlainText(const QString& text, PlainTextEncoding encoding)
{
    // toUtf8 writes no BOM; the UTF-16 path writes little-endian with a BOM.
    if (encoding == PlainTextEncoding::Utf8)
        return text.toUtf8();
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

void insertPlainText(QTextCursor& cursor, const QString& text)
{
    // One edit block makes the removal and the insertion a single undo step. The default format
    // stops the new text from taking the format at the cursor.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertText(text, defaultCharFormat());
    cursor.endEditBlock();
}

} // namespace scrivolt
