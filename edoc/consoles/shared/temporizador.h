#pragma once
// The consoles' timers. Interval and Enabled as the forms set them; OnTimer
// runs on the event loop when the interval has passed. Tests read the state
// and call disparar() instead of waiting.

#include <QObject>
#include <QTimer>

#include <functional>

class TTimer : public QObject {
public:
    explicit TTimer(QObject* owner, int intervalo = 1000, bool ativo = true);
    int Interval() const { return intervalo_; }
    void setInterval(int ms);
    bool Enabled() const { return ativo_; }
    void setEnabled(bool on);
    // One tick now, as the event loop would run it.
    void disparar();

    std::function<void(QObject* Sender)> OnTimer;

private:
    void reinicia();

    QTimer timer_;
    int intervalo_;
    bool ativo_;
};
