#include "ui/focusannouncer.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace netrel {

namespace {

FocusAnnouncer *installed = nullptr;

// In place of the bus for every notice: passes it on unless held back.
void passOn(QAccessibleEvent *event)
{
    if (installed != nullptr && installed->holdsBack(*event))
        return;
    // The bus is reached the way Qt reaches it without a handler.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&passOn);
}

} // namespace

FocusAnnouncer::FocusAnnouncer(QObject *parent) : QObject(parent) {}

FocusAnnouncer::~FocusAnnouncer()
{
    if (installed == this) {
        QAccessible::installUpdateHandler(nullptr);
        installed = nullptr;
    }
}

bool FocusAnnouncer::holdsBack(const QAccessibleEvent &event) const
{
    if (m_entering == nullptr || event.object() != m_entering)
        return false;
    const QAccessible::Event type = event.type();
    return type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged;
}

bool FocusAnnouncer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn || !watched->isWidgetType() || m_entering != nullptr)
        return false;
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(watched);
    if (reader == nullptr || reader->editableTextInterface() == nullptr)
        return false;
    // The field handles its focus-in here, with its notices held back; the
    // event is then done.
    m_entering = watched;
    watched->event(event);
    m_entering = nullptr;
    return true;
}

void installFocusAnnouncer(QApplication &app)
{
    installed = new FocusAnnouncer(&app);
    app.installEventFilter(installed);
    QAccessible::installUpdateHandler(&passOn);
}

} // namespace netrel
