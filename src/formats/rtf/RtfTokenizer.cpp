// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "formats/rtf/RtfTokenizer.h"

#include <array>
#include <climits>
#include <cstdint>

namespace scrivolt {

namespace {

// Bytes that end a text run.
constexpr std::array<bool, 256> kTextStop = [] {
    std::array<bool, 256> t{};
    t['\\'] = t['{'] = t['}'] = t['\r'] = t['\n'] = t['\0'] = true;
    return t;
}();

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }


} // namespace

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

RtfTokenizer::RtfTokenizer(std::string_view data)
    : begin_(data.data()), p_(data.data()), end_(data.data() + data.size())
{
}

RtfToken RtfTokenizer::next()
{
    while (p_ < end_) {
        const char* start = p_;
        const char c = *p_;
        switch (c) {
        case '{':
            ++p_;
            return {RtfToken::Type::GroupOpen, false, 0, 0, 0, {}, position() - 1};
        case '}':
            ++p_;
            return {RtfToken::Type::GroupClose, false, 0, 0, 0, {}, position() - 1};
        case '\r':
        case '\n':
        case '\0':
            ++p_;
            continue;
        case '\\': {
            ++p_;
            if (p_ == end_)
                return {};
            RtfToken t = readEscape(start);
            if (t.type != RtfToken::Type::End)
                return t;
            continue; // an escape that means nothing, such as \' without hex digits
        }
        default: {
            const char* q = p_ + 1;
            while (q < end_ && !kTextStop[static_cast<unsigned char>(*q)])
                ++q;
            p_ = q;
            RtfToken t;
            t.type = RtfToken::Type::Text;
            t.text = std::string_view(start, std::size_t(q - start));
            t.offset = std::size_t(start - begin_);
            return t;
        }
        }
    }
    RtfToken end;
    end.offset = position();
    return end;
}

RtfToken RtfTokenizer::readEscape(const char* start)
{
    const char c = *p_;
    if (isLetter(c))
        return readControlWord(start);
    ++p_;
    RtfToken t;
    t.offset = std::size_t(start - begin_);
    if (c == '\'') {
        const int high = p_ < end_ ? hexValue(*p_) : -1;
        if (high < 0)
            return {};
        ++p_;
        const int low = p_ < end_ ? hexValue(*p_) : -1;
        // A single hex digit followed by junk still means that digit.
        int value = high;
        if (low >= 0) {
            value = high * 16 + low;
            ++p_;
        }
        t.type = RtfToken::Type::HexByte;
        t.byte = static_cast<unsigned char>(value);
        return t;
    }
    if (c == '\r' || c == '\n') {
        // A backslash before a line end is a paragraph end (TextEdit writes these).
        t.type = RtfToken::Type::ControlWord;
        t.text = "par";
        return t;
    }
    if (c == '\t') {
        t.type = RtfToken::Type::ControlWord;
        t.text = "tab";
        return t;
    }
    t.type = RtfToken::Type::ControlSymbol;
    t.symbol = c;
    return t;
}

RtfToken RtfTokenizer::readControlWord(const char* start)
{
    const char* nameStart = p_;
    while (p_ < end_ && isLetter(*p_))
        ++p_;
    RtfToken t;
    t.type = RtfToken::Type::ControlWord;
    t.offset = std::size_t(start - begin_);
    t.text = std::string_view(nameStart, std::size_t(p_ - nameStart));
    bool negative = false;
    if (p_ + 1 < end_ && *p_ == '-' && isDigit(p_[1])) {
        negative = true;
        ++p_;
    }
    if (p_ < end_ && isDigit(*p_)) {
        std::int64_t value = 0;
        while (p_ < end_ && isDigit(*p_)) {
            if (value <= INT_MAX)
                value = value * 10 + (*p_ - '0');
            ++p_;
        }
        if (negative)
            value = -value;
        t.hasParam = true;
        t.param = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
    }
    if (p_ < end_ && *p_ == ' ')
        ++p_;
    if (t.text == "bin") {
        // The data follows the delimiter raw; never trust the length beyond the input.
        const std::size_t wanted = t.hasParam && t.param > 0 ? std::size_t(t.param) : 0;
        const std::size_t available = std::size_t(end_ - p_);
        const std::size_t n = wanted < available ? wanted : available;
        t.type = RtfToken::Type::Binary;
        t.text = std::string_view(p_, n);
        p_ += n;
    }
    return t;
}

} // namespace scrivolt
