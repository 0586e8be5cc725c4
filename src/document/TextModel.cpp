// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/TextModel.h"

#include "metafile/MetafilePlayer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <functional>

namespace scrivolt {

// ---- Character attributes ---------------------------------------------------------

ColorValue colorFromQColor(const QColor& color)
{
    // Packs red in the low byte, green in the next and blue in the third, leaving the top byte 0:
    // pure red gives 0x0000FF, pure blue 0xFF0000.
    return ColorValue(color.red()) | (ColorValue(color.green()) << 8) | (ColorValue(color.blue()) << 16);
}

QColor qColorFromColor(ColorValue color)
{
    // Any bit of the top byte marks a value that is no plain RGB colour, and such a value gives an
    // invalid QColor.
    if (color & 0xFF000000u)
        return {};
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

bool isAutomaticForeground(const QTextCharFormat& format)
{
    // A missing brush and an explicit NoBrush both mean automatic; setColor writes the latter for
    // clWindowText, clDefault and top-byte values.
    return !format.hasProperty(QTextFormat::ForegroundBrush)
        || format.foreground().style() == Qt::NoBrush;
}

bool isAutomaticBackground(const QTextCharFormat& format)
{
    return !format.hasProperty(QTextFormat::BackgroundBrush)
        || format.background().style() == Qt::NoBrush;
}

CharAttributes readCharAttributes(const QTextCharFormat& format)
{
    CharAttributes a;
    const QStringList families = format.fontFamilies().toStringList();
    a.name = families.isEmpty() ? QString() : families.first();
    // Sizes are stored as points; the control holds twips and reads whole points.
    a.size = twipsToPoints(int(std::floor(format.fontPointSize() * 20.0 + 1e-6)));
    if (format.fontWeight() >= QFont::DemiBold)
        a.style |= fsBold;
    if (format.fontItalic())
        a.style |= fsItalic;
    // The exact kind stored by setUnderlineKind comes first; a format underlined by Qt alone, with
    // no stored kind, reads as single.
    a.underlineKind = UnderlineType(format.intProperty(CharProp::UnderlineKind));
    if (a.underlineKind == ulNone && format.fontUnderline())
        a.underlineKind = ulSingle;
    if (a.underlineKind != ulNone)
        a.style |= fsUnderline;
    if (format.fontStrikeOut())
        a.style |= fsStrikeOut;
    // Automatic colours come back as clWindowText and clWindow, which setColor and setBackColor
    // turn back into no brush.
    a.color = isAutomaticForeground(format) ? clWindowText
                                            : colorFromQColor(format.foreground().color());
    a.backColor = isAutomaticBackground(format) ? clWindow
                                                : colorFromQColor(format.background().color());
    // Charset, pitch and the flags come from custom properties; any that is absent reads as 0 or
    // false.
    a.charset = format.intProperty(CharProp::Charset);
    a.pitch = FontPitch(format.intProperty(CharProp::Pitch));
    a.isProtected = format.boolProperty(CharProp::Protected);
    a.hidden = format.boolProperty(CharProp::Hidden);
    a.disabled = format.boolProperty(CharProp::Disabled);
    switch (format.verticalAlignment()) {
    case QTextCharFormat::AlignSubScript: a.verticalPosition = vpSubscript; break;
    case QTextCharFormat::AlignSuperScript: a.verticalPosition = vpSuperscript; break;
    default: a.verticalPosition = vpNormal; break;
    }
    return a;
}

void setName(QTextCharFormat& format, const QString& name)
{
    // The face name is cut to kMaxFaceNameLength characters and becomes the only family.
    format.setFontFamilies(QStringList{name.left(kMaxFaceNameLength)});
}

void setSizeTwips(QTextCharFormat& format, int twips)
{
    // Twips below 1 are raised to 1, so the size is never zero or negative: 0 gives 0.05 points,
    // and 220 gives 11.
    format.setFontPointSize(std::max(1, twips) / 20.0);
}

void setStyle(QTextCharFormat& format, FontStyles style)
{
    // Each flag is written either way, so a style without fsBold also resets the weight to normal.
    format.setFontWeight((style & fsBold) ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style & fsItalic);
    setUnderlineKind(format, (style & fsUnderline) ? ulSingle : ulNone);
    format.setFontStrikeOut(style & fsStrikeOut);
}

void setColor(QTextCharFormat& format, ColorValue color)
{
    // These values have no RGB colour of their own, so the brush is cleared and
    // isAutomaticForeground reads the text as automatic again.
    if (color == clWindowText || color == clDefault || (color & 0xFF000000u))
        format.setForeground(QBrush());
    else
        format.setForeground(qColorFromColor(color));
}

void setBackColor(QTextCharFormat& format, ColorValue color)
{
    if (color == clWindow || color == clDefault || (color & 0xFF000000u))
        format.setBackground(QBrush());
    else
        format.setBackground(qColorFromColor(color));
}

void setUnderlineKind(QTextCharFormat& format, UnderlineType kind)
{
    // Any finer kind from setExactUnderline is dropped here; setExactUnderline calls this first
    // and then stores its own.
    format.setProperty(CharProp::UnderlineKind, int(kind));
    if (format.hasProperty(CharProp::UnderlineExact))
        format.clearProperty(CharProp::UnderlineExact);
    // The nearest Qt style draws it; the kind itself is kept exactly for round trips.
    QTextCharFormat::UnderlineStyle style = QTextCharFormat::NoUnderline;
    switch (kind) {
    case ulNone: style = QTextCharFormat::NoUnderline; break;
    case ulDotted: style = QTextCharFormat::DotLine; break;
    case ulDash: style = QTextCharFormat::DashUnderline; break;
    case ulDashDot: style = QTextCharFormat::DashDotLine; break;
    case ulDashDotDot: style = QTextCharFormat::DashDotDotLine; break;
    case ulWave: style = QTextCharFormat::WaveUnderline; break;
    // Every other kind, ulSingle among them, draws as a single line.
    default: style = QTextCharFormat::SingleUnderline; break;
    }
    format.setUnderlineStyle(style);
}

void setVerticalPosition(QTextCharFormat& format, VerticalAlignment position)
{
    switch (position) {
    case vpSubscript: format.setVerticalAlignment(QTextCharFormat::AlignSubScript); break;
    case vpSuperscript: format.setVerticalAlignment(QTextCharFormat::AlignSuperScript); break;
    default: format.setVerticalAlignment(QTextCharFormat::AlignNormal); break;
    }
}

QTextCharFormat defaultCharFormat()
{
    QTextCharFormat f;
    // The format a new document starts from: Arial at 11 points, with no colour set, so both
    // colours are automatic.
    setName(f, QStringLiteral("Arial"));
    f.setFontPointSize(11);
    return f;
}

// ---- Paragraph attributes ---------------------------------------------------------

Qt::Alignment alignmentToQt(ParagraphAlignment alignment)
{
    switch (alignment) {
    // AlignAbsolute keeps left and right fixed in right-to-left text, where plain AlignLeft would
    // mean the leading side.
    case paRight: return Qt::AlignRight | Qt::AlignAbsolute;
    case paCenter: return Qt::AlignHCenter;
    case paJustify: return Qt::AlignJustify;
    default: return Qt::AlignLeft | Qt::AlignAbsolute;
    }
}

ParagraphAlignment alignmentFromQt(Qt::Alignment alignment)
{
    const Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask;
    // Justify is tested first, then centre, then right; anything else, left or none, reads as
    // left.
    if (h & Qt::AlignJustify)
        return paJustify;
    if (h & Qt::AlignHCenter)
        return paCenter;
    if (h & Qt::AlignRight)
        return paRight;
    return paLeft;
}

Indents readIndents(const QTextBlockFormat& format, bool inList)
{
    Indents in;
    const int margin = pixelsToTwips(format.leftMargin());
    if (inList) {
        // In a list the hang comes from the stored twips rather than from pixels, so it escapes
        // the pixel rounding of the margin; first is what remains of the margin.
        in.leftTwips = format.intProperty(BlockProp::ListHangTwips);
        in.firstTwips = margin - in.leftTwips;
    } else {
        const int textIndent = pixelsToTwips(format.textIndent());
        // Outside a list, first 720 and left 360 are stored as margin 1080 and text indent -360,
        // and read back as 1080 - 360 = 720 and 360, apart from pixel rounding.
        in.firstTwips = margin + textIndent;
        in.leftTwips = -textIndent;
    }
    in.rightTwips = pixelsToTwips(format.rightMargin());
    return in;
}

void setIndents(QTextBlockFormat& format, const Indents& indents, bool inList)
{
    if (inList) {
        // Qt draws the marker left of the text start; the text of all lines begins at
        // first + left, and the hang is kept to give back the rich-edit values.
        format.setLeftMargin(twipsToPixels(indents.firstTwips + indents.leftTwips));
        format.setTextIndent(0);
        format.setProperty(BlockProp::ListHangTwips, indents.leftTwips);
    } else {
        // The margin holds first + left and the text indent pulls the first line back by left, so
        // the first line starts at first and the others at first + left.
        format.setLeftMargin(twipsToPixels(indents.firstTwips + indents.leftTwips));
        format.setTextIndent(twipsToPixels(-indents.leftTwips));
        // The hang belongs only to list blocks.
        format.clearProperty(BlockProp::ListHangTwips);
    }
    format.setRightMargin(twipsToPixels(indents.rightTwips));
}

void setLineSpacing(QTextBlockFormat& format, SpacingRule rule, int twips)
{
    // The rule and twips are kept as given for readParaAttributes; the Qt line height below only
    // draws them.
    format.setProperty(BlockProp::LineSpacingRule, int(rule));
    format.setProperty(BlockProp::LineSpacingTwips, twips);
    switch (rule) {
    case lsAtLeast:
        format.setLineHeight(twipsToPixels(twips), QTextBlockFormat::MinimumHeight);
        break;
    case lsExactly:
        format.setLineHeight(twipsToPixels(twips), QTextBlockFormat::FixedHeight);
        break;
    case lsOneAndHalf: format.setLineHeight(150, QTextBlockFormat::ProportionalHeight); break;
    case lsDouble: format.setLineHeight(200, QTextBlockFormat::ProportionalHeight); break;
    case lsMultiple:
        // Multiple counts twentieths of a line, so each unit is 5 percent: 20 gives 100 (single),
        // 30 gives 150 and 40 gives 200; the clamp keeps it between 5 and 10000 percent.
        format.setLineHeight(std::clamp(twips, 1, 2000) * 5.0, QTextBlockFormat::ProportionalHeight);
        break;
    // Single and any unknown rule fall back to Qt's single height.
    default: format.setLineHeight(0, QTextBlockFormat::SingleHeight); break;
    }
}

ParaAttributes readParaAttributes(const QTextBlock& block)
{
    ParaAttributes p;
    const QTextBlockFormat f = block.blockFormat();
    const QTextList* list = block.textList();
    p.alignment = alignmentFromQt(f.alignment());
    const Indents in = readIndents(f, list != nullptr);
    p.firstIndent = twipsToPoints(in.firstTwips);
    p.leftIndent = twipsToPoints(in.leftTwips);
    p.rightIndent = twipsToPoints(in.rightTwips);
    p.spaceBefore = twipsToPoints(pixelsToTwips(f.topMargin()));
    p.spaceAfter = twipsToPoints(pixelsToTwips(f.bottomMargin()));
    p.lineSpacingRule = SpacingRule(f.intProperty(BlockProp::LineSpacingRule));
    p.lineSpacing = twipsToPoints(f.intProperty(BlockProp::LineSpacingTwips));
    // Only a block in a list has numbering; a list style with no numeral reads as a bullet.
    p.numbering = list ? numberingFor(list->format().style()) : nmNone;
    return p;
}

// ---- Lists ------------------------------------------------------------------------

QTextListFormat::Style listStyleFor(NumberingStyle numbering)
{
    switch (numbering) {
    case nmArabic: return QTextListFormat::ListDecimal;
    case nmLowerLetter: return QTextListFormat::ListLowerAlpha;
    case nmUpperLetter: return QTextListFormat::ListUpperAlpha;
    case nmLowerRoman: return QTextListFormat::ListLowerRoman;
    case nmUpperRoman: return QTextListFormat::ListUpperRoman;
    // Bullet and any other style map to the disc; setBullet picks circle or square afterwards from
    // the bullet's own text.
    default: return QTextListFormat::ListDisc;
    }
}

NumberingStyle numberingFor(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal: return nmArabic;
    case QTextListFormat::ListLowerAlpha: return nmLowerLetter;
    case QTextListFormat::ListUpperAlpha: return nmUpperLetter;
    case QTextListFormat::ListLowerRoman: return nmLowerRoman;
    case QTextListFormat::ListUpperRoman: return nmUpperRoman;
    default: return nmBullet;
    }
}

// ---- Finer character attributes ------------------------------------------------------

UnderlineType nearestUnderline(ExactUnderline kind)
{
    // Each finer kind maps to the plain kind drawn for it; readExactUnderline compares against
    // this to see whether the finer kind still holds.
    switch (kind) {
    case ExactUnderline::ThickDotted: return ulDotted;
    case ExactUnderline::ThickDash:
    case ExactUnderline::ThickLongDash:
    case ExactUnderline::LongDash: return ulDash;
    case ExactUnderline::ThickDashDot: return ulDashDot;
    case ExactUnderline::ThickDashDotDot: return ulDashDotDot;
    case ExactUnderline::HeavyWave:
    case ExactUnderline::DoubleWave: return ulWave;
    case ExactUnderline::None: break;
    }
    return ulNone;
}

void setExactUnderline(QTextCharFormat& format, ExactUnderline kind)
{
    // The plain kind is set first, since setUnderlineKind clears the finer kind that is stored
    // next.
    setUnderlineKind(format, nearestUnderline(kind));
    format.setProperty(CharProp::UnderlineExact, int(kind));
}

ExactUnderline readExactUnderline(const QTextCharFormat& format)
{
    const auto kind = ExactUnderline(format.intProperty(CharProp::UnderlineExact));
    // An underline kind written after the finer one replaces it.
    if (kind == ExactUnderline::None
        || nearestUnderline(kind) != UnderlineType(format.intProperty(CharProp::UnderlineKind)))
        return ExactUnderline::None;
    // HeavyWave, for one, stays only while the plain kind is still ulWave.
    return kind;
}

void setBaselineOffset(QTextCharFormat& format, int halfPoints)
{
    // The half-points are kept exactly; the percentage below only draws them.
    format.setProperty(CharProp::BaselineOffset, halfPoints);
    // Qt raises by a percentage of the font's height; the size is known when reading.
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : 11.0;
    format.setBaselineOffset(halfPoints * 50.0 / points);
}

void setCharacterSpacing(QTextCharFormat& format, int twips)
{
    // Zero spacing removes both properties rather than storing an absolute zero, so
    // characterSpacing and Qt both see none.
    if (twips == 0) {
        format.clearProperty(QTextFormat::FontLetterSpacingType);
        format.clearProperty(QTextFormat::FontLetterSpacing);
        return;
    }
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    // 1440 twips to the inch over 96 pixels gives 15 twips a pixel, and Qt takes absolute spacing
    // in pixels: 30 twips are stored as 2.0.
    format.setFontLetterSpacing(twips / 15.0);
}

int characterSpacing(const QTextCharFormat& format)
{
    if (format.fontLetterSpacingType() != QFont::AbsoluteSpacing)
        return 0;
    // Rounding gives back the twips that setCharacterSpacing divided: 2.0 reads as 30, and any
    // percentage spacing reads as 0.
    return int(std::lround(format.fontLetterSpacing() * 15));
}

// ---- Tab stops and borders ----------------------------------------------------------

QList<TabStop> readTabStops(const QTextBlockFormat& format)
{
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    // The leaders live in a string whose characters pair with the tabs by index.
    const QString leaders = format.stringProperty(BlockProp::TabLeaders);
    QList<TabStop> out;
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        TabStop t;
        t.positionTwips = pixelsToTwips(tabs.at(i).position);
        t.type = tabs.at(i).type;
        // A tab beyond the string's end keeps TabStop's default leader.
        if (i < leaders.size())
            t.leader = TabLeader(leaders.at(i).unicode());
        out.append(t);
    }
    return out;
}

