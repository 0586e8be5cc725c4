// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "formats/rtf/RtfReaderCore.h"

#include "formats/rtf/RtfKeptGroup.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace scrivolt {

namespace {

// Groups nested deeper than this are not read. groupOpen starts counting in m_overflow, and handle
// drops every token until the braces balance again.
constexpr std::size_t kMaxDepth = 1000;
// Colour table entries past this are dropped, so indices beyond it give no colour.
constexpr std::size_t kMaxColors = 4096;
// Levels past the ninth in a list are dropped, and \ilvl is clamped to 0..8.
constexpr std::size_t kMaxListLevels = 9;
// Bounds only m_fontOrder, the table order that settings reports.
constexpr std::size_t kMaxKeptFonts = 1024;
// A \cellx past the 64th in a row is not kept, though it still resets the pending cell state.
constexpr std::size_t kMaxCells = 64;
// 1 << 22 is 4,194,304 twips. Two clamped values add to 8,388,608, well inside int.
constexpr int kMaxTwips = 1 << 22; // far beyond any page, small enough to add safely
constexpr int kMaxUnicodeSkip = 100;
const QString kAssumedFace = QStringLiteral("Times New Roman");
constexpr int kMaxOffset = 3276; // half-points, as for font sizes
// \expndtw is clamped to ±31680. \expnd is clamped to ±6336 quarter points before being multiplied
// by 5, so the product stays within the same limit.
constexpr int kMaxSpacing = 31680; // twips: Word's limit of 1,584 points either way
// Tab stops past this many in one paragraph are dropped.
constexpr std::size_t kMaxTabs = 64;
// Header and footer parts past this many are dropped, including those keepHeaderFooter makes for a
// title page.
constexpr std::size_t kMaxHeaderFooters = 16;
// Each character of a field's result carries the fields around it: deeper ones are read
// as their result alone, so that crafted nesting cannot make formats grow as its square.
constexpr int kMaxKeptFieldDepth = 8;
// Language 1033 is stored as no language property; see formatFor.
constexpr int kUsEnglish = 1033;
// Cell and row padding are clamped to 0..5760 twips.
constexpr int kMaxPadding = 1440 * 4;
// Border widths are clamped to 0..1440 and border spacing to ten times that.
constexpr int kMaxBorder = 1440;
// pageSetup clamps paper sides to 720..288000 twips.
constexpr int kMinPaper = 720;        // half an inch
constexpr int kMaxPaper = 1440 * 200; // far beyond any printer's paper
// Margins must leave more than this much text width or height, or pageSetup drops them.
constexpr int kMinText = 360;
// Bits of g.direct that \plain clears; kParaDirect holds those that \pard clears. They record
// properties a group set directly, which applyStyle then leaves alone.
constexpr unsigned kCharDirect = DirectFont | DirectSize | DirectForeColor | DirectBackColor;
constexpr unsigned kParaDirect =
    DirectAlignment | DirectIndents | DirectRight | DirectBefore | DirectAfter | DirectSpacing;

// Clamps any twip value to ±kMaxTwips.
int twips(int value) { return std::clamp(value, -kMaxTwips, kMaxTwips); }

// How deep in tables a paragraph is: \itap when given (\itap0 in a cell means the
// outermost table), else one level for \intbl.
int tableDepth(const RtfParaState& p)
{
    // Example: \intbl alone gives 1, \itap2 gives 2, and neither gives 0.
    return p.tableDepth > 0 ? p.tableDepth : p.inTable ? 1 : 0;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Maps \levelnfc values. Any value not listed numbers in arabic, 255 included; formatting marks
// 255 as no number separately.
NumberingStyle numberingOfLevel(int nfc)
{
    switch (nfc) {
    case 1: return nmUpperRoman;
    case 2: return nmLowerRoman;
    case 3: return nmUpperLetter;
    case 4: return nmLowerLetter;
    case 23: return nmBullet;
    default: return nmArabic;
    }
}

// The rich-edit rule a multiple of lines (in 240ths) stands for: the whole and a half
// lines are rules of their own, so a document that said them reads back as it said.
SpacingRule multipleRule(int lines240)
{
    // Example: \sl360\slmult1 is one and a half lines, while \sl300\slmult1 gives lsMultiple.
    switch (lines240) {
    case 240: return lsSingle;
    case 360: return lsOneAndHalf;
    case 480: return lsDouble;
    default: return lsMultiple;
    }
}

// Scales a size in twips by a percentage without overflowing.
int scaled(int value, int percent)
{
    // Computed in 64 bits: 1440 twips at 50 percent is 720. The percent is clamped to 1..10000 and
    // the result to 0..kMaxTwips, so a negative value gives 0.
    const long long v = (long long)value * std::clamp(percent, 1, 10000) / 100;
    return int(std::clamp<long long>(v, 0, kMaxTwips));
}

// The target of a HYPERLINK field instruction: the first argument that is not a
// switch, plus "#bookmark" from \l. Quoted arguments use backslash escapes.
QString hyperlinkTarget(const QString& instruction)
{
    // Splits the instruction into arguments at white space outside quotes. A quote starts or
    // continues the current argument, and inside quotes a backslash takes the next character
    // literally.
    QStringList args;
    QString current;
    bool quoted = false;
    bool inArg = false;
    for (qsizetype i = 0; i < instruction.size(); ++i) {
        const QChar c = instruction.at(i);
        if (quoted) {
            if (c == u'\\' && i + 1 < instruction.size())
                current.append(instruction.at(++i));
            else if (c == u'"')
                quoted = false;
            else
                current.append(c);
        } else if (c == u'"') {
            quoted = true;
            inArg = true;
        } else if (c.isSpace()) {
            if (inArg)
                args.append(current);
            current.clear();
            inArg = false;
        } else {
            current.append(c);
            inArg = true;
        }
    }
    if (inArg)
        args.append(current);
    // The first argument must be HYPERLINK, in any letter case; any other field gives an empty
    // target.
    if (args.isEmpty() || args.front().compare(u"HYPERLINK", Qt::CaseInsensitive) != 0)
        return {};
    QString target;
    QString bookmark;
    // Example: HYPERLINK "doc.html" \l "part" \o "tip" splits into HYPERLINK, doc.html, \l, part,
    // \o and tip. \o consumes tip, \l gives the bookmark, and the result is "doc.html#part". Only
    // the first plain argument becomes the target; later ones are ignored.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // Every two-character switch is skipped, but only \l, \o, \t and \m also consume the
        // argument after them.
        if (a.startsWith(u'\\') && a.size() == 2) {
            const QChar sw = a.at(1).toLower();
            // Switches with an argument; \l names a bookmark, the others say how to open.
            if (sw == u'l' || sw == u'o' || sw == u't' || sw == u'm') {
                if (i + 1 < args.size()) {
                    if (sw == u'l')
                        bookmark = args.at(i + 1);
                    ++i;
                }
            }
            continue;
        }
        if (target.isEmpty())
            target = a;
    }
    if (!bookmark.isEmpty())
        target += u'#' + bookmark;
    return target;
}

} // namespace

// The stack starts with one state for what lies outside the document group. The document's own
// group makes it two, which is how groupClose recognises the document's end.
RtfReaderCore::RtfReaderCore(const QByteArray& data, QTextCursor& cursor)
    : m_data(data),
      m_document(cursor.document()),
      m_builder(cursor),
      m_tokenizer(std::string_view(data.constData(), std::size_t(data.size())))
{
    m_stack.reserve(64);
    m_stack.emplace_back();
}

// Reading stops at m_done, which is set when the document's group closes, so anything after its
// closing brace is ignored.
void RtfReaderCore::read()
{
    // Whatever precedes the first group (a byte-order mark, white space) is not RTF.
    RtfToken token = m_tokenizer.next();
    while (token.type != RtfToken::Type::End && token.type != RtfToken::Type::GroupOpen)
        token = m_tokenizer.next();
    while (!m_done && token.type != RtfToken::Type::End) {
        handle(token);
        token = m_tokenizer.next();
    }
    if (m_done)
        return;
    // Truncated input: close the open groups as if their braces had come.
    m_truncated = true;
    // m_truncated is set first, so finishObject and finishInstruction do not keep groups closed
    // here as raw RTF.
    RtfToken close;
    close.type = RtfToken::Type::GroupClose;
    close.offset = std::size_t(m_data.size());
    // Groups skipped for depth are abandoned here, so that the synthesized closes reach
    // groupClose.
    m_overflow = 0;
    // Closes groups from the innermost outwards until groupClose ends the document, which calls
    // the builder's finish.
    while (!m_done && m_stack.size() > 1)
        groupClose(close);
}

void RtfReaderCore::handle(const RtfToken& token)
{
    // While m_overflow > 0 only braces count: an open adds a level and a close removes one. Back
    // at 0, reading resumes after the too-deep group.
    if (m_overflow > 0) {
        if (token.type == RtfToken::Type::GroupOpen)
            ++m_overflow;
        else if (token.type == RtfToken::Type::GroupClose)
            --m_overflow;
        return;
    }
    // Braces are handled even in a Skip destination, so the group stack stays in step. A skipped
    // group's state is copied into its children, so they are skipped too.
    switch (token.type) {
    case RtfToken::Type::GroupOpen: groupOpen(token); return;
    case RtfToken::Type::GroupClose: groupClose(token); return;
    default: break;
    }
    if (top().destination == RtfDestination::Skip)
        return;
    if (m_skip > 0) {
        // The fallback of \u: each byte, \'hh, control word or \bin counts as one.
        if (token.type != RtfToken::Type::Text) {
            --m_skip;
            return;
        }
        const std::size_t n = std::min<std::size_t>(std::size_t(m_skip), token.text.size());
        m_skip -= int(n);
        if (n < token.text.size())
            text(token.text.substr(n));
        return;
    }
    switch (token.type) {
    case RtfToken::Type::Text: text(token.text); break;
    case RtfToken::Type::HexByte: hexByte(token.byte); break;
    case RtfToken::Type::ControlSymbol: symbol(token.symbol); break;
    case RtfToken::Type::ControlWord: controlWord(token); break;
    // \bin data is kept only in a picture. Elsewhere its bytes are dropped, after the pending text
    // is flushed.
    case RtfToken::Type::Binary:
        flushBytes();
        if (top().destination == RtfDestination::Picture)
            m_picture.data.append(token.text.data(), qsizetype(token.text.size()));
        break;
    default: break;
    }
}

// ---- Text ------------------------------------------------------------------------

void RtfReaderCore::text(std::string_view bytes)
{
    // In the colour table only semicolons matter: each one ends the current entry, so "\red255;;"
    // records two entries, the second automatic.
    switch (top().destination) {
    case RtfDestination::Picture: pictureHex(bytes); return;
    case RtfDestination::ColorTable:
        for (const char c : bytes)
            if (c == ';')
                colorEntryEnd();
        return;
    default: appendBytes(bytes); return;
    }
}

void RtfReaderCore::hexByte(unsigned char byte)
{
    // Picture data arrives as hex text, so a \'hh in a picture is dropped; in the colour table it
    // is dropped as well.
    if (top().destination == RtfDestination::Picture || top().destination == RtfDestination::ColorTable)
        return;
    const char c = char(byte);
    appendBytes(std::string_view(&c, 1));
}

// Bytes for the listed destinations gather in m_pending, and flushBytes decodes them together, so
// a multi-byte character written as two \'hh tokens decodes as one. Every other destination drops
// text.
void RtfReaderCore::appendBytes(std::string_view bytes)
{
    switch (top().destination) {
    case RtfDestination::Normal:
    case RtfDestination::ListText:
    case RtfDestination::FontTable:
    case RtfDestination::LevelText:
    case RtfDestination::PnTextBefore:
    case RtfDestination::PnTextAfter:
    case RtfDestination::ObjectClass:
    case RtfDestination::FieldInstruction:
    case RtfDestination::Generator:
    case RtfDestination::StyleEntry:
    case RtfDestination::ShapePropertyName: break;
    default: return;
    }
    resolveSurrogate();
    m_pending.append(bytes.data(), qsizetype(bytes.size()));
}

