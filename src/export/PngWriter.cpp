// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/PngWriter.h"

#include "export/DeviceIndependentBits.h"
#include "export/ExportError.h"
#include "export/Maker.h"
#include "export/OutputFile.h"

#include <png.h>

#include <vector>

namespace scrivolt {

namespace {

// Bundles everything writePng needs; it is handed to libpng as the I/O pointer, so pngWriteData
// reaches the output device through it.
struct PngJob {
    QIODevice* device;
    png_uint_32 width;
    png_uint_32 height;
    int colorType;
    png_bytepp rows;
    png_charp banner;
};

// libpng must not return from an error: go back to the setjmp in writePng.
void pngError(png_structp png, png_const_charp)
{
    // libpng's message is dropped; the jump lands in writePng's setjmp, which makes writePng
    // return false.
    png_longjmp(png, 1);
}

// Warnings are ignored so that libpng prints nothing.
void pngWarning(png_structp, png_const_charp)
{
}

void pngWriteData(png_structp png, png_bytep data, size_t length)
{
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    // A short write raises a libpng error, which longjmps back and turns into writePng's false
    // result.
    if (job->device->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
        png_error(png, "write failed");
}

void pngFlush(png_structp)
{
}

// Only trivially destructible objects live in this frame, so libpng's longjmp out of
// an error skips no destructor; both structures are destroyed on either way out.
bool writePng(PngJob* job)
{
    // The error handlers are installed at creation, so a failure anywhere after this point goes
    // through pngError.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Reached a second time only through pngError's longjmp; both structures are freed there.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, job, pngWriteData, pngFlush);
    png_set_write_status_fn(png, nullptr);
    png_set_IHDR(png, info, job->width, job->height, 8, job->colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // An uncompressed "Software" text chunk carrying the banner.
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<png_charp>("Software");
    text.text = job->banner;
    png_set_text(png, info, &text, 1);
    png_write_info(png, info);
    // Rows are written in the order of the pointer array, which the loop below fills top row
    // first.
    png_write_image(png, job->rows);
    png_write_end(png, info);
    png_write_flush(png);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

void saveBitmapAsPng(const QString& fileName, const QImage& bitmap, std::uint32_t transparentColor)
{
    // Without bits, width and height stay 0 and libpng is left to refuse the empty image.
    const std::optional<DeviceIndependentBits> dib = deviceIndependentBits(bitmap, 24);
    const bool alpha = transparentColor != pngNoTransparentColor;
    const int channels = alpha ? 4 : 3;
    // Only the low 24 colour bits take part in the comparison.
    const std::uint32_t transparent = transparentColor & 0x00FFFFFFu;

    const int width = dib ? dib->width : 0;
    const int height = dib ? dib->height : 0;
    const qsizetype rowBytes = qsizetype(width) * channels;
    std::vector<png_byte> pixels(static_cast<size_t>(rowBytes * height));
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uchar* in = dib->row(y);
        // Source row y lands at height-1-y: with height 3, row 0 becomes the bottom output row 2.
        png_bytep out = pixels.data() + (height - 1 - y) * rowBytes;
        rows[size_t(height - 1 - y)] = out;
        for (int x = 0; x < width; ++x, in += 3, out += channels) {
            // The three source bytes are reversed into the output's R, G, B order.
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            if (alpha) {
                // The same reversal as a number: bytes 10 20 30 give 0x102030, so a
                // transparentColor of 0x102030 makes this pixel alpha 0 and any other pixel
                // opaque.
                const std::uint32_t colour = in[2] + in[1] * 256u + in[0] * 65536u;
                out[3] = colour == transparent ? 0 : 255;
            }
        }
    }

    OutputFile file(fileName);
    // Opened without openOrThrow so that this writer keeps its own message.
    if (!file.open())
        throw ExportError(QStringLiteral("Error Opening File %1!").arg(fileName));
    QByteArray banner = QByteArray("PngUnit ") + makerWebAddress;
    PngJob job{&file.device(), png_uint_32(width), png_uint_32(height),
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, rows.data(), banner.data()};
    // A bitmap without pixels reaches libpng too, which refuses it like any bad input.
    if (!writePng(&job))
        throw ExportError(QStringLiteral("Error Writing PNG File!"));
    try {
        // A commit failure is rethrown with the same generic PNG message.
        file.commit();
    } catch (const ExportError&) {
        throw ExportError(QStringLiteral("Error Writing PNG File!"));
    }
}

} // namespace scrivolt
