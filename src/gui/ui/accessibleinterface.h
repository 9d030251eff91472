#pragma once

#include <QAccessible>
#include <QObject>

namespace netrel {

// Qt's standard widgets tell a screen reader what they are by themselves; a
// widget of ours that paints itself does it through an interface of its own.
// Its constructor calls useAccessibleInterface<Widget, Interface>(), and from
// then on Qt asks Interface (constructed from a Widget *) about every Widget.
// One factory per widget class, installed once; subclasses are left to
// their own.
template <class Widget, class Interface> void useAccessibleInterface()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
            if (object == nullptr || object->metaObject() != &Widget::staticMetaObject)
                return nullptr;
            return new Interface(static_cast<Widget *>(object));
        });
        return true;
    }();
    (void)installed;
}

} // namespace netrel
