// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Small documents for the writer and streaming tests, built through the model's own
// setters so that they hold exactly what the reader would produce.

#include "document/DocumentDump.h"
#include "document/TextModel.h"
#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace scrivolt::test {

inline QTextCharFormat font(const QString& face = QStringLiteral("Arial"), int points = 11)
{
    QTextCharFormat f;
    setName(f, face);
    setSizeTwips(f, points * 20);
    return f;
}

inline std::unique_ptr<QTextDocument> documentWithText(const QString& text)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    cursor.setBlockCharFormat(font());
    cursor.insertText(text, font());
    return document;
}

// A document read back from the RTF the writer made of it.
inline std::unique_ptr<QTextDocument> readBack(const QByteArray& rtf)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    readRtf(rtf, cursor);
    return document;
}

inline QByteArray roundTripDump(const QTextDocument& document)
{
    return dumpDocument(*readBack(writeRtf(document)));
}

inline QByteArray imageBytes(const char* format, int width = 4, int height = 3)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace scrivolt::test
