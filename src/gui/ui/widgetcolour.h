#pragma once

#include <QPalette>
#include <initializer_list>

class QColor;
class QWidget;

namespace netrel {

// Sets the colour of the given roles in the widget's own palette; its
// children take it over unless they set their own.
void setPaletteColour(QWidget *widget, std::initializer_list<QPalette::ColorRole> roles,
                      const QColor &colour);

// The colour of a control's text (the window-text role).
void setTextColour(QWidget *widget, const QColor &colour);

// The colour of a caption, whatever kind of control shows it: labels,
// buttons and edit fields read it from different roles.
void setCaptionColour(QWidget *widget, const QColor &colour);

// An opaque control: its whole rectangle is filled with the colour.
void setBackground(QWidget *widget, const QColor &colour);

} // namespace netrel
