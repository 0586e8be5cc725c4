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
    // Backslash and braces start other tokens, and next() drops CR, LF and NUL, so a text run has
    // to stop before any of them; spaces and tabs stay inside runs.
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
    : m_begin(data.data()), m_p(data.data()), m_end(data.data() + data.size())
{
}

// Loops only past dropped bytes and escapes that mean nothing; every other branch returns exactly
// one token.
RtfToken RtfTokenizer::next()
{
    while (m_p < m_end) {
        const char* start = m_p;
        const char c = *m_p;
        switch (c) {
        case '{':
            ++m_p;
            // m_p has already moved past the brace, so position() - 1 is the brace's own offset.
            return {RtfToken::Type::GroupOpen, false, 0, 0, 0, {}, position() - 1};
        case '}':
            ++m_p;
            return {RtfToken::Type::GroupClose, false, 0, 0, 0, {}, position() - 1};
        case '\r':
        case '\n':
        case '\0':
            ++m_p;
            continue;
        case '\\': {
            ++m_p;
            if (m_p == m_end)
                return {};
            RtfToken t = readEscape(start);
            if (t.type != RtfToken::Type::End)
                return t;
            continue; // an escape that means nothing, such as \' without hex digits
        }
        default: {
            // The scan starts one byte further on because the first byte is known not to stop a
            // run, so a Text token is never empty.
            const char* q = m_p + 1;
            while (q < m_end && !kTextStop[static_cast<unsigned char>(*q)])
                ++q;
            m_p = q;
            RtfToken t;
            t.type = RtfToken::Type::Text;
            t.text = std::string_view(start, std::size_t(q - start));
            t.offset = std::size_t(start - m_begin);
            return t;
        }
        }
    }
    // At the input's end, the End token's offset is the input's size.
    RtfToken end;
    end.offset = position();
    return end;
}

RtfToken RtfTokenizer::readEscape(const char* start)
{
    // m_p sits just past the backslash and is known to be before m_end.
    const char c = *m_p;
    if (isLetter(c))
        return readControlWord(start);
    ++m_p;
    RtfToken t;
    t.offset = std::size_t(start - m_begin);
    if (c == '\'') {
        // For "\'4a" the value is 0x4a, 74. For "\'4x" high is 4 and low is -1, so the value is 4
        // and m_p stays on 'x', which then begins a text run.
        const int high = m_p < m_end ? hexValue(*m_p) : -1;
        if (high < 0)
            return {};
        ++m_p;
        const int low = m_p < m_end ? hexValue(*m_p) : -1;
        // A single hex digit followed by junk still means that digit.
        int value = high;
        if (low >= 0) {
            value = high * 16 + low;
            ++m_p;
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
    // Any other byte after the backslash, such as a brace, '~' or '*', is consumed and left to the
    // reader to interpret.
    t.type = RtfToken::Type::ControlSymbol;
    t.symbol = c;
    return t;
}

RtfToken RtfTokenizer::readControlWord(const char* start)
{
    const char* nameStart = m_p;
    while (m_p < m_end && isLetter(*m_p))
        ++m_p;
    RtfToken t;
    t.type = RtfToken::Type::ControlWord;
    t.offset = std::size_t(start - m_begin);
    t.text = std::string_view(nameStart, std::size_t(m_p - nameStart));
    bool negative = false;
    // A minus counts only when a digit follows it, so in "\li-x" the '-' is left to become text.
    if (m_p + 1 < m_end && *m_p == '-' && isDigit(m_p[1])) {
        negative = true;
        ++m_p;
    }
    if (m_p < m_end && isDigit(*m_p)) {
        std::int64_t value = 0;
        while (m_p < m_end && isDigit(*m_p)) {
            // Accumulation stops once the value passes INT_MAX, which keeps the int64 from
            // overflowing; later digits are still consumed. For example, \fs99999999999 yields
            // INT_MAX, and its negative form yields INT_MIN.
            if (value <= INT_MAX)
                value = value * 10 + (*m_p - '0');
            ++m_p;
        }
        if (negative)
            value = -value;
        t.hasParam = true;
        t.param = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
    }
    // A single space after a word is its delimiter and belongs to the word, not to the text that
    // follows.
    if (m_p < m_end && *m_p == ' ')
        ++m_p;
    if (t.text == "bin") {
        // The data follows the delimiter raw; never trust the length beyond the input.
        const std::size_t wanted = t.hasParam && t.param > 0 ? std::size_t(t.param) : 0;
        const std::size_t available = std::size_t(m_end - m_p);
        const std::size_t n = wanted < available ? wanted : available;
        t.type = RtfToken::Type::Binary;
        t.text = std::string_view(m_p, n);
        m_p += n;
    }
    return t;
}

} // namespace scrivolt
