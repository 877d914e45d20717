/*
 * Opens a serial port read-only and cuts its byte stream into packets for a callback. Abre stores
 * the configuration in atual_ and applies it to the port; from then on readyRead runs recebe,
 * which gathers bytes in pendente_ and hands over each complete packet. Fecha empties that buffer,
 * and Abre begins with Fecha, so no bytes pass from one session to the next.
 */
#include "serial/porta_serial.h"

#include <QSerialPort>

namespace serial {

Porta::Porta(QObject* parent) : QObject(parent), porta_(std::make_unique<QSerialPort>()) {
    connect(porta_.get(), &QSerialPort::readyRead, this, [this] { recebe(); });
}

Porta::~Porta() { Fecha(); }

bool Porta::Conectada() const { return porta_->isOpen(); }

void Porta::Fecha() {
    if (porta_->isOpen()) porta_->close();
    pendente_.clear();
}

bool Porta::Abre(const Configuracao& c) {
    Fecha();
    erro_.clear();
    atual_ = c;
    // Returns false so that callers can return its result; they read errorString for the argument
    // before the port is closed here.
    auto falha = [this](const QString& motivo) {
        erro_ = motivo;
        if (porta_->isOpen()) porta_->close();
        return false;
    };
    if (c.bitsParada != 1 && c.bitsParada != 2)
        return falha(QStringLiteral("stop bits %1 not supported").arg(c.bitsParada));
    if (c.bitsDados < 5 || c.bitsDados > 8) return falha(QStringLiteral("data bits %1 not supported").arg(c.bitsDados));
    porta_->setPortName(c.porta);
    if (!porta_->open(QIODevice::ReadOnly)) return falha(porta_->errorString());
    const QSerialPort::Parity paridade = c.paridade == Paridade::Par      ? QSerialPort::EvenParity
                                         : c.paridade == Paridade::Impar  ? QSerialPort::OddParity
                                         : c.paridade == Paridade::Marca  ? QSerialPort::MarkParity
                                         : c.paridade == Paridade::Espaco ? QSerialPort::SpaceParity
                                                                          : QSerialPort::NoParity;
    const QSerialPort::FlowControl fluxo = c.fluxo == Fluxo::Hardware   ? QSerialPort::HardwareControl
                                           : c.fluxo == Fluxo::Software ? QSerialPort::SoftwareControl
                                                                        : QSerialPort::NoFlowControl;
    // The chain stops at the first setting refused, so errorString tells of that one.
    if (!porta_->setBaudRate(c.velocidade) || !porta_->setDataBits(QSerialPort::DataBits(c.bitsDados)) ||
        !porta_->setStopBits(c.bitsParada == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) ||
        !porta_->setParity(paridade) || !porta_->setFlowControl(fluxo))
        return falha(porta_->errorString());
    return true;
}

void Porta::recebe() {
    pendente_ += porta_->readAll();
    const QByteArray& fim = atual_.fim;
    const QByteArray& inicio = atual_.inicio;
    if (fim.isEmpty()) return;
    for (;;) {
        qsizetype de = 0;
        if (!inicio.isEmpty()) {
            const qsizetype s = pendente_.indexOf(inicio);
            // A start can be split between two reads: with "AB", the "A" that ends one read is
            // kept for the "B" of the next.
            if (s < 0) {
                // Noise: keep only what may be the first bytes of a start.
                pendente_ = pendente_.right(inicio.size() - 1);
                return;
            }
            pendente_.remove(0, s);
            de = inicio.size();
        }
        const qsizetype e = pendente_.indexOf(fim, de);
        if (e < 0) return;
        if (!inicio.isEmpty()) {
            // With "<" and ">" as start and end, "<12<34>" has its end at 6 and a later start at
            // 3; three bytes go and the next pass delivers "34".
            const qsizetype outro = pendente_.lastIndexOf(inicio, e - 1);
            if (outro > 0 && outro + inicio.size() <= e) {
                pendente_.remove(0, outro);  // a packet cut off by the next one
                continue;
            }
        }
        const QString pacote = QString::fromLatin1(pendente_.mid(de, e - de));
        // Removed before the call, so a callback that closes the port does not disturb a packet
        // still in the buffer.
        pendente_.remove(0, e + fim.size());
        if (AoReceber) AoReceber(pacote);
    }
}

}  // namespace serial
