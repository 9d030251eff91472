/*
 * Two per-pixel conversions that harden antialiased edges by splitting at alpha 128. flattenOnKey
 * replaces transparent pixels with a key colour on an opaque RGB32 image. toMonochrome keeps
 * transparency and turns every other pixel black or white by its gray level.
 */
#include "keycolour.h"

namespace netrel {

QImage flattenOnKey(const QImage &image, const QColor &key)
{
    // Converting to non-premultiplied ARGB32 lets each scan line be read as QRgb with unscaled
    // colour channels.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_RGB32);
    // The ratio is kept so that a high-density picture stays high-density.
    result.setDevicePixelRatio(source.devicePixelRatio());
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = in[x];
            // Alpha 127 becomes the key, while alpha 128 keeps the pixel's colour with the alpha
            // dropped.
            out[x] =
                qAlpha(pixel) < 128 ? key.rgb() : qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
        }
    }
    return result;
}

QImage toMonochrome(const QImage &image)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = line[x];
            if (qAlpha(pixel) < 128)
                line[x] = qRgba(0, 0, 0, 0);
            else
                line[x] = qGray(pixel) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    return result;
}

} // namespace netrel