// In the font table the code page of the entry being read applies; elsewhere the run's font
// applies, falling back to the default font. A font's own \cpg wins over its charset, and a
// charset with no code page of its own means the document's ANSI code page.
int RtfReaderCore::codePage()
{
    const RtfFont* font = nullptr;
    if (top().destination == RtfDestination::FontTable) {
        const auto it = m_fonts.find(m_fontEntry);
        font = it == m_fonts.end() ? nullptr : &it->second;
    } else {
        font = fontFor(top().chr.font);
    }
    if (!font)
        return m_ansiCodePage;
    if (font->codePage > 0)
        return font->codePage;
    const int cp = RtfCodePages::forCharset(font->charset);
    // Names of symbol fonts are plain text, not glyph numbers.
    const bool name = top().destination == RtfDestination::FontTable;
    return cp == RtfCodePages::kDefault || (cp == RtfCodePages::kSymbol && name) ? m_ansiCodePage : cp;
}

// Decodes with the font and destination current now, so it must run before anything changes them;
// group opens and closes and most control words call it first.
void RtfReaderCore::flushBytes()
{
    if (m_pending.isEmpty())
        return;
    const std::string_view bytes(m_pending.constData(), std::size_t(m_pending.size()));
    const int cp = codePage();
    QString decoded;
    // A symbol font's bytes are decoded as glyph numbers. The second argument says whether the
    // font is named Symbol.
    if (cp == RtfCodePages::kSymbol) {
        const RtfFont* font = fontFor(top().chr.font);
        decoded = RtfCodePages::decodeSymbol(
            bytes, font && font->name.compare(u"Symbol", Qt::CaseInsensitive) == 0);
    } else {
        decoded = m_codePages.decode(cp, bytes);
    }
    m_pending.clear();
    deliver(decoded);
}

// A high surrogate that no low one followed becomes the replacement character.
void RtfReaderCore::resolveSurrogate()
{
    if (!m_highSurrogate)
        return;
    m_highSurrogate = 0;
    deliver(QString(QChar::ReplacementCharacter));
}

// RTF writes values above 32767 as negative numbers, so -4064 stands for 61472. A value out of
// range returns false, and then no fallback is skipped for it.
bool RtfReaderCore::unicode(int value)
{
    if (value < -32768 || value > 65535)
        return false;
    const auto u = char16_t(value < 0 ? value + 65536 : value);
    if (QChar::isHighSurrogate(u)) {
        resolveSurrogate();
        m_highSurrogate = u;
        return true;
    }
    if (QChar::isLowSurrogate(u)) {
        // A low surrogate with no high one before it becomes the replacement character.
        if (!m_highSurrogate) {
            deliver(QString(QChar::ReplacementCharacter));
            return true;
        }
        const QChar pair[2] = {QChar(m_highSurrogate), QChar(u)};
        m_highSurrogate = 0;
        deliver(QString(pair, 2));
        return true;
    }
    resolveSurrogate();
    deliver(QString(QChar(u)));
    return true;
}

// Routes decoded text by the group's destination. Body and list text go to the builder with the
// format of the current character state; font names and the other named destinations collect it.
void RtfReaderCore::deliver(const QString& text)
{
    RtfGroupState& g = top();
    switch (g.destination) {
    case RtfDestination::Normal: m_builder.appendText(text, formatFor(g.chr)); break;
    case RtfDestination::ListText: m_builder.appendListText(text, formatFor(g.chr)); break;
    case RtfDestination::FontTable: fontName(text); break;
    case RtfDestination::FieldInstruction:
        // Text of a field whose index is no longer in m_fields is dropped.
        if (g.field >= 0 && std::size_t(g.field) < m_fields.size())
            m_fields[std::size_t(g.field)].instruction += text;
        break;
    case RtfDestination::LevelText:
    case RtfDestination::PnTextBefore:
    case RtfDestination::PnTextAfter:
    case RtfDestination::ObjectClass:
    case RtfDestination::Generator:
    case RtfDestination::StyleEntry:
    case RtfDestination::ShapePropertyName: g.text += text; break;
    default: break;
    }
}

// Escaped braces and backslashes go through text as literal bytes. \* marks the group, so that
// controlWord treats its next word as ignorable.
void RtfReaderCore::symbol(char c)
{
    switch (c) {
    case '\\':
    case '{':
    case '}': text(std::string_view(&c, 1)); return;
    case '*': top().ignorable = true; return;
    default: break;
    }
    // The other symbols end the pending text first, so the special character lands after it;
    // unknown symbols add nothing.
    flushBytes();
    resolveSurrogate();
    switch (c) {
    case '~': deliver(QString(QChar(0x00A0))); break;
    case '-': deliver(QString(QChar(0x00AD))); break;
    case '_': deliver(QString(QChar(0x2011))); break;
    default: break;
    }
}

// ---- Groups ----------------------------------------------------------------------

void RtfReaderCore::groupOpen(const RtfToken& token)
{
    flushBytes();
    resolveSurrogate();
    m_skip = 0;
    // Past kMaxDepth the group gets no state of its own, and handle skips it whole.
    if (m_stack.size() > kMaxDepth) {
        m_overflow = 1;
        return;
    }
    // ignorable starts false in every group, so a \* applies only to the group it opens.
    RtfGroupState next = top();
    next.ignorable = false;
    next.openOffset = token.offset;
    if (next.destination == RtfDestination::StyleSheet) {
        // Each group of the style sheet defines one style; without \s it is style 0.
        next.destination = RtfDestination::StyleEntry;
        next.styleId = 0;
        next.chr = RtfCharState();
        next.para = RtfParaState();
        next.text.clear();
    }
    m_stack.push_back(std::move(next));
}

void RtfReaderCore::groupClose(const RtfToken& token)
{
    flushBytes();
    resolveSurrogate();
    m_skip = 0;
    // Two entries mean the base state and the document's group, so this brace closes the document.
    if (m_stack.size() <= 2) {
        // The document's own group ends: its state says how the last paragraph looks.
        m_builder.finish(paragraphFormat(), tableDepth(top().para));
        m_done = true;
        return;
    }
    RtfGroupState group = std::move(m_stack.back());
    m_stack.pop_back();
    // The offset passed on is one past the closing brace, so slices of m_data include both braces.
    closed(group, token.offset + 1);
}

void RtfReaderCore::closed(const RtfGroupState& group, std::size_t endOffset)
{
    RtfGroupState& parent = top();
    // A field ends with the group that started it, which is the one whose parent, outside the
    // field, has a different index.
    if (group.field >= 0 && group.field != parent.field)
        finishField(group.field, group);
    // Each font table group may end its entry without a semicolon.
    if (group.destination == RtfDestination::FontTable)
        finishFont();
    // A group in its parent's destination, such as a formatting group in the body, ends nothing
    // further.
    if (group.destination == parent.destination)
        return;
    // Kept parts were read with destination Skip; when they close, their raw bytes are sliced out
    // of m_data.
    if (group.keep == RtfKeep::HeaderFooter) {
        keepHeaderFooter(group, endOffset);
        return;
    }
    if (group.keep == RtfKeep::Footnote) {
        keepFootnote(group, endOffset);
        return;
    }
    switch (group.destination) {
    case RtfDestination::ColorTable:
        // An entry that has a colour but no closing semicolon still counts.
        if (!m_colorEntry.automatic)
            colorEntryEnd();
        break;
    // \ds and \ts entries have styleId -1 and are not stored. A repeated style number replaces the
    // earlier style.
    case RtfDestination::StyleEntry: {
        if (group.styleId >= 0)
            m_styles[group.styleId] = {group.chr, group.para};
        // Character style entries are also recorded by their byte range, for keptGroup to copy.
        const int charStyle = charStyleId(group.openOffset);
        if (charStyle >= 0)
            m_charStyleEntries[charStyle] = {group.openOffset, endOffset};
        // LibreOffice matches the name exactly, as here.
        const QString name = group.text.section(u';', 0, 0).trimmed();
        if (charStyle < 0 && group.styleId >= 0 && (group.styleId == 0 || name == u"Normal"))
            m_baseStyle = true;
        break;
    }
    // Lists are stored by \listid; a later list with the same id replaces the earlier one.
    case RtfDestination::List: m_lists[m_list.id] = m_list; break;
    case RtfDestination::ListLevel:
        // A level's indents and font are read as paragraph and character words inside it, so they
        // are taken from the closing group's state.
        m_level.first = group.para.first;
        m_level.left = group.para.left;
        m_level.hasIndents = group.para.hasIndents;
        m_level.font = group.chr.font;
        if (m_list.levels.size() < kMaxListLevels)
            m_list.levels.push_back(m_level);
        break;
    case RtfDestination::LevelText: levelText(group.text); break;
    // Maps a \ls number to its \listid, the link that listFormat follows.
    case RtfDestination::ListOverride: m_overrides[m_overrideLs] = m_overrideList; break;
    case RtfDestination::Pn:
        // The \pn group's settings move to the paragraph that holds it and mark it as numbered the
        // old way.
        parent.para.pn = group.para.pn;
        parent.para.hasPn = true;
        break;
    case RtfDestination::PnTextBefore: parent.para.pn.before = group.text; break;
    case RtfDestination::PnTextAfter: parent.para.pn.after = group.text; break;
    // The parent's destination says where the picture belongs: an object's result, a shape, or the
    // text.
    case RtfDestination::Picture: finishPicture(parent.destination); break;
    case RtfDestination::Object: finishObject(endOffset); break;
    case RtfDestination::ObjectClass:
        if (m_object)
            m_object->className = group.text.trimmed();
        break;
    case RtfDestination::ShapePropertyName: m_shapeProperty = group.text.trimmed(); break;
    case RtfDestination::Generator: {
        QString name = group.text.trimmed();
        if (name.endsWith(u';'))
            name.chop(1);
        m_generator = name.trimmed();
        break;
    }
    case RtfDestination::FieldInstruction: finishInstruction(group.field, group, endOffset, parent); break;
    // The outer row definition saved at \nesttableprops is restored, so the nested row's \trowd
    // and \cellx leave the outer row as it was.
    case RtfDestination::NestTableProps:
        if (m_outerRow) {
            const RowDefinition& o = *m_outerRow;
            m_row = o.row;
            m_cell = o.cell;
            m_cellBorders = o.cellBorders;
            m_rowBorders = o.rowBorders;
            m_cellPadUnit = o.cellPadUnit;
            m_cellBackground = o.cellBackground;
            m_borderTarget = o.borderTarget;
            m_outerRow.reset();
        }
        break;
    default: break;
    }
}

// ---- Control words ---------------------------------------------------------------

