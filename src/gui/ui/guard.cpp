#include "ui/guard.h"

#include <exception>

namespace netrel {

bool guarded(Dialogs &dialogs, const std::function<void()> &handler)
{
    // The text is taken out of the catch block first: the error box runs an
    // event loop, and nothing of it should happen while the exception is live.
    QString text;
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        // Our platform errors, and any other: the program goes on all the same.
        text = QString::fromUtf8(error.what());
    } catch (...) {
        text = QStringLiteral("Неизвестная ошибка");
    }
    dialogs.error(text);
    return false;
}

} // namespace netrel
