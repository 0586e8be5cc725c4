// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// How a rich-edit document lives in a QTextDocument.
//
// Qt properties hold what Qt has (face, size, weight, italic, strike-out, colours,
// sub/superscript, alignment, margins, lists, tables, page breaks, anchors). What Qt has
// no property for is kept in user properties (CharProp, BlockProp, ObjectProp). All
// conversions between Qt's units and the rich-edit meanings (absolute first indent,
// relative left indent, whole points read from twips) happen in this file and nowhere
// else: readers, writers, attribute objects and the --dump oracle all go through it.
//
// Units inside the QTextDocument: font sizes in points; lengths (margins, indents,
// picture sizes) in layout pixels of 1/96 inch, which Qt scales to the paint device.
// One twip is 1/15 of such a pixel.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextFormat>
#include <QTextFrameFormat>
#include <QTextImageFormat>
#include <QTextListFormat>
#include <QTextOption>

#include <algorithm>
#include <cstdint>
#include <optional>

class QTextBlock;
class QTextDocument;
class QTextCursor;

namespace scrivolt {

// ---- Values of the attribute interface ---------------------------------------------

// Colours are 32-bit values with red in the lowest byte, or one of the special values.
using ColorValue = std::uint32_t;
inline constexpr ColorValue clWindowText = 0x80000008u; // automatic text colour
inline constexpr ColorValue clWindow = 0x80000005u;     // automatic background
inline constexpr ColorValue clDefault = 0x20000000u;
inline constexpr ColorValue clBlack = 0x00000000u;

enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using FontStyles = unsigned; // a set of FontStyle bits

enum FontPitch { fpDefault = 0, fpVariable = 1, fpFixed = 2 };

// A face as a font table names it.
struct FontFace {
    QString face;
    int charset = 0;
    FontPitch pitch = fpDefault;
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

enum VerticalAlignment { vpNormal = 0, vpSubscript = 1, vpSuperscript = 2 };

// The rich-edit control's underline numbers; the RTF words map onto them one to one.
enum UnderlineType {
    ulNone = 0,
    ulSingle = 1,
    ulWord = 2,
    ulDouble = 3,
    ulDotted = 4,
    ulDash = 5,
    ulDashDot = 6,
    ulDashDotDot = 7,
    ulWave = 8,
    ulThick = 9,
    ulHairline = 10,
};

// A fixed underlying type: a read before the editor's window exists gives -1.
enum ParagraphAlignment : int { paLeft = 0, paRight = 1, paCenter = 2, paJustify = 3 };

enum NumberingStyle {
    nmNone = 0,
    nmBullet = 1,
    nmArabic = 2,
    nmLowerLetter = 3,
    nmUpperLetter = 4,
    nmLowerRoman = 5,
    nmUpperRoman = 6,
};

// The rich-edit control's line-spacing rule numbers. The attribute interface offers
// lsSingle and lsAtLeast; the others are kept so that documents from other programs
// keep their spacing through a load and save.
enum SpacingRule {
    lsSingle = 0,
    lsOneAndHalf = 1,
    lsDouble = 2,
    lsAtLeast = 3,
    lsExactly = 4,
    lsMultiple = 5, // lineSpacing twips are 1/20 of a line (20 = single)
};

// ---- User properties --------------------------------------------------------------

enum CharProp : int {
    Protected = QTextFormat::UserProperty + 1, // bool
    Hidden,                                   // bool
    Disabled,                                 // bool
    UnderlineKind,                            // int, UnderlineType
    Charset,                                  // int, the RTF/platform character-set number
    Pitch,                                    // int, FontPitch
    BaselineOffset, // int, half-points the text is raised (negative: lowered)
    Outline,        // bool
    Shadow,         // bool
    UnderlineExact, // int, ExactUnderline: a finer kind than UnderlineKind holds
    DoubleStrike,   // bool, drawn as Qt's strike-out
    EastAsianFont,  // QString, the associated font of double-byte text
    BackColorCbOnly, // int RGB: the back colour came from \cb alone, which Word and LibreOffice
                     // do not show; written back the same way while the colour is unchanged
    Footnote,        // KeptRtfGroup as a variant: the footnote this character marks
    Language,        // int, a Windows language id: other programs space and break text by it
    ComplexFont,     // QString, the associated font of right-to-left and other complex text
};

// Underline kinds other programs write that the rich-edit numbers have no place for.
// Kept beside the nearest UnderlineKind, and valid only while that kind is unchanged.
enum class ExactUnderline {
    None = 0,
    ThickDotted,
    ThickDash,
    ThickDashDot,
    ThickDashDotDot,
    ThickLongDash,
    LongDash,
    HeavyWave,
    DoubleWave,
};
UnderlineType nearestUnderline(ExactUnderline kind);
void setExactUnderline(QTextCharFormat& format, ExactUnderline kind);
ExactUnderline readExactUnderline(const QTextCharFormat& format);

// Half-points of baseline offset: kept exactly, drawn through Qt's percentage of the
// font's height.
void setBaselineOffset(QTextCharFormat& format, int halfPoints);

// Twips of space after each character (0: none), held as Qt's absolute letter spacing in
// 1/96 inch, which keeps every whole number of twips exactly.
void setCharacterSpacing(QTextCharFormat& format, int twips);
int characterSpacing(const QTextCharFormat& format);

enum BlockProp : int {
    LineSpacingRule = QTextFormat::UserProperty + 20, // int, SpacingRule
    LineSpacingTwips,                                 // int, as the rule reads it
    ListHangTwips,  // int: in a list, distance from marker to text (rich-edit leftIndent)
    TabLeaders,     // QString: one TabLeader character per tab position ('\0'-free)
    ParagraphBorders, // QString: the borders as ParagraphBorderSet::toText writes them
    TableLead, // bool: the empty block Qt keeps before a table that starts the document or a cell
    LineSpacingExact, // int: a multiple in 240ths of a line that twentieths cannot hold,
                      // valid while LineSpacingTwips is still its twentieths
    KeepWithNext,     // bool: on the same page as the next paragraph (Qt lays it out regardless)
};

// True for a block that holds no paragraph of the document: the empty block before a
// table that starts it or a cell. Writers and the dump leave it out while it stays empty.
bool isTableLead(const QTextBlock& block);

// Leaders of tab stops. Qt draws none: layout/TextDecorations draws them over its text.
enum class TabLeader : char16_t {
    None = u' ',
    Dots = u'.',
    MiddleDots = u'm',
    Hyphens = u'-',
    Underline = u'_',
    ThickLine = u't',
    Equals = u'=',
};

struct TabStop {
    int positionTwips = 0;
    QTextOption::TabType type = QTextOption::LeftTab;
    TabLeader leader = TabLeader::None;
    friend bool operator==(const TabStop&, const TabStop&) = default;
};
QList<TabStop> readTabStops(const QTextBlockFormat& format);
void setTabStops(QTextBlockFormat& format, const QList<TabStop>& tabs);

// One side's border of a paragraph or a table cell.
struct BorderLine {
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    int widthTwips = 0;
    QColor color;        // invalid: automatic
    int spaceTwips = 0;  // paragraphs: distance from the text
    bool isSet() const { return style != QTextFrameFormat::BorderStyle_None; }
    friend bool operator==(const BorderLine&, const BorderLine&) = default;
};

// The four borders of a paragraph. Qt draws no paragraph borders, so they are kept as
// text ("top solid 15 #000000 20;bottom ...": side, style, width and space in twips,
// colour or "auto"), which is also how --dump shows them.
struct ParagraphBorderSet {
    BorderLine top;
    BorderLine left;
    BorderLine bottom;
    BorderLine right;
    bool isEmpty() const { return !top.isSet() && !left.isSet() && !bottom.isSet() && !right.isSet(); }
    QString toText() const;
    static ParagraphBorderSet fromText(const QString& text);
    friend bool operator==(const ParagraphBorderSet&, const ParagraphBorderSet&) = default;
};
void setParagraphBorders(QTextBlockFormat& format, const ParagraphBorderSet& borders);
ParagraphBorderSet readParagraphBorders(const QTextBlockFormat& format);

// Qt 6.4's list format has no first number (its lists count from 1); RTF lists may
// start anywhere, so the number is kept for display by our own code and round trips.
enum ListProp : int {
    ListStart = QTextFormat::UserProperty + 30, // int, the list's first number
    BulletText, // QString: the items' own bullet character
    BulletFace, // QString: the bullet's own font when not the items' text font; empty: one the file left unnamed
};

// The bullet of a list of bullets: its own character when it has one, else the one its
// style stands for (disc, circle, square).
QString bulletText(const QTextListFormat& format);
// Sets the list's style to the nearest of Qt's bullets and keeps the character.
void setBullet(QTextListFormat& format, const QString& bullet);

// Pictures and embedded objects are image characters (QTextImageFormat).
enum ObjectProp : int {
    PictureKind = QTextFormat::UserProperty + 40, // int, PictureType
    PictureData,       // QByteArray: the original bytes, written back unchanged
    PictureWidthTwips, // int: the goal size the document asked for
    PictureHeightTwips,
    PictureSourceWidth,  // int: \picw of metafiles (their own extent), kept for round trips
    PictureSourceHeight,
    ObjectClass, // QString: class name of an embedded object
    ObjectRtf,   // QByteArray: the object's whole RTF group, kept opaque for round trips
};

enum class PictureType { Png = 1, Jpeg, Bmp, Emf, Wmf };

// How a file sized and cropped a picture, kept so a save writes it the same way.
enum PictureLayoutProp : int {
    PictureScaleX = QTextFormat::UserProperty + 90, // int percent; the width above is scaled
    PictureScaleY,
    PictureCropLeft, // int twips; negative crops add room around the picture
    PictureCropRight,
    PictureCropTop,
    PictureCropBottom,
    PictureGoalWidth, // int twips: the goal the scale applies to
    PictureGoalHeight,
};

// What Qt's tables have no place for, kept for round trips.
enum TableProp : int {
    TableLeftTwips = QTextFormat::UserProperty + 70, // int, on the table: its left edge from the margin
    RowHeightTwips, // int, on a row's cells: its height, at least (positive) or exactly (negative)
    RowHeightsTwips, // QList<int>, on the table: every row's height, when a row has no cell of its own to hold it
    CellBorderSpacesTwips, // QList<int>, on a cell: its borders' distance from the text, top, left, bottom, right
};

// ---- Units -----------------------------------------------------------------------

inline constexpr double kTwipsPerPixel = 15.0; // layout pixels are 1/96 inch

inline double twipsToPixels(double twips) { return twips / kTwipsPerPixel; }
inline int pixelsToTwips(double pixels) { return qRound(pixels * kTwipsPerPixel); }
// The attribute interface reads whole points from twips, dropping the remainder.
inline int twipsToPoints(int twips) { return twips / 20; }
// Saturates: the paragraph dialog accepts any int of points, far more than twips hold.
inline int pointsToTwips(int points)
{
    return int(std::clamp<std::int64_t>(std::int64_t(points) * 20, INT32_MIN, INT32_MAX));
}

// ---- Character attributes ---------------------------------------------------------

// What the attribute objects read for one character format.
struct CharAttributes {
    QString name;
    int size = 0; // whole points
    FontStyles style = 0;
    ColorValue color = clWindowText;
    ColorValue backColor = clWindow;
    int charset = 0;
    FontPitch pitch = fpDefault;
    bool isProtected = false;
    bool hidden = false;
    bool disabled = false;
    VerticalAlignment verticalPosition = vpNormal;
    UnderlineType underlineKind = ulNone;
};

CharAttributes readCharAttributes(const QTextCharFormat& format);

// Colour conversions. Automatic colours are stored as "no brush", which Qt draws with
// the palette's text and base colours, so they follow the system colours.
ColorValue colorFromQColor(const QColor& color);
QColor qColorFromColor(ColorValue color); // invalid for the special values
bool isAutomaticForeground(const QTextCharFormat& format);
bool isAutomaticBackground(const QTextCharFormat& format);

// Single-property formats for merging: each sets exactly one attribute, as a masked
// write of the rich-edit control changes only that attribute.
void setName(QTextCharFormat& format, const QString& name); // cut at 31 characters
void setSizeTwips(QTextCharFormat& format, int twips);
void setStyle(QTextCharFormat& format, FontStyles style); // all four flags
void setColor(QTextCharFormat& format, ColorValue color);     // clWindowText/clDefault: automatic
void setBackColor(QTextCharFormat& format, ColorValue color); // clWindow/clDefault: automatic
void setUnderlineKind(QTextCharFormat& format, UnderlineType kind);
void setVerticalPosition(QTextCharFormat& format, VerticalAlignment position);

inline constexpr int kMaxFaceNameLength = 31;

// The document's default character format: Arial 11 points, automatic colours.
QTextCharFormat defaultCharFormat();

// ---- Paragraph attributes ---------------------------------------------------------

struct ParaAttributes {
    ParagraphAlignment alignment = paLeft;
    int firstIndent = 0; // points, absolute start of the first line (or of the marker)
    int leftIndent = 0;  // points, later lines relative to the first
    int rightIndent = 0; // points
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    SpacingRule lineSpacingRule = lsSingle;
    NumberingStyle numbering = nmNone;
};

ParaAttributes readParaAttributes(const QTextBlock& block);

// Indents in rich-edit meaning and twips: first = absolute start of the first line,
// left = offset of the later lines from it, right = from the right margin. In a list
// paragraph the first line starts with the marker, and the text of every line starts
// at first + left, which is where Qt needs the block's margin.
struct Indents {
    int firstTwips = 0;
    int leftTwips = 0;
    int rightTwips = 0;
};
Indents readIndents(const QTextBlockFormat& format, bool inList);
void setIndents(QTextBlockFormat& format, const Indents& indents, bool inList);

// Line spacing in the rich-edit rule and twips; also sets Qt's line height for display.
void setLineSpacing(QTextBlockFormat& format, SpacingRule rule, int twips);

Qt::Alignment alignmentToQt(ParagraphAlignment alignment);
ParagraphAlignment alignmentFromQt(Qt::Alignment alignment);

// ---- Lists ------------------------------------------------------------------------

QTextListFormat::Style listStyleFor(NumberingStyle numbering);
NumberingStyle numberingFor(QTextListFormat::Style style);

// ---- Pictures and objects ---------------------------------------------------------

struct PictureInfo {
    PictureType type = PictureType::Png;
    int widthTwips = 0;
    int heightTwips = 0;
};

const char* pictureTypeName(PictureType type); // "png", "jpeg", "bmp", "emf", "wmf"

// Registers the picture's image with the document (decoded, metafiles drawn, or a framed
// placeholder for undecodable data) and returns the image character's format. The
// original bytes travel with the format, so a save writes them back unchanged.
QTextImageFormat makePictureFormat(QTextDocument* document, PictureType type,
                                   const QByteArray& data, int widthTwips, int heightTwips);

// An embedded object: shown by its result picture (or a placeholder), kept as its RTF.
QTextImageFormat makeObjectFormat(QTextDocument* document, const QString& className,
                                  const QByteArray& objectRtf,
                                  const std::optional<QTextImageFormat>& resultPicture,
                                  int widthTwips, int heightTwips);

bool isPicture(const QTextFormat& format);
bool isObject(const QTextFormat& format);
PictureInfo readPicture(const QTextImageFormat& format);

// Upper bound for pictures we decode; larger data is kept but shown as a placeholder.
inline constexpr qint64 kMaxDecodedPictureBytes = 256ll * 1024 * 1024;
// What all decoded pictures of one document may take together: beyond it, pictures
// show as placeholders and keep their bytes, so a file of many small pictures that
// each decode to the limit above cannot exhaust memory.
inline constexpr qint64 kDefaultPictureBudgetBytes = 512ll * 1024 * 1024;
void setPictureBudget(QTextDocument* document, qint64 bytes);

} // namespace scrivolt
