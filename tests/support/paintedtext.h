#pragma once

#include <QRectF>
#include <QStringList>
#include <functional>

class QPainter;

namespace netrel {

// The texts a paint function writes, in the order it writes them, one entry
// per line of text, without drawing anything: what a reader of the view
// sees as numbers and words.
QStringList paintedTexts(const std::function<void(QPainter &, const QRectF &)> &paint, QSizeF size);

} // namespace netrel
