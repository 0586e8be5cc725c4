// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "formats/rtf/RtfReader.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

namespace scrivolt::test {

// A document read from RTF text, failing the test when the reader refuses it.
inline std::unique_ptr<QTextDocument> readDocument(const QByteArray& rtf)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    EXPECT_TRUE(readRtf(rtf, cursor));
    return document;
}

} // namespace scrivolt::test
