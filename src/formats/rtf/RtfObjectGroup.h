// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The RTF of a file object: an \object group with the package stream in \objdata and a
// \result picture, so that a reader without object support still shows what we show.
// The reader keeps the group as it stands; fileOfObject() gets the file back from it.

#include "document/EmbeddedFile.h"
#include "document/TextModel.h"

#include <QByteArray>

#include <optional>

namespace scrivolt {

struct ObjectResultPicture {
    PictureType type = PictureType::Png;
    QByteArray data;  // as the picture file holds it (a bitmap with its file header)
    int widthTwips = 0;
    int heightTwips = 0;
    int sourceWidth = 0; // \picw/\pich: pixels, or 0.01 mm for metafiles
    int sourceHeight = 0;
};

QByteArray fileObjectGroup(const EmbeddedFile& file, const ObjectResultPicture& result);

// The file inside an object group; empty when the group holds no package we can read.
std::optional<EmbeddedFile> fileOfObject(const QByteArray& objectRtf);

} // namespace scrivolt
