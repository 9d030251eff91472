#include "ui/guard.h"

#include "common/errors.h"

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
    } catch (const PlatformError &error) {
        text = QString::fromUtf8(error.what());
    } catch (const std::exception &error) {
        // Not one of ours, but the program must go on all the same.
        text = QString::fromUtf8(error.what());
    } catch (...) {
        text = QStringLiteral("Неизвестная ошибка");
    }
    dialogs.error(text);
    return false;
}

} // namespace netrel
