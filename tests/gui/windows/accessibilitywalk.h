#pragma once

// What a screen reader meets in a window: every control a person can act on
// must say what it is (a role), what it is called (a Russian name) and what
// can be done with it (an action). One walker for all windows, so that a
// control added without a name fails whichever window it is added to.

#include <QAccessible>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace netrel::testing {

inline bool hasCyrillic(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    return false;
}

inline QStringList actionsOf(QAccessibleInterface *reader)
{
    QAccessibleActionInterface *actions = reader == nullptr ? nullptr : reader->actionInterface();
    return actions == nullptr ? QStringList() : actions->actionNames();
}

inline bool pressableOrToggled(QAccessibleInterface *reader)
{
    const QStringList actions = actionsOf(reader);
    return actions.contains(QAccessibleActionInterface::pressAction()) ||
           actions.contains(QAccessibleActionInterface::toggleAction());
}

// Shown, enabled, and reached by Tab or pressed or toggled through a screen
// reader.
inline bool actable(const QWidget &window, QWidget *widget)
{
    if (!widget->isVisibleTo(&window) || !widget->isEnabled())
        return false;
    return (widget->focusPolicy() & Qt::TabFocus) ||
           pressableOrToggled(QAccessible::queryAccessibleInterface(widget));
}

// Roles of a widget that only holds other controls; the controls inside it
// are met one by one.
inline bool holdsControls(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::Window:
    case QAccessible::PageTabList:
    case QAccessible::PageTab:
    case QAccessible::ScrollBar:
        return true;
    default:
        return false;
    }
}

// The window's controls a person can act on. The parts of a control (the
// line edit of a combo box or a spin box) are read with it and left out.
inline std::vector<QWidget *> actableControls(const QWidget &window)
{
    std::vector<QWidget *> found;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (!actable(window, widget))
            continue;
        // A tab widget hands its focus to its tab bar, which is met instead.
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(widget);
        if (widget->focusProxy() != nullptr && reader != nullptr && holdsControls(reader->role()))
            continue;
        bool part = false;
        for (QWidget *up = widget->parentWidget(); up != nullptr && up != &window;
             up = up->parentWidget()) {
            QAccessibleInterface *around = QAccessible::queryAccessibleInterface(up);
            if (around != nullptr && !holdsControls(around->role()) && actable(window, up))
                part = true;
        }
        if (!part)
            found.push_back(widget);
    }
    return found;
}

inline QString describe(QWidget *widget)
{
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

inline bool isField(QAccessible::Role role)
{
    return role == QAccessible::EditableText || role == QAccessible::ComboBox ||
           role == QAccessible::SpinBox || role == QAccessible::Slider;
}

// The words of the labels that name the control (its buddies).
inline QString captionOf(QAccessibleInterface *reader)
{
    QString caption;
    for (const auto &[label, relation] : reader->relations(QAccessible::Label))
        caption += label->text(QAccessible::Name);
    return caption;
}

// What a screen reader says the control is called. A field's name on Linux
// may be its contents (a combo box's item); what it asks for is read from
// its caption.
inline QString spokenName(QAccessibleInterface *reader)
{
    const QString caption = captionOf(reader);
    const QString name = reader->text(QAccessible::Name);
    if (reader->role() == QAccessible::ComboBox && !caption.isEmpty())
        return caption;
    return name.isEmpty() ? caption : name;
}

// One line for each thing a screen reader would miss.
inline QStringList readerFaults(const QWidget &window)
{
    QStringList faults;
    for (QWidget *widget : actableControls(window)) {
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(widget);
        if (reader == nullptr) {
            faults << describe(widget) + QStringLiteral(": no accessible interface");
            continue;
        }
        const QAccessible::Role role = reader->role();
        // Text or a picture that takes the focus is there to be read, and
        // a pane that takes it scrolls what it holds; one that is only
        // pressed, or a bare pane, is nothing a reader knows.
        const bool focusable = widget->focusPolicy() & Qt::TabFocus;
        const bool holds = !widget->findChildren<QWidget *>().isEmpty();
        if (role == QAccessible::NoRole ||
            ((role == QAccessible::StaticText || role == QAccessible::Graphic) && !focusable) ||
            ((role == QAccessible::Client || role == QAccessible::Pane) && !holds))
            faults << describe(widget) + QStringLiteral(": not a control (role %1)").arg(role);
        // What a click presses, a screen reader presses too.
        const bool clicks = widget->metaObject()->indexOfSignal("clicked()") >= 0 ||
                            widget->metaObject()->indexOfSignal("clicked(bool)") >= 0;
        if (clicks && !pressableOrToggled(reader))
            faults << describe(widget) + QStringLiteral(": clicked, but no press action");
        const QString name = spokenName(reader);
        if (!hasCyrillic(name))
            faults << describe(widget) + QStringLiteral(": no Russian name (\"%1\")").arg(name);
        // A field says what it asks for by a caption, or by a name of its
        // own where none stands beside it.
        const bool ownName = role != QAccessible::ComboBox && !widget->accessibleName().isEmpty();
        if (isField(role) && captionOf(reader).isEmpty() && !ownName)
            faults << describe(widget) + QStringLiteral(": a field without a caption");
        if (actionsOf(reader).isEmpty())
            faults << describe(widget) + QStringLiteral(": no action");
    }
    return faults;
}

// The names a screen reader reads for the window's controls.
inline QStringList controlNames(const QWidget &window)
{
    QStringList names;
    for (QWidget *widget : actableControls(window))
        names << spokenName(QAccessible::queryAccessibleInterface(widget));
    return names;
}

// The window as a screen reader meets it: named, with no fault in any
// control, and with the controls named `expected` among them.
inline void expectReadable(const QWidget &window, const QStringList &expected)
{
    QAccessibleInterface *reader =
        QAccessible::queryAccessibleInterface(const_cast<QWidget *>(&window));
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(hasCyrillic(reader->text(QAccessible::Name)))
        << reader->text(QAccessible::Name).toStdString();
    const QStringList faults = readerFaults(window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    const QStringList names = controlNames(window);
    for (const QString &name : expected)
        EXPECT_TRUE(names.contains(name))
            << name.toStdString()
            << " not among: " << names.join(QStringLiteral(" | ")).toStdString();
}

} // namespace netrel::testing
