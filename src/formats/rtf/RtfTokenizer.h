// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace scrivolt {

// The value of a hexadecimal digit, or -1 for any other byte.
int hexValue(char c);

struct RtfToken {
    enum class Type : unsigned char {
        End,          // no more input
        GroupOpen,    // {
        GroupClose,   // }
        ControlWord,  // \word or \wordN; text is the word
        ControlSymbol, // \ followed by one non-letter; symbol holds it
        Text,         // a run of literal bytes (CR, LF and NUL are dropped)
        HexByte,      // \'hh; byte holds the value
        Binary,       // \binN and its data; text is the data actually present
    };
    Type type = Type::End;
    bool hasParam = false;
    char symbol = 0;
    unsigned char byte = 0;
    int param = 0;
    std::string_view text;
    std::size_t offset = 0; // of the token's first byte
};

// Splits RTF bytes into tokens without interpreting them, one token per call, with no
// recursion and no allocation. Parameters are clamped to the int range, \bin data to the
// bytes present, so any input is safe.
class RtfTokenizer {
public:
    explicit RtfTokenizer(std::string_view data);

    RtfToken next();
    std::size_t position() const { return std::size_t(m_p - m_begin); }

private:
    RtfToken readEscape(const char* start);
    RtfToken readControlWord(const char* start);

    const char* m_begin;
    const char* m_p;
    const char* m_end;
};

} // namespace scrivolt
