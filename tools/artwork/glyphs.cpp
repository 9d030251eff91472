/*
 * Paints small glyphs and the 64 x 64 application icon with QPainter on canvases filled
 * transparent. writeGlyphs saves the calculator and attention glyphs as data bitmaps on an opaque
 * KeyMagenta ground using flattenOnKey. The calculator, pencil, lifebuoy and application icon go
 * out as resources with their transparency. applicationIcon borrows paintStation and
 * normalStationStyle from the station pictures for its triangles.
 */
#include "glyphs.h"

#include "artcanvas.h"
#include "artworkwriter.h"
#include "keycolour.h"
#include "stationpictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace netrel {

namespace {

QImage transparentImage(int width, int height)
{
    // Everything left unpainted stays transparent, and flattenOnKey later turns those pixels into
    // the key colour.
    QImage image = canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage calculatorGlyph()
{
    QImage image = transparentImage(24, 24);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(25, 30, 40), 1.0));
    painter.setBrush(QColor(70, 82, 104));
    // The half-pixel offsets put the 1-pixel outline on whole pixels, from x 3 to 20 and from y 1
    // to 22.
    painter.drawRoundedRect(QRectF(3.5, 1.5, 17, 21), 2.0, 2.0);
    // Antialiasing is turned off before the keys and display are filled.
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Keys and display sit on whole pixels so the glyph stays crisp.
    painter.fillRect(QRect(5, 3, 14, 5), QColor(25, 30, 40));
    painter.fillRect(QRect(6, 4, 12, 3), QColor(180, 228, 180));
    painter.fillRect(QRect(14, 5, 3, 1), QColor(30, 70, 30));
    // The keypad has 4 rows of 3 keys, each 4 x 2 pixels, set 5 pixels apart across and 3 down.
    // The orange key at row 3, column 2 covers x 15 to 18 and y 19 to 20.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            const bool equals = row == 3 && column == 2;
            painter.fillRect(QRect(5 + column * 5, 10 + row * 3, 4, 2),
                             equals ? QColor(255, 150, 20) : QColor(236, 236, 236));
        }
    }
    return image;
}

QImage attentionGlyph()
{
    QImage image = transparentImage(24, 24);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(70, 40, 0), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(255, 212, 0));
    painter.drawPolygon(QPolygonF({QPointF(12, 1.5), QPointF(1.2, 21.5), QPointF(22.8, 21.5)}));
    painter.setPen(QPen(Qt::black, 2.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12, 8.5), QPointF(12, 14.2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(12, 18), 1.5, 1.5);
    return image;
}

QImage pencilGlyph()
{
    QImage image = transparentImage(24, 24);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Rotating by -45 degrees tilts the x axis up and to the right. The tip at x -14.5 therefore
    // lands at the lower left and the eraser at the upper right.
    painter.translate(12, 12);
    painter.rotate(-45);
    const QColor outline(40, 30, 20);
    painter.setPen(QPen(outline, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // Laid out along x: graphite tip at the left, eraser at the right.
    painter.setBrush(QColor(236, 204, 160));
    // The wood cone runs from x -14.5 to -8, and the smaller graphite triangle covers its point.
    painter.drawPolygon(QPolygonF({QPointF(-14.5, 0), QPointF(-8, -3.2), QPointF(-8, 3.2)}));
    painter.setBrush(QColor(50, 50, 55));
    painter.drawPolygon(QPolygonF({QPointF(-14.5, 0), QPointF(-12.2, -1.1), QPointF(-12.2, 1.1)}));
    painter.setBrush(QColor(250, 196, 30));
    // The body spans x -8 to 7. The two lines drawn next shade it into three faces, and the
    // ferrule (7 to 9.6) and eraser (9.6 to 13) follow.
    painter.drawRect(QRectF(-8, -3.2, 15, 6.4));
    painter.setPen(QPen(QColor(200, 140, 10), 0.8));
    painter.drawLine(QPointF(-8, -1.05), QPointF(7, -1.05));
    painter.drawLine(QPointF(-8, 1.05), QPointF(7, 1.05));
    painter.setPen(QPen(outline, 0.9));
    painter.setBrush(QColor(190, 195, 200));
    painter.drawRect(QRectF(7, -3.2, 2.6, 6.4));
    painter.setBrush(QColor(240, 130, 150));
    painter.drawRoundedRect(QRectF(9.6, -3.2, 3.4, 6.4), 1.2, 1.2);
    return image;
}

QImage lifebuoyIcon()
{
    QImage image = transparentImage(33, 33);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(16.5, 16.5);
    const qreal outer = 15.6;
    const qreal inner = 7.2;
    // A QPainterPath uses odd-even filling by default, so the inner circle stays a hole.
    QPainterPath ring;
    ring.addEllipse(centre, outer, outer);
    ring.addEllipse(centre, inner, inner);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(ring);
    // Four red quarters between four white bands.
    painter.setClipPath(ring);
    painter.setBrush(QColor(222, 30, 30));
    // The box is one pixel larger than the outer circle so that the wedges fully cover the ring's
    // antialiased edge.
    const QRectF box(centre.x() - outer - 1, centre.y() - outer - 1, 2 * outer + 2, 2 * outer + 2);
    for (int i = 0; i < 4; ++i)
        painter.drawPie(box, (22 + 90 * i) * 16, 46 * 16);
    // Clipping is turned off so that both outline circles are drawn whole.
    painter.setClipping(false);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(90, 20, 20), 1.0));
    painter.drawEllipse(centre, outer, outer);
    painter.drawEllipse(centre, inner, inner);
    return image;
}

QImage applicationIcon()
{
    QImage image = transparentImage(64, 64);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, 64);
    ground.setColorAt(0, QColor(236, 248, 255));
    ground.setColorAt(1, QColor(170, 212, 244));
    painter.setPen(QPen(QColor(50, 90, 150), 1.5));
    painter.setBrush(ground);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 61, 61), 10, 10);

    const QPointF stations[] = {QPointF(32, 14), QPointF(14, 33), QPointF(50, 33), QPointF(32, 50)};
    // Links index stations from 0: a diamond of four links plus the vertical diagonal from 0 to 3.
    const int links[][2] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {0, 3}};
    // Links are drawn before the stations so the triangles cover the line ends.
    painter.setPen(QPen(QColor(220, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
    for (const auto &link : links)
        painter.drawLine(stations[link[0]], stations[link[1]]);
    // Numbers would be a smudge at icon sizes, so the triangles stay plain.
    for (const QPointF &station : stations)
        paintStation(painter, station - QPointF(10, 10), 20, normalStationStyle(), 0);
    return image;
}

void writeGlyphs(ArtworkWriter &writer)
{
    // The bitmaps get an opaque KeyMagenta ground from flattenOnKey, while the resource PNGs below
    // keep their alpha.
    writer.saveData(flattenOnKey(calculatorGlyph(), KeyMagenta),
                    QStringLiteral("data/images/icons/calc.bmp"));
    writer.saveData(flattenOnKey(attentionGlyph(), KeyMagenta),
                    QStringLiteral("data/images/icons/atantion.bmp"));
    writer.saveResource(calculatorGlyph(), QStringLiteral("pictures/calc.png"));
    writer.saveResource(pencilGlyph(), QStringLiteral("pictures/edit.png"));
    writer.saveResource(lifebuoyIcon(), QStringLiteral("pictures/lifebuoy.png"));
    writer.saveResource(applicationIcon(), QStringLiteral("netrel.png"));
}

} // namespace netrel
