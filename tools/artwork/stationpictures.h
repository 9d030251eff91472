#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>

namespace netrel {

class ArtworkWriter;

// How a station triangle is coloured.
struct StationStyle
{
    QColor fill;
    QColor outline;
    QColor number;
};

// The editor's normal look (blue, yellow number) and its picked look.
StationStyle normalStationStyle();
StationStyle pickedStationStyle();

// Paints a numbered triangle, apex up, filling a square of side `size`
// whose top-left corner is `topLeft`. Used by the station bitmaps and the
// network drawings of the test and the theory pages. A number below 1 leaves
// the triangle plain.
void paintStation(QPainter &painter, QPointF topLeft, qreal size, const StationStyle &style,
                  int number);

// 31 x 31 editor bitmap of station `number` on white.
QImage editorStation(int number, const StationStyle &style);
// 17 x 17 work window bitmap of station `number`: cream triangle, red number.
QImage workStation(int number);

// data/images/ats/*.bmp and resources/stations/*.bmp.
void writeStationPictures(ArtworkWriter &writer);

} // namespace netrel
