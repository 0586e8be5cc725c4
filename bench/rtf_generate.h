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

struct GeneratedStats {
    std::size_t characters = 0; // of text, paragraph ends not counted
    std::size_t paragraphs = 0;
    std::size_t runs = 0;
};

class RtfGenerator {
public:
    std::string generate(std::size_t paragraphs = 27800)
    {
        out_.clear();
        out_.reserve(paragraphs * 320);
        stats_ = {};
        out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033"
                "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}"
                "{\\f2\\fmodern\\fcharset0 Courier New;}{\\f3\\froman\\fcharset0 Georgia;}"
                "{\\f4\\fnil\\fcharset2 Symbol;}}\r\n"
                "{\\colortbl ;\\red192\\green0\\blue0;\\red0\\green96\\blue0;\\red0\\green0\\blue160;"
                "\\red128\\green0\\blue128;\\red255\\green255\\blue0;}\r\n"
                "{\\*\\generator Scrivolt benchmark}\\viewkind4\\uc1\r\n";
        while (stats_.paragraphs < paragraphs) {
            const std::size_t n = stats_.paragraphs;
            if (n % 97 == 50)
                table();
            else if (n % 41 == 20)
                list(n % 2 == 0);
            else
                paragraph(n % 650 == 649);
        }
        out_ += "}\r\n";
        return out_;
    }

    const GeneratedStats& stats() const { return stats_; }

private:
    std::uint32_t random(std::uint32_t below)
    {
        state_ = state_ * 1664525u + 1013904223u; // a fixed LCG: the same file every run
        return (state_ >> 8) % below;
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
                out_ += ' ';
                ++stats_.characters;
            }
            const char* word = vocabulary[random(size)];
            out_ += word;
            stats_.characters += visibleLength(word);
        }
    }

    // Characters a word shows: "\\'hh" and "\\uN?" are one each.
    static std::size_t visibleLength(const char* word)
    {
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
        out_ += '{';
        const std::uint32_t face = random(10);
        out_ += face < 6 ? "\\f0" : face < 8 ? "\\f1" : face < 9 ? "\\f2" : "\\f3";
        static const char* const sizes[] = {"\\fs22", "\\fs22", "\\fs22", "\\fs24", "\\fs20", "\\fs28"};
        out_ += sizes[random(6)];
        if (random(5) == 0)
            out_ += "\\b";
        if (random(6) == 0)
            out_ += "\\i";
        if (random(12) == 0)
            out_ += random(3) == 0 ? "\\uldb" : "\\ul";
        if (random(8) == 0)
            out_ += "\\cf" + std::to_string(1 + random(4));
        if (random(40) == 0)
            out_ += "\\highlight5";
        out_ += ' ';
        words(4 + int(random(7)));
        out_ += "}";
        ++stats_.runs;
    }

    void paragraphProperties()
    {
        static const char* const alignments[] = {"\\ql", "\\ql", "\\ql", "\\qj", "\\qc", "\\qr"};
        out_ += "\\pard";
        out_ += alignments[random(6)];
        out_ += "\\sa120";
        if (random(5) == 0)
            out_ += "\\fi360";
        if (random(10) == 0)
            out_ += "\\li720\\ri360";
        if (random(12) == 0)
            out_ += "\\sl300\\slmult0";
    }

    void paragraph(bool pageBreak)
    {
        if (pageBreak)
            out_ += "\\page\r\n";
        paragraphProperties();
        const int runs = 5 + int(random(5));
        for (int i = 0; i < runs; ++i) {
            if (i > 0) {
                out_ += ' ';
                ++stats_.characters;
            }
            run();
        }
        out_ += "\\par\r\n";
        ++stats_.paragraphs;
    }

    void list(bool bullets)
    {
        for (int item = 1; item <= 5; ++item) {
            if (bullets) {
                out_ += "{\\pntext\\f4\\'B7\\tab}";
                out_ += item == 1 ? "\\pard{\\*\\pn\\pnlvlblt\\pnf4\\pnindent360{\\pntxtb\\'B7}}\\fi-360\\li720\\sa60 "
                                  : "";
            } else {
                out_ += "{\\pntext\\f0 " + std::to_string(item) + ".\\tab}";
                out_ += item == 1
                            ? "\\pard{\\*\\pn\\pnlvlbody\\pnf0\\pnindent360\\pnstart1\\pndec{\\pntxta.}}\\fi-360\\li720\\sa60 "
                            : "";
            }
            run();
            out_ += "\\par\r\n";
            ++stats_.paragraphs;
        }
    }

    void table()
    {
        for (int row = 0; row < 4; ++row) {
            out_ += "\\trowd\\trgaph108\\trleft0\\cellx3000\\cellx6000\\cellx9000\r\n\\pard\\intbl";
            for (int cell = 0; cell < 3; ++cell) {
                out_ += row == 0 ? "{\\b " : "{";
                words(1 + int(random(3)));
                out_ += "}\\cell ";
                ++stats_.runs;
                ++stats_.paragraphs;
            }
            out_ += "\\row\r\n";
        }
        out_ += "\\pard\r\n";
    }

    std::string out_;
    GeneratedStats stats_;
    std::uint32_t state_ = 20260101u;
};

} // namespace scrivolt::bench
