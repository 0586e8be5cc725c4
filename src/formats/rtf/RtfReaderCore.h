// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "formats/rtf/RtfCodePages.h"
#include "formats/rtf/RtfKeywords.h"
#include "formats/rtf/RtfReaderBuilder.h"
#include "formats/rtf/RtfReaderState.h"
#include "formats/rtf/RtfTokenizer.h"

#include <QByteArray>
#include <QStringList>
#include <QTextImageFormat>

#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

class QTextCursor;
class QTextDocument;

namespace scrivolt {

// Interprets RTF tokens: a stack of group states, the document's tables, and the
// destinations, feeding text and paragraphs to the builder.
class RtfReaderCore {
public:
    RtfReaderCore(const QByteArray& data, QTextCursor& cursor);

    void read();

private:
    struct Picture {
        std::optional<PictureType> type;
        bool unsupported = false;
        int width = 0; // \picw, \pich: pixels for bitmaps, 0.01 mm for metafiles
        int height = 0;
        int goalWidth = 0;
        int goalHeight = 0;
        int scaleX = 100;
        int scaleY = 100;
        QByteArray data;
        int nibble = -1;
    };
    struct Object {
        std::size_t openOffset = 0;
        QString className;
        std::optional<QTextImageFormat> result;
        int width = 0;
        int height = 0;
        int scaleX = 100;
        int scaleY = 100;
    };
    struct Field {
        QString instruction;
        int link = -1;
        qint64 charactersAtResult = -1;
    };

    RtfGroupState& top() { return stack_.back(); }

    void handle(const RtfToken& token);
    void text(std::string_view bytes);
    void hexByte(unsigned char byte);
    void symbol(char c);
    void controlWord(const RtfToken& token);
    bool destination(RtfKw id);
    void formatting(RtfKw id, const RtfToken& token, int value);
    void groupOpen(const RtfToken& token);
    void groupClose(const RtfToken& token);
    void closed(const RtfGroupState& group, std::size_t endOffset);

    void appendBytes(std::string_view bytes);
    void flushBytes();
    void resolveSurrogate();
    bool unicode(int value); // false when the value is no UTF-16 unit
    void deliver(const QString& text);
    int codePage();

    void fontName(const QString& text);
    void finishFont();
    const RtfFont* fontFor(int id) const;
    QColor colorAt(int index) const;
    void colorEntryEnd();
    int formatFor(const RtfCharState& state);
    void applyStyle(int id);

    void endParagraph(bool inTable);
    RtfParagraphFormat paragraphFormat();
    bool listFormat(const RtfParaState& para, RtfParagraphFormat& out, bool& usesPn);
    void levelText(const QString& text);

    void pictureHex(std::string_view bytes);
    void finishPicture(RtfDestination parent);
    void finishObject(std::size_t endOffset);
    void finishInstruction(int field, RtfGroupState& parent);
    void finishField(int field, const RtfGroupState& group);

    const QByteArray& data_;
    QTextDocument* document_;
    RtfReaderBuilder builder_;
    RtfCodePages codePages_;
    RtfTokenizer tokenizer_;

    std::vector<RtfGroupState> stack_;
    int overflow_ = 0; // groups opened beyond the depth limit
    int skip_ = 0;     // characters still to skip after \u
    bool done_ = false;
    bool truncated_ = false;

    QByteArray pending_; // text bytes not yet decoded
    char16_t highSurrogate_ = 0;

    int ansiCodePage_ = 1252;
    int defaultFont_ = 0;
    std::unordered_map<int, RtfFont> fonts_;
    int fontEntry_ = -1;
    bool inFontEntry_ = false;
    std::vector<RtfColor> colors_;
    RtfColor colorEntry_;
    std::unordered_map<int, RtfStyle> styles_;
    std::unordered_map<int, RtfList> lists_;
    std::unordered_map<int, int> overrides_; // \ls to \listid
    RtfList list_;
    RtfListLevel level_;
    int overrideList_ = 0;
    int overrideLs_ = 0;
    std::map<std::pair<int, int>, int> listKeys_; // (\ls, \ilvl) to builder list
    int nextListKey_ = 0;
    int pnListKey_ = -1; // the list of the previous paragraph, when it was a \pn list
    RtfPn pnList_;
    bool pageBreakPending_ = false;

    std::unordered_map<RtfCharState, int, RtfCharStateHash> formats_;
    QStringList links_;
    std::vector<Field> fields_;
    Picture picture_;
    std::optional<Object> object_;
    QString shapeProperty_;
    bool shapeHadPicture_ = false;

    RtfRowFormat row_;
    int cellBackground_ = -1;
};

} // namespace scrivolt