void setTabStops(QTextBlockFormat& format, const QList<TabStop>& tabs)
{
    QList<QTextOption::Tab> positions;
    QString leaders;
    bool anyLeader = false;
    for (const TabStop& t : tabs) {
        QTextOption::Tab tab(twipsToPixels(t.positionTwips), t.type);
        if (t.type == QTextOption::DelimiterTab)
            tab.delimiter = QLocale::c().decimalPoint().front();
        positions.append(tab);
        leaders.append(QChar(char16_t(t.leader)));
        anyLeader = anyLeader || t.leader != TabLeader::None;
    }
    format.setTabPositions(positions);
    // The leader string is stored only when some tab has a leader, so tabs without leaders leave
    // no property.
    if (anyLeader)
        format.setProperty(BlockProp::TabLeaders, leaders);
    else
        format.clearProperty(BlockProp::TabLeaders);
}

namespace {

// Each Qt border style paired with the word that names it in toText's text; a style not listed is
// written as solid.
constexpr std::pair<QTextFrameFormat::BorderStyle, const char*> kBorderStyleNames[] = {
    {QTextFrameFormat::BorderStyle_Solid, "solid"},   {QTextFrameFormat::BorderStyle_Dotted, "dotted"},
    {QTextFrameFormat::BorderStyle_Dashed, "dashed"}, {QTextFrameFormat::BorderStyle_Double, "double"},
    {QTextFrameFormat::BorderStyle_DotDash, "dotdash"},
    {QTextFrameFormat::BorderStyle_DotDotDash, "dotdotdash"},
    {QTextFrameFormat::BorderStyle_Groove, "groove"}, {QTextFrameFormat::BorderStyle_Ridge, "ridge"},
    {QTextFrameFormat::BorderStyle_Inset, "inset"},   {QTextFrameFormat::BorderStyle_Outset, "outset"},
};

} // namespace

