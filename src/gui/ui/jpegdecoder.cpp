#include "ui/jpegdecoder.h"

#include <csetjmp>
#include <cstdio>
#include <utility>
#include <vector>

#include <jpeglib.h>

namespace netrel {

namespace {

struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

void onMessage(j_common_ptr info, int level)
{
    // Level -1 is a warning: libjpeg is about to make up data it could not
    // read. Whatever follows is invented, so stop here like on an error.
    if (level < 0)
        onError(info);
}

// Everything the decoder touches lives here, outside the frame that calls
// setjmp, so that a longjmp out of libjpeg skips no destructor.
struct DecoderState
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    std::vector<JSAMPLE> row;
    DecodedJpeg result;
};

void convertRow(const DecoderState &state, int y, QImage &image)
{
    const JSAMPLE *in = state.row.data();
    auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
    const int width = static_cast<int>(state.info.output_width);
    if (state.info.out_color_space == JCS_CMYK) {
        // Adobe's CMYK as written by nearly every program: values are inverted.
        for (int x = 0; x < width; ++x, in += 4) {
            const int k = in[3];
            out[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
        }
    } else {
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = qRgb(in[0], in[1], in[2]);
    }
}

// Holds no object with a destructor: libjpeg's error exit jumps back here.
// The outcome is Damaged unless the end says otherwise.
void runDecoder(DecoderState &state, const QByteArray &data, int maxSide)
{
    DecodedJpeg &result = state.result;
    state.info.err = jpeg_std_error(&state.errors.base);
    state.errors.base.error_exit = onError;
    state.errors.base.emit_message = onMessage;
    if (setjmp(state.errors.jump) != 0) {
        jpeg_destroy_decompress(&state.info);
        return;
    }
    jpeg_create_decompress(&state.info);
    jpeg_mem_src(&state.info, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&state.info, TRUE);
    // JPEG sides are 16-bit, so they fit an int.
    result.declaredSize =
        QSize(static_cast<int>(state.info.image_width), static_cast<int>(state.info.image_height));
    // Before jpeg_start_decompress, which already allocates by the declared
    // size (a progressive picture's whole coefficient buffer).
    if (result.declaredSize.width() > maxSide || result.declaredSize.height() > maxSide) {
        result.outcome = DecodedJpeg::Outcome::TooLarge;
        jpeg_destroy_decompress(&state.info);
        return;
    }
    switch (state.info.jpeg_color_space) {
    case JCS_CMYK:
    case JCS_YCCK:
        state.info.out_color_space = JCS_CMYK;
        break;
    default:
        state.info.out_color_space = JCS_RGB;
        break;
    }
    jpeg_start_decompress(&state.info);
    const int width = static_cast<int>(state.info.output_width);
    const int height = static_cast<int>(state.info.output_height);
    const int components = state.info.output_components;
    if ((components != 3 && components != 4) || width <= 0 || height <= 0) {
        jpeg_destroy_decompress(&state.info);
        return;
    }
    // Within the limit this cannot fail for want of memory on any machine
    // that runs the program; a null image is still refused, not painted on.
    result.image = QImage(width, height, QImage::Format_RGB32);
    if (result.image.isNull()) {
        jpeg_destroy_decompress(&state.info);
        return;
    }
    state.row.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(components));
    while (state.info.output_scanline < state.info.output_height) {
        const int y = static_cast<int>(state.info.output_scanline);
        JSAMPROW rows[1] = {state.row.data()};
        if (jpeg_read_scanlines(&state.info, rows, 1) != 1)
            break;
        convertRow(state, y, result.image);
        result.rowsDecoded = y + 1;
    }
    const bool complete = state.info.output_scanline == state.info.output_height;
    if (complete)
        jpeg_finish_decompress(&state.info);
    jpeg_destroy_decompress(&state.info);
    if (complete)
        result.outcome = DecodedJpeg::Outcome::Picture;
}

} // namespace

DecodedJpeg decodeJpeg(const QByteArray &data, int maxSide)
{
    DecoderState state{};
    runDecoder(state, data, maxSide);
    DecodedJpeg result = std::move(state.result);
    if (result.outcome != DecodedJpeg::Outcome::Picture)
        result.image = QImage();
    return result;
}

} // namespace netrel
