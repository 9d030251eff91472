#include "ui/jpegdecoder.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace netrel {

namespace {

struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool damaged;
};

[[noreturn]] void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

void onMessage(j_common_ptr info, int level)
{
    // Level -1 is a warning: libjpeg made up data it could not read.
    if (level < 0)
        reinterpret_cast<ErrorManager *>(info->err)->damaged = true;
}

// Everything the decoder touches lives here, outside the frame that calls
// setjmp, so that a longjmp out of libjpeg skips no destructor.
struct DecoderState
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    std::vector<JSAMPLE> row;
    QImage image;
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
bool runDecoder(DecoderState &state, const QByteArray &data)
{
    state.info.err = jpeg_std_error(&state.errors.base);
    state.errors.base.error_exit = onError;
    state.errors.base.emit_message = onMessage;
    state.errors.damaged = false;
    if (setjmp(state.errors.jump) != 0) {
        jpeg_destroy_decompress(&state.info);
        return false;
    }
    jpeg_create_decompress(&state.info);
    jpeg_mem_src(&state.info, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&state.info, TRUE);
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
        return false;
    }
    // A picture too large to hold gives a null image instead of an exception.
    state.image = QImage(width, height, QImage::Format_RGB32);
    if (state.image.isNull()) {
        jpeg_destroy_decompress(&state.info);
        return false;
    }
    state.row.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(components));
    while (state.info.output_scanline < state.info.output_height) {
        const int y = static_cast<int>(state.info.output_scanline);
        JSAMPROW rows[1] = {state.row.data()};
        if (jpeg_read_scanlines(&state.info, rows, 1) != 1)
            break;
        convertRow(state, y, state.image);
    }
    const bool complete = state.info.output_scanline == state.info.output_height;
    if (complete)
        jpeg_finish_decompress(&state.info);
    jpeg_destroy_decompress(&state.info);
    return complete && !state.errors.damaged;
}

} // namespace

QImage decodeJpeg(const QByteArray &data)
{
    DecoderState state{};
    if (!runDecoder(state, data))
        return QImage();
    return state.image;
}

} // namespace netrel
