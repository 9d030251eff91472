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
    // A question with Yes and No. True when the user chose Yes.
    virtual bool question(const QString &text) = 0;

    // A file dialog for a file to write, opened at `suggested` (a folder and a
    // file name), or for a file to read, opened in `folder`. `filter` is a
    // Qt name filter ("Опыты (*.netrel)"). Empty when the user cancelled.
    virtual QString saveFileName(const QString &title, const QString &suggested,
                                 const QString &filter) = 0;
    virtual QString openFileName(const QString &title, const QString &folder,
                                 const QString &filter) = 0;

protected:
    Dialogs() = default;
    Dialogs(const Dialogs &) = default;
    Dialogs &operator=(const Dialogs &) = default;
};

} // namespace netrel
