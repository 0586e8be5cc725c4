// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/PdfWriter.h"

#include "export/Deflate.h"
#include "export/ExportError.h"
#include "export/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <array>
#include <stdexcept>

namespace scrivolt {

namespace {

constexpr std::array<const char*, 14> kFonts = {
    "Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique",
    "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic",
    "Symbol", "ZapfDingbats",
};

// "stream" CR LF, "endstream" CR LF and "endobj" CR LF around a content stream's data.
constexpr qsizetype kStreamFraming = 8 + 11 + 8;

QByteArray num(qint64 n)
{
    return QByteArray::number(n);
}

QByteArray ref(int object)
{
    return num(object) + " 0 R";
}

// The screen's logical resolution; 96 when there is no screen (a headless tool).
QPointF screenDpi()
{
    if (qGuiApp) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
    }
    return {96.0, 96.0};
}

bool parenthesesBalanced(const QByteArray& bytes)
{
    int depth = 0;
    for (char c : bytes) {
        if (c == '(')
            ++depth;
        else if (c == ')' && --depth < 0)
            return false;
    }
    return depth == 0;
}

// An info value inside "( )". Balanced parentheses stay as they are; a backslash or an
// unbalanced parenthesis would end or corrupt the string, so those are escaped. Text
// beyond Latin-1 becomes UTF-16BE with a byte-order mark, as PDF text strings allow.
QByteArray literalString(const QString& value)
{
    QByteArray bytes;
    bool raw = true;
    for (QChar c : value) {
        if (c.unicode() > 0xFF) {
            raw = false;
            break;
        }
    }
    if (raw) {
        bytes = value.toLatin1();
    } else {
        bytes = QByteArray("\xFE\xFF", 2);
        for (QChar c : value) {
            bytes += char(c.unicode() >> 8);
            bytes += char(c.unicode() & 0xFF);
        }
    }
    const bool escapeParentheses = !raw || !parenthesesBalanced(bytes);
    QByteArray out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        if (c == '\\' || (escapeParentheses && (c == '(' || c == ')')))
            out += '\\';
        if (!raw && c == '\r')
            out += "\\r";
        else if (!raw && c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

} // namespace

PdfWriter::PdfWriter() = default;
PdfWriter::~PdfWriter() = default;

void PdfWriter::line(QByteArray& buffer, const QByteArray& text)
{
    buffer += text;
    buffer += "\r\n";
}

int PdfWriter::beginObject()
{
    object_.clear();
    line(object_, num(++objectCount_) + " 0 obj");
    return objectCount_;
}

void PdfWriter::endObject()
{
    line(object_, "endobj");
    record();
}

void PdfWriter::record()
{
    runningOffset_ += object_.size();
    offsets_.append(runningOffset_);
    file_ += object_;
    object_.clear();
}

void PdfWriter::requireOpen() const
{
    if (!open_)
        throw std::logic_error("PdfWriter: no document is open");
}

void PdfWriter::appendStreamData(QByteArray& buffer, const QByteArray& data) const
{
    if (Compress)
        appendDeflated(buffer, data.constData(), data.size());
    else
        buffer += data;
}

void PdfWriter::BeginDoc()
{
    imageFolder_.reset();
    PageNumber = 1;
    objectCount_ = 0;
    runningOffset_ = 0;
    imageCount_ = 0;
    offsets_.clear();
    contentObjects_.clear();
    fontObjects_.clear();
    file_.clear();
    object_.clear();
    content_.clear();

    line(object_, "%PDF-1.4");
    record();

    beginObject();
    line(object_, "<<");
    line(object_, "/Producer (" + literalString(Producer) + ")");
    line(object_, "/Author (" + literalString(Author) + ")");
    line(object_, "/CreationDate (D:" + Now().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ")");
    line(object_, "/Creator (" + literalString(Creator) + ")");
    line(object_, "/Keywords (" + literalString(Keywords) + ")");
    line(object_, "/Subject (" + literalString(Subject) + ")");
    line(object_, "/Title (" + literalString(TITLE) + ")");
    line(object_, "/ModDate ()");
    line(object_, ">>");
    endObject();

    open_ = true;
    openContentStream();
}

void PdfWriter::openContentStream()
{
    const int stream = beginObject();
    line(object_, "<< /Length " + ref(stream + 1));
    if (Compress)
        line(object_, "/Filter [/FlateDecode]");
    line(object_, " >>");
    headerLength_ = object_.size();
    line(object_, "stream");
    content_.clear();
}

void PdfWriter::closeContentStream()
{
    appendStreamData(object_, content_);
    content_.clear();
    line(object_, "endstream");
    line(object_, "endobj");
    const qsizetype length = object_.size() - headerLength_ - kStreamFraming;
    record();
    beginObject();
    line(object_, num(length));
    endObject();
}

QString PdfWriter::imageFilePath(int image) const
{
    return imageFolder_->filePath(QStringLiteral("~tmpim%1").arg(image));
}

void PdfWriter::DrawBitmap(int X, int Y, const QImage& Bitmap)
{
    requireOpen();
    if (Bitmap.isNull())
        throw ExportError(QStringLiteral("The bitmap to place is empty."));
    if (!imageFolder_) {
        // A folder of its own per document keeps the numbered names of two exports
        // running at once apart, and removing it removes every image file.
        auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/scrivolt-pdf-XXXXXX"));
        if (!folder->isValid())
            throw ExportError(QStringLiteral("Cannot create a temporary folder. %1").arg(folder->errorString()));
        imageFolder_ = std::move(folder);
    }

    const QPointF dpi = screenDpi();
    const double sx = PageWidth / (dpi.x() * 8);
    const double sy = PageHeight / (dpi.y() * 10.625);
    const int w = static_cast<int>(Bitmap.width() * sx);
    const int h = static_cast<int>(Bitmap.height() * sy);

    const int k = imageCount_ + 1;
    const QByteArray name = "/Im" + num(k);
    QByteArray placement;
    line(placement, "q");
    line(placement, num(w) + " 0 0 " + num(h) + " " + num(X) + " " + num(PageHeight - Y - h) + " cm");
    line(placement, name + " Do");
    line(placement, "Q");

    const QImage rgb = Bitmap.convertToFormat(QImage::Format_RGB888);
    const qsizetype rowBytes = qsizetype(rgb.width()) * 3;
    QByteArray pixels;
    pixels.reserve(rowBytes * rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rowBytes);

    QByteArray data;
    appendStreamData(data, pixels);
    pixels = QByteArray();

    QByteArray imageObject;
    line(imageObject, "<< /Type /XObject");
    line(imageObject, "/Subtype /Image");
    line(imageObject, "/Width " + num(rgb.width()));
    line(imageObject, "/Height " + num(rgb.height()));
    line(imageObject, "/ColorSpace /DeviceRGB");
    line(imageObject, "/BitsPerComponent 8");
    line(imageObject, "/Length " + num(data.size()));
    line(imageObject, "/Name " + name);
    if (Compress)
        line(imageObject, "/Filter [/FlateDecode]");
    line(imageObject, ">>");
    line(imageObject, "stream");
    imageObject += data;

    QFile file(imageFilePath(k));
    // Unbuffered, so that writeAll sees a full disk here and not at a close nobody checks.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw ExportError(QStringLiteral("Cannot create file \"%1\". %2").arg(file.fileName(), file.errorString()));
    writeAll(file, imageObject);

    imageCount_ = k;
    content_ += placement;
}

void PdfWriter::NewPage()
{
    requireOpen();
    ++PageNumber;
    closeContentStream();
    openContentStream();
}

void PdfWriter::writeImageObjects(int firstObject, QIODevice& out)
{
    // The image objects go from their files straight to the output: holding them all
    // in the file buffer would cost the whole compressed document in memory.
    writeAll(out, file_);
    file_.clear();
    constexpr qint64 chunk = 1 << 20;
    for (int j = 1; j <= imageCount_; ++j) {
        if (beginObject() != firstObject + j)
            throw std::logic_error("PdfWriter: image objects out of order");
        QFile file(imageFilePath(j));
        if (!file.open(QIODevice::ReadOnly))
            throw ExportError(QStringLiteral("Cannot open file \"%1\". %2").arg(file.fileName(), file.errorString()));
        writeAll(out, object_);
        qint64 copied = 0;
        while (!file.atEnd()) {
            const QByteArray part = file.read(chunk);
            if (part.isEmpty())
                throw ExportError(QStringLiteral("Stream read error. %1").arg(file.errorString()));
            writeAll(out, part);
            copied += part.size();
        }
        QByteArray tail = "\r\n";
        line(tail, "endstream");
        line(tail, "endobj");
        writeAll(out, tail);
        runningOffset_ += object_.size() + copied + tail.size();
        offsets_.append(runningOffset_);
        object_.clear();
    }
}

void PdfWriter::EndDoc()
{
    requireOpen();
    open_ = false;
    // The image files and the file buffer go on every way out of here.
    struct Release {
        PdfWriter& pdf;
        ~Release()
        {
            pdf.imageFolder_.reset();
            pdf.file_ = QByteArray();
            pdf.object_ = QByteArray();
        }
    } release{*this};

    closeContentStream();

    outlinesObject_ = beginObject();
    line(object_, "<< /Type /Outlines");
    line(object_, "/Count 0");
    line(object_, ">>");
    endObject();

    for (qsizetype f = 0; f < qsizetype(kFonts.size()); ++f) {
        fontObjects_.append(beginObject());
        line(object_, "<< /Type /Font");
        line(object_, "/Subtype /Type1");
        line(object_, "/Name /F" + num(f + 1));
        line(object_, QByteArray("/BaseFont /") + kFonts[size_t(f)]);
        line(object_, "/Encoding /WinAnsiEncoding");
        line(object_, ">>");
        endObject();
    }

    pagesObject_ = beginObject();
    line(object_, "<< /Type /Pages");
    line(object_, "/Kids [");
    for (int i = 1; i <= PageNumber; ++i) {
        line(object_, ref(pagesObject_ + imageCount_ + 1 + i));
        contentObjects_.append(2 * i);
    }
    line(object_, "]");
    line(object_, "/Count " + num(PageNumber));
    line(object_, ">>");
    endObject();

    resourcesObject_ = beginObject();
    line(object_, "<< /ProcSet [ /PDF /Text /ImageC]");
    line(object_, "/XObject << ");
    for (int j = 1; j <= imageCount_; ++j)
        line(object_, "/Im" + num(j) + " " + ref(resourcesObject_ + j));
    line(object_, ">>");
    line(object_, "/Font << ");
    for (qsizetype f = 0; f < fontObjects_.size(); ++f)
        line(object_, "/F" + num(f + 1) + " " + ref(fontObjects_[f]) + " ");
    line(object_, ">>");
    line(object_, ">>");
    endObject();

    OutputFile out(FileName);
    out.openOrThrow();
    writeImageObjects(resourcesObject_, out.device());

    for (int i = 1; i <= PageNumber; ++i) {
        beginObject();
        line(object_, "<< /Type /Page");
        line(object_, "/Parent " + ref(pagesObject_));
        line(object_, "/MediaBox [ 0 0 " + num(PageWidth) + " " + num(PageHeight) + "]");
        line(object_, "/Contents " + ref(contentObjects_[i - 1]));
        line(object_, "/Resources " + ref(resourcesObject_));
        line(object_, ">>");
        endObject();
    }

    catalogObject_ = beginObject();
    line(object_, "<< /Type /Catalog");
    line(object_, "/Pages " + ref(pagesObject_));
    line(object_, "/Outlines " + ref(outlinesObject_));
    line(object_, ">>");
    endObject();

    const int size = catalogObject_ + 1;
    line(file_, "xref");
    line(file_, "0 " + num(size));
    line(file_, "0000000000 65535 f");
    for (int k = 1; k <= catalogObject_; ++k)
        line(file_, num(offsets_[k - 1]).rightJustified(10, '0') + " 00000 n");
    line(file_, "trailer");
    line(file_, "<< /Size " + num(size));
    line(file_, "/Root " + ref(catalogObject_));
    line(file_, "/Info 1 0 R");
    line(file_, ">>");
    line(file_, "startxref");
    line(file_, num(offsets_[catalogObject_]));
    line(file_, "%%EOF");

    writeAll(out.device(), file_);
    out.commit();
}

} // namespace scrivolt
