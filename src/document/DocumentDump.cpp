// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/DocumentDump.h"

#include "document/KeptField.h"
#include "document/PageSetup.h"
#include "document/TextModel.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace scrivolt {

namespace {

// Each case returns its own enumerator name. paLeft, and any value outside the listed cases, falls
// through to the return below the switch, so the function always returns a name. The other name
// functions down to tabTypeName work the same way, with their own default.
const char* alignmentName(ParagraphAlignment value)
{
    switch (value) {
    case paRight: return "paRight";
    case paCenter: return "paCenter";
    case paJustify: return "paJustify";
    case paLeft: break;
    }
    return "paLeft";
}

const char* lineSpacingRuleName(SpacingRule value)
{
    switch (value) {
    case lsOneAndHalf: return "lsOneAndHalf";
    case lsDouble: return "lsDouble";
    case lsAtLeast: return "lsAtLeast";
    case lsExactly: return "lsExactly";
    case lsMultiple: return "lsMultiple";
    case lsSingle: break;
    }
    return "lsSingle";
}

const char* numberingName(NumberingStyle value)
{
    switch (value) {
    case nmBullet: return "nmBullet";
    case nmArabic: return "nmArabic";
    case nmLowerLetter: return "nmLowerLetter";
    case nmUpperLetter: return "nmUpperLetter";
    case nmLowerRoman: return "nmLowerRoman";
    case nmUpperRoman: return "nmUpperRoman";
    case nmNone: break;
    }
    return "nmNone";
}

const char* underlineName(UnderlineType value)
{
    switch (value) {
    case ulSingle: return "ulSingle";
    case ulWord: return "ulWord";
    case ulDouble: return "ulDouble";
    case ulDotted: return "ulDotted";
    case ulDash: return "ulDash";
    case ulDashDot: return "ulDashDot";
    case ulDashDotDot: return "ulDashDotDot";
    case ulWave: return "ulWave";
    case ulThick: return "ulThick";
    case ulHairline: return "ulHairline";
    case ulNone: break;
    }
    return "ulNone";
}

const char* verticalPositionName(VerticalAlignment value)
{
    switch (value) {
    case vpSubscript: return "vpSubscript";
    case vpSuperscript: return "vpSuperscript";
    case vpNormal: break;
    }
    return "vpNormal";
}

const char* exactUnderlineName(ExactUnderline value)
{
    switch (value) {
    case ExactUnderline::ThickDotted: return "ThickDotted";
    case ExactUnderline::ThickDash: return "ThickDash";
    case ExactUnderline::ThickDashDot: return "ThickDashDot";
    case ExactUnderline::ThickDashDotDot: return "ThickDashDotDot";
    case ExactUnderline::ThickLongDash: return "ThickLongDash";
    case ExactUnderline::LongDash: return "LongDash";
    case ExactUnderline::HeavyWave: return "HeavyWave";
    case ExactUnderline::DoubleWave: return "DoubleWave";
    case ExactUnderline::None: break;
    }
    return "None";
}

// Writes plain lowercase words rather than enumerator names. DelimiterTab is written as "decimal",
// and LeftTab or any unlisted type as "left".
const char* tabTypeName(QTextOption::TabType type)
{
    switch (type) {
    case QTextOption::RightTab: return "right";
    case QTextOption::CenterTab: return "center";
    case QTextOption::DelimiterTab: return "decimal";
    case QTextOption::LeftTab: break;
    }
    return "left";
}

// Writes the comma-separated "key":value pairs of one JSON object into a byte array it shares with
// its caller. It writes no braces, so the caller opens and closes the object. Example:
// field("Size", 12) then field("Hidden", false) appends "Size":12,"Hidden":false. A nested object
// needs its own JsonLine, so that its first key gets no leading comma.
class JsonLine {
public:
    explicit JsonLine(QByteArray& out) : m_out(out) {}

    // The name is copied unescaped, so callers pass only fixed literals without quotes or
    // backslashes. Raw values written straight to the array after key(), such as arrays, still
    // count as this pair's value.
    void key(const char* name)
    {
        m_out.append(m_first ? "\"" : ",\"");
        m_out.append(name);
        m_out.append("\":");
        m_first = false;
    }
    void field(const char* name, int value)
    {
        key(name);
        m_out.append(QByteArray::number(value));
    }
    void field(const char* name, bool value)
    {
        key(name);
        m_out.append(value ? "true" : "false");
    }
    // The symbol goes between quotes without escaping, unlike the QString overload. It is only fed
    // fixed names and hex colour strings.
    void field(const char* name, const char* symbol)
    {
        key(name);
        m_out.append('"');
        m_out.append(symbol);
        m_out.append('"');
    }
    void field(const char* name, const QString& text)
    {
        key(name);
        string(text);
    }