QString ParagraphBorderSet::toText() const
{
    QStringList parts;
    const std::pair<const char*, const BorderLine*> sides[] = {
        {"top", &top}, {"left", &left}, {"bottom", &bottom}, {"right", &right}};
    for (const auto& [side, line] : sides) {
        if (!line->isSet())
            continue;
        const char* style = "solid";
        for (const auto& [value, name] : kBorderStyleNames)
            if (value == line->style)
                style = name;
        // Each side that is set becomes five words (side, style, width, colour, space), and the
        // sides join with ';', as in top solid 15 #FF0000 20;bottom double 30 auto 0.
        parts << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(QLatin1String(side), QLatin1String(style))
                     .arg(line->widthTwips)
                     .arg(line->color.isValid() ? line->color.name().toUpper() : QStringLiteral("auto"))
                     .arg(line->spaceTwips);
    }
    return parts.join(u';');
}

ParagraphBorderSet ParagraphBorderSet::fromText(const QString& text)
{
    ParagraphBorderSet set;
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
        const QStringList f = part.split(u' ', Qt::SkipEmptyParts);
        // A part must have exactly five words; other parts, and parts with an unknown side, are
        // skipped.
        if (f.size() != 5)
            continue;
        BorderLine line;
        // An unknown style word keeps BorderLine's default style; a width or space that is no
        // number reads as 0.
        for (const auto& [value, name] : kBorderStyleNames)
            if (f.at(1) == QLatin1String(name))
                line.style = value;
        line.widthTwips = f.at(2).toInt();
        if (f.at(3) != u"auto")
            line.color = QColor::fromString(f.at(3));
        line.spaceTwips = f.at(4).toInt();
        // A side named twice keeps its last part.
        BorderLine* target = f.at(0) == u"top"      ? &set.top
                             : f.at(0) == u"left"   ? &set.left
                             : f.at(0) == u"bottom" ? &set.bottom
                             : f.at(0) == u"right"  ? &set.right
                                                    : nullptr;
        if (target)
            *target = line;
    }
    return set;
}