void RtfReaderCore::controlWord(const RtfToken& token)
{
    // The ignorable mark is consumed by the group's first word, whatever that word is.
    const RtfKeyword* kw = findRtfKeyword(token.text);
    RtfGroupState& g = top();
    const bool ignorable = g.ignorable;
    g.ignorable = false;
    // Unknown words are ignored and the text around them runs on.
    if (!kw && !ignorable)
        return;
    // A \u may be the low half of a pending high surrogate: it resolves that itself,
    // and a \uc between the halves (as LibreOffice writes them) leaves the pair whole.
    if (!kw || (kw->id != RtfKw::u && kw->id != RtfKw::uc) || ignorable) {
        flushBytes();
        resolveSurrogate();
    }
    if (!kw) {
        g.destination = RtfDestination::Skip; // an unknown \* destination
        return;
    }
    // A destination word with no place in the current destination turns the whole group to Skip.
    if (kw->destination) {
        if (!destination(kw->id))
            g.destination = RtfDestination::Skip;
        return;
    }
    // A known ignorable word that is not a destination skips its group. The exceptions are \cs,
    // \ds and \ts inside a style entry, which give the entry's number.
    if (ignorable && !(g.destination == RtfDestination::StyleEntry
                       && (kw->id == RtfKw::cs || kw->id == RtfKw::ds || kw->id == RtfKw::ts))) {
        g.destination = RtfDestination::Skip;
        return;
    }
    // A word without a parameter uses its table value, so a bare toggle such as \b acts as on.
    formatting(kw->id, token, token.hasParam ? token.param : kw->value);
}

// Enters the destination a word starts; false when it has no place here.
bool RtfReaderCore::destination(RtfKw id)
{
    // Each destination word is accepted only inside certain destinations; returning false makes
    // the caller skip the whole group.
    RtfGroupState& g = top();
    const RtfDestination d = g.destination;
    using D = RtfDestination;
    switch (id) {
    case RtfKw::fonttbl:
        if (d != D::Normal)
            return false;
        g.destination = D::FontTable;
        return true;
    case RtfKw::colortbl:
        if (d != D::Normal)
            return false;
        g.destination = D::ColorTable;
        // A new colour table clears the colours and the format cache, since cached formats were
        // built from the old table's colours.
        m_colors.clear();
        m_colorEntry = RtfColor();
        m_formats.clear();
        return true;
    case RtfKw::stylesheet:
        if (d != D::Normal)
            return false;
        g.destination = D::StyleSheet;
        return true;
    case RtfKw::listtable:
        if (d != D::Normal)
            return false;
        g.destination = D::ListTable;
        return true;
    case RtfKw::listoverridetable:
        if (d != D::Normal)
            return false;
        g.destination = D::ListOverrideTable;
        return true;
    case RtfKw::list:
        if (d != D::ListTable)
            return false;
        g.destination = D::List;
        m_list = RtfList();
        return true;
    case RtfKw::listlevel:
        if (d != D::List)
            return false;
        g.destination = D::ListLevel;
        g.para = RtfParaState();
        m_level = RtfListLevel();
        return true;
    case RtfKw::leveltext:
        if (d != D::ListLevel)
            return false;
        g.destination = D::LevelText;
        g.text.clear();
        return true;
    case RtfKw::listoverride:
        if (d != D::ListOverrideTable)
            return false;
        g.destination = D::ListOverride;
        m_overrideList = 0;
        m_overrideLs = 0;
        return true;
    case RtfKw::pn:
        if (d != D::Normal)
            return false;
        g.destination = D::Pn;
        g.para.pn = RtfPn();
        return true;
    case RtfKw::pntxtb:
    case RtfKw::pntxta:
        if (d != D::Pn)
            return false;
        g.destination = id == RtfKw::pntxtb ? D::PnTextBefore : D::PnTextAfter;
        g.text.clear();
        return true;
    case RtfKw::pntext:
    case RtfKw::listtext:
        if (d != D::Normal)
            return false;
        g.destination = D::ListText;
        return true;
    case RtfKw::pict:
        if (d != D::Normal && d != D::ObjectResult && d != D::ShapePicture)
            return false;
        g.destination = D::Picture;
        m_picture = Picture();
        return true;
    // \shppict reads its picture in place, without changing destination.
    case RtfKw::shppict: return d == D::Normal || d == D::ObjectResult;
    // Each shape starts with no picture seen.
    case RtfKw::shp:
        m_shapeHadPicture = false;
        return d == D::Normal;
    case RtfKw::shpinst:
        if (d != D::Normal)
            return false;
        g.destination = D::ShapeInstance;
        return true;
    case RtfKw::shprslt:
        // The shape's picture, when its instructions had one, was already read.
        return d == D::Normal && !m_shapeHadPicture;
    case RtfKw::sp:
        if (d != D::ShapeInstance)
            return false;
        g.destination = D::ShapeProperty;
        m_shapeProperty.clear();
        return true;
    case RtfKw::headerFooter:
        // Only at the document's level: a group deeper down is no page's header. The
        // footnote separators live there too.
        if (d != D::Normal || m_stack.size() != 3)
            return false;
        // Three stack entries mean the base state, the document and this group.
        g.destination = D::Skip;
        g.keep = RtfKeep::HeaderFooter;
        return true;
    case RtfKw::footnote:
        // Kept on the mark that calls it, when that mark came right before it.
        if (d != D::Normal || m_footnoteMark < 0 || m_footnoteMark != m_builder.characterCount())
            return false;
        // Read as Skip with a keep mark: the note's text stays out of the body, and its raw group
        // is kept when it closes.
        g.destination = D::Skip;
        g.keep = RtfKeep::Footnote;
        return true;
    case RtfKw::generator:
        if (d != D::Normal)
            return false;
        g.destination = D::Generator;
        g.text.clear();
        return true;
    case RtfKw::sn:
        if (d != D::ShapeProperty)
            return false;
        g.destination = D::ShapePropertyName;
        g.text.clear();
        return true;
    case RtfKw::sv:
        if (d != D::ShapeProperty || m_shapeProperty != u"pib")
            return false;
        g.destination = D::ShapePicture;
        return true;
    case RtfKw::object:
        // Only one object is read at a time; an object inside another is skipped.
        if (d != D::Normal || m_object)
            return false;
        g.destination = D::Object;
        m_object = Object();
        // The group's opening offset lets finishObject slice out the whole object group.
        m_object->openOffset = g.openOffset;
        return true;
    case RtfKw::objclass:
        if (d != D::Object)
            return false;
        g.destination = D::ObjectClass;
        g.text.clear();
        return true;
    case RtfKw::result:
        if (d != D::Object)
            return false;
        g.destination = D::ObjectResult;
        return true;
    case RtfKw::field:
        if (d == D::FieldInstruction)
            return true; // a field inside an instruction is part of its text
        if (d != D::Normal)
            return false;
        // A field gets an index into m_fields. Groups inside it inherit that index through their
        // copied state.
        m_fields.push_back(Field());
        g.field = int(m_fields.size()) - 1;
        return true;
    case RtfKw::fldinst:
        if (d == D::FieldInstruction)
            return true;
        if (d != D::Normal || g.field < 0)
            return false;
        g.destination = D::FieldInstruction;
        return true;
    case RtfKw::fldrslt:
        if (d == D::FieldInstruction)
            return true;
        if (d != D::Normal || g.field < 0)
            return false;
        // The character count at the start of the result lets finishField tell whether the result
        // added text.
        m_fields[std::size_t(g.field)].charactersAtResult = m_builder.characterCount();
        return true;
    case RtfKw::nesttableprops:
        if (d != D::Normal)
            return false;
        g.destination = D::NestTableProps;
        // The outer row definition is saved, so the nested table's words can reuse the same
        // members.
        m_outerRow = RowDefinition{m_row, m_cell, m_cellBorders, m_rowBorders, m_cellPadUnit, m_cellBackground, m_borderTarget};
        return true;
    case RtfKw::upr:
        g.resume = d;
        g.destination = D::Upr;
        return true;
    case RtfKw::ud:
        if (d != D::Upr)
            return false;
        g.destination = g.resume;
        return true;
    default: return false;
    }
}

