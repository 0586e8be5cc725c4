// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Writes the benchmark document (rtf_generate.h) to a file, for the peers and for
// checking its page count by hand:
//   bench_rtf_generate book.rtf [PARAGRAPHS] && soffice --headless --convert-to pdf book.rtf && pdfinfo book.pdf

#include "rtf_generate.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : "bench-2000-pages.rtf";
    scrivolt::bench::RtfGenerator generator;
    const std::string rtf = argc > 2 ? generator.generate(std::strtoul(argv[2], nullptr, 10)) : generator.generate();
    std::ofstream out(path, std::ios::binary);
    out.write(rtf.data(), std::streamsize(rtf.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    const auto& s = generator.stats();
    std::printf("%s: %zu bytes, %zu characters, %zu paragraphs, %zu runs\n", path, rtf.size(),
                s.characters, s.paragraphs, s.runs);
    return 0;
}
