// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/JpegSaver.h"

#include "export/ExportError.h"
#include "export/OutputFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

namespace scrivolt {

namespace {

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg must not return from a fatal error: go back to the setjmp in compress().
void jpegErrorExit(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

void jpegOutputMessage(j_common_ptr)
{
}

// Only trivially destructible objects live in this frame, so the longjmp of an error
// skips no destructor. *out is malloc'ed by libjpeg and belongs to the caller, also
// after a failure.
bool compress(const QImage* rgb, unsigned char** out, unsigned long* outSize, JpegErrors* errors)
{
    jpeg_compress_struct cinfo;
    cinfo.err = jpeg_std_error(&errors->manager);
    errors->manager.error_exit = jpegErrorExit;
    errors->manager.output_message = jpegOutputMessage;
    if (setjmp(errors->jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, out, outSize);
    cinfo.image_width = JDIMENSION(rgb->width());
    cinfo.image_height = JDIMENSION(rgb->height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    cinfo.dct_method = JDCT_FLOAT;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb->constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

void saveBitmapAsJpeg(const QString& fileName, const QImage& bitmap)
{
    if (bitmap.isNull())
        throw ExportError(QStringLiteral("The bitmap to save is empty."));
    const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB888);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    JpegErrors errors{};
    const bool compressed = compress(&rgb, &data, &size, &errors);
    const std::unique_ptr<unsigned char, decltype(&std::free)> owned(data, &std::free);
    if (!compressed)
        throw ExportError(QStringLiteral("JPEG error: %1").arg(QString::fromLocal8Bit(errors.message)));

    OutputFile file(fileName);
    file.openOrThrow();
    writeAll(file.device(), reinterpret_cast<const char*>(data), qint64(size));
    file.commit();
}

} // namespace scrivolt