void setParagraphBorders(QTextBlockFormat& format, const ParagraphBorderSet& borders)
{
    // An empty set removes the property, so readParagraphBorders parses an empty string into an
    // empty set.
    if (borders.isEmpty())
        format.clearProperty(BlockProp::ParagraphBorders);
    else
        format.setProperty(BlockProp::ParagraphBorders, borders.toText());
}

ParagraphBorderSet readParagraphBorders(const QTextBlockFormat& format)
{
    return ParagraphBorderSet::fromText(format.stringProperty(BlockProp::ParagraphBorders));
}

bool isTableLead(const QTextBlock& block)
{
    // A length of 1 is only the block's separator, so a lead is an empty paragraph marked
    // TableLead whose next block lies in a table.
    if (block.length() != 1 || !block.blockFormat().boolProperty(BlockProp::TableLead))
        return false;
    const QTextBlock next = block.next();
    return next.isValid() && QTextCursor(next).currentTable() != nullptr;
}

QString bulletText(const QTextListFormat& format)
{
    const QString own = format.stringProperty(ListProp::BulletText);
    if (!own.isEmpty())
        return own;
    switch (format.style()) {
    case QTextListFormat::ListCircle: return QStringLiteral("\u25E6");
    case QTextListFormat::ListSquare: return QStringLiteral("\u25AA");
    default: return QStringLiteral("\u2022");
    }
}

