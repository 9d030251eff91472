/*
 * Draws the network pictures: three 225 x 280 question pictures and two figures for the theory
 * pages. drawNetwork puts red links under numbered triangles from paintStation. The figures add
 * plates for link lengths, station names, or arced spans with arrowheads and rank labels.
 * writeNetworkFigures saves the questions below data/images and the figures below
 * data/Texts/images.
 */
#include "networkfigures.h"

#include "artcanvas.h"
#include "artfont.h"
#include "artworkwriter.h"
#include "stationpictures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <utility>
#include <vector>

namespace netrel {

namespace {

const QColor LinkRed(220, 0, 0);
const QColor NoteBlue(20, 50, 140);

// from and to are 1-based station numbers, matching the numbers drawn on the triangles.
// drawNetwork subtracts 1 to index the station list.
struct Link
{
    int from;
    int to;
};

// Draws red links between the centres, then numbered triangles over them.
void drawNetwork(QPainter &painter, const std::vector<QPointF> &stations,
                 const std::vector<Link> &links, qreal stationSize, qreal linkWidth)
{
    // This hint stays set on the caller's painter, so the plates, text and spans drawn afterwards
    // are antialiased too.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(LinkRed, linkWidth, Qt::SolidLine, Qt::RoundCap));
    for (const Link &link : links)
        painter.drawLine(stations[std::size_t(link.from - 1)], stations[std::size_t(link.to - 1)]);
    for (std::size_t i = 0; i < stations.size(); ++i) {
        // Stations are given as centres. For example, a 42-pixel station at (58, 78) gets its
        // top-left corner at (37, 57).
        const QPointF topLeft = stations[i] - QPointF(stationSize / 2, stationSize / 2);
        paintStation(painter, topLeft, stationSize, normalStationStyle(), int(i) + 1);
    }
}

QImage whitePicture(int width, int height)
{
    QImage image = canvas(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage questionPicture(const std::vector<QPointF> &stations, const std::vector<Link> &links)
{
    // Every question shares this size, 42-pixel stations and 3-pixel links, so only the positions
    // and links differ.
    QImage image = whitePicture(225, 280);
    QPainter painter(&image);
    drawNetwork(painter, stations, links, 42, 3.0);
    return image;
}

// A label on a white plate, centred on `centre`.
void drawPlate(QPainter &painter, const QString &text, QPointF centre, const QFont &font,
               const QColor &colour)
{
    const QFontMetricsF metrics(font);
    // The plate is the text advance plus 8 wide and the line height plus 2 tall; a 40-pixel label,
    // for example, gets a 48-pixel plate.
    const qreal width = metrics.horizontalAdvance(text) + 8;
    const qreal height = metrics.height() + 2;
    const QRectF plate(centre.x() - width / 2, centre.y() - height / 2, width, height);
    painter.setPen(QPen(QColor(150, 150, 150), 1.0));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(plate, 4, 4);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(plate, Qt::AlignCenter, text);
}

void drawArrowHead(QPainter &painter, QPointF tip, QPointF direction)
{
    // The direction is normalised, so only its angle matters. The head is 9 pixels long and 8
    // wide, with its point exactly at tip.
    const qreal length = std::hypot(direction.x(), direction.y());
    const QPointF along = direction / length;
    const QPointF across(-along.y(), along.x());
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - along * 9 + across * 4);
    head.lineTo(tip - along * 9 - across * 4);
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(NoteBlue);
    painter.drawPath(head);
}

// A double-headed arc from `from` to `to`, bent through `control`.
void drawSpan(QPainter &painter, QPointF from, QPointF to, QPointF control)
{
    QPainterPath arc;
    arc.moveTo(from);
    arc.quadTo(control, to);
    painter.setBrush(Qt::NoBrush);
    // A flat cap stops the stroke at its end points, under the arrow heads.
    painter.setPen(QPen(NoteBlue, 1.6, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(arc);
    // A quadratic curve leaves each end along the line to its control point, so from - control
    // points outward along the arc.
    drawArrowHead(painter, from, from - control);
    drawArrowHead(painter, to, to - control);
}

} // namespace

QImage ringQuestion()
{
    return questionPicture({QPointF(58, 78), QPointF(167, 78), QPointF(167, 208), QPointF(58, 208)},
                           {{1, 2}, {2, 3}, {3, 4}, {4, 1}});
}

QImage starQuestion()
{
    // Station 1 is the hub in the middle, with the four others above, right, below and left of it.
    return questionPicture({QPointF(112.5, 142), QPointF(112.5, 38), QPointF(196, 142),
                            QPointF(112.5, 246), QPointF(29, 142)},
                           {{1, 2}, {1, 3}, {1, 4}, {1, 5}});
}

QImage chainQuestion()
{
    return questionPicture(
        {QPointF(50, 44), QPointF(175, 112), QPointF(50, 180), QPointF(175, 246)},
        {{1, 2}, {2, 3}, {3, 4}});
}

QImage networkFigure()
{
    QImage image = whitePicture(500, 300);
    QPainter painter(&image);
    const std::vector<QPointF> stations = {QPointF(80, 80),   QPointF(250, 52),  QPointF(420, 80),
                                           QPointF(420, 222), QPointF(250, 250), QPointF(80, 222)};
    // Each link carries its length label. plain strips the labels off for drawNetwork, and the
    // plates are drawn afterwards at link midpoints so they cover the lines. For example, link 2–5
    // gets its plate at (250, 151).
    const std::vector<std::pair<Link, const char *>> links = {
        {{1, 2}, "12 км"}, {{2, 3}, "15 км"}, {{3, 4}, "10 км"}, {{4, 5}, "14 км"},
        {{5, 6}, "11 км"}, {{6, 1}, "9 км"},  {{2, 5}, "20 км"},
    };
    std::vector<Link> plain;
    for (const auto &link : links)
        plain.push_back(link.first);
    drawNetwork(painter, stations, plain, 36, 2.5);

    const QFont lengthFont = artFont(SansFamily, 13);
    for (const auto &[link, text] : links) {
        const QPointF middle =
            (stations[std::size_t(link.from - 1)] + stations[std::size_t(link.to - 1)]) / 2;
        drawPlate(painter, QString::fromUtf8(text), middle, lengthFont, QColor(40, 40, 40));
    }

    const QFont nameFont = artFont(SansFamily, 14, true);
    painter.setFont(nameFont);
    painter.setPen(NoteBlue);
    const QPointF nameCentres[] = {QPointF(34, 80),   QPointF(250, 18),  QPointF(466, 80),
                                   QPointF(466, 222), QPointF(250, 286), QPointF(34, 222)};
    // Each name is centred in a 68 x 20 box outside its station, numbered k + 1 to match the
    // triangles.
    for (int k = 0; k < 6; ++k) {
        painter.drawText(QRectF(nameCentres[k].x() - 34, nameCentres[k].y() - 10, 68, 20),
                         Qt::AlignCenter, QStringLiteral("АТС ") + QString::number(k + 1));
    }
    return image;
}

QImage rankFigure()
{
    QImage image = whitePicture(420, 160);
    QPainter painter(&image);
    const std::vector<QPointF> stations = {QPointF(70, 76), QPointF(210, 76), QPointF(350, 76)};
    drawNetwork(painter, stations, {{1, 2}, {2, 3}}, 36, 2.5);

    // The two upper spans bend up to y 26 over links 1–2 and 2–3. The lower span bows under the
    // whole chain, and its middle point is at y (100 + 2 * 150 + 100) / 4 = 125, just above the
    // plate centred at y 126.
    drawSpan(painter, QPointF(84, 50), QPointF(196, 50), QPointF(140, 26));
    drawSpan(painter, QPointF(224, 50), QPointF(336, 50), QPointF(280, 26));
    drawSpan(painter, QPointF(72, 100), QPointF(348, 100), QPointF(210, 150));

    const QFont font = artFont(SansFamily, 13, true);
    painter.setFont(font);
    painter.setPen(NoteBlue);
    painter.drawText(QRectF(80, 2, 120, 18), Qt::AlignCenter, QStringLiteral("1–2: ранг 1"));
    painter.drawText(QRectF(220, 2, 120, 18), Qt::AlignCenter, QStringLiteral("2–3: ранг 1"));
    drawPlate(painter, QStringLiteral("1–3: ранг 2 (через АТС 2)"), QPointF(210, 126), font,
              NoteBlue);
    return image;
}

void writeNetworkFigures(ArtworkWriter &writer)
{
    writer.saveData(ringQuestion(), QStringLiteral("data/images/q1.jpg"));
    writer.saveData(starQuestion(), QStringLiteral("data/images/q2.jpg"));
    writer.saveData(chainQuestion(), QStringLiteral("data/images/q3.jpg"));
    writer.saveData(networkFigure(), QStringLiteral("data/Texts/images/network.png"));
    writer.saveData(rankFigure(), QStringLiteral("data/Texts/images/chain.png"));
}

} // namespace netrel
