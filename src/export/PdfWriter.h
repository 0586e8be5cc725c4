// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <future>
#include <memory>

class QIODevice;
class QTemporaryDir;
class QThreadPool;

namespace scrivolt {

// Writes a PDF 1.4 file whose pages carry raster images. Nothing reaches the output
// before endDoc; each placed image is deflated at once and parked in a temporary file
// until then, so that only one raw image is held at a time, and endDoc copies the
// parked images into the output instead of gathering the whole file in memory.
// Call order: set the properties, beginDoc, drawBitmap any number of times per page,
// newPage between pages, endDoc. Errors throw ExportError.
class PdfWriter {
public:
    PdfWriter();
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    QString fileName;
    QString title;
    int pageNumber = 1;
    int pageWidth = 612;  // points
    int pageHeight = 792; // points
    QString author = QStringLiteral("Scrivolt");
    QString creator = QStringLiteral("Scrivolt");
    QString keywords;
    QString subject;
    QString producer = QStringLiteral("Scrivolt PDF writer");
    bool compress = true;

    // The clock of the /CreationDate, local time; replaceable so that a document can
    // be reproduced byte for byte.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    void beginDoc();
    // Places the bitmap with its top-left corner X points from the page's left edge and
    // Y points from its top edge, scaled from the screen's logical resolution so that
    // 8 screen inches span the page width and 10.625 the page height.
    void drawBitmap(int x, int y, const QImage& bitmap);
    void newPage();
    void endDoc();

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
    // Waits for the image being encoded and passes on its failure.
    void waitForImage();
    void writeImageObjects(int firstObject, QIODevice& out);

    bool m_open = false;
    int m_objectCount = 0;
    qint64 m_runningOffset = 0;
    QList<qint64> m_offsets;
    QList<int> m_contentObjects;
    QList<int> m_fontObjects;
    int m_imageCount = 0;
    int m_outlinesObject = 0;
    int m_pagesObject = 0;
    int m_resourcesObject = 0;
    int m_catalogObject = 0;
    QByteArray m_file;
    QByteArray m_object;
    QByteArray m_content;
    qsizetype m_headerLength = 0;
    std::unique_ptr<QTemporaryDir> m_imageFolder;
    std::future<void> m_pendingImage;
    // One thread for the whole document: a thread per page cost more than its setting up.
    std::unique_ptr<QThreadPool> m_encoder;
};

} // namespace scrivolt
