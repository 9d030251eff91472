/*
 * Paints the 800 x 550 start picture with one antialiased painter through a fixed series of
 * private draw steps, each of which sets its own pen and brush. First come the brown ground, glow
 * and gold rule, then the three title lines. After those come the coiled cord, the telephone body
 * with its shadow and cradle, and the rotary dial, with the handset last. Order matters because
 * later steps paint over earlier ones. writeStartPicture saves the result as a PNG resource.
 */
#include "startpicture.h"

#include "artcanvas.h"
#include "artfont.h"
#include "artworkwriter.h"

#include <QConicalGradient>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace netrel {

namespace {

const QColor GroundTop(88, 54, 32);
const QColor GroundBottom(40, 24, 14);
// The first row of the plain band. The gradient, the glow and the clip all stop at this row, so
// everything from it down is flat GroundBottom.
constexpr int PlainFrom = 520;
constexpr double Pi = std::numbers::pi;

// With y growing downwards, positive angles turn clockwise on screen, so 0 degrees points right
// and 90 degrees points down.
QPointF onCircle(QPointF centre, qreal radius, qreal degrees)
{
    const qreal angle = degrees * Pi / 180.0;
    return {centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle)};
}

// Centres a line of text on `centreX`, shrinking the font until it fits `maxWidth`.
void drawTitleLine(QPainter &painter, const QString &text, QFont font, qreal centreX,
                   qreal baseline, qreal maxWidth, const QColor &colour)
{
    // Shrinks one pixel at a time but stops at 10 px, so a very long line may still be wider than
    // maxWidth.
    while (QFontMetricsF(font).horizontalAdvance(text) > maxWidth && font.pixelSize() > 10)
        font.setPixelSize(font.pixelSize() - 1);
    QPainterPath path;
    path.addText(0, 0, font, text);
    // Centres the path's ink box, not its advance, on centreX, and puts the baseline at y =
    // baseline.
    path.translate(centreX - path.boundingRect().center().x(), baseline);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 150));
    // A translucent black copy offset by 2.5 px down and right acts as a drop shadow under the
    // coloured text.
    painter.drawPath(path.translated(2.5, 2.5));
    painter.setBrush(colour);
    painter.drawPath(path);
}

// Dark plastic shading from a grey highlight at `from` to near black at `to`. The body, prongs and
// handset each pass their own axis.
QBrush bakelite(QPointF from, QPointF to)
{
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0.0, QColor(92, 88, 86));
    gradient.setColorAt(0.35, QColor(36, 33, 32));
    gradient.setColorAt(1.0, QColor(10, 9, 9));
    return gradient;
}

