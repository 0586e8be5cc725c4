// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Fields other than links (page numbers, dates, cross-references, tables of contents,
// pictures imported by name) cannot be evaluated here, but a save must not turn them
// into dead text. Their result stays ordinary, editable text whose characters carry
// the field: its instruction as it was read, and an id, so that the characters of one
// field stay one field however the text is split into runs and paragraphs. A field in
// another field's result carries both, outermost first.

#include "document/KeptRtfGroup.h"

#include <QString>

#include <vector>

class QTextFormat;

namespace scrivolt {

struct KeptField {
    int id = 0;
    QString instruction; // as text: what the field computes, for people and dumps
    KeptRtfGroup group;  // the instruction's own group ({\*\fldinst ...}) as read
    friend bool operator==(const KeptField&, const KeptField&) = default;
};

// Holds the place of a field whose result was empty: without a character the field
// would have nowhere to live. It draws as nothing and is not written back.
inline constexpr char16_t emptyFieldResult = 0x200B;

// Ids are unique in the process, so that fields pasted side by side stay apart.
int newKeptFieldId();

std::vector<KeptField> readKeptFields(const QTextFormat& format);
// The ids alone, outermost first; cheap enough to compare run by run.
std::vector<int> keptFieldIds(const QTextFormat& format);
void setKeptFields(QTextFormat& format, const std::vector<KeptField>& fields);

} // namespace scrivolt
