// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// A deterministic long RTF document of mixed formatting, the size of a 2,000-page book
// at 11-12 points: about 6 M characters in 28,000 paragraphs of five to nine runs each,
// in four faces and four sizes, with bold, italic, underline kinds and colours, bullet
// and numbered lists, small tables and a page break every 14 pages or so. Written the
// way the rich-edit control writes RTF, so every benchmark reads typical input.

#include <cstdint>
#include <string>

namespace scrivolt::bench {

// Filled in while generating; spaces between words and between runs count as characters, and each
// RTF escape counts as one.
struct GeneratedStats {
    std::size_t characters = 0; // of text, paragraph ends not counted
    std::size_t paragraphs = 0;
    std::size_t runs = 0;
};

class RtfGenerator {
public:
    // Output and stats are reset but m_state is not, so a second call on the same generator gives
    // a different document; 320 bytes per paragraph is only the reserve's estimate.
    std::string generate(std::size_t paragraphs = 27800)
    {
        m_out.clear();
        m_out.reserve(paragraphs * 320);
        m_stats = {};
        m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033"
                "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}"
                "{\\f2\\fmodern\\fcharset0 Courier New;}{\\f3\\froman\\fcharset0 Georgia;}"
                "{\\f4\\fnil\\fcharset2 Symbol;}}\r\n"
                "{\\colortbl ;\\red192\\green0\\blue0;\\red0\\green96\\blue0;\\red0\\green0\\blue160;"
                "\\red128\\green0\\blue128;\\red255\\green255\\blue0;}\r\n"
                "{\\*\\generator Scrivolt benchmark}\\viewkind4\\uc1\r\n";
        // Stops once the count reaches the target but can overshoot, since a table adds 12
        // paragraphs and a list 5: asking for 22 reaches n = 20, writes a list and returns 25.
        while (m_stats.paragraphs < paragraphs) {
            const std::size_t n = m_stats.paragraphs;
            // The case is picked from the count before the block, so only counts actually landed
            // on trigger: the table at 50 moves the count to 62, skipping the list due at 61.
            if (n % 97 == 50)
                table();
            else if (n % 41 == 20)
                list(n % 2 == 0);
            else
                paragraph(n % 650 == 649);
        }
        m_out += "}\r\n";
        return m_out;
    }

    const GeneratedStats& stats() const { return m_stats; }

private:
    std::uint32_t random(std::uint32_t below)
    {
        // The top 24 bits are used because the low bits of a power-of-two LCG repeat with short
        // periods.
        m_state = m_state * 1664525u + 1013904223u; // a fixed LCG: the same file every run
        return (m_state >> 8) % below;
    }