void RtfReaderCore::formatting(RtfKw id, const RtfToken& token, int value)
{
    RtfGroupState& g = top();
    RtfCharState& c = g.chr;
    RtfParaState& p = g.para;
    // A word without a parameter, or with a nonzero one, means on: \b and \b1 set bold, and \b0
    // clears it.
    const bool on = !token.hasParam || token.param != 0;
    // Only the document's text destination ends paragraphs, cells and rows and applies styles.
    const bool body = g.destination == RtfDestination::Normal;
    using D = RtfDestination;
    switch (id) {
    case RtfKw::ansi: m_ansiCodePage = 1252; break;
    case RtfKw::mac: m_ansiCodePage = 10000; break;
    case RtfKw::pc: m_ansiCodePage = 437; break;
    case RtfKw::pca: m_ansiCodePage = 850; break;
    case RtfKw::ansicpg:
        if (value > 0)
            m_ansiCodePage = value;
        break;
    case RtfKw::deff: m_defaultFont = value; break;
    case RtfKw::deflang: m_defaultLanguage = value; break;
    case RtfKw::uc: g.uc = std::clamp(value, 0, kMaxUnicodeSkip); break;
    case RtfKw::u:
        if (token.hasParam) {
            flushBytes();
            if (unicode(value))
                m_skip = g.uc;
        }
        break;

    case RtfKw::f:
        // In the font table, \f starts a new entry and ends the previous one; a repeated number
        // starts that entry afresh.
        if (g.destination == D::FontTable) {
            finishFont();
            m_fontEntry = value;
            m_fonts[value] = RtfFont();
            if (m_fontOrder.size() < kMaxKeptFonts
                && std::find(m_fontOrder.begin(), m_fontOrder.end(), value) == m_fontOrder.end())
                m_fontOrder.push_back(value);
            m_inFontEntry = true;
        } else {
            c.font = value;
            g.direct |= DirectFont;
        }
        break;
    case RtfKw::ffamily:
        // The word names the family; a number after it (\froman82) is no style hint.
        if (g.destination == D::FontTable && m_inFontEntry)
            m_fonts[m_fontEntry].family = findRtfKeyword(token.text)->value;
        break;
    case RtfKw::fcharset:
        if (g.destination == D::FontTable && m_inFontEntry)
            m_fonts[m_fontEntry].charset = value;
        break;
    case RtfKw::cpg:
        if (g.destination == D::FontTable && m_inFontEntry)
            m_fonts[m_fontEntry].codePage = value;
        break;
    case RtfKw::fprq:
        if (g.destination == D::FontTable && m_inFontEntry)
            m_fonts[m_fontEntry].pitch = value == 1 ? fpFixed : value == 2 ? fpVariable : fpDefault;
        break;
    case RtfKw::red:
    case RtfKw::green:
    case RtfKw::blue:
        // The first component of an entry turns it from automatic to black, and components not
        // named stay 0: \red255\blue128; records (255, 0, 128).
        if (g.destination == D::ColorTable) {
            const int v = std::clamp(value, 0, 255);
            QColor& col = m_colorEntry.color;
            if (m_colorEntry.automatic) {
                col = QColor(0, 0, 0);
                m_colorEntry.automatic = false;
            }
            if (id == RtfKw::red)
                col.setRed(v);
            else if (id == RtfKw::green)
                col.setGreen(v);
            else
                col.setBlue(v);
        }
        break;
    case RtfKw::s:
    case RtfKw::cs:
    case RtfKw::ds:
    case RtfKw::ts:
        if (g.destination == D::StyleEntry) {
            // Inside a style entry the word gives the entry's number; in the body \s and \cs apply
            // the style.
            g.styleId = (id == RtfKw::s || id == RtfKw::cs) ? value : -1;
        } else if (body && (id == RtfKw::s || id == RtfKw::cs)) {
            // For \s only: \pard gave the paragraph the default style's line spacing, which the
            // named style replaces unless spacing was set directly.
            if (id == RtfKw::s && !(g.direct & DirectSpacing)) {
                const RtfParaState plain;
                p.lineSpacing = plain.lineSpacing; // the default style's gives way
                p.lineMultiple = plain.lineMultiple;
            }
            applyStyle(value);
        }
        break;
    case RtfKw::listid:
        if (g.destination == D::List)
            m_list.id = value;
        else if (g.destination == D::ListOverride)
            m_overrideList = value;
        break;
    case RtfKw::levelnfc:
    case RtfKw::levelnfcn:
        if (g.destination == D::ListLevel) {
            m_level.numbering = numberingOfLevel(value);
            // 255 is the number format for no number at all.
            m_level.none = value == 255;
        }
        break;
    case RtfKw::levelstartat:
        if (g.destination == D::ListLevel)
            m_level.start = value;
        break;
    case RtfKw::ls:
        if (g.destination == D::ListOverride)
            m_overrideLs = value;
        else
            p.listOverride = value;
        break;
    case RtfKw::ilvl: p.level = std::clamp(value, 0, int(kMaxListLevels) - 1); break;

    case RtfKw::plain: {
        const int link = c.link;
        const int keptField = c.keptField;
        c = RtfCharState();
        c.link = link; // a field's result stays a field's through \plain
        c.keptField = keptField;
        // \plain also clears the direct marks and the run kind, so a later \af sets no font until
        // a new run kind is given.
        g.direct &= ~kCharDirect;
        g.doubleByte = false;
        g.complexRun = false;
        break;
    }
    case RtfKw::fs:
        // A size of 0 or less keeps the current size, though it still counts as set directly.
        if (value > 0)
            c.halfPoints = std::min(value, 3276);
        g.direct |= DirectSize;
        break;
    case RtfKw::b: c.bold = on; break;
    case RtfKw::i: c.italic = on; break;
    case RtfKw::strike: c.strike = on; break;
    case RtfKw::v: c.hidden = on; break;
    case RtfKw::protect: c.protect = on; break;
    case RtfKw::disabled: c.disabled = on; break;
    case RtfKw::ul: c.underline = on ? ulSingle : ulNone; break;
    case RtfKw::ulnone: c.underline = ulNone; break;
    case RtfKw::ulw: c.underline = on ? ulWord : ulNone; break;
    case RtfKw::uldb: c.underline = on ? ulDouble : ulNone; break;
    case RtfKw::uld: c.underline = on ? ulDotted : ulNone; break;
    case RtfKw::uldash: c.underline = on ? ulDash : ulNone; break;
    case RtfKw::uldashd: c.underline = on ? ulDashDot : ulNone; break;
    case RtfKw::uldashdd: c.underline = on ? ulDashDotDot : ulNone; break;
    case RtfKw::ulwave: c.underline = on ? ulWave : ulNone; break;
    case RtfKw::ulth: c.underline = on ? ulThick : ulNone; break;
    case RtfKw::ulhair: c.underline = on ? ulHairline : ulNone; break;
    case RtfKw::super: c.vertical = vpSuperscript; break;
    case RtfKw::sub: c.vertical = vpSubscript; break;
    case RtfKw::nosupersub: c.vertical = vpNormal; break;
    case RtfKw::up: c.offset = std::clamp(value, 0, kMaxOffset); break;
    case RtfKw::dn: c.offset = -std::clamp(value, 0, kMaxOffset); break;
    // \expnd counts quarter points; writers give \expndtw, its twips, after it.
    case RtfKw::expnd: c.spacing = std::clamp(value, -kMaxSpacing / 5, kMaxSpacing / 5) * 5; break;
    // Example: \expnd4 is 4 quarter points, which is 20 twips, the same value that a following
    // \expndtw20 sets.
    case RtfKw::expndtw: c.spacing = std::clamp(value, -kMaxSpacing, kMaxSpacing); break;
    case RtfKw::cf:
        c.foreColor = value;
        g.direct |= DirectForeColor;
        break;
    case RtfKw::highlight:
        // \highlight0 means no highlight.
        c.backColor = value > 0 ? value : -1;
        c.backFromCbOnly = false;
        g.direct |= DirectBackColor;
        break;
    case RtfKw::cb:
        // Word writes \cb after \chcbpat: only a \cb that changes the colour stands alone.
        if (value != c.backColor)
            c.backFromCbOnly = true;
        c.backColor = value;
        g.direct |= DirectBackColor;
        break;
    case RtfKw::chcbpat:
        c.backColor = value;
        c.backFromCbOnly = false;
        g.direct |= DirectBackColor;
        break;
    case RtfKw::caps: c.caps = on; break;
    case RtfKw::scaps: c.smallCaps = on; break;
    case RtfKw::outl: c.outline = on; break;
    case RtfKw::shad: c.shadow = on; break;
    case RtfKw::striked: c.doubleStrike = on; break;
    case RtfKw::ulexact:
        c.exactUnderline = on ? ExactUnderline(findRtfKeyword(token.text)->value) : ExactUnderline::None;
        // The plain underline kind follows the exact one, so formatFor can check that they still
        // agree.
        c.underline = nearestUnderline(c.exactUnderline);
        break;
    case RtfKw::runtype:
        // 2 marks a double-byte run and 3 a complex-script run. \af then sets the matching font;
        // it is ignored in other runs and in the font table.
        g.doubleByte = value == 2;
        g.complexRun = value == 3;
        break;
    case RtfKw::af:
        if (g.doubleByte && g.destination != D::FontTable)
            c.eastAsianFont = value;
        else if (g.complexRun && g.destination != D::FontTable)
            c.complexFont = value;
        break;
    case RtfKw::lang: c.language = std::max(value, 0); break;

    case RtfKw::pard: {
        // \pard resets the paragraph state and its direct marks.
        p = RtfParaState();
        g.direct &= ~kParaDirect;
        // A paragraph of no style is in the default style, whose line spacing Word and
        // LibreOffice give it unless it sets its own.
        const auto normal = m_styles.find(0);
        if (body && normal != m_styles.end()) {
            p.lineSpacing = normal->second.para.lineSpacing;
            p.lineMultiple = normal->second.para.lineMultiple;
        }
        break;
    }
    case RtfKw::ql:
    case RtfKw::qc:
    case RtfKw::qr:
    case RtfKw::qj:
        p.alignment = id == RtfKw::ql ? paLeft : id == RtfKw::qc ? paCenter : id == RtfKw::qr ? paRight : paJustify;
        g.direct |= DirectAlignment;
        break;
    case RtfKw::fi:
    case RtfKw::li:
        // Indents set directly replace the style's as a pair, as Word and LibreOffice
        // read them: \s18\li0 has no first-line indent even where style 18 has one.
        if (!(g.direct & DirectIndents)) {
            // Example: with \li720\s18, \li720 zeroes both indents, sets left and marks the
            // indents as direct, so style 18 then leaves them alone.
            p.first = 0;
            p.left = 0;
        }
        (id == RtfKw::fi ? p.first : p.left) = twips(value);
        p.hasIndents = true;
        g.direct |= DirectIndents;
        break;
    case RtfKw::ri:
        p.right = twips(value);
        g.direct |= DirectRight;
        break;
    case RtfKw::sb:
        p.before = twips(value);
        g.direct |= DirectBefore;
        break;
    case RtfKw::sa:
        p.after = twips(value);
        g.direct |= DirectAfter;
        break;
    case RtfKw::sl:
    case RtfKw::slmult:
        // 0 is single spacing, a negative \sl is an exact height and a positive one is a minimum
        // or, with \slmult1, a multiple; see paragraphFormat.
        if (id == RtfKw::sl)
            p.lineSpacing = twips(value);
        else
            p.lineMultiple = value != 0;
        g.direct |= DirectSpacing;
        break;
    case RtfKw::pagebb: p.pageBreakBefore = on; break;
    case RtfKw::keepn: p.keepNext = on; break;
    case RtfKw::keep: p.keepTogether = on; break;
    case RtfKw::rtlpar: p.rtl = true; break;
    case RtfKw::ltrpar: p.rtl = false; break;
    case RtfKw::cbpat: p.shading = value; break;
    case RtfKw::tabkind: p.tabType = QTextOption::TabType(findRtfKeyword(token.text)->value); break;
    case RtfKw::tableader: p.leader = TabLeader(char16_t(value)); break;
    case RtfKw::tx:
    case RtfKw::tb:
        // Kind and leader words before a \tx or \tb apply to that stop only, and both reset after
        // it. \tb adds no stop but still resets them.
        if (id == RtfKw::tx) {
            // Word repeats the style's stops after \sN: one stop per position, the last.
            const int at = twips(value);
            std::erase_if(p.tabs, [at](const TabStop& t) { return t.positionTwips == at; });
            if (p.tabs.size() < kMaxTabs)
                p.tabs.push_back(TabStop{at, p.tabType, p.leader});
        }
        p.tabType = QTextOption::LeftTab;
        p.leader = TabLeader::None;
        break;
    // Border words after this go to the target it names: 0..3 a paragraph side in RtfSide order, 4
    // all four paragraph sides, 10..13 a cell side and 20..23 a row side.
    case RtfKw::brdrside: m_borderTarget = value; break;
    case RtfKw::brdrstyle:
        // The word names the style; a number after it (\brdrs9999) is no style.
        borderWord(id, findRtfKeyword(token.text)->value);
        break;
    case RtfKw::brdrw:
    case RtfKw::brdrcf:
    case RtfKw::brsp: borderWord(id, value); break;
    case RtfKw::paperw:
    case RtfKw::paperh:
    case RtfKw::margl:
    case RtfKw::margr:
    case RtfKw::margt:
    case RtfKw::margb:
    case RtfKw::landscape:
    case RtfKw::pgwsxn:
    case RtfKw::pghsxn:
    case RtfKw::marglsxn:
    case RtfKw::margrsxn:
    case RtfKw::margtsxn:
    case RtfKw::margbsxn:
    case RtfKw::lndscpsxn: pageWord(id, value); break;
    case RtfKw::stshfdbch: m_eastAsianFont = value; break;
    case RtfKw::htmautsp: m_htmlAutoSpacing = true; break;
    case RtfKw::widowctrl: m_widowControl = true; break;
    // Once on, the title page stays on, even against a later \titlepg0.
    case RtfKw::titlepg: m_titlePage = m_titlePage || on; break;
    case RtfKw::facingp: m_facingPages = on; break;
    case RtfKw::deftab:
        // Only positive values count, and larger ones are clamped to kMaxTwips.
        if (value > 0)
            m_defaultTab = std::min(value, kMaxTwips);
        break;

    case RtfKw::pnlvlblt: p.pn.bullet = true; break;
    case RtfKw::pnlvlbody:
    case RtfKw::pnlvl: p.pn.numbered = true; break;
    case RtfKw::pnlvlcont: p.pn.continuation = true; break;
    case RtfKw::pndec: p.pn.style = nmArabic; break;
    case RtfKw::pnucltr: p.pn.style = nmUpperLetter; break;
    case RtfKw::pnlcltr: p.pn.style = nmLowerLetter; break;
    case RtfKw::pnucrm: p.pn.style = nmUpperRoman; break;
    case RtfKw::pnlcrm: p.pn.style = nmLowerRoman; break;
    case RtfKw::pnord: p.pn.style = nmArabic; break;
    case RtfKw::pnstart: p.pn.start = value; break;
    case RtfKw::pnf: p.pn.font = value; break;

    case RtfKw::par:
    case RtfKw::sect:
    case RtfKw::column:
        // AbiWord writes whole list items, paragraph end included, inside \listtext.
        if (body || g.destination == D::ListText)
            endParagraph(tableDepth(p));
        // \sect also ends the first section, after which section page words are ignored. It makes
        // the next body paragraph start a page unless an \sbk word cancels that; a \sect in a
        // table sets no break.
        if (id == RtfKw::sect) {
            m_firstSectionDone = true;
            m_sectionBreakPending = body && tableDepth(p) == 0;
        }
        break;
    // Only the parameterless words count, and one whose table value is 0 cancels the pending page
    // break.
    case RtfKw::sbk:
        // How the section after \sect starts: a new page unless it runs on.
        if (m_sectionBreakPending && !token.hasParam)
            m_sectionBreakPending = value != 0;
        break;
    case RtfKw::page:
        // \page ends a paragraph only when text is waiting. The break goes on the next paragraph
        // ended.
        if (body) {
            if (!m_builder.paragraphIsEmpty())
                endParagraph(tableDepth(p));
            m_pageBreakPending = true;
        }
        break;
    case RtfKw::chftn:
        // The number a reader gives the footnote that follows; the mark holds the note.
        if (body) {
            // Footnotes are numbered 1, 2, 3 in order. The count after the number marks where the
            // note must follow, and the saved state lets keepFootnote rebuild the mark's format.
            const QString number = QString::number(++m_footnotes);
            deliver(number);
            m_footnoteMark = m_builder.characterCount();
            m_footnoteMarkLength = number.size();
            m_footnoteMarkState = c;
        }
        break;
    case RtfKw::line: deliver(QString(QChar::LineSeparator)); break;
    case RtfKw::tab: deliver(QStringLiteral("\t")); break;
    case RtfKw::character: deliver(QString(QChar(char16_t(value)))); break;
    case RtfKw::cell:
    case RtfKw::nestcell:
        if (body) {
            // \cell ends a cell of the outermost table, \nestcell one nested deeper.
            const int depth = id == RtfKw::cell ? 1 : std::max(2, tableDepth(p));
            endParagraph(depth);
            m_builder.endCell(depth);
        }
        break;
    case RtfKw::row:
        if (body)
            endRow(1);
        break;
    case RtfKw::nestrow:
        // A nested row ends inside the group that defines it.
        if (body || g.destination == D::NestTableProps)
            endRow(std::max(2, tableDepth(p)));
        break;
    case RtfKw::intbl: p.inTable = true; break;
    case RtfKw::itap: p.tableDepth = std::clamp(value, 0, RtfReaderBuilder::maxTableDepth); break;
    case RtfKw::trowd:
        // \trowd starts a new row definition: the row, the pending cell, the borders, the
        // background and the border target all reset.
        m_row = RtfRowFormat();
        m_cell = RtfCellFormat();
        m_cellBorders = {};
        m_rowBorders = {};
        m_cellBackground = -1;
        m_borderTarget = -1;
        break;
    case RtfKw::cellx:
        // Cell words before a \cellx accumulate. \cellx snapshots them as the row's next cell,
        // resolving colour indices now, and then resets them.
        if (m_row.cells.size() < kMaxCells) {
            m_cell.rightTwips = twips(value);
            m_cell.background = colorAt(m_cellBackground);
            for (int side = 0; side < 4; ++side) {
                const RtfBorder& in = m_cellBorders[side];
                m_cell.borders[side] = BorderLine{in.style, in.width, colorAt(in.color), in.space};
            }
            // Padding survives only for sides whose unit is still 3, the unit restored after each
            // \cellx. Any other unit word gives -1, meaning the row's padding.
            for (int side = 0; side < 4; ++side)
                if (m_cellPadUnit[side] != 3)
                    m_cell.padding[side] = -1;
            m_row.cells.push_back(m_cell);
        }
        m_cell = RtfCellFormat();
        m_cellBorders = {};
        m_cellPadUnit = {3, 3, 3, 3};
        m_cellBackground = -1;
        m_borderTarget = -1;
        break;
    case RtfKw::trgaph: m_row.gapTwips = twips(value); break;
    case RtfKw::trleft: m_row.leftTwips = twips(value); break;
    case RtfKw::trrh: m_row.heightTwips = twips(value); break;
    case RtfKw::clcbpat: m_cellBackground = value; break;
    case RtfKw::clvertal: m_cell.alignment = QTextCharFormat::VerticalAlignment(findRtfKeyword(token.text)->value); break;
    case RtfKw::clmgf: m_cell.horizontalMerge = RtfMerge::First; break;
    case RtfKw::clmrg: m_cell.horizontalMerge = RtfMerge::Continued; break;
    case RtfKw::clvmgf: m_cell.verticalMerge = RtfMerge::First; break;
    case RtfKw::clvmrg: m_cell.verticalMerge = RtfMerge::Continued; break;
    case RtfKw::cellpad:
        // The side comes from the keyword's table value, clamped to 0..3.
        m_cell.padding[std::size_t(std::clamp(findRtfKeyword(token.text)->value, 0, 3))] =
            std::clamp(value, 0, kMaxPadding);
        break;
    case RtfKw::cellpadunit: m_cellPadUnit[std::size_t(std::clamp(findRtfKeyword(token.text)->value, 0, 3))] = value; break;
    case RtfKw::rowpad:
        m_row.padding[std::size_t(std::clamp(findRtfKeyword(token.text)->value, 0, 3))] =
            std::clamp(value, 0, kMaxPadding);
        break;
    // Row padding units are not read; the padding is kept as given.
    case RtfKw::rowpadunit: break;

    case RtfKw::pngblip: m_picture.type = PictureType::Png; break;
    case RtfKw::jpegblip: m_picture.type = PictureType::Jpeg; break;
    case RtfKw::emfblip: m_picture.type = PictureType::Emf; break;
    case RtfKw::wmetafile: m_picture.type = PictureType::Wmf; break;
    case RtfKw::dibitmap:
    case RtfKw::wbitmap: m_picture.type = PictureType::Bmp; break;
    // finishPicture drops a picture marked this way.
    case RtfKw::otherpict: m_picture.unsupported = true; break;
    case RtfKw::picw: m_picture.width = twips(value); break;
    case RtfKw::pich: m_picture.height = twips(value); break;
    case RtfKw::picwgoal: m_picture.goalWidth = twips(value); break;
    case RtfKw::pichgoal: m_picture.goalHeight = twips(value); break;
    case RtfKw::picscalex: m_picture.scaleX = value; break;
    case RtfKw::picscaley: m_picture.scaleY = value; break;
    case RtfKw::piccropl: m_picture.crop[0] = twips(value); break;
    case RtfKw::piccropr: m_picture.crop[1] = twips(value); break;
    case RtfKw::piccropt: m_picture.crop[2] = twips(value); break;
    case RtfKw::piccropb: m_picture.crop[3] = twips(value); break;
    case RtfKw::objw:
    case RtfKw::objh:
    case RtfKw::objscalex:
    case RtfKw::objscaley:
        // Object size words count only inside an object.
        if (m_object) {
            if (id == RtfKw::objw)
                m_object->width = twips(value);
            else if (id == RtfKw::objh)
                m_object->height = twips(value);
            else if (id == RtfKw::objscalex)
                m_object->scaleX = value;
            else
                m_object->scaleY = value;
        }
        break;
    default: break;
    }
}

