#include "ui/form.h"

#include "ui/guard.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace netrel {

namespace {

// The window that was last activated. A window's activation hook runs only
// when the activation comes from another window of the program, not when the
// window gets the focus back from one of its own message boxes or from
// another application.
QPointer<Form> &lastActiveForm()
{
    static QPointer<Form> form;
    return form;
}

} // namespace

Form::Form(Dialogs &dialogs, QWidget *parent) : QWidget(parent, Qt::Window), m_dialogs(dialogs)
{
    applyFlags();
}

void Form::setBorder(FormBorder border)
{
    m_border = border;
    applyFlags();
}

void Form::setStayOnTop(bool stayOnTop)
{
    m_stayOnTop = stayOnTop;
    applyFlags();
}

void Form::applyFlags()
{
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (m_border) {
    case FormBorder::Single:
        flags |= Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint;
        break;
    case FormBorder::Dialog:
        flags |= Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        break;
    case FormBorder::DialogNoButtons:
        flags |= Qt::Window;
        break;
    case FormBorder::Tool:
        flags |= Qt::Tool | Qt::WindowCloseButtonHint;
        break;
    }
    if (m_stayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    // Changing the flags hides a shown window; keep it as it was.
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    if (wasVisible)
        show();
}

void Form::setOuterSize(int width, int height)
{
    setFixedSize(qMax(0, width - FrameWidth), qMax(0, height - FrameHeight));
}

QSize Form::outerSize() const
{
    return size() + QSize(FrameWidth, FrameHeight);
}

void Form::moveOuter(QPoint topLeft)
{
    // For a top-level window move() places the frame's corner.
    move(topLeft);
}

QPoint Form::outerPos() const
{
    return pos();
}

QRect Form::screenGeometry() const
{
    const QScreen *screen = this->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect();
}

void Form::centreOnScreen()
{
    const QRect screen = screenGeometry();
    const QSize outer = outerSize();
    moveOuter(screen.topLeft() + QPoint(screen.width() / 2 - outer.width() / 2,
                                        screen.height() / 2 - outer.height() / 2));
}

void Form::bringToFront()
{
    setEnabled(true);
    show();
    raise();
    activateWindow();
}

bool Form::event(QEvent *event)
{
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && lastActiveForm() != this) {
        lastActiveForm() = this;
        guarded(m_dialogs, [this] { formActivate(); });
    }
    return result;
}

void Form::closeEvent(QCloseEvent *event)
{
    // A query that fails with an error keeps the window open: nothing is lost.
    bool mayClose = false;
    guarded(m_dialogs, [this, &mayClose] { mayClose = formCloseQuery(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // A close handler stopped by an error leaves the window open.
    if (!guarded(m_dialogs, [this] { formClose(); })) {
        event->ignore();
        return;
    }
    // Accepting hides the window; it is never deleted on close.
    event->accept();
}

void Form::hideEvent(QHideEvent *event)
{
    // Showing the window again is a new activation; minimising is not.
    if (!event->spontaneous() && lastActiveForm() == this)
        lastActiveForm() = nullptr;
    QWidget::hideEvent(event);
}

} // namespace netrel
