/*
 * Makes the station bitmaps. paintStation draws a scaled triangle with an optional centred number,
 * and editorStation uses it at 31 px with either the normal or the picked style. workStation draws
 * a fixed 17 px cream triangle and stamps the number with a 3 x 5 pixel font. writeStationPictures
 * saves stations 1 to 10 in both the data and the resource trees.
 */
#include "stationpictures.h"

#include "artcanvas.h"
#include "artfont.h"
#include "artworkwriter.h"

#include <QPainterPath>
#include <QPolygonF>

#include <array>

namespace netrel {

namespace {

// 3 x 5 digits for the 17-pixel bitmaps, where no outline font stays legible.
constexpr std::array<std::array<const char *, 5>, 10> TinyDigits = {{
    {"###", "#.#", "#.#", "#.#", "###"},
    {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"},
    {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"},
    {"###", "..#", ".#.", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
}};

void putTinyNumber(QImage &image, int number, int centreX, int top, QRgb colour)
{
    // Points, not pixels, so that the twin's digits are the same shape.
    QPainter painter(&image);
    const QString digits = QString::number(number);
    // Each digit is 3 columns plus a 1-column gap, with no gap after the last digit. For 10 the
    // width is 7, so left starts at 8 - 3 = 5.
    const int width = int(digits.size()) * 4 - 1;
    int left = centreX - width / 2;
    for (const QChar digit : digits) {
        // Indexes the table by the digit's value, so it relies on the number's text being only the
        // digits 0 to 9.
        const auto &rows = TinyDigits[std::size_t(digit.digitValue())];
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                if (rows[std::size_t(row)][column] == '#')
                    painter.fillRect(left + column, top + row, 1, 1, QColor(colour));
        left += 4;
    }
}

QImage whiteImage(int side)
{
    QImage image = canvas(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

StationStyle normalStationStyle()
{
    return {QColor(24, 64, 210), QColor(0, 0, 120), QColor(255, 255, 0)};
}

StationStyle pickedStationStyle()
{
    return {QColor(240, 80, 0), QColor(70, 0, 0), QColor(255, 255, 0)};
}

void paintStation(QPainter &painter, QPointF topLeft, qreal size, const StationStyle &style,
                  int number)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(topLeft);
    // One unit per 31st of the size, so all the proportions below are in pixels at 31 px. For
    // example, the pen is 1.2 px wide there.
    const qreal edge = size / 31.0;
    const QPolygonF triangle({QPointF(size / 2, 1.2 * edge), QPointF(1.0 * edge, size - 1.6 * edge),
                              QPointF(size - 1.0 * edge, size - 1.6 * edge)});
    painter.setPen(QPen(style.outline, 1.2 * edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(style.fill);
    painter.drawPolygon(triangle);

    if (number < 1) {
        painter.restore();
        return;
    }
    // The number sits in the wide lower half of the triangle.
    const QString text = QString::number(number);
    // At 31 px the number is 14 px, or 12 px for two digits so that 10 fits inside the triangle.
    QFont font = artFont(SansFamily, qRound((number >= 10 ? 12 : 14) * edge), true);
    painter.setFont(font);
    painter.setPen(style.number);
    // The text box spans 40 % to 90 % of the height, which is the lower, wider part of the
    // triangle.
    const QRectF box(0, size * 0.40, size, size * 0.50);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

QImage editorStation(int number, const StationStyle &style)
{
    QImage image = whiteImage(31);
    QPainter painter(&image);
    paintStation(painter, QPointF(0, 0), 31, style, number);
    return image;
}

QImage workStation(int number)
{
    QImage image = whiteImage(17);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The triangle is drawn directly in pixel coordinates, from the apex (8.5, 0.8) to a base
        // at y = 15.6.
        const QPolygonF triangle({QPointF(8.5, 0.8), QPointF(1.2, 15.6), QPointF(15.8, 15.6)});
        painter.setPen(QPen(QColor(170, 120, 60), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(QColor(250, 228, 180));
        painter.drawPolygon(triangle);
    }
    // Rows 10 to 14 hold the 5-row digits, above the base line at 15.6.
    putTinyNumber(image, number, 8, 10, qRgb(220, 0, 0));
    return image;
}

void writeStationPictures(ArtworkWriter &writer)
{
    for (int k = 1; k <= 10; ++k) {
        const QString n = QString::number(k);
        // The normal bitmap is rendered once and saved twice, as the data file k.bmp and the
        // resource editorK.bmp.
        const QImage normal = editorStation(k, normalStationStyle());
        writer.saveData(normal, QStringLiteral("data/images/ats/") + n + QStringLiteral(".bmp"));
        writer.saveData(editorStation(k, pickedStationStyle()),
                        QStringLiteral("data/images/ats/") + n + QStringLiteral("ch.bmp"));
        writer.saveResource(normal, QStringLiteral("stations/editor") + n + QStringLiteral(".bmp"));
        writer.saveResource(workStation(k),
                            QStringLiteral("stations/work") + n + QStringLiteral(".bmp"));
    }
}

} // namespace netrel