// ---- Borders and page setup ------------------------------------------------------

void RtfReaderCore::borderWord(RtfKw id, int value)
{
    // apply changes one property of one line. The style comes from the word's table value, the
    // width is clamped to 0..1440, the colour is kept as an index, and the spacing is clamped to
    // 0..14400.
    const auto apply = [&](RtfBorder& line, int colour) {
        switch (id) {
        case RtfKw::brdrstyle: line.style = QTextFrameFormat::BorderStyle(value); break;
        case RtfKw::brdrw: line.width = std::clamp(value, 0, kMaxBorder); break;
        case RtfKw::brdrcf: line.color = colour; break;
        case RtfKw::brsp: line.space = std::clamp(value, 0, kMaxBorder * 10); break;
        default: break;
        }
    };
    // No target, as after \trowd or \cellx, which set -1, means border words go nowhere.
    const int target = m_borderTarget;
    if (target >= 0 && target <= 4) {
        RtfParaState& p = top().para;
        for (int side = 0; side < 4; ++side)
            if (target == side || target == 4)
                apply(p.borders[side], value);
    } else if (target >= 10 && target <= 13) {
        apply(m_cellBorders[target - 10], value);
    } else if (target >= 20 && target <= 23) {
        apply(m_rowBorders[target - 20], value);
    }
}

void RtfReaderCore::pageWord(RtfKw id, int value)
{
    // Every word at or after pgwsxn in RtfKw counts as a section word. Those count only until the
    // first \sect, so the first section's page setup is the document's.
    const bool section = id >= RtfKw::pgwsxn;
    if (section && m_firstSectionDone)
        return;
    m_pageSeen = true;
    // Negative values clamp to 0.
    const int v = std::clamp(value, 0, kMaxTwips);
    switch (id) {
    case RtfKw::paperw:
    case RtfKw::pgwsxn: m_page[0] = v; break;
    case RtfKw::paperh:
    case RtfKw::pghsxn: m_page[1] = v; break;
    case RtfKw::margl:
    case RtfKw::marglsxn: m_page[2] = v; break;
    case RtfKw::margr:
    case RtfKw::margrsxn: m_page[3] = v; break;
    case RtfKw::margt:
    case RtfKw::margtsxn: m_page[4] = v; break;
    case RtfKw::margb:
    case RtfKw::margbsxn: m_page[5] = v; break;
    case RtfKw::landscape:
    case RtfKw::lndscpsxn: m_landscape = true; break;
    default: break;
    }
}

// No page word at all means no page setup. Example: paper 12240 twips wide with left and right
// margins of 6000 each gives 12000, which is not below 12240 - 360, so both margins become 0.
std::optional<PageSetup> RtfReaderCore::pageSetup() const
{
    if (!m_pageSeen)
        return std::nullopt;
    // What the format assumes for words a file leaves out: Letter, 1.25" and 1" margins.
    constexpr int defaults[6] = {12240, 15840, 1800, 1800, 1440, 1440};
    int v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = m_page[i].value_or(defaults[i]);
    PageSetup s;
    s.paperWidthTwips = std::clamp(v[0], kMinPaper, kMaxPaper);
    s.paperHeightTwips = std::clamp(v[1], kMinPaper, kMaxPaper);
    // Margins that leave no room for text are not a page anyone laid out.
    const bool roomAcross = v[2] + v[3] < s.paperWidthTwips - kMinText;
    const bool roomDown = v[4] + v[5] < s.paperHeightTwips - kMinText;
    s.leftTwips = roomAcross ? v[2] : 0;
    s.rightTwips = roomAcross ? v[3] : 0;
    s.topTwips = roomDown ? v[4] : 0;
    s.bottomTwips = roomDown ? v[5] : 0;
    s.landscape = m_landscape;
    return s;
}

DocumentSettings RtfReaderCore::settings() const
{
    DocumentSettings s;
    s.defaultTabTwips = m_defaultTab;
    s.htmlAutoSpacing = m_htmlAutoSpacing;
    // True when page words were read but none of them was a margin.
    s.marginsUnstated = m_pageSeen && !m_page[2] && !m_page[3] && !m_page[4] && !m_page[5];
    // LibreOffice switches to Word's layout for files without a writer's name or by Word.
    s.wordLayout = !m_generator || m_generator->isEmpty()
                   || m_generator->startsWith(u"Microsoft Word", Qt::CaseInsensitive);
    s.widowControl = m_widowControl;
    s.titlePage = m_titlePage;
    s.facingPages = m_facingPages;
    s.baseStyle = m_baseStyle;
    // The places of the fonts only count where the base style makes readers use them.
    for (const int id : m_fontOrder) {
        const auto it = m_fonts.find(id);
        if (m_baseStyle && it != m_fonts.end())
            s.fontTable.append({it->second.name, std::max(it->second.charset, 0), it->second.pitch});
    }
    if (m_eastAsianFont) {
        const auto it = m_fonts.find(*m_eastAsianFont);
        if (it != m_fonts.end() && !it->second.name.isEmpty()) {
            s.eastAsianFace = it->second.name;
            s.eastAsianCharset = std::max(it->second.charset, 0);
        }
    }
    // Style 0's size and face give the normal font.
    if (const auto normal = m_styles.find(0); normal != m_styles.end()) {
        s.normalHalfPoints = normal->second.chr.halfPoints;
        const auto it = m_fonts.find(normal->second.chr.font);
        if (it != m_fonts.end() && !it->second.name.isEmpty()) {
            s.normalFace = it->second.name;
            s.normalCharset = std::max(it->second.charset, 0);
        }
    }
    return s;
}

