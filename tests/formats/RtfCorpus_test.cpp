// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Fidelity against real files: what LibreOffice, AbiWord and rich-edit-style writers put
// into RTF must come out of our reader as the same text and attributes, seen through the
// --dump oracle, and must survive a save through our writer unchanged.

#include "TestSupport.h"
#include "document/DocumentDump.h"
#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <vector>

namespace scrivolt {
namespace {

// SCRIVOLT_CORPUS is a string literal that the compiler joins with "/". Relative paths such as
// "libreoffice/table.rtf" are appended to it.
QString corpusPath(const QString& relative)
{
    return QStringLiteral(SCRIVOLT_CORPUS "/") + relative;
}

// The dump holds one JSON object per line, and empty lines are skipped. A line that does not parse
// is reported as a failure, and its empty object is still appended. The page-setup line is left
// out, so "#N" counts paragraphs only.
QList<QJsonObject> parseDump(const QString& dump)
{
    QList<QJsonObject> paragraphs;
    for (const QString& line : dump.split(u'\n', Qt::SkipEmptyParts)) {
        QJsonParseError error{};
        const QJsonDocument json = QJsonDocument::fromJson(line.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        if (!json.object().contains(u"PageSetup"))
            paragraphs.append(json.object());
    }
    return paragraphs;
}

// Reads into a fresh document. If readRtf refuses the input, that is recorded as a failure, and
// whatever was read is still dumped.
QString loadDump(const QByteArray& rtf)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    EXPECT_TRUE(readRtf(rtf, cursor));
    return QString::fromUtf8(dumpDocument(document));
}

// Joins the "Text" of every run in order. A run without text, such as a picture, adds nothing. For
// example, "Before", an object, then " after" gives "Before  after".
QString paragraphText(const QJsonObject& paragraph)
{
    QString text;
    for (const QJsonValue run : paragraph.value(u"Runs").toArray())
        text += run.toObject().value(u"Text").toString();
    return text;
}

// A fact about one file. `paragraph` picks the paragraph: "#N" is the N-th one,
// anything else the first paragraph whose text starts with it. `run` picks a run of
// that paragraph: empty for the paragraph itself, "@N" for the N-th run, anything
// else the first run whose text contains it. `expected` is JSON; {"anyOf":[...]}
// accepts any of its values, where writers have more than one faithful reading. The
// paragraph keys "Text" (its runs' text joined) and "Pictures" (how many it holds) are
// computed from the runs.
struct Fact {
    // A path relative to the corpus root, so the same string serves as the key into dumpCache.
    const char* file;
    const char* paragraph;
    const char* run;
    const char* key;
    // Parsed by parseValue, so bare scalars such as 12, true or null are allowed as well as
    // strings, arrays and objects.
    const char* expected;
};

// GoogleTest finds its value printers by this exact name.
void PrintTo(const Fact& fact, std::ostream* os) // NOLINT(readability-identifier-naming)
{
    *os << fact.file << " [" << fact.paragraph << "] [" << fact.run << "] " << fact.key
        << " = " << fact.expected;
}

std::optional<QJsonObject> findParagraph(const QList<QJsonObject>& dump, const QString& which)
{
    // "#3" reads the index 3 from what follows the '#'. Text after '#' that is not a number reads
    // as 0, which picks the first paragraph. An index past the end gives nullopt.
    if (which.startsWith(u'#')) {
        const int index = which.mid(1).toInt();
        if (index < dump.size())
            return dump[index];
        return std::nullopt;
    }
    // A prefix test against the joined run text. The first paragraph in document order wins, and
    // an empty string matches the first paragraph.
    for (const QJsonObject& paragraph : dump)
        if (paragraphText(paragraph).startsWith(which))
            return paragraph;
    return std::nullopt;
}

std::optional<QJsonObject> findRun(const QJsonObject& paragraph, const QString& which)
{
    const QJsonArray runs = paragraph.value(u"Runs").toArray();
    // "@1" is the second run. Pictures are looked up this way because their runs have no text to
    // search for.
    if (which.startsWith(u'@')) {
        const int index = which.mid(1).toInt();
        if (index < runs.size())
            return runs[index].toObject();
        return std::nullopt;
    }
    // A substring test here, unlike paragraphs, so "Under" finds the run "Underline" within a
    // longer paragraph. The first run that contains the text wins.
    for (const QJsonValue run : runs)
        if (run.toObject().value(u"Text").toString().contains(which))
            return run.toObject();
    return std::nullopt;
}

// Turns expected text such as "12" or "\"Arial\"" into a JSON value.
QJsonValue parseValue(const char* json)
{
    // Wrapped in an array because a bare scalar is not a JSON document.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + json + "]");
    // A malformed expectation fails here, and the value returned is then undefined, so the fact
    // cannot pass by accident.
    EXPECT_TRUE(doc.isArray()) << "bad expectation " << json;
    return doc.array().at(0);
}

// Styles are a set; colours compare without regard to the case of their hex digits.
bool sameValue(const QJsonValue& actual, const QJsonValue& expected)
{
    // Both arrays become sorted string lists, so ["fsItalic","fsBold"] equals
    // ["fsBold","fsItalic"]. Elements that are not strings turn into empty strings.
    if (actual.isArray() && expected.isArray()) {
        QStringList a, e;
        for (const QJsonValue v : actual.toArray())
            a << v.toString();
        for (const QJsonValue v : expected.toArray())
            e << v.toString();
        a.sort();
        e.sort();
        return a == e;
    }
    // Only an expected value that starts with '#' is compared without regard to case. Named
    // colours such as "clWindowText" still compare exactly.
    if (actual.isString() && expected.isString() && expected.toString().startsWith(u'#'))
        return actual.toString().compare(expected.toString(), Qt::CaseInsensitive) == 0;
    // QJsonObject::value gives an undefined value for a key the object lacks, so a fact that
    // expects "null" passes when the key is absent.
    if (actual.isUndefined())
        return expected.isNull(); // absent keys ("Link", "PageBreak") read as null
    // Everything else uses QJsonValue equality. JSON numbers are doubles, so 12 and 12.0 are
    // equal.
    return actual == expected;
}

std::map<QString, QList<QJsonObject>>& dumpCache()
{
    // A function-local static, so every file is read and parsed once and then shared by all facts
    // and all suites for the whole run.
    static std::map<QString, QList<QJsonObject>> cache;
    return cache;
}

// The first request for a file reads it, loads it and parses its dump. Later requests return the
// cached list.
const QList<QJsonObject>& dumpOf(const QString& file)
{
    auto& cache = dumpCache();
    auto found = cache.find(file);
    if (found == cache.end()) {
        const QByteArray rtf = test::readFile(corpusPath(file));
        // An unreadable or empty file is recorded once. Its result is still cached, so later facts
        // on that file fail while looking up their paragraph instead of reading the file again.
        EXPECT_FALSE(rtf.isEmpty()) << file.toStdString();
        found = cache.emplace(file, parseDump(loadDump(rtf))).first;
    }
    // std::map nodes do not move when other files are added, so the reference stays valid across
    // later calls.
    return found->second;
}

class CorpusFact : public ::testing::TestWithParam<Fact> {};

// Finds the paragraph, derives the value from the paragraph or from one run, and then checks it
// against the expected value or the anyOf options.
TEST_P(CorpusFact, FileHoldsIt)
{
    const Fact& fact = GetParam();
    const QList<QJsonObject>& dump = dumpOf(QString::fromUtf8(fact.file));
    const auto paragraph = findParagraph(dump, QString::fromUtf8(fact.paragraph));
    ASSERT_TRUE(paragraph) << "no paragraph " << fact.paragraph;

    const QString key = QString::fromUtf8(fact.key);
    QJsonValue actual;
    // An empty run selector means the key belongs to the paragraph itself.
    if (QString::fromUtf8(fact.run).isEmpty()) {
        if (key == u"Text") {
            actual = paragraphText(*paragraph);
        } else if (key == u"Pictures") {
            int pictures = 0;
            // Counts runs that carry a "Picture" key. A paragraph with a picture between two text
            // runs gives 1.
            for (const QJsonValue run : paragraph->value(u"Runs").toArray())
                pictures += run.toObject().contains(u"Picture") ? 1 : 0;
            actual = pictures;
        } else if (key == u"PageBreak") {
            // The dump can leave PageBreak out, and an absent key would compare only with null.
            // Reading it as a bool with false as the default lets "false" facts match paragraphs
            // that have no such key.
            actual = paragraph->value(key).toBool(false);
        } else {
            // Any other paragraph key is taken as it stands, so an absent "Table" is undefined and
            // matches an expected null.
            actual = paragraph->value(key);
        }
    } else {
        const auto run = findRun(*paragraph, QString::fromUtf8(fact.run));
        // On failure the whole paragraph is printed, which shows which runs were there.
        ASSERT_TRUE(run) << "no run " << fact.run << " in "
                         << QJsonDocument(*paragraph).toJson(QJsonDocument::Compact).toStdString();
        // An absent run key is likewise undefined and matches only an expected null, which "Link"
        // facts rely on.
        actual = run->value(key);
    }

    const QJsonValue expected = parseValue(fact.expected);
    bool matches = false;
    // For an object holding anyOf, one matching option is enough. For example, "#000000" passes a
    // fact that also allows "clWindowText".
    if (expected.isObject() && expected.toObject().contains(u"anyOf")) {
        for (const QJsonValue option : expected.toObject().value(u"anyOf").toArray())
            matches = matches || sameValue(actual, option);
    } else {
        matches = sameValue(actual, expected);
    }
    // The actual value is wrapped in an array for printing, because a QJsonDocument cannot hold a
    // bare scalar.
    EXPECT_TRUE(matches) << "actual " << QJsonDocument(QJsonArray{actual}).toJson(QJsonDocument::Compact).toStdString()
                         << " in "
                         << QJsonDocument(*paragraph).toJson(QJsonDocument::Compact).toStdString();
}

// clang-format off
const Fact kLibreOffice[] = {
    {"libreoffice/characters.rtf", "Plain Arial", "Plain", "Name", R"("Arial")"},
    {"libreoffice/characters.rtf", "Plain Arial", "Plain", "Size", "12"},
    {"libreoffice/characters.rtf", "Plain Arial", "Plain", "Style", "[]"},
    {"libreoffice/characters.rtf", "Plain Arial", "Plain", "Color", R"({"anyOf":["clWindowText","#000000"]})"},
    {"libreoffice/characters.rtf", "Plain Arial", "Plain", "BackColor", R"("clWindow")"},
    {"libreoffice/characters.rtf", "Bold", "", "Text", R"("Bold")"},
    {"libreoffice/characters.rtf", "Bold", "Bold", "Style", R"(["fsBold"])"},
    {"libreoffice/characters.rtf", "Italic", "Italic", "Style", R"(["fsItalic"])"},
    {"libreoffice/characters.rtf", "Bold italic", "Bold", "Style", R"(["fsBold","fsItalic"])"},
    {"libreoffice/characters.rtf", "Underline single", "Under", "UnderlineKind", R"("ulSingle")"},
    {"libreoffice/characters.rtf", "Underline double", "Under", "UnderlineKind", R"("ulDouble")"},
    {"libreoffice/characters.rtf", "Underline dotted", "Under", "UnderlineKind", R"("ulDotted")"},
    {"libreoffice/characters.rtf", "Underline dash", "Under", "UnderlineKind", R"("ulDash")"},
    {"libreoffice/characters.rtf", "Underline dash dot", "Under", "UnderlineKind", R"("ulDashDot")"},
    {"libreoffice/characters.rtf", "Underline dash dot dot", "Under", "UnderlineKind", R"("ulDashDotDot")"},
    {"libreoffice/characters.rtf", "Underline wave", "Under", "UnderlineKind", R"("ulWave")"},
    {"libreoffice/characters.rtf", "Underline thick", "Under", "UnderlineKind", R"("ulThick")"},
    {"libreoffice/characters.rtf", "Underline words", "Under", "UnderlineKind", R"("ulWord")"},
    {"libreoffice/characters.rtf", "Strike", "Strike", "Style", R"(["fsStrikeOut"])"},
    {"libreoffice/characters.rtf", "H2O", "2", "VerticalPosition", R"("vpSubscript")"},
    {"libreoffice/characters.rtf", "H2O", "H", "VerticalPosition", R"("vpNormal")"},
    {"libreoffice/characters.rtf", "E=mc2", "2", "VerticalPosition", R"("vpSuperscript")"},
    {"libreoffice/characters.rtf", "Red text", "Red", "Color", R"("#FF0000")"},
    {"libreoffice/characters.rtf", "Navy text", "Navy", "Color", R"("#000080")"},
    {"libreoffice/characters.rtf", "Yellow highlight", "Yellow", "BackColor", R"("#FFFF00")"},
    {"libreoffice/characters.rtf", "Light blue", "Light", "BackColor", R"("#C0E0FF")"},
    {"libreoffice/characters.rtf", "Courier New 14", "Courier", "Name", R"("Courier New")"},
    {"libreoffice/characters.rtf", "Courier New 14", "Courier", "Size", "14"},
    {"libreoffice/characters.rtf", "Times New Roman 9", "Times", "Name", R"("Times New Roman")"},
    {"libreoffice/characters.rtf", "Times New Roman 9", "Times", "Size", "9"},
    {"libreoffice/characters.rtf", "Twenty points", "Twenty", "Size", "20"},
    {"libreoffice/characters.rtf", "Visible", "", "Text", R"("Visible hidden end")"},
    {"libreoffice/characters.rtf", "Visible", "hidden", "Hidden", "true"},
    {"libreoffice/characters.rtf", "Visible", "Visible", "Hidden", "false"},

    {"libreoffice/paragraphs.rtf", "Left aligned", "", "Alignment", R"("paLeft")"},
    {"libreoffice/paragraphs.rtf", "Centred", "", "Alignment", R"("paCenter")"},
    {"libreoffice/paragraphs.rtf", "Right aligned", "", "Alignment", R"("paRight")"},
    {"libreoffice/paragraphs.rtf", "Justified", "", "Alignment", R"("paJustify")"},
    {"libreoffice/paragraphs.rtf", "Left indent", "", "FirstIndent", "90"},
    {"libreoffice/paragraphs.rtf", "Left indent", "", "LeftIndent", "-18"},
    {"libreoffice/paragraphs.rtf", "Left indent", "", "RightIndent", "36"},
    {"libreoffice/paragraphs.rtf", "Hanging", "", "FirstIndent", "36"},
    {"libreoffice/paragraphs.rtf", "Hanging", "", "LeftIndent", "36"},
    {"libreoffice/paragraphs.rtf", "Twelve points", "", "SpaceBefore", "12"},
    {"libreoffice/paragraphs.rtf", "Twelve points", "", "SpaceAfter", "6"},
    {"libreoffice/paragraphs.rtf", "Line spacing at least", "", "LineSpacingRule", R"("lsAtLeast")"},
    {"libreoffice/paragraphs.rtf", "Line spacing at least", "", "LineSpacing", "18"},
    {"libreoffice/paragraphs.rtf", "Line spacing exactly", "", "LineSpacingRule", R"("lsExactly")"},
    {"libreoffice/paragraphs.rtf", "Line spacing exactly", "", "LineSpacing", "20"},
    {"libreoffice/paragraphs.rtf", "Line spacing one and a half", "", "LineSpacingRule", R"({"anyOf":["lsOneAndHalf","lsMultiple"]})"},
    {"libreoffice/paragraphs.rtf", "Line spacing double", "", "LineSpacingRule", R"({"anyOf":["lsDouble","lsMultiple"]})"},
    {"libreoffice/paragraphs.rtf", "Tab", "", "Text", "\"Tab\\tseparated\\u2028and a line break\""},
    {"libreoffice/paragraphs.rtf", "After a page break", "", "PageBreak", "true"},
    {"libreoffice/paragraphs.rtf", "Line spacing double", "", "PageBreak", "false"},
    {"libreoffice/paragraphs.rtf", "Visit", "", "Text", R"("Visit the example site today.")"},
    {"libreoffice/paragraphs.rtf", "Visit", "example", "Link", R"("https://example.org/scrivolt")"},
    {"libreoffice/paragraphs.rtf", "Visit", "example", "UnderlineKind", R"("ulSingle")"},
    {"libreoffice/paragraphs.rtf", "Visit", "example", "Color", R"("#0000FF")"},

    {"libreoffice/lists.rtf", "Lists of every kind", "", "Numbering", R"("nmNone")"},
    {"libreoffice/lists.rtf", "Bullet one", "", "Text", R"("Bullet one")"},
    {"libreoffice/lists.rtf", "Bullet one", "", "Numbering", R"("nmBullet")"},
    {"libreoffice/lists.rtf", "Bullet three", "", "Numbering", R"("nmBullet")"},
    {"libreoffice/lists.rtf", "Nested a", "", "Numbering", R"("nmLowerLetter")"},
    {"libreoffice/lists.rtf", "Decimal one", "", "Text", R"("Decimal one")"},
    {"libreoffice/lists.rtf", "Decimal two", "", "Numbering", R"("nmArabic")"},
    {"libreoffice/lists.rtf", "Lower letter one", "", "Numbering", R"("nmLowerLetter")"},
    {"libreoffice/lists.rtf", "Upper letter one", "", "Numbering", R"("nmUpperLetter")"},
    {"libreoffice/lists.rtf", "Lower roman one", "", "Numbering", R"("nmLowerRoman")"},
    {"libreoffice/lists.rtf", "Upper roman two", "", "Numbering", R"("nmUpperRoman")"},
    {"libreoffice/lists.rtf", "After the lists", "", "Numbering", R"("nmNone")"},

    {"libreoffice/table.rtf", "Before the table", "", "Table", "null"},
    {"libreoffice/table.rtf", "Item", "", "Table", R"({"Row":0,"Cell":0})"},
    {"libreoffice/table.rtf", "Item", "Item", "Style", R"(["fsBold"])"},
    {"libreoffice/table.rtf", "Item", "", "Alignment", R"("paCenter")"},
    {"libreoffice/table.rtf", "Price", "", "Table", R"({"Row":0,"Cell":2})"},
    {"libreoffice/table.rtf", "Apple", "", "Table", R"({"Row":1,"Cell":0})"},
    {"libreoffice/table.rtf", "Red", "Red", "Color", R"("#FF0000")"},
    {"libreoffice/table.rtf", "1.20", "", "Alignment", R"("paRight")"},
    {"libreoffice/table.rtf", "two paragraphs", "", "Table", R"({"Row":2,"Cell":0})"},
    {"libreoffice/table.rtf", "two paragraphs", "two", "Style", R"(["fsItalic"])"},
    {"libreoffice/table.rtf", "0.80", "", "Table", R"({"Row":2,"Cell":2})"},
    {"libreoffice/table.rtf", "After the table", "", "Table", "null"},

    {"libreoffice/pictures.rtf", "A PNG picture", "@1", "Picture", R"("png")"},
    {"libreoffice/pictures.rtf", "A PNG picture", "@1", "WidthTwips", "1440"},
    {"libreoffice/pictures.rtf", "A PNG picture", "@1", "HeightTwips", "720"},
    {"libreoffice/pictures.rtf", "A PNG picture", "@2", "Text", R"(" inline.")"},
    {"libreoffice/pictures.rtf", "A JPEG picture", "@1", "Picture", R"("jpeg")"},
    {"libreoffice/pictures.rtf", "A JPEG picture", "@1", "WidthTwips", "720"},
    {"libreoffice/pictures.rtf", "A BMP picture", "@1", "Picture", R"("png")"},
    {"libreoffice/pictures.rtf", "A BMP picture", "@1", "WidthTwips", "576"},
    {"libreoffice/pictures.rtf", "A BMP picture", "@1", "HeightTwips", "288"},

    {"libreoffice/scripts.rtf", "Accented", "", "Text", R"("Accented Latin: Ça déjà vu, naïve façade, Straße, Łódź, Dvořák, smørrebrød")"},
    {"libreoffice/scripts.rtf", "Greek", "", "Text", R"("Greek: Καλημέρα κόσμε")"},
    {"libreoffice/scripts.rtf", "Cyrillic", "", "Text", R"("Cyrillic: Привет, мир! Ёжик")"},
    {"libreoffice/scripts.rtf", "#3", "", "Text", R"("עברית: שלום עולם")"},
    {"libreoffice/scripts.rtf", "#4", "", "Text", R"("العربية: مرحبا بالعالم")"},
    {"libreoffice/scripts.rtf", "Chinese", "", "Text", R"("Chinese: 你好，世界")"},
    {"libreoffice/scripts.rtf", "Japanese", "", "Text", R"("Japanese: こんにちは世界、カタカナ")"},
    {"libreoffice/scripts.rtf", "Korean", "", "Text", R"("Korean: 안녕하세요")"},
    {"libreoffice/scripts.rtf", "Emoji", "", "Text", R"("Emoji: 😀 🎉 👍🏽")"},
    {"libreoffice/scripts.rtf", "Symbols", "", "Text", R"("Symbols: € – — “quotes” ‘single’ … © ® ™ ½")"},
};

// Facts about AbiWord's files. They select paragraphs by the same prefixes as the LibreOffice
// facts, and their expectations follow what AbiWord writes.
const Fact kAbiWord[] = {
    {"abiword/characters.rtf", "Bold italic", "Bold", "Style", R"(["fsBold","fsItalic"])"},
    // AbiWord knows one underline and writes every kind as it.
    {"abiword/characters.rtf", "Underline wave", "Under", "UnderlineKind", R"("ulSingle")"},
    {"abiword/characters.rtf", "Strike", "Strike", "Style", R"(["fsStrikeOut"])"},
    {"abiword/characters.rtf", "H2O", "2", "VerticalPosition", R"("vpSubscript")"},
    {"abiword/characters.rtf", "E=mc2", "2", "VerticalPosition", R"("vpSuperscript")"},
    {"abiword/characters.rtf", "Red text", "Red", "Color", R"("#FF0000")"},
    {"abiword/characters.rtf", "Courier New 14", "Courier", "Name", R"("Courier New")"},
    {"abiword/characters.rtf", "Courier New 14", "Courier", "Size", "14"},
    {"abiword/characters.rtf", "Visible", "hidden", "Hidden", "true"},

    {"abiword/paragraphs.rtf", "Centred", "", "Alignment", R"("paCenter")"},
    {"abiword/paragraphs.rtf", "Justified", "", "Alignment", R"("paJustify")"},
    {"abiword/paragraphs.rtf", "Left indent", "", "FirstIndent", "90"},
    {"abiword/paragraphs.rtf", "Left indent", "", "LeftIndent", "-18"},
    {"abiword/paragraphs.rtf", "Left indent", "", "RightIndent", "36"},
    {"abiword/paragraphs.rtf", "Hanging", "", "FirstIndent", "36"},
    {"abiword/paragraphs.rtf", "Line spacing at least", "", "LineSpacingRule", R"("lsAtLeast")"},
    {"abiword/paragraphs.rtf", "Line spacing exactly", "", "LineSpacing", "20"},
    {"abiword/paragraphs.rtf", "Visit", "", "Text", R"("Visit the example site today.")"},
    {"abiword/paragraphs.rtf", "Visit", "example", "Link", R"("https://example.org/scrivolt")"},

    {"abiword/table.rtf", "Item", "", "Table", R"({"Row":0,"Cell":0})"},
    {"abiword/table.rtf", "Item", "Item", "Style", R"(["fsBold"])"},
    {"abiword/table.rtf", "Purple", "", "Table", R"({"Row":2,"Cell":1})"},
    {"abiword/table.rtf", "After the table", "", "Table", "null"},

    {"abiword/pictures.rtf", "A PNG picture", "@1", "Picture", R"("png")"},
    {"abiword/pictures.rtf", "A JPEG picture", "@1", "Picture", R"("jpeg")"},

    {"abiword/scripts.rtf", "Greek", "", "Text", R"("Greek: Καλημέρα κόσμε")"},
    {"abiword/scripts.rtf", "Cyrillic", "", "Text", R"("Cyrillic: Привет, мир! Ёжик")"},
    {"abiword/scripts.rtf", "#3", "", "Text", R"("עברית: שלום עולם")"},
    {"abiword/scripts.rtf", "Japanese", "", "Text", R"("Japanese: こんにちは世界、カタカナ")"},
    // AbiWord moves emoji to the start of their paragraph when it writes them.
    {"abiword/scripts.rtf", "😀", "", "Text", R"("😀🎉👍🏽Emoji:   ")"},
};

// Facts about the rich-edit-style files. Besides the shared character, paragraph, list, table and
// picture facts, they cover protection, raised and lowered text, embedded objects, fields and code
// pages.
const Fact kRichEdit[] = {
    {"richedit/characters.rtf", "Plain", "Plain", "Name", R"("Arial")"},
    {"richedit/characters.rtf", "Plain", "Plain", "Size", "11"},
    {"richedit/characters.rtf", "Plain", "Plain", "Style", "[]"},
    {"richedit/characters.rtf", "Plain", "bold", "Style", R"(["fsBold"])"},
    {"richedit/characters.rtf", "Plain", "italic", "Style", R"(["fsItalic"])"},
    {"richedit/characters.rtf", "Plain", "struck", "Style", R"(["fsStrikeOut"])"},
    {"richedit/characters.rtf", "Plain", "", "SpaceAfter", "10"},
    {"richedit/characters.rtf", "single", "single", "UnderlineKind", R"("ulSingle")"},
    {"richedit/characters.rtf", "single", "double", "UnderlineKind", R"("ulDouble")"},
    {"richedit/characters.rtf", "single", "dotted", "UnderlineKind", R"("ulDotted")"},
    {"richedit/characters.rtf", "single", "dash", "UnderlineKind", R"("ulDash")"},
    {"richedit/characters.rtf", "single", "dashdot", "UnderlineKind", R"("ulDashDot")"},
    {"richedit/characters.rtf", "single", "dashdotdot", "UnderlineKind", R"("ulDashDotDot")"},
    {"richedit/characters.rtf", "single", "wave", "UnderlineKind", R"("ulWave")"},
    {"richedit/characters.rtf", "single", "thick", "UnderlineKind", R"("ulThick")"},
    {"richedit/characters.rtf", "single", "words", "UnderlineKind", R"("ulWord")"},
    {"richedit/characters.rtf", "H2O", "", "Text", R"("H2O and x2 and y3 and z4")"},
    {"richedit/characters.rtf", "H2O", "2", "VerticalPosition", R"("vpSubscript")"},
    // \up and \dn raise and lower by half-points, apart from super- and subscript.
    {"richedit/characters.rtf", "H2O", "3", "VerticalPosition", R"("vpNormal")"},
    {"richedit/characters.rtf", "H2O", "3", "Offset", "6"},
    {"richedit/characters.rtf", "H2O", "4", "Offset", "-6"},
    {"richedit/characters.rtf", "H2O", " and z", "VerticalPosition", R"("vpNormal")"},
    {"richedit/characters.rtf", "red", "red", "Color", R"("#FF0000")"},
    {"richedit/characters.rtf", "red", "green", "Color", R"("#008000")"},
    {"richedit/characters.rtf", "red", "marked", "BackColor", R"("#FFFF00")"},
    {"richedit/characters.rtf", "red", "blue back", "BackColor", R"("#0000FF")"},
    {"richedit/characters.rtf", "red", "blue back", "Color", R"("clWindowText")"},
    {"richedit/characters.rtf", "Protected", "Protected", "Protected", "true"},
    {"richedit/characters.rtf", "Protected", "free", "Protected", "false"},
    {"richedit/characters.rtf", "Protected", "hidden", "Hidden", "true"},
    {"richedit/characters.rtf", "Protected", "shown", "Hidden", "false"},
    {"richedit/characters.rtf", "Times", "Times", "Name", R"("Times New Roman")"},
    {"richedit/characters.rtf", "Times", "Times", "Size", "16"},
    {"richedit/characters.rtf", "Times", "Courier", "Name", R"("Courier New")"},
    {"richedit/characters.rtf", "Times", "Courier", "Size", "8"},
    {"richedit/characters.rtf", "all at once", "all", "Style", R"(["fsBold","fsItalic","fsUnderline"])"},
    {"richedit/characters.rtf", "all at once", "all", "Color", R"("#0000FF")"},

    {"richedit/paragraphs.rtf", "Left", "Left", "Size", "10"},
    {"richedit/paragraphs.rtf", "Centre", "", "Alignment", R"("paCenter")"},
    {"richedit/paragraphs.rtf", "Right", "", "Alignment", R"("paRight")"},
    {"richedit/paragraphs.rtf", "Justified", "", "Alignment", R"("paJustify")"},
    {"richedit/paragraphs.rtf", "First line", "", "FirstIndent", "90"},
    {"richedit/paragraphs.rtf", "First line", "", "LeftIndent", "-18"},
    {"richedit/paragraphs.rtf", "First line", "", "RightIndent", "36"},
    {"richedit/paragraphs.rtf", "Hanging", "", "FirstIndent", "36"},
    {"richedit/paragraphs.rtf", "Hanging", "", "LeftIndent", "36"},
    {"richedit/paragraphs.rtf", "Hanging", "", "Alignment", R"("paLeft")"},
    {"richedit/paragraphs.rtf", "Space", "", "SpaceBefore", "12"},
    {"richedit/paragraphs.rtf", "Space", "", "SpaceAfter", "6"},
    {"richedit/paragraphs.rtf", "At least", "", "LineSpacingRule", R"("lsAtLeast")"},
    {"richedit/paragraphs.rtf", "At least", "", "LineSpacing", "15"},
    {"richedit/paragraphs.rtf", "Exactly", "", "LineSpacingRule", R"("lsExactly")"},
    {"richedit/paragraphs.rtf", "Exactly", "", "LineSpacing", "15"},
    {"richedit/paragraphs.rtf", "One and a half", "", "LineSpacingRule", R"({"anyOf":["lsOneAndHalf","lsMultiple"]})"},
    {"richedit/paragraphs.rtf", "Tab", "", "Text", "\"Tab\\tstop and\\u2028soft break\""},
    {"richedit/paragraphs.rtf", "After the page break", "", "PageBreak", "true"},
    {"richedit/paragraphs.rtf", "Tab", "", "PageBreak", "false"},
    // Text after the last \par is a paragraph of its own.
    {"richedit/paragraphs.rtf", "#12", "", "Text", R"("Last paragraph without a mark")"},

    // \pntext is what old readers show; a reader that understands \pn drops it.
    {"richedit/lists.rtf", "Lists", "", "Numbering", R"("nmNone")"},
    {"richedit/lists.rtf", "#1", "", "Text", R"("Bullet one")"},
    {"richedit/lists.rtf", "#1", "", "Numbering", R"("nmBullet")"},
    {"richedit/lists.rtf", "#2", "", "Text", R"("Bullet two")"},
    {"richedit/lists.rtf", "#2", "", "Numbering", R"("nmBullet")"},
    {"richedit/lists.rtf", "#3", "", "Text", R"("Arabic one")"},
    {"richedit/lists.rtf", "Arabic two", "", "Numbering", R"("nmArabic")"},
    {"richedit/lists.rtf", "Lower letter", "", "Numbering", R"("nmLowerLetter")"},
    {"richedit/lists.rtf", "Upper letter", "", "Numbering", R"("nmUpperLetter")"},
    {"richedit/lists.rtf", "Lower roman", "", "Numbering", R"("nmLowerRoman")"},
    {"richedit/lists.rtf", "Upper roman", "", "Numbering", R"("nmUpperRoman")"},
    {"richedit/lists.rtf", "After the lists", "", "Numbering", R"("nmNone")"},

    {"richedit/table.rtf", "Before", "", "Table", "null"},
    {"richedit/table.rtf", "Name", "", "Table", R"({"Row":0,"Cell":0})"},
    {"richedit/table.rtf", "Name", "Name", "Style", R"(["fsBold"])"},
    {"richedit/table.rtf", "Value", "", "Table", R"({"Row":0,"Cell":1})"},
    {"richedit/table.rtf", "Value", "", "Alignment", R"("paCenter")"},
    {"richedit/table.rtf", "Alpha", "", "Table", R"({"Row":1,"Cell":0})"},
    {"richedit/table.rtf", "Alpha", "Alpha", "Color", R"("#FF0000")"},
    {"richedit/table.rtf", "2", "", "Table", R"({"Row":2,"Cell":1})"},
    {"richedit/table.rtf", "2", "", "Alignment", R"("paRight")"},
    {"richedit/table.rtf", "After", "", "Table", "null"},

    // \shppict is read and its \nonshppict twin skipped.
    {"richedit/pictures.rtf", "PNG", "@1", "Picture", R"("png")"},
    {"richedit/pictures.rtf", "PNG", "@1", "WidthTwips", "1440"},
    {"richedit/pictures.rtf", "PNG", "@1", "HeightTwips", "720"},
    {"richedit/pictures.rtf", "PNG", "", "Pictures", "1"},
    {"richedit/pictures.rtf", "JPEG", "@1", "Picture", R"("jpeg")"},
    {"richedit/pictures.rtf", "JPEG", "@1", "HeightTwips", "720"},
    {"richedit/pictures.rtf", "DIB", "@1", "Picture", R"("bmp")"},
    {"richedit/pictures.rtf", "DIB", "@1", "WidthTwips", "300"},
    {"richedit/pictures.rtf", "DIB", "@1", "HeightTwips", "150"},
    {"richedit/pictures.rtf", "WMF", "@1", "Picture", R"("wmf")"},
    {"richedit/pictures.rtf", "WMF", "@1", "WidthTwips", "2000"},
    {"richedit/pictures.rtf", "EMF", "@1", "Picture", R"("emf")"},
    {"richedit/pictures.rtf", "EMF", "@1", "HeightTwips", "750"},
    {"richedit/pictures.rtf", "Scaled", "@1", "WidthTwips", "960"},
    {"richedit/pictures.rtf", "Scaled", "@1", "HeightTwips", "120"},
    {"richedit/pictures.rtf", "Binary", "@1", "Picture", R"("png")"},
    {"richedit/pictures.rtf", "Binary", "@1", "WidthTwips", "600"},

    {"richedit/object.rtf", "Before", "@1", "Object", R"("Package")"},
    {"richedit/object.rtf", "Before", "", "Text", R"("Before  after")"},

    {"richedit/hyperlinks.rtf", "Quoted", "", "Text", R"("Quoted example link")"},
    {"richedit/hyperlinks.rtf", "Quoted", "example", "Link", R"("https://example.org/quoted")"},
    {"richedit/hyperlinks.rtf", "Quoted", "example", "Color", R"("#0000FF")"},
    {"richedit/hyperlinks.rtf", "Bare", "", "Text", R"("Bare https://example.org/bare link")"},
    {"richedit/hyperlinks.rtf", "Bare", "https", "Link", R"("https://example.org/bare")"},
    {"richedit/hyperlinks.rtf", "Switches", "", "Text", R"("Switches anchor link")"},
    // The \\l switch names a place in the target, as Word reads it.
    {"richedit/hyperlinks.rtf", "Switches", "anchor", "Link", R"("https://example.org/#part")"},
    {"richedit/hyperlinks.rtf", "Date", "", "Text", R"("Date 2026 field")"},
    {"richedit/hyperlinks.rtf", "Date", "2026", "Link", "null"},

    {"richedit/encodings.rtf", "Latin", "", "Text", R"("Latin déjà vu € “quoted”")"},
    {"richedit/encodings.rtf", "Cyrillic", "", "Text", R"("Cyrillic Привет")"},
    {"richedit/encodings.rtf", "Cyrillic", "Cyrillic", "Charset", "204"},
    {"richedit/encodings.rtf", "Greek", "", "Text", R"("Greek Καλή")"},
    {"richedit/encodings.rtf", "Hebrew", "", "Text", R"("Hebrew שלום")"},
    {"richedit/encodings.rtf", "Arabic", "", "Text", R"("Arabic مرحبا")"},
    {"richedit/encodings.rtf", "Japanese", "", "Text", R"("Japanese 日本語")"},
    {"richedit/encodings.rtf", "Japanese", "Japanese", "Name", R"("MS Gothic")"},
    {"richedit/encodings.rtf", "Polish", "", "Text", R"("Polish Łódź")"},
    {"richedit/encodings.rtf", "Code page wins", "", "Text", R"("Code page wins При")"},
    {"richedit/encodings.rtf", "Unicode", "", "Text", R"("Unicode Ωμέγα and 日本 done")"},
    {"richedit/encodings.rtf", "Emoji", "", "Text", R"("Emoji 😀 smile")"},
    {"richedit/encodings.rtf", "Specials", "", "Text", "\"Specials a\\u00a0b c\\u00add e\\u2011f \\u2014\\u2013\\u2022\\u2018x\\u2019 \\u201cy\\u201d\""},
    {"richedit/encodings.rtf", "Escaped", "", "Text", R"("Escaped { braces } and \\ backslash")"},
};

// Files of other programs that LibreOffice reads otherwise (see textExceptions below).
const Fact kPublic[] = {
    {"public/rtfparserkit/src_test_resources_com_rtfparserkit_parser_standard_data_testJapaneseUtf8Encoding.rtf",
     "#0", "", "Text", R"("中國")"},
    {"public/rtfparserkit/src_test_resources_com_rtfparserkit_parser_standard_data_test10001Encoding.rtf",
     "#0", "", "Text", R"("お読みください")"},
    {"public/rtfparserkit/src_test_resources_com_rtfparserkit_parser_standard_data_test10001Encoding.rtf",
     "#0", "", "Numbering", R"("nmBullet")"},
    {"public/striprtf/tests_rtf_issue_63.rtf", "#0", "", "Text", R"("10.\tTrade and other receivables\t\t")"},
    {"public/striprtf/tests_rtf_issue_63.rtf", "#0", "10.", "Style", R"(["fsBold"])"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(LibreOffice, CorpusFact, ::testing::ValuesIn(kLibreOffice));
// Without a name generator, GoogleTest names each fact by its index within the suite, and PrintTo
// shows which fact that index is.
INSTANTIATE_TEST_SUITE_P(AbiWord, CorpusFact, ::testing::ValuesIn(kAbiWord));
INSTANTIATE_TEST_SUITE_P(RichEdit, CorpusFact, ::testing::ValuesIn(kRichEdit));
INSTANTIATE_TEST_SUITE_P(Public, CorpusFact, ::testing::ValuesIn(kPublic));

// Walks the corpus recursively and matches both upper- and lower-case extensions. The paths come
// back relative to the corpus root and sorted, so test order and names stay stable between runs.
QStringList corpusFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(SCRIVOLT_CORPUS), {QStringLiteral("*.rtf"), QStringLiteral("*.RTF")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(QStringLiteral(SCRIVOLT_CORPUS)).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The parameter is the path relative to the corpus root, the same key that textExceptions uses.
class CorpusFile : public ::testing::TestWithParam<std::string> {};


// GoogleTest allows only letters, digits and underscores in test names, so every other character
// becomes '_'. For example, "libreoffice/table.rtf" becomes "libreoffice_table_rtf".
std::string fileTestName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

std::vector<std::string> toStd(const QStringList& files)
{
    std::vector<std::string> out;
    for (const QString& file : files)
        out.push_back(file.toStdString());
    return out;
}

// Gives the recorded reason for a file, or nullptr when the file is not listed.
const char* reasonFor(const std::map<std::string, const char*>& faults, const std::string& key)
{
    const auto found = faults.find(key);
    return found == faults.end() ? nullptr : found->second;
}

// Saving through our writer and reading the result back must give the same document.
TEST_P(CorpusFile, SurvivesOurWriter)
{
    const QByteArray original = test::readFile(corpusPath(QString::fromStdString(GetParam())));
    ASSERT_FALSE(original.isEmpty());

    QTextDocument first;
    QTextCursor cursor(&first);
    // Reads straight from the file rather than through dumpOf. The dumps here keep every line,
    // including page setup, for comparison.
    ASSERT_TRUE(readRtf(original, cursor));
    const QString before = QString::fromUtf8(dumpDocument(first));

    QTextDocument second;
    QTextCursor secondCursor(&second);
    // The second document is read from our writer's output of the first.
    ASSERT_TRUE(readRtf(writeRtf(first), secondCursor));
    const QString after = QString::fromUtf8(dumpDocument(second));

    const QStringList a = before.split(u'\n');
    const QStringList b = after.split(u'\n');
    // ASSERT stops at the first differing line, so the report names that paragraph instead of
    // every line after it.
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        ASSERT_EQ(a[i].toStdString(), b[i].toStdString()) << "paragraph " << i;
    // Checked after the common lines, so extra or absent lines at the end are reported too.
    EXPECT_EQ(a.size(), b.size());
}

// Parameters come from the corpus directory listing, so an .rtf file added there becomes a test
// without any change here.
INSTANTIATE_TEST_SUITE_P(Corpus, CorpusFile, ::testing::ValuesIn(toStd(corpusFiles())), fileTestName);

// LibreOffice's plain-text reading of the public files, compared with white space
// folded (LibreOffice ends cells and line breaks differently from our paragraphs).
QString foldWhiteSpace(QString text)
{
    // U+FEFF, the byte-order mark or zero-width no-break space, is removed.
    text.remove(QChar(0xFEFF));
    text.remove(QChar(0x200B)); // the place of a field without a result: no text a reader shows
    text.replace(QChar(0x2028), u' ');
    text.replace(QChar(0x00A0), u' ');
    return text.simplified();
}

// Paragraphs are joined with newlines, which foldWhiteSpace later turns into single spaces.
QString documentText(const QList<QJsonObject>& dump)
{
    QStringList lines;
    for (const QJsonObject& paragraph : dump)
        lines << paragraphText(paragraph);
    return lines.join(u'\n');
}

// LibreOffice's reading of a public file lies beside it.
QString libreOfficeTextPath(const QString& file)
{
    // Replaces the text after the last dot. For example, "public/x/y.rtf" becomes
    // "public/x/y.lo.txt" under the corpus root. A name with no dot keeps its whole text, because
    // left(-1) returns the full string.
    return corpusPath(file.left(file.lastIndexOf(u'.')) + QStringLiteral(".lo.txt"));
}

// Only files under public/ that have a LibreOffice reading beside them are compared.
QStringList publicFiles()
{
    QStringList files;
    for (const QString& file : corpusFiles())
        if (file.startsWith(u"public/") && QFile::exists(libreOfficeTextPath(file)))
            files << file;
    return files;
}

// Files whose text differs from LibreOffice's reading, and why.
const std::map<std::string, const char*>& textExceptions()
{
    // Built once, on first use. Keys are relative paths exactly as corpusFiles gives them, because
    // reasonFor looks them up by the test parameter.
    static const std::map<std::string, const char*> exceptions = {
        {"public/rtfjs/test_rtf-test-files_sample_source.rtf",
         "LibreOffice writes list bullets into its text; we keep them as list formatting"},
        {"public/rtfparserkit/src_test_resources_com_rtfparserkit_parser_standard_data_test10001Encoding.rtf",
         "LibreOffice writes list bullets into its text; we keep them as list formatting (the Mac "
         "Japanese text itself reads the same)"},
        {"public/rtfparserkit/src_test_resources_com_rtfparserkit_parser_standard_data_testJapaneseUtf8Encoding.rtf",
         "LibreOffice ignores the font's \\cpg65001 and reads the UTF-8 bytes as Windows-1252; "
         "\\cpg wins over \\fcharset, so the text is \"中國\""},
        {"public/striprtf/tests_rtf_issue_63.rtf",
         "LibreOffice drops the \\listtext \"10.\" of a list it cannot find (\\ls23 with no list "
         "table); what is not a list keeps its marker text, so we show \"10.\""},
    };
    return exceptions;
}

class PublicFile : public ::testing::TestWithParam<std::string> {};

TEST_P(PublicFile, TextMatchesLibreOffice)
{
    // A listed file is reported as skipped with its reason, not silently passed.
    if (const char* reason = reasonFor(textExceptions(), GetParam()))
        GTEST_SKIP() << reason;
    const QString file = QString::fromStdString(GetParam());
    const QString expected = QString::fromUtf8(test::readFile(libreOfficeTextPath(file)));
    // Uses the same cached dump as the CorpusFact tests, so each file is parsed only once.
    const QString ours = documentText(dumpOf(file));
    // Compared as std::string so that GoogleTest prints both folded texts when they differ.
    EXPECT_EQ(foldWhiteSpace(ours).toStdString(), foldWhiteSpace(expected).toStdString());
}

// Named like CorpusFile, so a file's text test and its writer test carry the same name in
// different suites.
INSTANTIATE_TEST_SUITE_P(Public, PublicFile, ::testing::ValuesIn(toStd(publicFiles())), fileTestName);

} // namespace
} // namespace scrivolt
