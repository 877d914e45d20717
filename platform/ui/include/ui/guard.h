#pragma once
// The guard that every handler of the kit runs in: the silent abort is
// swallowed, any other exception goes to the application's exception handler.
// No exception crosses the Qt event loop.

#include <QObject>

#include <exception>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

// The silent abort: a check that showed its own message stops the operation.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] void Abort();

namespace ui {

using ExceptionHandler = std::function<void(QObject* sender, const std::exception&)>;

// The application's exception handler; an empty handler restores the default
// (the message service's error box with the exception's text).
void setExceptionHandler(ExceptionHandler handler);
const ExceptionHandler& exceptionHandler();

// Sends an exception to the application's handler. A handler that itself
// throws ends in the default error box; nothing is rethrown.
void handleException(QObject* sender, const std::exception& e) noexcept;

// Runs fn inside the guard.
template <class Fn>
void guarded(QObject* sender, Fn&& fn) noexcept {
    try {
        std::forward<Fn>(fn)();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        handleException(sender, e);
    } catch (...) {
        handleException(sender, std::runtime_error("Unknown exception"));
    }
}

template <class Fn>
void guarded(Fn&& fn) noexcept {
    guarded(nullptr, std::forward<Fn>(fn));
}

// Connects a signal to fn through the guard. fn may take the signal's
// arguments or none. The connection lives as long as sender and context.
template <class Sender, class Signal, class Fn>
QMetaObject::Connection on(Sender* sender, Signal signal, QObject* context, Fn fn) {
    return QObject::connect(sender, signal, context, [sender, fn = std::move(fn)](auto&&... args) mutable {
        guarded(sender, [&] {
            if constexpr (std::is_invocable_v<Fn&, decltype(args)...>)
                fn(std::forward<decltype(args)>(args)...);
            else
                fn();
        });
    });
}

template <class Sender, class Signal, class Fn>
QMetaObject::Connection on(Sender* sender, Signal signal, Fn fn) {
    return on(sender, signal, sender, std::move(fn));
}

// Calls an event handler (a std::function member of a component) when it is set.
template <class Handler, class... Args>
void fire(const Handler& handler, Args&&... args) {
    if (handler) handler(std::forward<Args>(args)...);
}

}  // namespace ui
