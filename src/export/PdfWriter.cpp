// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/PdfWriter.h"

#include "export/Deflate.h"
#include "export/ExportError.h"
#include "export/OutputFile.h"
#include "export/RunLength.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QThreadPool>

#include <array>
#include <stdexcept>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

// PDF lines end with CR LF.
void appendLine(QByteArray& buffer, const QByteArray& text)
{
    buffer += text;
    buffer += "\r\n";
}

// Packs a row of 0xAARRGGBB pixels into R, G, B bytes, as the image stream wants them.
void packRgbRowPlain(const QRgb* pixels, int count, uchar* out)
{
    for (int x = 0; x < count; ++x) {
        const QRgb value = pixels[x];
        out[0] = uchar(value >> 16);
        out[1] = uchar(value >> 8);
        out[2] = uchar(value);
        out += 3;
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Four pixels per shuffle: a third of the plain loop's time on a page.
__attribute__((target("ssse3"))) void packRgbRowShuffled(const QRgb* pixels, int count, uchar* out)
{
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    // Each store writes 16 bytes for 12: stop while the row still has room for the rest.
    for (; x + 6 <= count; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(four, order));
        out += 12;
    }
    packRgbRowPlain(pixels + x, count - x, out);
}
#endif

void packRgbRow(const QRgb* pixels, int count, uchar* out)
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool shuffle = __builtin_cpu_supports("ssse3");
    if (shuffle) {
        packRgbRowShuffled(pixels, count, out);
        return;
    }
#endif
    packRgbRowPlain(pixels, count, out);
}

// Encodes one placed image as its XObject and parks it in its own file. Runs on a worker
// while the next page is drawn; it reads only what it is given.
void writeImageFile(const QImage& bitmap, bool compress, const QByteArray& name, const QString& path)
{
    const bool direct = bitmap.format() == QImage::Format_RGB32 || bitmap.format() == QImage::Format_ARGB32;
    const QImage source = direct ? bitmap : bitmap.convertToFormat(QImage::Format_RGB32);
    const int width = source.width();
    const int height = source.height();
    // The raw page goes to the compressor in one piece (about 2 MB for an export page),
    // which lets it work at full speed; the encoding thread keeps the buffer for the next.
    thread_local QByteArray rgb;
    rgb.resize(qsizetype(width) * 3 * height);
    auto* out = reinterpret_cast<uchar*>(rgb.data());
    for (int y = 0; y < height; ++y, out += qsizetype(width) * 3)
        packRgbRow(reinterpret_cast<const QRgb*>(source.constScanLine(y)), width, out);
    QByteArray data;
    if (compress) {
        // Runs of white make up most of a page: run-length coding takes them out in a
        // fraction of deflate's time, and Huffman codes then shrink what is left.
        thread_local QByteArray runs;
        runs.clear();
        appendRunLength(runs, rgb.constData(), rgb.size());
        appendHuffmanCoded(data, runs.constData(), runs.size());
    } else {
        data = rgb;
    }

    QByteArray imageObject;
    appendLine(imageObject, "<< /Type /XObject");
    appendLine(imageObject, "/Subtype /Image");
    appendLine(imageObject, "/Width " + num(width));
    appendLine(imageObject, "/Height " + num(height));
    appendLine(imageObject, "/ColorSpace /DeviceRGB");
    appendLine(imageObject, "/BitsPerComponent 8");
    appendLine(imageObject, "/Length " + num(data.size()));
    appendLine(imageObject, "/Name " + name);
    if (compress)
        appendLine(imageObject, "/Filter [/FlateDecode /RunLengthDecode]");
    appendLine(imageObject, ">>");
    appendLine(imageObject, "stream");

    QFile file(path);
    // Unbuffered, so that writeAll sees a full disk here and not at a close nobody checks.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw ExportError(QStringLiteral("Cannot create file \"%1\". %2").arg(file.fileName(), file.errorString()));
    writeAll(file, imageObject);
    writeAll(file, data);
}

} // namespace

PdfWriter::PdfWriter() = default;
PdfWriter::~PdfWriter()
{
    // The worker writes into the image folder, which goes with this writer.
    if (m_pendingImage.valid())
        m_pendingImage.wait();
}

void PdfWriter::waitForImage()
{
    if (m_pendingImage.valid())
        m_pendingImage.get();
}

void PdfWriter::line(QByteArray& buffer, const QByteArray& text)
{
    appendLine(buffer, text);
}

int PdfWriter::beginObject()
{
    m_object.clear();
    line(m_object, num(++m_objectCount) + " 0 obj");
    return m_objectCount;
}