void setBullet(QTextListFormat& format, const QString& bullet)
{
    static const QString circles = QStringLiteral("o\u25E6\u25CB\u26AA\u2218");
    static const QString squares = QStringLiteral("\u25AA\u25A0\u25A1\u25AB\u25FB\u25FC\u2751\u2752\u274F\u2610");
    // The style follows the first character: those listed as circles give ListCircle, those listed
    // as squares ListSquare, anything else ListDisc; Qt draws that style while BulletText keeps
    // the exact text.
    const QChar first = bullet.isEmpty() ? QChar(0x2022) : bullet.front();
    format.setStyle(circles.contains(first)   ? QTextListFormat::ListCircle
                    : squares.contains(first) ? QTextListFormat::ListSquare
                                              : QTextListFormat::ListDisc);
    // An empty bullet sets the disc style and writes no text.
    if (!bullet.isEmpty())
        format.setProperty(ListProp::BulletText, bullet);
}

// ---- Pictures and objects ---------------------------------------------------------

const char* pictureTypeName(PictureType type)
{
    switch (type) {
    case PictureType::Png: return "png";
    case PictureType::Jpeg: return "jpeg";
    case PictureType::Bmp: return "bmp";
    case PictureType::Emf: return "emf";
    case PictureType::Wmf: return "wmf";
    }
    // A value outside the enumeration names png.
    return "png";
}