// ---- Document tables -------------------------------------------------------------

void RtfReaderCore::fontName(const QString& text)
{
    // A name can arrive in pieces over several deliveries. Text up to a semicolon is added, the
    // semicolon ends the entry, and the rest is dropped.
    if (!m_inFontEntry)
        return;
    const qsizetype end = text.indexOf(u';');
    RtfFont& font = m_fonts[m_fontEntry];
    font.name += end < 0 ? text : text.left(end);
    if (end >= 0)
        finishFont();
}

// A charset implied by the font's name replaces its \fcharset. The format cache is cleared because
// formatFor reads the font.
void RtfReaderCore::finishFont()
{
    if (!m_inFontEntry)
        return;
    m_inFontEntry = false;
    RtfFont& font = m_fonts[m_fontEntry];
    font.name = font.name.trimmed();
    const int implied = RtfCodePages::charsetOfName(font.name);
    if (implied >= 0)
        font.charset = implied;
    m_formats.clear();
}

const RtfFont* RtfReaderCore::fontFor(int id) const
{
    // A negative or unknown id falls back to \deff; the result is null when that font is missing
    // too.
    auto it = m_fonts.find(id < 0 ? m_defaultFont : id);
    if (it == m_fonts.end())
        it = m_fonts.find(m_defaultFont);
    return it == m_fonts.end() ? nullptr : &it->second;
}

QColor RtfReaderCore::colorAt(int index) const
{
    // Out-of-range indices and automatic entries give an invalid colour, which callers read as no
    // colour.
    if (index < 0 || std::size_t(index) >= m_colors.size() || m_colors[std::size_t(index)].automatic)
        return {};
    return m_colors[std::size_t(index)].color;
}

void RtfReaderCore::colorEntryEnd()
{
    if (m_colors.size() < kMaxColors)
        m_colors.push_back(m_colorEntry);
    m_colorEntry = RtfColor();
}

int RtfReaderCore::formatFor(const RtfCharState& state)
{
    // Equal states share one builder format. The cache is cleared whenever a font or colour it
    // depends on may change.
    const auto it = m_formats.find(state);
    if (it != m_formats.end())
        return it->second;
    QTextCharFormat f;
    const RtfFont* font = fontFor(state.font);
    // Text in no font of the table is in the face RTF readers assume, so that other
    // programs show our copy of such a file as they show the file.
    setName(f, font && !font->name.isEmpty() ? font->name : kAssumedFace);
    // Half-points times 10 are twips: \fs24 gives 240.
    setSizeTwips(f, state.halfPoints * 10);
    // Only what differs from a plain format is set: every property costs time on each
    // insertion of a run, and an absent one reads as its default.
    FontStyles style = 0;
    if (state.bold)
        style |= fsBold;
    if (state.italic)
        style |= fsItalic;
    if (state.strike)
        style |= fsStrikeOut;
    if (style)
        setStyle(f, style);
    if (state.underline != ulNone)
        setUnderlineKind(f, state.underline);
    const QColor fore = colorAt(state.foreColor);
    if (fore.isValid())
        setColor(f, colorFromQColor(fore));
    const QColor back = colorAt(state.backColor);
    // BackColorCbOnly stores the colour's RGB without its alpha.
    if (back.isValid()) {
        setBackColor(f, colorFromQColor(back));
        if (state.backFromCbOnly)
            f.setProperty(CharProp::BackColorCbOnly, int(back.rgb() & 0xFFFFFF));
    }
    if (state.vertical != vpNormal)
        setVerticalPosition(f, state.vertical);
    if (state.protect)
        f.setProperty(CharProp::Protected, true);
    if (state.hidden)
        f.setProperty(CharProp::Hidden, true);
    if (state.disabled)
        f.setProperty(CharProp::Disabled, true);
    if (font && font->charset > 0)
        f.setProperty(CharProp::Charset, font->charset);
    if (font && font->pitch != fpDefault)
        f.setProperty(CharProp::Pitch, int(font->pitch));
    // The family picks the stand-in when the face is missing, here and in other readers.
    if (font && font->family != QFont::AnyStyle)
        f.setFontStyleHint(QFont::StyleHint(font->family));
    if (state.link >= 0) {
        f.setAnchor(true);
        f.setAnchorHref(m_links.at(state.link));
    }
    if (state.keptField >= 0) {
        std::vector<KeptField> chain;
        // Walks from the innermost kept field outwards, inserting at the front, so the chain lists
        // the outermost field first.
        for (int k = state.keptField; k >= 0; k = m_keptFields[std::size_t(k)].outer)
            chain.insert(chain.begin(), m_keptFields[std::size_t(k)].field);
        setKeptFields(f, chain);
    }
    if (state.offset != 0)
        setBaselineOffset(f, state.offset);
    if (state.spacing != 0)
        setCharacterSpacing(f, state.spacing);
    if (state.caps)
        f.setFontCapitalization(QFont::AllUppercase);
    else if (state.smallCaps)
        f.setFontCapitalization(QFont::SmallCaps);
    if (state.outline) {
        f.setProperty(CharProp::Outline, true);
        // Drawn as Qt can: the glyphs' outline in the text's colour.
        f.setTextOutline(QPen(fore.isValid() ? fore : QColor(Qt::black), 0));
    }
    if (state.shadow)
        f.setProperty(CharProp::Shadow, true);
    if (state.doubleStrike) {
        f.setProperty(CharProp::DoubleStrike, true);
        f.setFontStrikeOut(true);
    }
    // A plain underline word after the finer one replaces it.
    if (state.exactUnderline != ExactUnderline::None && nearestUnderline(state.exactUnderline) == state.underline)
        setExactUnderline(f, state.exactUnderline);
    if (state.eastAsianFont >= 0) {
        const auto east = m_fonts.find(state.eastAsianFont);
        if (east != m_fonts.end() && !east->second.name.isEmpty())
            f.setProperty(CharProp::EastAsianFont, east->second.name);
    }
    if (state.complexFont >= 0) {
        const auto complex = m_fonts.find(state.complexFont);
        if (complex != m_fonts.end() && !complex->second.name.isEmpty())
            f.setProperty(CharProp::ComplexFont, complex->second.name);
    }
    // Text in US English, the language writers declare by default, needs none of its own.
    if (const int language = state.language > 0 ? state.language : m_defaultLanguage;
        language > 0 && language != kUsEnglish)
        f.setProperty(CharProp::Language, language);
    const int id = m_builder.addFormat(f);
    m_formats.emplace(state, id);
    return id;
}

// A missing style does nothing. Toggles from the style are OR'd in, so a style can turn bold on
// but never off.
void RtfReaderCore::applyStyle(int id)
{
    const auto it = m_styles.find(id);
    if (it == m_styles.end())
        return;
    // Only what the style says differs from the defaults; Word repeats the rest.
    // Properties set directly before the style word keep their values.
    const unsigned direct = top().direct;
    const auto styled = [direct](unsigned bit) { return !(direct & bit); };
    const RtfCharState dc;
    const RtfCharState& sc = it->second.chr;
    RtfCharState& c = top().chr;
    if (sc.font != dc.font && styled(DirectFont))
        c.font = sc.font;
    if (sc.halfPoints != dc.halfPoints && styled(DirectSize))
        c.halfPoints = sc.halfPoints;
    c.bold = c.bold || sc.bold;
    c.italic = c.italic || sc.italic;
    c.strike = c.strike || sc.strike;
    c.hidden = c.hidden || sc.hidden;
    c.protect = c.protect || sc.protect;
    if (sc.underline != ulNone)
        c.underline = sc.underline;
    if (sc.vertical != vpNormal)
        c.vertical = sc.vertical;
    if (sc.offset != 0)
        c.offset = sc.offset;
    // The style's spacing applies only when the group has none of its own.
    if (sc.spacing != 0 && c.spacing == 0)
        c.spacing = sc.spacing;
    c.caps = c.caps || sc.caps;
    c.smallCaps = c.smallCaps || sc.smallCaps;
    c.outline = c.outline || sc.outline;
    c.shadow = c.shadow || sc.shadow;
    c.doubleStrike = c.doubleStrike || sc.doubleStrike;
    if (sc.exactUnderline != ExactUnderline::None)
        c.exactUnderline = sc.exactUnderline;
    if (sc.eastAsianFont >= 0 && c.eastAsianFont < 0)
        c.eastAsianFont = sc.eastAsianFont;
    if (sc.complexFont >= 0 && c.complexFont < 0)
        c.complexFont = sc.complexFont;
    if (sc.foreColor != dc.foreColor && styled(DirectForeColor))
        c.foreColor = sc.foreColor;
    if (sc.backColor != dc.backColor && styled(DirectBackColor)) {
        c.backColor = sc.backColor;
        c.backFromCbOnly = sc.backFromCbOnly;
    }
    const RtfParaState dp;
    const RtfParaState& sp = it->second.para;
    RtfParaState& p = top().para;
    if (sp.alignment != dp.alignment && styled(DirectAlignment))
        p.alignment = sp.alignment;
    if (sp.hasIndents && styled(DirectIndents)) {
        p.first = sp.first;
        p.left = sp.left;
        p.hasIndents = true;
    }
    if (sp.right != dp.right && styled(DirectRight))
        p.right = sp.right;
    if (sp.before != dp.before && styled(DirectBefore))
        p.before = sp.before;
    if (sp.after != dp.after && styled(DirectAfter))
        p.after = sp.after;
    if (sp.lineSpacing != dp.lineSpacing && styled(DirectSpacing)) {
        p.lineSpacing = sp.lineSpacing;
        p.lineMultiple = sp.lineMultiple;
    }
    if (sp.rtl)
        p.rtl = true;
    p.pageBreakBefore = p.pageBreakBefore || sp.pageBreakBefore;
    p.keepNext = p.keepNext || sp.keepNext;
    p.keepTogether = p.keepTogether || sp.keepTogether;
    if (sp.shading >= 0 && p.shading < 0)
        p.shading = sp.shading;
    // Tab stops come from the style only when the paragraph has none.
    if (p.tabs.empty())
        p.tabs = sp.tabs;
    // Style borders fill only the sides the paragraph left unset.
    for (int side = 0; side < 4; ++side)
        if (sp.borders[side].style != QTextFrameFormat::BorderStyle_None && p.borders[side].style == QTextFrameFormat::BorderStyle_None)
            p.borders[side] = sp.borders[side];
}

void RtfReaderCore::levelText(const QString& text)
{
    // The first character is the length; characters 0..8 stand for level numbers.
    if (text.isEmpty())
        return;
    // Example: a first character counting 3, followed by "(", the placeholder for level 0 and ")",
    // gives prefix "(" and suffix ")". Text between the first and last placeholders is dropped,
    // and text without any placeholder is a bullet.
    const QString body = text.mid(1, text.at(0).unicode());
    qsizetype firstPlaceholder = -1;
    qsizetype lastPlaceholder = -1;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body.at(i).unicode() < 9) {
            if (firstPlaceholder < 0)
                firstPlaceholder = i;
            lastPlaceholder = i;
        }
    }
    if (firstPlaceholder < 0) {
        m_level.bullet = body;
        return;
    }
    m_level.prefix = body.left(firstPlaceholder);
    m_level.suffix = body.mid(lastPlaceholder + 1);
}