void PdfWriter::endObject()
{
    line(m_object, "endobj");
    record();
}

void PdfWriter::record()
{
    m_runningOffset += m_object.size();
    m_offsets.append(m_runningOffset);
    m_file += m_object;
    m_object.clear();
}

void PdfWriter::requireOpen() const
{
    if (!m_open)
        throw std::logic_error("PdfWriter: no document is open");
}

void PdfWriter::appendStreamData(QByteArray& buffer, const QByteArray& data) const
{
    if (compress)
        appendDeflated(buffer, data.constData(), data.size());
    else
        buffer += data;
}

void PdfWriter::beginDoc()
{
    // An abandoned document's last image may still be on its way into the old folder.
    if (m_pendingImage.valid())
        m_pendingImage.wait();
    m_pendingImage = {};
    m_imageFolder.reset();
    pageNumber = 1;
    m_objectCount = 0;
    m_runningOffset = 0;
    m_imageCount = 0;
    m_offsets.clear();
    m_contentObjects.clear();
    m_fontObjects.clear();
    m_file.clear();
    m_object.clear();
    m_content.clear();

    line(m_object, "%PDF-1.4");
    record();

    beginObject();
    line(m_object, "<<");
    line(m_object, "/Producer (" + literalString(producer) + ")");
    line(m_object, "/Author (" + literalString(author) + ")");
    line(m_object, "/CreationDate (D:" + now().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ")");
    line(m_object, "/Creator (" + literalString(creator) + ")");
    line(m_object, "/Keywords (" + literalString(keywords) + ")");
    line(m_object, "/Subject (" + literalString(subject) + ")");
    line(m_object, "/Title (" + literalString(title) + ")");
    line(m_object, "/ModDate ()");
    line(m_object, ">>");
    endObject();

    m_open = true;
    openContentStream();
}

void PdfWriter::openContentStream()
{
    const int stream = beginObject();
    line(m_object, "<< /Length " + ref(stream + 1));
    if (compress)
        line(m_object, "/Filter [/FlateDecode]");
    line(m_object, " >>");
    m_headerLength = m_object.size();
    line(m_object, "stream");
    m_content.clear();
}

void PdfWriter::closeContentStream()
{
    appendStreamData(m_object, m_content);
    m_content.clear();
    line(m_object, "endstream");
    line(m_object, "endobj");
    const qsizetype length = m_object.size() - m_headerLength - kStreamFraming;
    record();
    beginObject();
    line(m_object, num(length));
    endObject();
}

QString PdfWriter::imageFilePath(int image) const
{
    return m_imageFolder->filePath(QStringLiteral("~tmpim%1").arg(image));
}

void PdfWriter::drawBitmap(int x, int y, const QImage& bitmap)
{
    requireOpen();
    if (bitmap.isNull())
        throw ExportError(QStringLiteral("The bitmap to place is empty."));
    if (!m_imageFolder) {
        // A folder of its own per document keeps the numbered names of two exports
        // running at once apart, and removing it removes every image file.
        auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/scrivolt-pdf-XXXXXX"));
        if (!folder->isValid())
            throw ExportError(QStringLiteral("Cannot create a temporary folder. %1").arg(folder->errorString()));
        m_imageFolder = std::move(folder);
    }

    const QPointF dpi = screenDpi();
    const double sx = pageWidth / (dpi.x() * 8);
    const double sy = pageHeight / (dpi.y() * 10.625);
    const int w = static_cast<int>(bitmap.width() * sx);
    const int h = static_cast<int>(bitmap.height() * sy);

    const int k = m_imageCount + 1;
    const QByteArray name = "/Im" + num(k);
    QByteArray placement;
    line(placement, "q");
    line(placement, num(w) + " 0 0 " + num(h) + " " + num(x) + " " + num(pageHeight - y - h) + " cm");
    line(placement, name + " Do");
    line(placement, "Q");

    // The previous image's encoding has to be over before another one starts: one page
    // is encoded while the next is drawn, never more.
    waitForImage();
    if (!m_encoder) {
        m_encoder = std::make_unique<QThreadPool>();
        m_encoder->setMaxThreadCount(1);
    }
    auto encode = std::make_shared<std::packaged_task<void()>>(
        [bitmap, compress = compress, name, path = imageFilePath(k)] { writeImageFile(bitmap, compress, name, path); });
    m_pendingImage = encode->get_future();
    m_encoder->start([encode] { (*encode)(); });
    m_imageCount = k;
    m_content += placement;
}

void PdfWriter::newPage()
{
    requireOpen();
    ++pageNumber;
    closeContentStream();
    openContentStream();
}