    // Escapes and encodes UTF-8 itself instead of converting the whole string. Example: U+1F600
    // arrives as the pair D83D DE00, is joined into 0x1F600 and written as the four bytes F0 9F 98
    // 80.
    void string(QStringView text)
    {
        m_out.append('"');
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = text[i].unicode();
            switch (c) {
            case u'"': m_out.append("\\\""); continue;
            case u'\\': m_out.append("\\\\"); continue;
            case u'\t': m_out.append("\\t"); continue;
            case u'\n': m_out.append("\\n"); continue;
            case u'\r': m_out.append("\\r"); continue;
            default: break;
            }
            // A pair is joined only when the low half exists within the string. A high surrogate
            // at the end, or one before a non-surrogate, falls to the escape branch as a lone
            // surrogate.
            if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
                utf8(QChar::surrogateToUcs4(c, text[i + 1].unicode()));
                ++i;
            } else if (c < 0x20 || c == 0x2028 || c == 0x2029 || QChar::isSurrogate(c)) {
                // Controls, lone surrogates and the two Unicode separators (which end
                // lines in some JSON readers) are escaped.
                escape(c);
            } else {
                utf8(c);
            }
        }
        m_out.append('"');
    }

private:
    void escape(char16_t c)
    {
        static constexpr char hex[] = "0123456789abcdef";
        m_out.append("\\u");
        for (int shift = 12; shift >= 0; shift -= 4)
            m_out.append(hex[(c >> shift) & 0xF]);
    }

    // Picks the byte count from the code point's range: one byte below 0x80, two below 0x800,
    // three below 0x10000, four above. Example: é (0xE9) gives C3 A9.
    void utf8(char32_t c)
    {
        if (c < 0x80) {
            m_out.append(char(c));
        } else if (c < 0x800) {
            m_out.append(char(0xC0 | (c >> 6)));
            m_out.append(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            m_out.append(char(0xE0 | (c >> 12)));
            m_out.append(char(0x80 | ((c >> 6) & 0x3F)));
            m_out.append(char(0x80 | (c & 0x3F)));
        } else {
            m_out.append(char(0xF0 | (c >> 18)));
            m_out.append(char(0x80 | ((c >> 12) & 0x3F)));
            m_out.append(char(0x80 | ((c >> 6) & 0x3F)));
            m_out.append(char(0x80 | (c & 0x3F)));
        }
    }

    QByteArray& m_out;
    bool m_first = true;
};

// A colour equal to the automatic value is written as that value's name, for instance
// clWindowText. Any other colour becomes an uppercase #RRGGBB string such as "#FF0000".
QByteArray colourText(ColorValue color, ColorValue automatic, const char* automaticName)
{
    if (color == automatic)
        return automaticName;
    return QColor(qColorFromColor(color)).name(QColor::HexRgb).toUpper().toLatin1();
}

// The instructions of the fields a run is the result of, outermost first.
void appendKeptFields(QByteArray& out, JsonLine& run, const QTextFormat& format)
{
    const std::vector<KeptField> fields = readKeptFields(format);
    if (fields.empty())
        return;
    // JsonLine has no array field, so the key is written through it and the brackets and commas
    // are appended directly. Each instruction still goes through string() so that it is escaped.
    run.key("Field");
    out.append('[');
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out.append(',');
        run.string(fields[i].instruction);
    }
    out.append(']');
}

