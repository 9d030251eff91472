#pragma once

#include <QRectF>
#include <QStringList>
#include <functional>
#include <vector>

class QPainter;

namespace netrel {

// The texts a paint function writes, in the order it writes them, one entry
// per line of text, without drawing anything: what a reader of the view
// sees as numbers and words.
QStringList paintedTexts(const std::function<void(QPainter &, const QRectF &)> &paint, QSizeF size);

// A line of text as painted, with the box it takes on the device.
struct PaintedText
{
    QString text;
    QRectF box;
};

// The same lines with their boxes.
std::vector<PaintedText>
paintedTextBoxes(const std::function<void(QPainter &, const QRectF &)> &paint, QSizeF size);

} // namespace netrel
