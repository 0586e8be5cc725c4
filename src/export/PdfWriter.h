// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QTemporaryDir;

namespace scrivolt {

// Writes a PDF 1.4 file whose pages carry raster images. Nothing reaches the output
// before EndDoc; each placed image is deflated at once and parked in a temporary file
// until then, so that only one raw image is held at a time, and EndDoc copies the
// parked images into the output instead of gathering the whole file in memory.
// Call order: set the properties, BeginDoc, DrawBitmap any number of times per page,
// NewPage between pages, EndDoc. Errors throw ExportError.
class PdfWriter {
public:
    PdfWriter();
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    QString FileName;
    QString TITLE;
    int PageNumber = 1;
    int PageWidth = 612;  // points
    int PageHeight = 792; // points
    QString Author = QStringLiteral("Scrivolt");
    QString Creator = QStringLiteral("Scrivolt");
    QString Keywords;
    QString Subject;
    QString Producer = QStringLiteral("Scrivolt PDF writer");
    bool Compress = true;

    // The clock of the /CreationDate, local time; replaceable so that a document can
    // be reproduced byte for byte.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    void BeginDoc();
    // Places the bitmap with its top-left corner X points from the page's left edge and
    // Y points from its top edge, scaled from the screen's logical resolution so that
    // 8 screen inches span the page width and 10.625 the page height.
    void DrawBitmap(int X, int Y, const QImage& Bitmap);
    void NewPage();
    void EndDoc();

private:
    void requireOpen() const;
    int beginObject();
    void endObject();
    void record();
    void line(QByteArray& buffer, const QByteArray& text);
    void openContentStream();
    void closeContentStream();
    void appendStreamData(QByteArray& buffer, const QByteArray& data) const;
    QString imageFilePath(int image) const;
    void writeImageObjects(int firstObject, QIODevice& out);

    bool open_ = false;
    int objectCount_ = 0;
    qint64 runningOffset_ = 0;
    QList<qint64> offsets_;
    QList<int> contentObjects_;
    QList<int> fontObjects_;
    int imageCount_ = 0;
    int outlinesObject_ = 0;
    int pagesObject_ = 0;
    int resourcesObject_ = 0;
    int catalogObject_ = 0;
    QByteArray file_;
    QByteArray object_;
    QByteArray content_;
    qsizetype headerLength_ = 0;
    std::unique_ptr<QTemporaryDir> imageFolder_;
};

} // namespace scrivolt