namespace {

// RTF carries device-independent bitmaps without their 14-byte file header.
QByteArray withBitmapFileHeader(const QByteArray& dib)
{
    // Data that already starts with BM, or is shorter than a 40-byte info header, is passed on
    // unchanged.
    if (dib.startsWith("BM") || dib.size() < 40)
        return dib;
    const quint32 headerSize = qFromLittleEndian<quint32>(dib.constData());
    const quint16 bitCount = qFromLittleEndian<quint16>(dib.constData() + 14);
    const quint32 compression = qFromLittleEndian<quint32>(dib.constData() + 16);
    quint32 colours = qFromLittleEndian<quint32>(dib.constData() + 32);
    // A palette count of 0 at 8 bits or fewer means the full 2^bits entries: 8 bits gives 256
    // colours, 1024 bytes.
    if (colours == 0 && bitCount <= 8)
        colours = 1u << bitCount;
    // Bitfield compression (3) with a 40-byte header is followed by three 4-byte masks.
    quint32 masks = (compression == 3 && headerSize == 40) ? 12 : 0;
    // The pixels start after both headers, the masks and the palette: an 8-bit DIB with a 40-byte
    // header has them at 14 + 40 + 1024 = 1078.
    const quint32 offset = 14 + headerSize + masks + colours * 4;
    QByteArray out(14, '\0');
    out[0] = 'B';
    out[1] = 'M';
    // The file size counts the 14 header bytes and the whole DIB.
    qToLittleEndian<quint32>(quint32(14 + dib.size()), out.data() + 2);
    qToLittleEndian<quint32>(offset, out.data() + 10);
    return out + dib;
}

// What the pictures of a document have decoded to so far, kept on the document. The
// image that opened the ledger tells whether clear() has dropped the images since.
constexpr char kBudgetProperty[] = "scrivoltPictureBudget";
constexpr char kSpentProperty[] = "scrivoltPictureBytes";
constexpr char kFirstImageProperty[] = "scrivoltPictureLedgerImage";

qint64 pictureBytesSpent(QTextDocument* document)
{
    // The ledger belongs to the images the document still holds: once the first image charged is
    // gone, spending starts again from 0.
    const QUrl first = document->property(kFirstImageProperty).toUrl();
    if (first.isEmpty() || !document->resource(QTextDocument::ImageResource, first).isValid()) {
        document->setProperty(kFirstImageProperty, QVariant());
        document->setProperty(kSpentProperty, QVariant());
        return 0;
    }
    return document->property(kSpentProperty).toLongLong();
}

qint64 pictureBudgetLeft(QTextDocument* document)
{
    const QVariant budget = document->property(kBudgetProperty);
    // Without setPictureBudget the default budget applies; the result never goes below 0.
    const qint64 total = budget.isValid() ? budget.toLongLong() : kDefaultPictureBudgetBytes;
    return std::max<qint64>(0, total - pictureBytesSpent(document));
}

void spendPictureBytes(QTextDocument* document, const QUrl& image, qint64 bytes)
{
    const qint64 spent = pictureBytesSpent(document);
    // The first picture charged after a reset names the ledger for pictureBytesSpent.
    if (spent == 0)
        document->setProperty(kFirstImageProperty, image);
    document->setProperty(kSpentProperty, spent + bytes);
}

// Decodes within the limit of one picture and what the document has left; the size
// the header states decides before any pixel is decoded.
QImage decodePicture(PictureType type, const QByteArray& data, qint64 budget)
{
    // The limit is the tighter of the per-picture maximum and what the document has left; empty
    // data, too many input bytes or nothing left give a null image.
    const qint64 limit = std::min(budget, kMaxDecodedPictureBytes);
    if (data.isEmpty() || data.size() > kMaxDecodedPictureBytes || limit <= 0)
        return {};
    // Bitmaps from RTF lack a file header, so one is added before the reader guesses the format
    // from the bytes.
    QByteArray bytes = type == PictureType::Bmp ? withBitmapFileHeader(data) : data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // A header stating 1000 by 1000 pixels counts 4,000,000 bytes and is refused if that passes
    // the limit; a reader that states no size falls to the checks below.
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > limit)
        return {};
    // The reader's allocation limit is in whole units of 1024 × 1024 bytes, at least 1: 3.5 such
    // units left allow 3.
    reader.setAllocationLimit(int(std::max<qint64>(1, limit / (1024 * 1024))));
    QImage image;
    // The decoded size is checked again, since the header may have stated no size or the image may
    // take more than four bytes a pixel.
    if (!reader.read(&image) || image.sizeInBytes() > limit)
        return {};
    return image;
}

