/*
 * Draws two 225 x 280 light-bulb pictures from one glass outline, one filament shape and one screw
 * base. glowingBulb puts rays, a halo and a lit filament on black; questionBulb puts a pale, unlit
 * bulb with a question mark on a light gradient. Each is painted back to front, so the base, drawn
 * last, overlaps the bottom edge of the glass (y 202..204). writeBulbPictures saves the first as a
 * built-in resource and the second as a data file, both as JPG.
 */
#include "bulbpictures.h"

#include "artcanvas.h"
#include "artfont.h"
#include "artworkwriter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace netrel {

namespace {

// x 112.5 is the middle of the 225-wide canvas.
const QPointF GlassCentre(112.5, 106);
constexpr qreal GlassRadius = 70;

// Qt angles run counter-clockwise with y pointing down. The 225° start is (112.5-49.5, 106+49.5) =
// (63, 155.5), where the left neck curve ends. A -270° sweep goes clockwise over the top to -45°
// at (162, 155.5), and the last curve mirrors the left neck down to (141, 204).
QPainterPath glassOutline()
{
    const QRectF circle(GlassCentre.x() - GlassRadius, GlassCentre.y() - GlassRadius,
                        2 * GlassRadius, 2 * GlassRadius);
    QPainterPath path;
    path.moveTo(84, 204);
    path.cubicTo(84, 186, 66, 172, 63, 155.5);
    path.arcTo(circle, 225, -270);
    path.cubicTo(159, 172, 141, 186, 141, 204);
    path.closeSubpath();
    return path;
}

void drawScrewBase(QPainter &painter, const QColor &light, const QColor &dark)
{
    // The gradient runs only horizontally across x 80..145. It is brightest at 35% of the way
    // across and shades every band the same.
    QLinearGradient metal(80, 0, 145, 0);
    metal.setColorAt(0, dark);
    metal.setColorAt(0.35, light);
    metal.setColorAt(1, dark);
    painter.setPen(QPen(dark.darker(160), 1.0));
    painter.setBrush(metal);
    // A collar spans y 202..214, with three 11-high bands below it down to 247. The dark contact
    // trapezoid (247..262) and the tip ellipse reaching 268 follow, all inside the 280-high
    // canvas.
    painter.drawRoundedRect(QRectF(81, 202, 63, 12), 4, 4);
    for (int band = 0; band < 3; ++band)
        painter.drawRoundedRect(QRectF(83, 214 + band * 11, 59, 11), 5, 5);

    QPainterPath contact;
    contact.moveTo(88, 247);
    contact.lineTo(137, 247);
    contact.lineTo(124, 262);
    contact.lineTo(101, 262);
    contact.closeSubpath();
    painter.setBrush(QColor(38, 34, 32));
    painter.drawPath(contact);
    painter.setBrush(metal);
    painter.drawEllipse(QPointF(112.5, 264), 8, 4);
}

// Two supports rising from the base with a zigzag wire between them at `top`.
QPainterPath filament(qreal top)
{
    QPainterPath path;
    // The supports stand at x 100 and 125. The six zigzag points run x 102.5..122.5 and alternate
    // between `top` and `top + 8`: for top=134, y is 134, 142, 134, 142, 134, 142, then 140 at the
    // right support.
    path.moveTo(100, 204);
    path.lineTo(100, top + 6);
    for (int i = 0; i < 6; ++i)
        path.lineTo(102.5 + i * 4, i % 2 == 0 ? top : top + 8);
    path.lineTo(125, top + 6);
    path.lineTo(125, 204);
    return path;
}

} // namespace

