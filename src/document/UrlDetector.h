// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Recognises links in plain text: runs that start with http://, https://, ftp://,
// mailto:, file: or www. at the start of a word and go on to the next blank, control
// character or angle bracket or double quote, less trailing punctuation.

#include <QList>
#include <QStringView>

namespace scrivolt {

struct UrlSpan {
    int start = 0;
    int length = 0;
    bool operator==(const UrlSpan&) const = default;
};

QList<UrlSpan> detectUrls(QStringView text);

} // namespace scrivolt
