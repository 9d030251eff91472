/*
 * Applies a window's table of control places: findPlace scans the entries by name, and
 * placeControl either fits a control of negative width to its content and then moves it, or sets
 * all four sides from the entry. The name-based overload joins the two.
 */
#include "ui/controlplace.h"

#include <QDebug>
#include <QString>
#include <QWidget>
#include <algorithm>

namespace netrel {

const ControlPlace *findPlace(std::span<const ControlPlace> layout, std::string_view name)
{
    // A linear scan; a name listed twice resolves to its first entry.
    const auto found = std::find_if(layout.begin(), layout.end(),
                                    [name](const ControlPlace &p) { return p.name == name; });
    return found == layout.end() ? nullptr : &*found;
}

void placeControl(QWidget *widget, const ControlPlace &place)
{
    if (place.width < 0) {
        // The entry's height is then unused.
        widget->adjustSize();
        widget->move(place.left, place.top);
    } else {
        widget->setGeometry(place.left, place.top, place.width, place.height);
    }
}

void setDesignName(QObject *control, std::string_view name)
{
    control->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void placeControl(QWidget *widget, std::span<const ControlPlace> layout, std::string_view name)
{
    const ControlPlace *place = findPlace(layout, name);
    if (place == nullptr) {
        const QString missing = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        qCritical("placeControl: no place for %s", qPrintable(missing));
        Q_ASSERT_X(false, "placeControl", "a control missing from its window's table");
        return;
    }
    placeControl(widget, *place);
}

} // namespace netrel