QImage glowingBulb()
{
    QImage image = canvas(225, 280, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // Soft rays and the halo around the glass.
    painter.setPen(Qt::NoPen);
    // There are 16 rays π/8 (22.5°) apart, shifted by 0.2 rad. Each wedge is ±0.05 rad wide and
    // 125 long, and its gradient fades to alpha 0 at the tip.
    for (int i = 0; i < 16; ++i) {
        const qreal angle = i * std::numbers::pi / 8 + 0.2;
        QLinearGradient ray(GlassCentre,
                            GlassCentre + QPointF(std::cos(angle), std::sin(angle)) * 125);
        ray.setColorAt(0, QColor(255, 230, 140, 120));
        ray.setColorAt(1, QColor(255, 200, 80, 0));
        painter.setBrush(ray);
        QPainterPath wedge;
        wedge.moveTo(GlassCentre);
        wedge.lineTo(GlassCentre + QPointF(std::cos(angle - 0.05), std::sin(angle - 0.05)) * 125);
        wedge.lineTo(GlassCentre + QPointF(std::cos(angle + 0.05), std::sin(angle + 0.05)) * 125);
        wedge.closeSubpath();
        painter.drawPath(wedge);
    }
    // A radius of 115 slightly exceeds the half-width of 112.5, so the halo's faded rim runs off
    // both sides.
    QRadialGradient halo(GlassCentre, 115);
    halo.setColorAt(0, QColor(255, 244, 190, 255));
    halo.setColorAt(0.55, QColor(255, 200, 80, 150));
    halo.setColorAt(1, QColor(200, 100, 0, 0));
    painter.setBrush(halo);
    painter.drawEllipse(GlassCentre, 115, 115);

    // The glass colours are opaque and hide the halo inside the outline. The gradient centre, 10
    // below the glass centre, makes the lower glass brightest.
    QRadialGradient glass(GlassCentre + QPointF(0, 10), 80);
    glass.setColorAt(0, QColor(255, 255, 245));
    glass.setColorAt(0.7, QColor(255, 240, 170));
    glass.setColorAt(1, QColor(255, 214, 110));
    painter.setBrush(glass);
    painter.setPen(QPen(QColor(255, 250, 220), 1.5));
    painter.drawPath(glassOutline());

    painter.setBrush(Qt::NoBrush);
    // The same filament is stroked twice: first a wide translucent orange glow, then a thin white
    // core on top.
    painter.setPen(QPen(QColor(255, 170, 40, 160), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(filament(134));
    painter.setPen(QPen(QColor(255, 255, 255), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(filament(134));

    drawScrewBase(painter, QColor(225, 215, 190), QColor(110, 100, 85));
    return image;
}

QImage questionBulb()
{
    QImage image = canvas(225, 280, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, 280);
    ground.setColorAt(0, QColor(240, 244, 250));
    ground.setColorAt(1, QColor(204, 214, 230));
    // The canvas is not cleared first; this fill covers it.
    painter.fillRect(image.rect(), ground);

    // Alpha 235..200 lets the background show faintly through the glass. The highlight centre sits
    // up and to the left.
    QRadialGradient glass(GlassCentre - QPointF(20, 24), 95);
    glass.setColorAt(0, QColor(255, 255, 255, 235));
    glass.setColorAt(1, QColor(214, 224, 238, 200));
    painter.setBrush(glass);
    painter.setPen(QPen(QColor(110, 124, 150), 2.0));
    painter.drawPath(glassOutline());

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(120, 120, 125), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The filament sits lower (top 162) with a thin grey stroke, so the bulb reads as unlit.
    painter.drawPath(filament(162));

    // A gleam on the upper left of the glass.
    painter.setPen(QPen(QColor(255, 255, 255, 220), 4, Qt::SolidLine, Qt::RoundCap));
    // Angles are in 1/16 degree: the arc starts at 110° and sweeps 50° counter-clockwise, to 160°.
    // Its radius of 54 keeps it inside the glass's 70.
    painter.drawArc(QRectF(GlassCentre.x() - 54, GlassCentre.y() - 54, 108, 108), 110 * 16,
                    50 * 16);

    QFont font = artFont(SerifFamily, 96, true);
    painter.setFont(font);
    painter.setPen(QColor(30, 60, 150));
    // The 120 x 120 box is centred at (112.5, 92), 14 above the glass centre.
    painter.drawText(QRectF(GlassCentre.x() - 60, GlassCentre.y() - 74, 120, 120), Qt::AlignCenter,
                     QStringLiteral("?"));

    drawScrewBase(painter, QColor(215, 215, 220), QColor(110, 112, 120));
    return image;
}

void writeBulbPictures(ArtworkWriter &writer)
{
    // bulb.jpg goes under resources/ and into netrel.qrc; lamp.jpg is a data file read at run
    // time.
    writer.saveResource(glowingBulb(), QStringLiteral("pictures/bulb.jpg"));
    writer.saveData(questionBulb(), QStringLiteral("data/images/lamp.jpg"));
}

} // namespace netrel
