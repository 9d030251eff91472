/*
 * Copies the widget's palette, sets the chosen roles to one colour and assigns the palette back.
 * The other helpers only pick the roles that setPaletteColour changes.
 */
#include "ui/widgetcolour.h"

#include <QWidget>

namespace netrel {

void setPaletteColour(QWidget *widget, std::initializer_list<QPalette::ColorRole> roles,
                      const QColor &colour)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : roles)
        palette.setColor(role, colour);
    widget->setPalette(palette);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    setPaletteColour(widget, {QPalette::WindowText}, colour);
}

void setBackground(QWidget *widget, const QColor &colour)
{
    setPaletteColour(widget, {QPalette::Window}, colour);
    // Without auto-fill the Window role is not painted under the widget, so the new background
    // would not show.
    widget->setAutoFillBackground(true);
}

void setCaptionColour(QWidget *widget, const QColor &colour)
{
    setPaletteColour(widget, {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}, colour);
}

} // namespace netrel