void PdfWriter::writeImageObjects(int firstObject, QIODevice& out)
{
    // The image objects go from their files straight to the output: holding them all
    // in the file buffer would cost the whole compressed document in memory.
    writeAll(out, m_file);
    m_file.clear();
    constexpr qint64 chunk = 1 << 20;
    for (int j = 1; j <= m_imageCount; ++j) {
        if (beginObject() != firstObject + j)
            throw std::logic_error("PdfWriter: image objects out of order");
        QFile file(imageFilePath(j));
        if (!file.open(QIODevice::ReadOnly))
            throw ExportError(QStringLiteral("Cannot open file \"%1\". %2").arg(file.fileName(), file.errorString()));
        writeAll(out, m_object);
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
        m_runningOffset += m_object.size() + copied + tail.size();
        m_offsets.append(m_runningOffset);
        m_object.clear();
    }
}

void PdfWriter::endDoc()
{
    requireOpen();
    m_open = false;
    // The image files and the file buffer go on every way out of here.
    struct Release {
        PdfWriter& pdf;
        ~Release()
        {
            pdf.m_imageFolder.reset();
            pdf.m_file = QByteArray();
            pdf.m_object = QByteArray();
        }
    } release{*this};

    waitForImage();
    closeContentStream();

    m_outlinesObject = beginObject();
    line(m_object, "<< /Type /Outlines");
    line(m_object, "/Count 0");
    line(m_object, ">>");
    endObject();

    for (qsizetype f = 0; f < qsizetype(kFonts.size()); ++f) {
        m_fontObjects.append(beginObject());
        line(m_object, "<< /Type /Font");
        line(m_object, "/Subtype /Type1");
        line(m_object, "/Name /F" + num(f + 1));
        line(m_object, QByteArray("/BaseFont /") + kFonts[size_t(f)]);
        line(m_object, "/Encoding /WinAnsiEncoding");
        line(m_object, ">>");
        endObject();
    }

    m_pagesObject = beginObject();
    line(m_object, "<< /Type /Pages");
    line(m_object, "/Kids [");
    for (int i = 1; i <= pageNumber; ++i) {
        line(m_object, ref(m_pagesObject + m_imageCount + 1 + i));
        m_contentObjects.append(2 * i);
    }
    line(m_object, "]");
    line(m_object, "/Count " + num(pageNumber));
    line(m_object, ">>");
    endObject();

    m_resourcesObject = beginObject();
    line(m_object, "<< /ProcSet [ /PDF /Text /ImageC]");
    line(m_object, "/XObject << ");
    for (int j = 1; j <= m_imageCount; ++j)
        line(m_object, "/Im" + num(j) + " " + ref(m_resourcesObject + j));
    line(m_object, ">>");
    line(m_object, "/Font << ");
    for (qsizetype f = 0; f < m_fontObjects.size(); ++f)
        line(m_object, "/F" + num(f + 1) + " " + ref(m_fontObjects[f]) + " ");
    line(m_object, ">>");
    line(m_object, ">>");
    endObject();

    OutputFile out(fileName);
    out.openOrThrow();
    writeImageObjects(m_resourcesObject, out.device());

    for (int i = 1; i <= pageNumber; ++i) {
        beginObject();
        line(m_object, "<< /Type /Page");
        line(m_object, "/Parent " + ref(m_pagesObject));
        line(m_object, "/MediaBox [ 0 0 " + num(pageWidth) + " " + num(pageHeight) + "]");
        line(m_object, "/Contents " + ref(m_contentObjects[i - 1]));
        line(m_object, "/Resources " + ref(m_resourcesObject));
        line(m_object, ">>");
        endObject();
    }

    m_catalogObject = beginObject();
    line(m_object, "<< /Type /Catalog");
    line(m_object, "/Pages " + ref(m_pagesObject));
    line(m_object, "/Outlines " + ref(m_outlinesObject));
    line(m_object, ">>");
    endObject();

    const int size = m_catalogObject + 1;
    line(m_file, "xref");
    line(m_file, "0 " + num(size));
    line(m_file, "0000000000 65535 f");
    for (int k = 1; k <= m_catalogObject; ++k)
        line(m_file, num(m_offsets[k - 1]).rightJustified(10, '0') + " 00000 n");
    line(m_file, "trailer");
    line(m_file, "<< /Size " + num(size));
    line(m_file, "/Root " + ref(m_catalogObject));
    line(m_file, "/Info 1 0 R");
    line(m_file, ">>");
    line(m_file, "startxref");
    line(m_file, num(m_offsets[m_catalogObject]));
    line(m_file, "%%EOF");

    writeAll(out.device(), m_file);
    out.commit();
}

} // namespace scrivolt