    void words(int count)
    {
        static const char* const vocabulary[] = {
            "the", "document", "paragraph", "of", "and", "formatting", "print", "preview",
            "text", "font", "a", "page", "editor", "in", "with", "rich", "format", "line",
            "to", "margin", "is", "header", "footer", "for", "table", "cell", "list",
            "number", "bullet", "colour", "size", "style", "on", "word", "processor",
            "caf\\'e9", "na\\'efve", "\\u8364?", "r\\'e9sum\\'e9", "spacing"};
        constexpr std::uint32_t size = sizeof(vocabulary) / sizeof(vocabulary[0]);
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                m_out += ' ';
                ++m_stats.characters;
            }
            const char* word = vocabulary[random(size)];
            m_out += word;
            m_stats.characters += visibleLength(word);
        }
    }

    // Characters a word shows: "\\'hh" and "\\uN?" are one each.
    static std::size_t visibleLength(const char* word)
    {
        // Tracing "na\'efve": n and a count 2, the backslash 3, p += 3 lands on the last hex digit
        // and the loop step moves past it, then v and e make 5.
        std::size_t length = 0;
        for (const char* p = word; *p; ++p) {
            ++length;
            if (*p != '\\')
                continue;
            if (p[1] == '\'') {
                p += 3;
            } else {
                while (p[1] && p[1] != '?')
                    ++p;
                ++p;
            }
        }
        return length;
    }

    void run()
    {
        m_out += '{';
        const std::uint32_t face = random(10);
        // Of ten draws, six give f0, two f1, one f2 and one f3; f4 appears only in bullet lists.
        m_out += face < 6 ? "\\f0" : face < 8 ? "\\f1" : face < 9 ? "\\f2" : "\\f3";
        static const char* const sizes[] = {"\\fs22", "\\fs22", "\\fs22", "\\fs24", "\\fs20", "\\fs28"};
        m_out += sizes[random(6)];
        // Each draw depends on all before it, and random(3) is drawn only for underlined runs, so
        // adding or reordering a draw changes all the text after it.
        if (random(5) == 0)
            m_out += "\\b";
        if (random(6) == 0)
            m_out += "\\i";
        if (random(12) == 0)
            m_out += random(3) == 0 ? "\\uldb" : "\\ul";
        // Indexes 1 to 4 of the colour table; entry 0 is the empty default and 5 is left to the
        // highlight.
        if (random(8) == 0)
            m_out += "\\cf" + std::to_string(1 + random(4));
        if (random(40) == 0)
            m_out += "\\highlight5";
        m_out += ' ';
        words(4 + int(random(7)));
        m_out += "}";
        ++m_stats.runs;
    }

    void paragraphProperties()
    {
        static const char* const alignments[] = {"\\ql", "\\ql", "\\ql", "\\qj", "\\qc", "\\qr"};
        m_out += "\\pard";
        m_out += alignments[random(6)];
        m_out += "\\sa120";
        if (random(5) == 0)
            m_out += "\\fi360";
        if (random(10) == 0)
            m_out += "\\li720\\ri360";
        if (random(12) == 0)
            m_out += "\\sl300\\slmult0";
    }

    void paragraph(bool pageBreak)
    {
        if (pageBreak)
            m_out += "\\page\r\n";
        paragraphProperties();
        // Five to nine runs of four to ten words each.
        const int runs = 5 + int(random(5));
        for (int i = 0; i < runs; ++i) {
            if (i > 0) {
                m_out += ' ';
                ++m_stats.characters;
            }
            run();
        }
        m_out += "\\par\r\n";
        ++m_stats.paragraphs;
    }

    void list(bool bullets)
    {
        // \pard and the \pn group come only with the first item, so later items keep its list
        // properties; each item's \pntext gives the shown bullet or number.
        for (int item = 1; item <= 5; ++item) {
            if (bullets) {
                m_out += "{\\pntext\\f4\\'B7\\tab}";
                m_out += item == 1 ? "\\pard{\\*\\pn\\pnlvlblt\\pnf4\\pnindent360{\\pntxtb\\'B7}}\\fi-360\\li720\\sa60 "
                                  : "";
            } else {
                m_out += "{\\pntext\\f0 " + std::to_string(item) + ".\\tab}";
                m_out += item == 1
                            ? "\\pard{\\*\\pn\\pnlvlbody\\pnf0\\pnindent360\\pnstart1\\pndec{\\pntxta.}}\\fi-360\\li720\\sa60 "
                            : "";
            }
            run();
            m_out += "\\par\r\n";
            ++m_stats.paragraphs;
        }
    }

    void table()
    {
        // Four rows of three cells with right edges at 3000, 6000 and 9000 twips; each cell counts
        // as a paragraph and a run, 12 paragraphs per table, and the first row is bold.
        for (int row = 0; row < 4; ++row) {
            m_out += "\\trowd\\trgaph108\\trleft0\\cellx3000\\cellx6000\\cellx9000\r\n\\pard\\intbl";
            for (int cell = 0; cell < 3; ++cell) {
                m_out += row == 0 ? "{\\b " : "{";
                words(1 + int(random(3)));
                m_out += "}\\cell ";
                ++m_stats.runs;
                ++m_stats.paragraphs;
            }
            m_out += "\\row\r\n";
        }
        m_out += "\\pard\r\n";
    }

    std::string m_out;
    GeneratedStats m_stats;
    // A fixed seed, so every run of every benchmark generates the same bytes.
    std::uint32_t m_state = 20260101u;
};

} // namespace scrivolt::bench