// The character a bullet level shows. Symbol fonts number their glyphs: their bytes
// (or the private-use characters Word writes for them) become the Unicode shapes.
QString RtfReaderCore::bulletOf(const QString& text, int fontId) const
{
    // Plain text keeps its first character. A private-use character in the symbol block, or a byte
    // of a symbol font, is looked up in the table only when the font is named Wingdings; every
    // other case becomes U+2022.
    if (text.isEmpty())
        return {};
    const RtfFont* font = fontId >= 0 ? fontFor(fontId) : nullptr;
    char16_t c = text.front().unicode();
    const bool privateUse = c >= 0xF000 && c <= 0xF0FF;
    const bool symbolFont = font && (font->charset == 2 || RtfCodePages::forCharset(font->charset) == RtfCodePages::kSymbol);
    if (!privateUse && !symbolFont)
        return text.left(1);
    if (privateUse)
        c = char16_t(c - 0xF000);
    // Above 0xFF no symbol mapping applies, and the character stays as written.
    if (c > 0xFF)
        return text.left(1);
    static const std::pair<char16_t, char16_t> wingdings[] = {
        {0x6C, 0x25CF}, {0x6E, 0x25A0}, {0x71, 0x2751}, {0x75, 0x25C6}, {0x76, 0x2756}, {0x77, 0x2B25},
        {0x9F, 0x2022}, {0xA1, 0x25CB}, {0xA7, 0x25AA}, {0xA8, 0x25FB}, {0xD8, 0x27A2}, {0xFC, 0x2713},
    };
    const bool isWingdings = font && font->name.startsWith(u"Wingdings", Qt::CaseInsensitive);
    if (isWingdings)
        for (const auto& [glyph, shape] : wingdings)
            if (glyph == c)
                return QString(QChar(shape));
    return QString(QChar(0x2022));
}

// A bullet in a font of its own keeps that font, unless the glyph was a symbol font's
// and became a Unicode shape. A font number missing from the table is kept as a font
// without a name: peers draw such a bullet in their fallback face, not the text's.
void RtfReaderCore::keepBulletFace(QTextListFormat& list, const QString& text, int fontId)
{
    // The face is left unset for no font, for a bullet turned into a Unicode shape and for symbol
    // fonts; a face equal to the text's own adds nothing.
    if (fontId < 0)
        return;
    const auto own = m_fonts.find(fontId);
    if (own == m_fonts.end()) {
        list.setProperty(ListProp::BulletFace, QString());
        return;
    }
    if (bulletOf(text, fontId) != text.left(1) || own->second.charset == 2
        || RtfCodePages::forCharset(own->second.charset) == RtfCodePages::kSymbol)
        return;
    const RtfFont* textFont = fontFor(top().chr.font);
    if (!textFont || textFont->name != own->second.name)
        list.setProperty(ListProp::BulletFace, own->second.name);
}

// ---- Paragraphs ------------------------------------------------------------------

bool RtfReaderCore::listFormat(const RtfParaState& para, RtfParagraphFormat& out, bool& usesPn)
{
    // Newer lists: \ls leads through the override table to a list and then to its level, clamped
    // to the last level defined. Each pair of \ls and level gets its own key, so \ls1 at level 0
    // and at level 1 are two QTextLists.
    usesPn = false;
    const auto ov = para.listOverride != 0 ? m_overrides.find(para.listOverride) : m_overrides.end();
    const auto list = ov != m_overrides.end() ? m_lists.find(ov->second) : m_lists.end();
    if (list != m_lists.end() && !list->second.levels.empty()) {
        const std::vector<RtfListLevel>& levels = list->second.levels;
        const RtfListLevel& level = levels[std::min(std::size_t(para.level), levels.size() - 1)];
        // A level with no number falls through to old-style \pn numbering.
        if (!level.none) {
            const auto key = std::make_pair(para.listOverride, para.level);
            auto it = m_listKeys.find(key);
            if (it == m_listKeys.end())
                it = m_listKeys.emplace(key, m_nextListKey++).first;
            out.listKey = it->second;
            out.list.setStyle(listStyleFor(level.numbering));
            if (level.numbering == nmBullet) {
                setBullet(out.list, bulletOf(level.bullet, level.font));
                keepBulletFace(out.list, level.bullet, level.font);
            }
            out.list.setNumberPrefix(level.prefix);
            out.list.setNumberSuffix(level.suffix);
            if (level.numbering != nmBullet)
                out.list.setProperty(ListProp::ListStart, level.start);
            return true;
        }
    }
    // Old-style \pn: a continuation paragraph, or a \pn that is neither bullet nor numbered, makes
    // no list item.
    if (!para.hasPn || para.pn.continuation || (!para.pn.bullet && !para.pn.numbered))
        return false;
    usesPn = true;
    const RtfPn& pn = para.pn;
    // Consecutive paragraphs with the same numbering share one key. paragraphFormat resets
    // m_pnListKey for any paragraph that does not use \pn, so a plain paragraph in between starts
    // a new list.
    if (m_pnListKey < 0 || !m_pnList.sameList(pn))
        m_pnListKey = m_nextListKey++;
    m_pnList = pn;
    out.listKey = m_pnListKey;
    const NumberingStyle numbering = pn.bullet ? nmBullet : pn.style;
    out.list.setStyle(listStyleFor(numbering));
    if (pn.bullet) {
        setBullet(out.list, bulletOf(pn.before, pn.font));
        keepBulletFace(out.list, pn.before, pn.font);
    }
    if (numbering != nmBullet) {
        out.list.setNumberPrefix(pn.before);
        out.list.setNumberSuffix(pn.after);
        out.list.setProperty(ListProp::ListStart, pn.start);
    }
    return true;
}

RtfParagraphFormat RtfReaderCore::paragraphFormat()
{
    const RtfParaState& para = top().para;
    RtfParagraphFormat out;
    out.list.setIndent(0);
    bool usesPn = false;
    const bool inList = listFormat(para, out, usesPn);
    if (!usesPn)
        m_pnListKey = -1;
    // A list paragraph without indents of its own takes its level's. Example: \li720\fi-360 gives
    // Indents{360, 360, right} below.
    int first = para.first;
    int left = para.left;
    if (inList && !para.hasIndents && !usesPn) {
        const auto& levels = m_lists[m_overrides[para.listOverride]].levels;
        const RtfListLevel& level = levels[std::min(std::size_t(para.level), levels.size() - 1)];
        first = level.first;
        left = level.left;
    }
    QTextBlockFormat& b = out.block;
    b.setAlignment(alignmentToQt(para.alignment));
    // RTF's \li is where later lines start, \fi the first line's offset from it.
    setIndents(b, Indents{left + first, -first, para.right}, inList);
    b.setTopMargin(twipsToPixels(para.before));
    b.setBottomMargin(twipsToPixels(para.after));
    // 0 is single spacing; a negative value is exactly that many twips; a positive value with
    // \slmult is a multiple in 240ths, and without it a minimum in twips.
    if (para.lineSpacing == 0)
        setLineSpacing(b, lsSingle, 0);
    else if (para.lineSpacing < 0)
        setLineSpacing(b, lsExactly, -para.lineSpacing);
    else if (para.lineMultiple) {
        const SpacingRule rule = multipleRule(para.lineSpacing);
        // Example: 250 matches no named rule, so 250 / 12 gives 20, and the remainder of 10 keeps
        // the exact 250 in LineSpacingExact.
        setLineSpacing(b, rule, rule == lsMultiple ? para.lineSpacing / 12 : 0);
        if (rule == lsMultiple && para.lineSpacing % 12 != 0)
            b.setProperty(BlockProp::LineSpacingExact, para.lineSpacing);
    } else {
        setLineSpacing(b, lsAtLeast, para.lineSpacing);
    }
    // A pending \page or \sect break goes on this paragraph and is then consumed.
    if (m_pageBreakPending || m_sectionBreakPending || para.pageBreakBefore)
        b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (para.rtl)
        b.setLayoutDirection(Qt::RightToLeft);
    if (para.keepNext)
        b.setProperty(BlockProp::KeepWithNext, true);
    if (para.keepTogether)
        b.setNonBreakableLines(true);
    if (const QColor shading = colorAt(para.shading); shading.isValid())
        b.setBackground(shading);
    if (!para.tabs.empty())
        setTabStops(b, QList<TabStop>(para.tabs.begin(), para.tabs.end()));
    ParagraphBorderSet borders;
    BorderLine* lines[4] = {&borders.top, &borders.left, &borders.bottom, &borders.right};
    for (int side = 0; side < 4; ++side) {
        const RtfBorder& in = para.borders[side];
        *lines[side] = BorderLine{in.style, in.width, colorAt(in.color), in.space};
    }
    setParagraphBorders(b, borders);
    m_pageBreakPending = false;
    m_sectionBreakPending = false;
    // The paragraph's end takes the character state current at the word that ends it.
    out.charFormat = formatFor(top().chr);
    return out;
}

void RtfReaderCore::endParagraph(int depth)
{
    m_builder.endParagraph(paragraphFormat(), depth);
}

void RtfReaderCore::endRow(int depth)
{
    // A row ends its pending paragraph first; the row's borders take their colours now.
    if (!m_builder.paragraphIsEmpty())
        endParagraph(depth);
    for (int side = 0; side < 4; ++side) {
        const RtfBorder& in = m_rowBorders[side];
        m_row.borders[side] = BorderLine{in.style, in.width, colorAt(in.color), 0};
    }
    m_builder.endRow(m_row, depth);
    // Rows written without \trowd must not add their \cellx to this row's.
    m_row = RtfRowFormat();
}

// ---- Pictures, objects, fields ---------------------------------------------------

void RtfReaderCore::pictureHex(std::string_view bytes)
{
    // A run with anything but hex digits and spaces is junk in the picture's words
    // (such as "\picw8766,543863"): dropping it keeps the nibbles of the data aligned.
    for (const char c : bytes)
        if (hexValue(c) < 0 && !isSpace(c))
            return;
    // The nibble survives between text tokens, so hex split across lines still pairs up. An odd
    // last nibble is dropped when the picture ends.
    for (const char c : bytes) {
        const int v = hexValue(c);
        if (v < 0)
            continue;
        if (m_picture.nibble < 0) {
            m_picture.nibble = v;
        } else {
            m_picture.data.append(char(m_picture.nibble * 16 + v));
            m_picture.nibble = -1;
        }
    }
}

