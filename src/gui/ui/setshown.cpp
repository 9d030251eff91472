/*
 * Hides a control by also disabling it; a null widget is ignored.
 */
#include "ui/setshown.h"

#include <QWidget>

namespace netrel {

void setShown(QWidget *widget, bool shown)
{
    if (widget == nullptr)
        return;
    widget->setEnabled(shown);
    widget->setVisible(shown);
}

} // namespace netrel
