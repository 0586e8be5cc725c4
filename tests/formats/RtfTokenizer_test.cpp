// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "formats/rtf/RtfTokenizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace scrivolt {
namespace {

// One line per token, so a whole stream compares as one readable list.
std::vector<std::string> tokens(std::string_view input)
{
    RtfTokenizer tokenizer(input);
    std::vector<std::string> out;
    // End is never added to the list, so input with no tokens yields an empty list.
    for (RtfToken t = tokenizer.next(); t.type != RtfToken::Type::End; t = tokenizer.next()) {
        switch (t.type) {
        case RtfToken::Type::GroupOpen: out.emplace_back("{"); break;
        case RtfToken::Type::GroupClose: out.emplace_back("}"); break;
        case RtfToken::Type::ControlWord:
            // The parameter is printed only when hasParam is set, so "\b" and "\b0" stay distinct
            // in the list.
            out.push_back("\\" + std::string(t.text) + (t.hasParam ? std::to_string(t.param) : ""));
            break;
        case RtfToken::Type::ControlSymbol: out.push_back(std::string("sym ") + t.symbol); break;
        case RtfToken::Type::Text: out.push_back("text " + std::string(t.text)); break;
        // The byte is printed in decimal, so \'e9 shows as 233.
        case RtfToken::Type::HexByte: out.push_back("hex " + std::to_string(t.byte)); break;
        case RtfToken::Type::Binary: out.push_back("bin " + std::string(t.text)); break;
        case RtfToken::Type::End: break;
        }
    }
    return out;
}

// name becomes the gtest parameter name through the lambda at the end of the instantiation, so
// each name must be unique and usable as an identifier.
struct TokenCase {
    const char* name;
    std::string input;
    std::vector<std::string> expected;
};

class RtfTokenizerTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(RtfTokenizerTest, SplitsInputIntoTokens)
{
    EXPECT_EQ(tokens(GetParam().input), GetParam().expected);
}

// Parameters too large for an int clamp to INT_MAX or INT_MIN. A \bin length takes that many raw
// bytes, braces included, and is cut to the input that remains. The NUL case needs an explicit
// length of 6 so that the literal is not cut at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfTokenizerTest,
    ::testing::Values(
        TokenCase{"groups", "{\\b1 x}", {"{", "\\b1", "text x", "}"}},
        TokenCase{"oneSpaceIsTheDelimiter", "\\par  two", {"\\par", "text  two"}},
        TokenCase{"otherDelimitersStayText", "\\b;x", {"\\b", "text ;x"}},
        TokenCase{"negativeParameter", "\\li-720x", {"\\li-720", "text x"}},
        TokenCase{"dashWithoutDigitIsText", "\\b-x", {"\\b", "text -x"}},
        TokenCase{"hugeParameterClamped", "\\fs99999999999999999999 ", {"\\fs" + std::to_string(INT_MAX)}},
        TokenCase{"hugeNegativeClamped", "\\li-99999999999", {"\\li" + std::to_string(INT_MIN)}},
        TokenCase{"hexByte", "\\'e9\\'4A", {"hex 233", "hex 74"}},
        TokenCase{"hexSpaceIsText", "\\'e9 x", {"hex 233", "text  x"}},
        TokenCase{"oneHexDigitThenJunk", "\\'4z", {"hex 4", "text z"}},
        TokenCase{"hexWithoutDigitsIsNothing", "\\'zz", {"text zz"}},
        TokenCase{"binaryDataIsRaw", "\\bin3 a}b rest", {"bin a}b", "text  rest"}},
        TokenCase{"binaryCutToInput", "\\bin1000000 ab", {"bin ab"}},
        TokenCase{"binaryWithoutLength", "\\bin x", {"bin ", "text x"}},
        TokenCase{"binaryNegativeLength", "\\bin-5 x", {"bin ", "text x"}},
        TokenCase{"lineEndsDropped", std::string("a\r\nb\0c", 6), {"text a", "text b", "text c"}},
        TokenCase{"backslashNewlineIsPar", "a\\\nb", {"text a", "\\par", "text b"}},
        TokenCase{"backslashTabIsTab", "\\\t", {"\\tab"}},
        TokenCase{"controlSymbols", "\\~\\{\\*\\\\", {"sym ~", "sym {", "sym *", "sym \\"}},
        TokenCase{"trailingBackslash", "abc\\", {"text abc"}},
        TokenCase{"longWordIsOneWord", std::string("\\") + std::string(100, 'a') + "1",
                  {"\\" + std::string(100, 'a') + "1"}}),
    [](const ::testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

// In "ab{\b c}", "ab" starts at 0, '{' at 2 and \b at 3. The space at 5 only ends the word, so
// text "c" is at 6 and is skipped unchecked, and '}' is at 7.
TEST(RtfTokenizer, ReportsOffsetsOfTokens)
{
    RtfTokenizer tokenizer("ab{\\b c}");
    EXPECT_EQ(tokenizer.next().offset, 0u);
    const RtfToken open = tokenizer.next();
    EXPECT_EQ(open.type, RtfToken::Type::GroupOpen);
    EXPECT_EQ(open.offset, 2u);
    EXPECT_EQ(tokenizer.next().offset, 3u);
    tokenizer.next();
    EXPECT_EQ(tokenizer.next().offset, 7u);
    EXPECT_EQ(tokenizer.next().type, RtfToken::Type::End);
}

} // namespace
} // namespace scrivolt