void drawGround(QPainter &painter)
{
    QLinearGradient ground(0, 0, 0, PlainFrom);
    ground.setColorAt(0, GroundTop);
    ground.setColorAt(1, GroundBottom);
    painter.fillRect(QRect(0, 0, 800, PlainFrom), ground);
    painter.fillRect(QRect(0, PlainFrom, 800, 550 - PlainFrom), GroundBottom);

    // A warm light behind the telephone; it fades out well above the plain band.
    painter.save();
    // The clip keeps the glow out of the plain band even though the scaled ellipse would reach it.
    painter.setClipRect(QRect(0, 0, 800, PlainFrom));
    painter.translate(400, 372);
    // The glow is a circle of radius 140 around (400, 372), stretched to an ellipse 476 px wide
    // and 280 px tall.
    painter.scale(1.7, 1.0);
    QRadialGradient glow(QPointF(0, 0), 140);
    glow.setColorAt(0, QColor(190, 120, 60, 110));
    glow.setColorAt(0.6, QColor(150, 90, 45, 40));
    glow.setColorAt(1, QColor(120, 70, 35, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(0, 0), 140, 140);
    painter.restore();

    // A thin gold rule under the title.
    QLinearGradient rule(150, 0, 650, 0);
    rule.setColorAt(0, QColor(220, 180, 100, 0));
    rule.setColorAt(0.5, QColor(220, 180, 100, 200));
    rule.setColorAt(1, QColor(220, 180, 100, 0));
    painter.fillRect(QRectF(150, 202, 500, 1.5), rule);
}

void drawTitle(QPainter &painter)
{
    QFont heading = artFont(SerifFamily, 46, true);
    // Three pixels of extra spacing widen the heading. drawTitleLine measures with this font, so
    // the spacing counts towards fitting in 760 px.
    heading.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    drawTitleLine(painter, QStringLiteral("ЛАБОРАТОРНАЯ РАБОТА"), heading, 400, 76, 760,
                  QColor(238, 198, 112));
    drawTitleLine(painter, QStringLiteral("по теме:"), artFont(ItalicSerifFamily, 30, false, true),
                  400, 122, 760, QColor(232, 216, 186));
    drawTitleLine(painter, QStringLiteral("«Структурная Надёжность Сетей Связи»"),
                  artFont(ItalicSerifFamily, 40, true, true), 400, 176, 770, QColor(250, 230, 166));
}

void drawCord(QPainter &painter)
{
    // A coiled cord: loops running along a curve from the handset to the body.
    const QPointF p0(214, 334), c1(140, 370), c2(150, 470), p3(236, 462);
    // The cord's centre line is a cubic Bezier from p0 to p3. Each sample is pushed sideways by 7
    // sin(phase) and along by 4 cos(phase), which traces loops around the curve. 15 turns over 900
    // steps gives 60 points per loop.
    QPainterPath cord;
    const int steps = 900;
    const qreal turns = 15;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        const qreal u = 1 - t;
        const QPointF point =
            u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p3;
        const QPointF tangent =
            3 * u * u * (c1 - p0) + 6 * u * t * (c2 - c1) + 3 * t * t * (p3 - c2);
        const qreal length = std::hypot(tangent.x(), tangent.y());
        // The unit tangent and its perpendicular keep the loop size constant however fast the
        // Bezier parameter moves along the curve.
        const QPointF along = tangent / length;
        const QPointF across(-along.y(), along.x());
        const qreal phase = t * turns * 2 * Pi;
        const QPointF loop = point + across * (7 * std::sin(phase)) + along * (4 * std::cos(phase));
        if (i == 0)
            cord.moveTo(loop);
        else
            cord.lineTo(loop);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(12, 10, 10), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(cord);
    painter.setPen(QPen(QColor(110, 100, 95), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The thin grey copy, shifted up and left by 0.8 px, acts as a highlight on the black cord.
    painter.drawPath(cord.translated(-0.8, -0.8));
}

void drawBody(QPainter &painter)
{
    // Shadow on the table.
    painter.setPen(Qt::NoPen);
    QRadialGradient shadow(QPointF(400, 497), 210);
    shadow.setColorAt(0, QColor(0, 0, 0, 150));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.save();
    // Squashes the shadow vertically to a tenth around y = 497, so the 210 px circle lies as a
    // flat 420 x 42 ellipse on the table. The translate pair keeps that row fixed.
    painter.translate(0, 497);
    painter.scale(1.0, 0.1);
    painter.translate(0, -497);
    painter.setBrush(shadow);
    painter.drawEllipse(QPointF(400, 497), 210, 210);
    painter.restore();

    QPainterPath body;
    body.moveTo(238, 490);
    body.lineTo(562, 490);
    body.quadTo(584, 490, 578, 468);
    body.cubicTo(562, 404, 540, 352, 500, 338);
    body.lineTo(300, 338);
    // The body is symmetric about x = 400, with its top edge at y = 338 and its base at y = 490.
    body.cubicTo(260, 352, 238, 404, 222, 468);
    body.quadTo(216, 490, 238, 490);
    painter.setBrush(bakelite(QPointF(300, 330), QPointF(470, 500)));
    painter.setPen(QPen(QColor(140, 126, 112, 170), 1.4));
    painter.drawPath(body);

    // Plinth.
    painter.setBrush(QColor(18, 16, 16));
    painter.setPen(QPen(QColor(120, 108, 96, 150), 1.0));
    painter.drawRoundedRect(QRectF(214, 482, 372, 14), 6, 6);

    // Highlight down the left flank.
    QPainterPath gleam;
    gleam.moveTo(296, 346);
    gleam.cubicTo(268, 362, 252, 404, 240, 456);
    gleam.cubicTo(256, 410, 272, 372, 304, 348);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 70));
    painter.drawPath(gleam);

    // Cradle prongs.
    painter.setBrush(bakelite(QPointF(0, 316), QPointF(0, 342)));
    painter.setPen(QPen(QColor(140, 126, 112, 170), 1.0));
    // Two cradle prongs, each 26 px square, centred at x = 318 and x = 482 under the handset bar.
    for (const qreal x : {318.0, 482.0})
        painter.drawRoundedRect(QRectF(x - 13, 316, 26, 26), 7, 7);
}

void drawHandset(QPainter &painter)
{
    QPainterPath handle;
    handle.moveTo(258, 300);
    handle.cubicTo(330, 280, 470, 280, 542, 300);
    handle.lineTo(542, 322);
    handle.cubicTo(470, 306, 330, 306, 258, 322);
    handle.closeSubpath();

    QPainterPath cups;
    cups.addRoundedRect(QRectF(190, 292, 100, 44), 20, 20);
    cups.addRoundedRect(QRectF(510, 292, 100, 44), 20, 20);
    // The union gives one outline, so the pen does not draw the bar's edges across the ear cups.
    const QPainterPath handset = handle.united(cups);

    painter.setBrush(bakelite(QPointF(0, 282), QPointF(0, 338)));
    painter.setPen(QPen(QColor(150, 136, 120, 180), 1.4));
    painter.drawPath(handset);

    // Gleams along the top of the handset.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 2.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath top;
    top.moveTo(300, 293);
    top.cubicTo(360, 283, 440, 283, 500, 293);
    painter.drawPath(top);
    painter.drawLine(QPointF(204, 298), QPointF(270, 298));
    painter.drawLine(QPointF(530, 298), QPointF(596, 298));
}

void drawDial(QPainter &painter)
{
    const QPointF centre(400, 412);
    painter.setPen(Qt::NoPen);

    QConicalGradient chrome(centre, 45);
    chrome.setColorAt(0.0, QColor(235, 235, 240));
    chrome.setColorAt(0.25, QColor(120, 120, 128));
    chrome.setColorAt(0.5, QColor(220, 220, 226));
    chrome.setColorAt(0.75, QColor(100, 100, 108));
    chrome.setColorAt(1.0, QColor(235, 235, 240));
    painter.setBrush(chrome);
    painter.drawEllipse(centre, 68, 68);

    painter.setBrush(QColor(236, 228, 208));
    painter.drawEllipse(centre, 63, 63);

    // The finger wheel: a dark ring with ten holes showing the digits below.
    QPainterPath wheel;
    wheel.addEllipse(centre, 60, 60);
    // Two nested ellipses in one path fill as a ring under the default odd-even rule.
    wheel.addEllipse(centre, 27, 27);
    QPainterPath holes;
    const QString digits = QStringLiteral("1234567890");
    for (int i = 0; i < 10; ++i)
        holes.addEllipse(onCircle(centre, 44, -48 - 29 * i), 9, 9);
    QRadialGradient wheelShade(centre, 60);
    wheelShade.setColorAt(0.4, QColor(40, 38, 38));
    wheelShade.setColorAt(1.0, QColor(16, 15, 15));
    painter.setBrush(wheelShade);
    // Cutting the holes out of the ring lets the cream disc painted before it show through with
    // the digits.
    painter.drawPath(wheel.subtracted(holes));

    painter.setPen(QPen(QColor(170, 160, 150, 160), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 60, 60);
    for (int i = 0; i < 10; ++i)
        painter.drawEllipse(onCircle(centre, 44, -48 - 29 * i), 9, 9);

    painter.setPen(QColor(30, 24, 20));
    painter.setFont(artFont(SansFamily, 13, true));
    for (int i = 0; i < 10; ++i) {
        const QPointF hole = onCircle(centre, 44, -48 - 29 * i);
        painter.drawText(QRectF(hole.x() - 10, hole.y() - 10, 20, 20), Qt::AlignCenter,
                         digits.mid(i, 1));
    }

    // Centre card.
    painter.setPen(QPen(QColor(170, 30, 30), 1.6));
    painter.setBrush(QColor(244, 238, 222));
    painter.drawEllipse(centre, 23, 23);
    painter.setPen(QPen(QColor(120, 110, 100), 1.0));
    painter.drawLine(centre + QPointF(-12, -4), centre + QPointF(12, -4));
    painter.drawLine(centre + QPointF(-12, 4), centre + QPointF(12, 4));

    // Finger stop between the holes of 0 and 1.
    painter.setPen(QPen(QColor(200, 200, 206), 4.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(onCircle(centre, 54, 20), onCircle(centre, 73, 20));
    painter.setPen(QPen(QColor(90, 90, 96), 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(onCircle(centre, 55, 22), onCircle(centre, 72, 22));
}

} // namespace

QImage startPicture()
{
    QImage image = canvas(800, 550, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawGround(painter);
    drawTitle(painter);
    // The cord's ends at (214, 334) and (236, 462) lie under the handset cup and the body, which
    // are painted after it.
    drawCord(painter);
    drawBody(painter);
    drawDial(painter);
    // The handset is painted last so that it rests over the cradle prongs drawn by drawBody.
    drawHandset(painter);
    return image;
}

void writeStartPicture(ArtworkWriter &writer)
{
    writer.saveResource(startPicture(), QStringLiteral("pictures/start.png"));
}

} // namespace netrel
