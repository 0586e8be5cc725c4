// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The benchmark book of rtf_generate.h read by our RTF reader into a document without undo:
// `paragraphs` of the generator's mix (27,800 make about 2,000 pages).

#include "rtf_generate.h"
#include "formats/rtf/RtfReader.h"

#include <QByteArray>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <memory>

namespace scrivolt::bench {

inline std::unique_ptr<QTextDocument> readGeneratedBook(std::size_t paragraphs)
{
    const std::string rtf = RtfGenerator().generate(paragraphs);
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document.get());
    if (!readRtf(QByteArray::fromStdString(rtf), cursor))
        std::fprintf(stderr, "the generated book is not RTF\n");
    return document;
}

} // namespace scrivolt::bench