// Metafiles are drawn once, at twice the screen's resolution so that print stays sharp
// (their thinnest lines two pixels wide, one of the screen);
// without a goal size they take their own. A picture that is no metafile stays null.
QImage drawMetafile(const QByteArray& data, int& widthTwips, int& heightTwips, qint64 budget)
{
    constexpr double longestSide = 3000;
    const MetafilePlayer player(data);
    if (!player.isValid())
        return {};
    if (widthTwips <= 0 || heightTwips <= 0) {
        // Scaled by 1440/2540, hundredths of a millimetre to twips; an empty size, or one past
        // 10,000,000 twips on a side, draws nothing.
        const QSizeF natural = player.naturalSize() * 1440 / 2540;
        if (natural.isEmpty() || natural.width() > 1e7 || natural.height() > 1e7)
            return {};
        // The sizes found are written back through the references, so the caller shows the picture
        // at them.
        widthTwips = std::max(1, int(natural.width()));
        heightTwips = std::max(1, int(natural.height()));
    }
    // Twice the pixel size: if the twips give 2000 by 1000 pixels, 4000 by 2000 are wanted, then
    // scaled to 3000 by 1500 so that the longest side stays at 3000.
    QSizeF size(twipsToPixels(widthTwips) * 2, twipsToPixels(heightTwips) * 2);
    if (size.width() > longestSide || size.height() > longestSide)
        size.scale(longestSide, longestSide, Qt::KeepAspectRatio);
    const QSize pixels(std::max(1, int(size.width())), std::max(1, int(size.height())));
    // The budget is checked on the final pixel count, four bytes each, before anything is drawn.
    if (qint64(pixels.width()) * pixels.height() * 4 > std::min(budget, kMaxDecodedPictureBytes))
        return {};
    return player.render(pixels, 2);
}

QImage placeholder(const QString& label, int widthPx, int heightPx)
{
    QImage image(widthPx, heightPx, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::darkGray, 1));
    // drawRect includes its far corner, so the - 1 keeps the frame on the image's outermost
    // pixels.
    p.drawRect(0, 0, widthPx - 1, heightPx - 1);
    p.drawText(QRect(0, 0, widthPx, heightPx), Qt::AlignCenter, label);
    return image;
}

QString imageName(const QByteArray& key)
{
    // SHA-1 of the key in hex, so equal keys share one resource name and one image.
    return QStringLiteral("scrivolt-image:")
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex());
}

bool holdsImage(QTextDocument* document, const QString& name)
{
    return document->resource(QTextDocument::ImageResource, QUrl(name)).isValid();
}

// The image is made only when the document does not hold it yet.
QTextImageFormat registerImage(QTextDocument* document, const QByteArray& key,
                               const std::function<QImage()>& image, int widthTwips, int heightTwips)
{
    const QString name = imageName(key);
    // A name already held keeps its image, and image() is never called.
    if (!holdsImage(document, name))
        document->addResource(QTextDocument::ImageResource, QUrl(name), image());
    QTextImageFormat f;
    f.setName(name);
    // The format's display size is in pixels from the twips given, whatever the image's own size.
    f.setWidth(twipsToPixels(widthTwips));
    f.setHeight(twipsToPixels(heightTwips));
    return f;
}

// Boxes of one label and size look alike, so a document keeps one image for each,
// however many pictures show it: a few bytes of RTF must not cost megabytes each.
QTextImageFormat registerPlaceholder(QTextDocument* document, const QString& label,
                                     int widthTwips, int heightTwips)
{
    // The image is kept between 16 and 2000 pixels a side, while the format still shows the twips
    // given.
    const int w = std::clamp(int(twipsToPixels(widthTwips)), 16, 2000);
    const int h = std::clamp(int(twipsToPixels(heightTwips)), 16, 2000);
    // The label and the clamped size make the key, as in placeholder:EMF:96x96, so equal boxes
    // share one image.
    const QByteArray key = "placeholder:" + label.toUtf8() + ':' + QByteArray::number(w) + 'x'
        + QByteArray::number(h);
    return registerImage(document, key, [&] { return placeholder(label, w, h); }, widthTwips,
                         heightTwips);
}

} // namespace

