#pragma once

class QPainter;
class QRect;

namespace netrel {

// The dotted frame that shows where the keyboard is in an area we paint
// ourselves (a view, the plan, a grid's current cell): one black dotted
// line just inside `area`, nothing filled, so what lies beneath stays as
// the mouse user sees it.
void paintDottedFocusFrame(QPainter &painter, const QRect &area);

} // namespace netrel
