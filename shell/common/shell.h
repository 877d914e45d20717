#pragma once
// What every plug-in shares behind its exports: the library start-up, the
// hand-over of the host's session, the opening of the plug-in's screen and
// the shut-down.
//
// Start-up runs at the first call of an entry point (normally DBSync), not
// in a library constructor: the host creates its QApplication before that
// call, while a constructor would run inside dlopen, with the framework's
// own static objects possibly not initialised yet, and no widget may exist
// before the QApplication does. Loading a plug-in thus creates nothing until
// it is called; LibExit without an earlier call frees nothing.
//
// The application object is a hidden widget that owns the global forms and
// the screens; what it still owns after LibExit (F_PesquisaGlobal5Report, a
// list left open) goes with the library when the process ends.

#include <ui/form.h>

#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

namespace hostdb {
class Session;
}

namespace shell {

struct StartUp {
    // Creates the plug-in's own global forms, owned by `application`, right
    // after the three global search dialogs.
    std::function<void(QWidget* application)> afterSearchDialogs;
};

// Runs the start-up once (again after LibExit). Throws when no QApplication exists.
void start(const StartUp& startUp);
bool started();
// The plug-in's application object (null before the start-up).
QWidget* application();

// The hand-over of the host's session: the exception handler, the shared
// connection adopting the handle with the session rows as its parameters,
// and the language they name. Errors reach the caller.
void DBSync(hostdb::Session* handle);

// The session rows "*BDE*..." of the shared connection's session as
// "NAME=value" lines (ordered by N_VALUE, "*BDE*" removed from the names),
// deleted once read; empty when there are none.
QString LeParametrosSessao();

// The language named by a parameter text: 1, 2 or 3; 1 when missing, not a
// number or out of range.
int languageFromParam(const QString& value);

// The local clock: the program's clock (hostdb/clock.h), which the server's
// SYSDATE reads too, unless a test sets this one apart from the server's.
using Clock = std::function<QDateTime()>;
QDateTime localClock();
// Replaces the local clock (an empty one restores the program's); returns the previous.
Clock setLocalClock(Clock clock);

// True when the local time is more than three hours (0.125 day) away from
// the server's; exactly three hours is not.
bool clockTooFarOff(const QDateTime& server, const QDateTime& local);

// Opens a screen just created: modal, after comparing the server's clock
// with the local one (too far off: a warning and no showing), then freed
// and `release` run; not modal, shown and left open under the application
// object.
void openScreen(TForm* form, bool modal, const std::function<void()>& release);

// Creates the screen of class T into its global and opens it.
template <class T>
void openScreen(T*& global, bool modal) {
    global = TForm::Create<T>(application());
    openScreen(global, modal, [&global] { global = nullptr; });
}

// The bodies of a plug-in's exports: the start-up, then the step.
void DBSync(const StartUp& startUp, hostdb::Session* handle);
template <class T>
void openScreen(const StartUp& startUp, T*& global, bool modal) {
    start(startUp);
    openScreen(global, modal);
}

// Frees the shared global forms and the data module, in this order:
// F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_Erro,
// DataModule_Library; each global is cleared before its object is freed.
// Without a start-up there is nothing to free.
void LibExit();

}  // namespace shell
