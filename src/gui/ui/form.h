#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

namespace netrel {

class Dialogs;

// The border a window shows.
enum class FormBorder
{
    Single,          // caption with system menu, minimise and close boxes
    Dialog,          // caption with a close box only
    DialogNoButtons, // caption without any boxes
    Tool,            // small caption with a close box
};

// A top-level window of the program. Every window exists once for the whole
// run: closing only hides it. Sizes follow the design's outer rectangle,
// frame included: the client area is the outer size less FrameWidth x
// FrameHeight (a 4-pixel border on each side and an 18-pixel caption).
//
// Position convention: outerPos() is the outer rectangle's top-left corner,
// which is the top-left corner of the window's frame, as Qt's move() and pos()
// of a top-level window have it (X11 with a window manager, and the offscreen
// platform with its simulated 2-pixel frame). Where a platform draws no frame
// at all, it is the client area's corner.
//
// The hooks run through the guard, so an error raised in one is shown in the
// error box and the window goes on.
class Form : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FrameWidth = 8;
    static constexpr int FrameHeight = 22;

    explicit Form(Dialogs &dialogs, QWidget *parent = nullptr);

    void setBorder(FormBorder border);
    FormBorder border() const { return m_border; }
    void setStayOnTop(bool stayOnTop);

    // Fixes the outer size; the client area becomes (w - 8) x (h - 22).
    void setOuterSize(int width, int height);
    QSize outerSize() const;

    // Puts the outer top-left corner at a screen position.
    void moveOuter(QPoint topLeft);
    QPoint outerPos() const;
    // left = screen width div 2 - outer width div 2, top likewise, on the
    // whole screen (task bars included).
    void centreOnScreen();

    // The whole screen the window is on (or the primary one), not only the
    // part left free by task bars.
    QRect screenGeometry() const;

    // Makes the window visible and enabled and brings it to the front.
    void bringToFront();

    Dialogs &dialogs() const { return m_dialogs; }

protected:
    // Runs when the window is about to close; false keeps it open.
    virtual bool formCloseQuery() { return true; }
    // Runs when the window closes (it is hidden, not destroyed).
    virtual void formClose() {}
    // Runs each time the window becomes the program's active window, coming
    // from another window of the program or being shown.
    virtual void formActivate() {}

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void applyFlags();

    Dialogs &m_dialogs;
    FormBorder m_border = FormBorder::Single;
    bool m_stayOnTop = false;
};

} // namespace netrel
