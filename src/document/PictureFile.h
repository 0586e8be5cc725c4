// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Pictures read from files for insertion: the kind follows the file's extension, the
// bytes are kept as they are (GIF, which RTF cannot carry, becomes PNG), and metafiles
// are checked for a sound header so that a damaged file is refused, not inserted.

#include "document/TextModel.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace scrivolt {

class PictureError : public std::runtime_error {
public:
    explicit PictureError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct PictureFile {
    PictureType type = PictureType::Png;
    QByteArray data;
    int widthTwips = 0; // 0: the picture's own size
    int heightTwips = 0;
};

// Throws PictureError for an unknown extension, an unreadable file or invalid contents.
PictureFile loadPictureFile(const QString& path);
// The same from bytes already read; `extension` without the dot, any case.
PictureFile pictureFromBytes(const QString& extension, const QByteArray& bytes);

// The extent a metafile header states, in twips; empty when the header is not sound.
QSize metafileSizeTwips(PictureType type, const QByteArray& data);

} // namespace scrivolt
