#pragma once

#include "ui/dialogs.h"

#include <QObject>
#include <functional>
#include <type_traits>
#include <utility>

namespace netrel {

// Runs one event handler. A platform error (a file that cannot be opened, a
// number that cannot be converted) ends the handler where it was raised and
// is shown in the error box; what the handler did before stays done and the
// program goes on. Returns false when the handler was stopped by an error.
bool guarded(Dialogs &dialogs, const std::function<void()> &handler);

// Connects a signal to a handler that runs through the guard. The handler
// may take the signal's arguments or none. The dialogs must outlive the
// connection; the connection ends with the context object.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectGuarded(const Sender *sender, Signal signal, const QObject *context,
                                       Dialogs &dialogs, Handler handler)
{
    return QObject::connect(sender, signal, context,
                            [&dialogs, handler = std::move(handler)](auto &&...args) mutable {
                                guarded(dialogs, [&] {
                                    if constexpr (std::is_invocable_v<Handler &, decltype(args)...>)
                                        handler(std::forward<decltype(args)>(args)...);
                                    else
                                        handler();
                                });
                            });
}

} // namespace netrel