void RtfReaderCore::finishPicture(RtfDestination parent)
{
    Picture& p = m_picture;
    if (p.unsupported)
        return;
    // With no type word, the type comes from the data's leading bytes; data with none of those
    // starts is dropped.
    if (!p.type) {
        if (p.data.startsWith("\x89PNG"))
            p.type = PictureType::Png;
        else if (p.data.startsWith("\xFF\xD8"))
            p.type = PictureType::Jpeg;
        else if (p.data.startsWith("BM"))
            p.type = PictureType::Bmp;
        else
            return;
    }
    const bool metafile = *p.type == PictureType::Emf || *p.type == PictureType::Wmf;
    // Goal sizes are already twips; otherwise the extent converts, so a bitmap 100 pixels wide is
    // 1500 twips and a metafile extent of 2540 is 1440. Either result is then scaled by its
    // percentage, and a missing extent gives 0.
    const auto size = [metafile](int goal, int extent, int scale) {
        if (goal > 0)
            return scaled(goal, scale);
        if (extent <= 0)
            return 0;
        // Metafile extents are in 0.01 mm, bitmap extents in pixels.
        const long long twipsValue = metafile ? (long long)extent * 1440 / 2540 : (long long)extent * 15;
        return scaled(int(std::min<long long>(twipsValue, kMaxTwips)), scale);
    };
    QTextImageFormat f = makePictureFormat(m_document, *p.type, p.data, size(p.goalWidth, p.width, p.scaleX),
                                           size(p.goalHeight, p.height, p.scaleY));
    // Metafiles keep their source extents as well.
    if (metafile) {
        f.setProperty(ObjectProp::PictureSourceWidth, p.width);
        f.setProperty(ObjectProp::PictureSourceHeight, p.height);
    }
    // A scaled goal is written back as goal and scale: readers round the product their own way.
    if (p.goalWidth > 0 && p.goalHeight > 0 && (p.scaleX != 100 || p.scaleY != 100)) {
        f.setProperty(PictureScaleX, p.scaleX);
        f.setProperty(PictureScaleY, p.scaleY);
        f.setProperty(PictureGoalWidth, p.goalWidth);
        f.setProperty(PictureGoalHeight, p.goalHeight);
    }
    const int cropProps[4] = {PictureCropLeft, PictureCropRight, PictureCropTop, PictureCropBottom};
    for (int side = 0; side < 4; ++side) {
        if (p.crop[side] != 0)
            f.setProperty(cropProps[side], p.crop[side]);
    }
    // Reset before the early returns below, so the next picture starts clean.
    m_picture = Picture();
    // Raised or lowered by the \up or \dn around it: its group is closed, top() is that state.
    if (const int offset = top().chr.offset; offset != 0)
        setBaselineOffset(f, offset);
    // An object's result keeps only its first picture.
    if (parent == RtfDestination::ObjectResult) {
        if (m_object && !m_object->result)
            m_object->result = f;
        return;
    }
    // The mark makes \shprslt, the shape's fallback, be skipped.
    if (parent == RtfDestination::ShapePicture)
        m_shapeHadPicture = true;
    m_builder.appendObject(m_builder.addFormat(f));
}

void RtfReaderCore::finishObject(std::size_t endOffset)
{
    // An object group that ended by truncation is dropped. Otherwise the format holds the group's
    // bytes from its opening brace to past its closing one, along with the result picture.
    if (!m_object)
        return;
    Object o = std::move(*m_object);
    m_object.reset();
    if (m_truncated)
        return; // an unclosed object group would not survive a save as RTF
    const QByteArray rtf = m_data.mid(qsizetype(o.openOffset), qsizetype(endOffset - o.openOffset));
    QTextImageFormat f = makeObjectFormat(m_document, o.className, rtf, o.result, scaled(o.width, o.scaleX),
                                          scaled(o.height, o.scaleY));
    if (const int offset = top().chr.offset; offset != 0)
        setBaselineOffset(f, offset);
    m_builder.appendObject(m_builder.addFormat(f));
}

void RtfReaderCore::finishInstruction(int field, const RtfGroupState& group, std::size_t endOffset,
                                      RtfGroupState& parent)
{
    if (field < 0 || std::size_t(field) >= m_fields.size())
        return;
    Field& f = m_fields[std::size_t(field)];
    // Hyperlinks become anchors; any other field is kept whole.
    const QString target = hyperlinkTarget(f.instruction);
    if (target.isEmpty()) {
        // Kept as read, so that a save gives readers the same field to evaluate.
        int depth = 0;
        // Counts the kept fields already around this one.
        for (int k = parent.chr.keptField; k >= 0; k = m_keptFields[std::size_t(k)].outer)
            ++depth;
        if (m_truncated || depth >= kMaxKeptFieldDepth)
            return;
        m_keptFields.push_back({{newKeptFieldId(), f.instruction.trimmed(), keptGroup(group, endOffset)},
                                parent.chr.keptField});
        f.kept = int(m_keptFields.size()) - 1;
        // The parent, which is the field's group, now carries the kept field into the characters
        // of its result.
        parent.chr.keptField = f.kept;
        return;
    }
    m_links.append(target);
    f.link = int(m_links.size()) - 1;
    // Likewise the link index, so the result's text becomes an anchor.
    parent.chr.link = f.link;
}

void RtfReaderCore::finishField(int field, const RtfGroupState& group)
{
    if (field < 0 || std::size_t(field) >= m_fields.size())
        return;
    // Copied before the resize, which drops this field and any field opened after it.
    const Field f = m_fields[std::size_t(field)];
    m_fields.resize(std::size_t(field));
    // A field closing outside the body adds nothing.
    if (top().destination != RtfDestination::Normal)
        return;
    if (f.kept >= 0) {
        // A kept field whose result added no text gets one placeholder character that carries it,
        // so the field is not lost.
        if (f.charactersAtResult < 0 || f.charactersAtResult == m_builder.characterCount()) {
            RtfCharState state = group.chr;
            state.keptField = f.kept;
            m_builder.appendText(QString(QChar(emptyFieldResult)), formatFor(state));
        }
        return;
    }
    if (f.link < 0)
        return;
    if (f.charactersAtResult < 0 || f.charactersAtResult == m_builder.characterCount()) {
        // A link without a result shows its target.
        RtfCharState state = group.chr;
        state.link = f.link;
        m_builder.appendText(m_links.at(f.link), formatFor(state));
    }
}

// The number of the character style whose style sheet entry ({\*\csN ...}) opens at
// `offset`; -1 for other entries.
int RtfReaderCore::charStyleId(std::size_t offset) const
{
    // Re-reads the entry from its opening brace.
    RtfTokenizer t(std::string_view(m_data.constData() + offset, std::size_t(m_data.size()) - offset));
    if (t.next().type != RtfToken::Type::GroupOpen)
        return -1;
    const RtfToken star = t.next();
    if (star.type != RtfToken::Type::ControlSymbol || star.symbol != '*')
        return -1;
    const RtfToken word = t.next();
    return word.type == RtfToken::Type::ControlWord && word.text == "cs" && word.hasParam ? word.param : -1;
}

KeptRtfGroup RtfReaderCore::keptGroup(const RtfGroupState& group, std::size_t endOffset) const
{
    // Keeps the group's raw bytes together with the style entries, fonts and colours it refers to
    // by number, so the group can be written back against other tables.
    KeptRtfGroup kept;
    if (endOffset <= group.openOffset)
        return kept;
    kept.rtf = m_data.mid(qsizetype(group.openOffset), qsizetype(endOffset - group.openOffset));
    // Readers format some parts by the character styles they name (a footnote's number
    // by its reference style): their entries come along, and their numbers are taken
    // from the same tables.
    {
        RtfTokenizer tokenizer(std::string_view(kept.rtf.constData(), std::size_t(kept.rtf.size())));
        std::vector<int> used;
        // Each character style named by a \csN is copied once.
        for (RtfToken t = tokenizer.next(); t.type != RtfToken::Type::End; t = tokenizer.next()) {
            if (t.type != RtfToken::Type::ControlWord || t.text != "cs" || !t.hasParam)
                continue;
            const auto entry = m_charStyleEntries.find(t.param);
            if (entry == m_charStyleEntries.end() || std::find(used.begin(), used.end(), t.param) != used.end())
                continue;
            used.push_back(t.param);
            const auto [from, to] = entry->second;
            kept.charStyles.append(m_data.mid(qsizetype(from), qsizetype(to - from)));
        }
    }
    // Fonts and colours are collected from the group and its styles alike.
    const QByteArray scanned = kept.rtf + kept.charStyles;

    RtfTokenizer tokenizer(std::string_view(scanned.constData(), std::size_t(scanned.size())));
    for (RtfToken t = tokenizer.next(); t.type != RtfToken::Type::End; t = tokenizer.next()) {
        // \plain means the file's default font, which need not be the writer's.
        if (t.type == RtfToken::Type::ControlWord && t.text == "plain") {
            if (const auto it = m_fonts.find(m_defaultFont); it != m_fonts.end())
                kept.fonts[KeptRtfGroup::defaultFont] = {it->second.name, std::max(it->second.charset, 0),
                                                         it->second.pitch};
            continue;
        }
        if (t.type != RtfToken::Type::ControlWord || !t.hasParam)
            continue;
        // rtfReferenceOf tells which words name a font or a colour.
        const RtfReference kind = rtfReferenceOf(t.text);
        if (kind == RtfReference::Font) {
            const auto it = m_fonts.find(t.param);
            if (it != m_fonts.end())
                kept.fonts[t.param] = {it->second.name, std::max(it->second.charset, 0), it->second.pitch};
        } else if (kind == RtfReference::Colour) {
            const QColor colour = colorAt(t.param);
            if (colour.isValid())
                kept.colours[t.param] = colour.rgb();
        }
    }
    return kept;
}

void RtfReaderCore::keepHeaderFooter(const RtfGroupState& group, std::size_t endOffset)
{
    KeptRtfGroup part = keptGroup(group, endOffset);
    if (part.rtf.isEmpty())
        return;
    // The model has one section: a later section's header of a kind stands for the
    // document's, as it does for the pages after it, most of the document as a rule.
    const auto kind = [](const QByteArray& rtf) {
        // The kind is the group's first control word, found past the brace and any \*.
        RtfTokenizer t(std::string_view(rtf.constData(), std::size_t(rtf.size())));
        RtfToken token = t.next();
        while (token.type != RtfToken::Type::End && token.type != RtfToken::Type::ControlWord)
            token = t.next(); // past the brace and a \*
        return token.text;
    };
    const std::string_view ownKind = kind(part.rtf);
    const auto ofKind = [&](std::string_view wanted) {
        return std::find_if(m_headerFooterParts.begin(), m_headerFooterParts.end(),
                            [&](const KeptRtfGroup& p) { return kind(p.rtf) == wanted; });
    };
    // The first section's own header and footer are a title page's as a rule: they stay
    // on the first page (or none does, when it had none) rather than give way to a later
    // section's.
    if (m_firstSectionDone && (ownKind == "header" || ownKind == "footer")) {
        // Example: after the first \sect, a "header" part arrives while no "headerf" is kept. An
        // earlier "header" is copied with \header renamed \headerf, or else an empty {\headerf} is
        // made, and the title page is switched on.
        const std::string firstKind = std::string(ownKind) + 'f';
        if (ofKind(firstKind) == m_headerFooterParts.end() && m_headerFooterParts.size() < kMaxHeaderFooters) {
            KeptRtfGroup first;
            const auto earlier = ofKind(ownKind);
            if (earlier != m_headerFooterParts.end()) {
                first = *earlier;
                const QByteArray word = '\\' + QByteArray(ownKind.data(), qsizetype(ownKind.size()));
                first.rtf.insert(first.rtf.indexOf(word) + word.size(), 'f');
            } else {
                first.rtf = "{\\" + QByteArray::fromStdString(firstKind) + "}";
            }
            m_headerFooterParts.push_back(std::move(first));
            m_titlePage = true;
        }
    }
    // A part of the same kind replaces the earlier one.
    const auto same = ofKind(ownKind);
    if (same != m_headerFooterParts.end())
        *same = std::move(part);
    else if (m_headerFooterParts.size() < kMaxHeaderFooters)
        m_headerFooterParts.push_back(std::move(part));
}

void RtfReaderCore::keepFootnote(const RtfGroupState& group, std::size_t endOffset)
{
    const KeptRtfGroup note = keptGroup(group, endOffset);
    // The note must follow its mark directly; otherwise it is dropped.
    if (note.rtf.isEmpty() || m_footnoteMark != m_builder.characterCount())
        return;
    // The mark's format is rebuilt from the state saved at \chftn and given the note. It is then
    // applied to the mark's last characters.
    QTextCharFormat mark = m_builder.format(formatFor(m_footnoteMarkState));
    mark.setProperty(CharProp::Footnote, keptGroupToVariant(note));
    m_builder.reformatLast(m_footnoteMarkLength, m_builder.addFormat(mark));
    m_footnoteMark = -1;
}

} // namespace scrivolt
