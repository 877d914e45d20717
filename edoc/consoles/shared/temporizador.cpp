/*
 * Wraps a QTimer so that a change of interval or state restarts the count, while setting the same
 * value again leaves a running count alone.
 */
#include "edoc/consoles/shared/temporizador.h"

#include <ui/guard.h>

TTimer::TTimer(QObject* owner, int intervalo, bool ativo) : QObject(owner), intervalo_(intervalo), ativo_(ativo) {
    connect(&timer_, &QTimer::timeout, this, [this] { disparar(); });
    reinicia();
}

void TTimer::setInterval(int ms) {
    if (ms == intervalo_) return;
    intervalo_ = ms;
    reinicia();
}

void TTimer::setEnabled(bool on) {
    if (on == ativo_) return;
    ativo_ = on;
    reinicia();
}

void TTimer::disparar() {
    if (OnTimer) ui::guarded(this, [this] { OnTimer(this); });
}

void TTimer::reinicia() {
    timer_.stop();
    // An interval of zero or less keeps the timer stopped even when enabled.
    if (ativo_ && intervalo_ > 0) timer_.start(intervalo_);
}