void setPictureBudget(QTextDocument* document, qint64 bytes)
{
    document->setProperty(kBudgetProperty, bytes);
}

QTextImageFormat makePictureFormat(QTextDocument* document, PictureType type,
                                   const QByteArray& data, int widthTwips, int heightTwips)
{
    QByteArray key = data;
    // The type byte joins the key, so the same bytes read as another type get an image of their
    // own.
    key.append(char(type));
    const QString name = imageName(key);
    QImage image;
    if (holdsImage(document, name)) {
        // The same picture again shows the image already decoded, at no further cost.
        image = document->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
    } else if (type != PictureType::Emf && type != PictureType::Wmf) {
        // Only a picture decoded now is charged, and with its decoded bytes, not the bytes of the
        // RTF.
        image = decodePicture(type, data, pictureBudgetLeft(document));
        if (!image.isNull())
            spendPictureBytes(document, QUrl(name), image.sizeInBytes());
    } else {
        image = drawMetafile(data, widthTwips, heightTwips, pictureBudgetLeft(document));
        if (!image.isNull())
            spendPictureBytes(document, QUrl(name), image.sizeInBytes());
    }
    if (widthTwips <= 0 || heightTwips <= 0) {
        // Without a goal size a bitmap shows at its own size at 96 dots per inch.
        widthTwips = image.isNull() ? 1440 : pixelsToTwips(image.width());
        heightTwips = image.isNull() ? 1440 : pixelsToTwips(image.height());
    }
    QTextImageFormat f;
    if (image.isNull()) {
        // A picture that cannot be shown gets a box labelled with its type in capitals, such as
        // JPEG.
        f = registerPlaceholder(document, QString::fromLatin1(pictureTypeName(type)).toUpper(),
                                widthTwips, heightTwips);
    } else {
        f = registerImage(document, key, [&] { return image; }, widthTwips, heightTwips);
    }
    // The original bytes, type and twips are kept on the format beside the image, so the picture
    // can be written back as it was read.
    f.setProperty(ObjectProp::PictureKind, int(type));
    f.setProperty(ObjectProp::PictureData, data);
    f.setProperty(ObjectProp::PictureWidthTwips, widthTwips);
    f.setProperty(ObjectProp::PictureHeightTwips, heightTwips);
    return f;
}

QTextImageFormat makeObjectFormat(QTextDocument* document, const QString& className,
                                  const QByteArray& objectRtf,
                                  const std::optional<QTextImageFormat>& resultPicture,
                                  int widthTwips, int heightTwips)
{
    QTextImageFormat f;
    if (resultPicture) {
        // A result picture keeps its image and picture properties; the object's class and RTF are
        // added below.
        f = *resultPicture;
    } else {
        // A missing width or height makes the placeholder one inch square, 1440 twips each way.
        if (widthTwips <= 0 || heightTwips <= 0) {
            widthTwips = 1440;
            heightTwips = 1440;
        }
        f = registerPlaceholder(document, className.isEmpty() ? QStringLiteral("Object") : className,
                                widthTwips, heightTwips);
    }
    f.setProperty(ObjectProp::ObjectClass, className);
    f.setProperty(ObjectProp::ObjectRtf, objectRtf);
    return f;
}

bool isPicture(const QTextFormat& format)
{
    // An object with a result picture also carries PictureKind, so ObjectRtf is what tells the two
    // apart.
    return format.isImageFormat() && format.hasProperty(ObjectProp::PictureKind)
        && !format.hasProperty(ObjectProp::ObjectRtf);
}

bool isObject(const QTextFormat& format)
{
    return format.isImageFormat() && format.hasProperty(ObjectProp::ObjectRtf);
}

PictureInfo readPicture(const QTextImageFormat& format)
{
    PictureInfo info;
    const int kind = format.intProperty(ObjectProp::PictureKind);
    // A kind outside Png..Wmf, or none at all, reads as Png.
    info.type = (kind >= int(PictureType::Png) && kind <= int(PictureType::Wmf)) ? PictureType(kind)
                                                                                : PictureType::Png;
    // Stored twips come first; a format without them falls back to its pixel size.
    info.widthTwips = format.hasProperty(ObjectProp::PictureWidthTwips)
        ? format.intProperty(ObjectProp::PictureWidthTwips)
        : pixelsToTwips(format.width());
    info.heightTwips = format.hasProperty(ObjectProp::PictureHeightTwips)
        ? format.intProperty(ObjectProp::PictureHeightTwips)
        : pixelsToTwips(format.height());
    return info;
}

} // namespace scrivolt