// Writes one run object. The fields from Text to Charset always appear. Link, Field, Offset,
// Spacing, Caps, Outline, Shadow, DoubleStrike, ExactUnderline and the two script fonts appear
// only when set, so a plain run stays short.
void appendTextRun(QByteArray& out, const QString& text, const QTextCharFormat& format)
{
    const CharAttributes a = readCharAttributes(format);
    out.append('{');
    JsonLine run(out);
    run.field("Text", text);
    run.field("Name", a.name);
    run.field("Size", a.size);
    run.key("Style");
    out.append('[');
    // The style bits are listed in a fixed order, and an empty array is written when none are set.
    // Example: bold with underline gives ["fsBold","fsUnderline"].
    const char* names[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
    const FontStyle bits[] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
    bool first = true;
    for (int i = 0; i < 4; ++i) {
        if (a.style & bits[i]) {
            out.append(first ? "\"" : ",\"");
            out.append(names[i]);
            out.append('"');
            first = false;
        }
    }
    out.append(']');
    run.field("UnderlineKind", underlineName(a.underlineKind));
    run.field("Color", colourText(a.color, clWindowText, "clWindowText").constData());
    run.field("BackColor", colourText(a.backColor, clWindow, "clWindow").constData());
    run.field("VerticalPosition", verticalPositionName(a.verticalPosition));
    run.field("Protected", a.isProtected);
    run.field("Hidden", a.hidden);
    run.field("Disabled", a.disabled);
    run.field("Charset", a.charset);
    if (format.isAnchor() && !format.anchorHref().isEmpty())
        run.field("Link", format.anchorHref());
    appendKeptFields(out, run, format);
    // A zero offset is left out, as is zero spacing below.
    if (const int offset = format.intProperty(CharProp::BaselineOffset))
        run.field("Offset", offset);
    if (const int spacing = characterSpacing(format))
        run.field("Spacing", spacing);
    if (format.fontCapitalization() == QFont::AllUppercase)
        run.field("Caps", "caps");
    else if (format.fontCapitalization() == QFont::SmallCaps)
        run.field("Caps", "smallcaps");
    if (format.boolProperty(CharProp::Outline))
        run.field("Outline", true);
    if (format.boolProperty(CharProp::Shadow))
        run.field("Shadow", true);
    if (format.boolProperty(CharProp::DoubleStrike))
        run.field("DoubleStrike", true);
    if (const ExactUnderline exact = readExactUnderline(format); exact != ExactUnderline::None)
        run.field("ExactUnderline", exactUnderlineName(exact));
    if (const QString east = format.stringProperty(CharProp::EastAsianFont); !east.isEmpty())
        run.field("EastAsianFont", east);
    if (const QString complex = format.stringProperty(CharProp::ComplexFont); !complex.isEmpty())
        run.field("ComplexFont", complex);
    out.append('}');
}

// Adds optional keys to the paragraph object that line is already writing. Each key is written
// only when its value differs from the default, so a plain paragraph gets none.
void appendParagraphExtras(QByteArray& out, JsonLine& line, const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    const QList<TabStop> tabs = readTabStops(format);
    if (!tabs.isEmpty()) {
        line.key("Tabs");
        out.append('[');
        for (qsizetype i = 0; i < tabs.size(); ++i) {
            // Each tab stop is its own object, so it gets its own JsonLine with a fresh first-key
            // state. Its Leader is a one-character string whose code is the leader's enum value.
            out.append(i ? ",{" : "{");
            JsonLine tab(out);
            tab.field("Position", tabs.at(i).positionTwips);
            tab.field("Type", tabTypeName(tabs.at(i).type));
            if (tabs.at(i).leader != TabLeader::None)
                tab.field("Leader", QString(QChar(char16_t(tabs.at(i).leader))));
            out.append('}');
        }
        out.append(']');
    }
    if (format.layoutDirection() == Qt::RightToLeft)
        line.field("Direction", "rtl");
    // A background counts only when the property is present and its brush draws something.
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
        line.field("Shading", format.background().color().name().toUpper());
    if (const ParagraphBorderSet borders = readParagraphBorders(format); !borders.isEmpty())
        line.field("Borders", borders.toText());
    // Only bullet lists write their bullet text, while numbered lists show only through the
    // Numbering key.
    if (const QTextList* list = block.textList(); list && numberingFor(list->format().style()) == nmBullet)
        line.field("Bullet", bulletText(list->format()));
}

// A format for which isObject is true is written as its object class. Any other image is written
// as its picture type and its size in twips.
void appendImageRun(QByteArray& out, const QTextImageFormat& format)
{
    out.append('{');
    JsonLine run(out);
    if (isObject(format)) {
        run.field("Object", format.stringProperty(ObjectProp::ObjectClass));
    } else {
        const PictureInfo picture = readPicture(format);
        run.field("Picture", pictureTypeName(picture.type));
        run.field("WidthTwips", picture.widthTwips);
        run.field("HeightTwips", picture.heightTwips);
    }
    if (format.isAnchor() && !format.anchorHref().isEmpty())
        run.field("Link", format.anchorHref());
    appendKeptFields(out, run, format);
    out.append('}');
}

// Merges consecutive fragments with the same format index into one text run, and any picture ends
// the run being built. Example: "ab" (format 3), "cd" (format 3), a picture and then "e" (format
// 5) give the runs "abcd", the picture and "e".
void appendRuns(QByteArray& out, const QTextBlock& block)
{
    bool first = true;
    // Puts a comma before every run after the first, whether the run is text or a picture, since
    // both go into the same array.
    auto separate = [&] {
        if (!first)
            out.append(',');
        first = false;
    };
    QString text;
    QTextCharFormat format;
    int formatIndex = -1;
    // formatIndex -1 means no run is pending, so an empty paragraph produces an empty Runs array.
    auto flush = [&] {
        if (formatIndex >= 0) {
            separate();
            appendTextRun(out, text, format);
        }
        text.clear();
        formatIndex = -1;
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat fragmentFormat = fragment.charFormat();
        if (fragmentFormat.isImageFormat()) {
            flush();
            // Equal pictures side by side share one fragment; each is its own run.
            for (int i = 0; i < fragment.length(); ++i) {
                separate();
                appendImageRun(out, fragmentFormat.toImageFormat());
            }
            continue;
        }
        // The document keeps one copy of each format, so equal formats have equal
        // indices and a run is a stretch of one index.
        if (fragment.charFormatIndex() != formatIndex) {
            flush();
            formatIndex = fragment.charFormatIndex();
            format = fragmentFormat;
        }
        text.append(fragment.text());
    }
    flush();
}

} // namespace

