/*
 * Holds one replaceable handler for exceptions, by default an error prompt with the exception's
 * text, and calls it in a way that lets nothing escape. Abort() throws the exception that ends an
 * operation without a message.
 */
#include "ui/guard.h"

#include "ui/services.h"

void Abort() { throw EAbort(); }

namespace ui {
namespace {

void defaultHandler(QObject*, const std::exception& e) {
    PromptRequest r;
    r.kind = Prompt::Error;
    r.text = QString::fromUtf8(e.what());
    r.buttons = mbOK;
    messages().ask(r);
}

ExceptionHandler& handlerSlot() {
    static ExceptionHandler handler = defaultHandler;
    return handler;
}

}  // namespace

void setExceptionHandler(ExceptionHandler handler) {
    // An empty function brings the default back, so the slot can be called at any time.
    handlerSlot() = handler ? std::move(handler) : ExceptionHandler(defaultHandler);
}

const ExceptionHandler& exceptionHandler() { return handlerSlot(); }

// If the handler itself throws, the default prompt shows the new error, or the first one when the
// new exception is not a std::exception. A failure of that prompt is swallowed, since leaving a
// noexcept function by exception ends the program.
void handleException(QObject* sender, const std::exception& e) noexcept {
    // A copy: the handler may replace itself while it runs.
    ExceptionHandler handler = handlerSlot();
    try {
        handler(sender, e);
        return;
    } catch (const EAbort&) {
        return;
    } catch (const std::exception& inner) {
        try {
            defaultHandler(sender, inner);
        } catch (...) {
        }
    } catch (...) {
        try {
            defaultHandler(sender, e);
        } catch (...) {
        }
    }
}

}  // namespace ui
