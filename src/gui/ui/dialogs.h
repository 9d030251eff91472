#pragma once

#include <QPoint>
#include <QString>

namespace netrel {

// The message boxes the windows show. Windows receive an implementation
// through their constructor: the Qt one in the program, a recording one in
// tests, so that no test ever waits on a box.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Information box with an OK button.
    virtual void message(const QString &text) = 0;
    // Warning box with OK and Cancel, its top-left corner at the given
    // screen position. True when the user chose OK.
    virtual bool warning(const QString &text, QPoint topLeft) = 0;
    // The application's error box, for errors raised by the platform.
    virtual void error(const QString &text) = 0;

protected:
    Dialogs() = default;
    Dialogs(const Dialogs &) = default;
    Dialogs &operator=(const Dialogs &) = default;
};

} // namespace netrel