// Writes the document as JSON Lines. When readPageSetup yields a value, the first line is a
// PageSetup object. After it comes one object per paragraph, in document order. document.begin()
// and next() walk every block, including those inside frames and table cells, so nested text is
// listed flat. The Table key tells where a paragraph sits. Blocks for which isTableLead is true
// are skipped.
QByteArray dumpDocument(const QTextDocument& document)
{
    QByteArray out;
    if (const std::optional<PageSetup> page = readPageSetup(document)) {
        out.append("{\"PageSetup\":{");
        JsonLine line(out);
        line.field("PaperWidth", page->paperWidthTwips);
        line.field("PaperHeight", page->paperHeightTwips);
        line.field("Left", page->leftTwips);
        line.field("Right", page->rightTwips);
        line.field("Top", page->topTwips);
        line.field("Bottom", page->bottomTwips);
        line.field("Landscape", page->landscape);
        out.append("}}\n");
    }
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (isTableLead(block))
            continue;
        const ParaAttributes p = readParaAttributes(block);
        out.append('{');
        JsonLine line(out);
        line.field("Alignment", alignmentName(p.alignment));
        line.field("FirstIndent", p.firstIndent);
        line.field("LeftIndent", p.leftIndent);
        line.field("RightIndent", p.rightIndent);
        line.field("SpaceBefore", p.spaceBefore);
        line.field("SpaceAfter", p.spaceAfter);
        line.field("LineSpacing", p.lineSpacing);
        line.field("LineSpacingRule", lineSpacingRuleName(p.lineSpacingRule));
        line.field("Numbering", numberingName(p.numbering));
        // The Table value is written by hand. Outside a table it is null. Inside one it is the
        // cell object, with an Outer list added only for nested tables.
        line.key("Table");
        const QTextCursor cursor(block);
        if (const QTextTable* table = cursor.currentTable()) {
            // place leaves its object open so that Outer can still be added to the innermost one.
            // Example: a paragraph in cell (1,0) of a table nested in cell (0,2) gives
            // {"Row":1,"Cell":0,"Outer":[{"Row":0,"Cell":2}]}.
            const auto place = [&block](const QTextTable* t) {
                const QTextTableCell cell = t->cellAt(block.position());
                return "{\"Row\":" + QByteArray::number(cell.row()) + ",\"Cell\":" + QByteArray::number(cell.column());
            };
            out.append(place(table));
            // A nested table's paragraph also names the cells it is in, outermost first.
            QByteArrayList outer;
            // Walks the parent frames up to the root and skips any frame that is not a table.
            // Prepending makes the list read from the outermost table inwards.
            for (const QTextFrame* f = table->parentFrame(); f; f = f->parentFrame())
                if (const auto* t = qobject_cast<const QTextTable*>(f))
                    outer.prepend(place(t) + '}');
            if (!outer.isEmpty())
                out.append(",\"Outer\":[" + outer.join(',') + ']');
            out.append('}');
        } else {
            out.append("null");
        }
        // Only a break forced before the paragraph is recorded, and only when it is set.
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            line.field("PageBreak", true);
        appendParagraphExtras(out, line, block);
        line.key("Runs");
        out.append('[');
        appendRuns(out, block);
        // Closes the Runs array and the paragraph object. The newline ends the JSON line, one per
        // paragraph.
        out.append("]}\n");
    }
    return out;
}

} // namespace scrivolt
