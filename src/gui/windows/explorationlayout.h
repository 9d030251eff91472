#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "ui/controlplace.h"

#include <span>

class QWidget;

namespace netrel {

// Client coordinates of the window's own controls in their parent: the
// window, or the page of view 1 or 2.
std::span<const ControlPlace> explorationPlaces();

// The exploration window's client size as the design has it; the window can
// grow from there, never shrink below.
inline constexpr QSize ExplorationClientSize(792, 578);

// Moves and stretches the window's controls for a client area `extra`
// larger than the design's: the views grow with it, the controls right of
// view 1's plan keep their distance to the right edge.
void stretchExplorationControls(QWidget &window, QSize extra);

// Ties each caption to the field beside it, so that a screen reader names
// the field by its caption, and names the pace slider, whose caption shows
// the pace rather than what the slider sets.
void tieExplorationCaptions(QWidget &window);

// Where a window of outer size `size` opens: right of the work window when
// the screen has room there, else left of it, else 40 pixels right of and
// below its corner, so that the work window's title stays in sight; always
// kept on the screen as far as it fits.
QPoint besideWindow(const QRect &workFrame, QSize size, const QRect &screen);

} // namespace netrel
