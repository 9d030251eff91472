/*
 * Captures what a paint function writes by painting onto a device whose engine drops all drawing
 * except text items. The device owns the engine and reports a fixed size at 96 dpi. Each public
 * function paints once into a fresh device and returns either the strings alone or the strings
 * with their device boxes.
 */
#include "paintedtext.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace netrel {

namespace {

// Records text and ignores every other drawing.
class TextEngine final : public QPaintEngine
{
public:
    TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        texts.push_back(item.text());
        // Where the line stands on the device, from its baseline's start.
        const QFontMetricsF metrics(item.font());
        // The box's top is the baseline less the ascent, and its height is ascent plus descent: a
        // baseline start at (10, 20) with ascent 12, descent 3 and width 40 gives (10, 8, 40, 15),
        // which the painter's transform then maps to device coordinates.
        const QRectF line(at.x(), at.y() - metrics.ascent(), item.width(),
                          metrics.ascent() + metrics.descent());
        boxes.push_back({item.text(), state->transform().mapRect(line)});
    }
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
    std::vector<PaintedText> boxes;
};

class TextDevice final : public QPaintDevice
{
public:
    explicit TextDevice(QSize size) : m_size(size) {}

    // The engine is mutable because paintEngine() is const, yet painting adds to its lists.
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QStringList texts() const { return m_engine.texts; }
    std::vector<PaintedText> boxes() const { return m_engine.boxes; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // Millimetres from pixels at 96 dpi and 25.4 mm to the inch: 960 pixels give 254 mm.
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        }
        // Any other metric reads 0.
        return 0;
    }

private:
    QSize m_size;
    mutable TextEngine m_engine;
};

} // namespace

QStringList paintedTexts(const std::function<void(QPainter &, const QRectF &)> &paint, QSizeF size)
{
    // toSize rounds to whole pixels for the device, while the paint function still gets the
    // unrounded rectangle.
    TextDevice device(size.toSize());
    {
        // The painter's scope closes before the lists are read, so the painter has ended on the
        // device first.
        QPainter painter(&device);
        paint(painter, QRectF(QPointF(0, 0), size));
    }
    return device.texts();
}

std::vector<PaintedText>
paintedTextBoxes(const std::function<void(QPainter &, const QRectF &)> &paint, QSizeF size)
{
    TextDevice device(size.toSize());
    {
        QPainter painter(&device);
        paint(painter, QRectF(QPointF(0, 0), size));
    }
    return device.boxes();
}

} // namespace netrel
