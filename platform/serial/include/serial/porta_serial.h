#pragma once
// A serial device that sends text packets: the port's line settings, and the
// bytes it receives cut into packets at an end string, and, when one is set,
// from a start string on (bytes before a start are dropped, and a packet
// that a new start interrupts before its end is dropped too).
// Opening checks each setting against what the system supports; a setting
// Linux lacks (1.5 stop bits) or a missing port fails with a reason.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QSerialPort;

namespace serial {

enum class Paridade { Nenhuma, Par, Impar, Marca, Espaco };
enum class Fluxo { Nenhum, Hardware, Software };

struct Configuracao {
    QString porta;            // device name as stored ("/dev/ttyUSB0", "ttyS1")
    int velocidade = 9600;    // baud
    int bitsDados = 8;        // 5 to 8
    double bitsParada = 1;    // 1, 1.5 or 2
    Paridade paridade = Paridade::Nenhuma;
    Fluxo fluxo = Fluxo::Hardware;
    QByteArray fim = "\r\n";  // end of a packet
    QByteArray inicio;       // start of a packet; empty: none
};

class Porta : public QObject {
    Q_OBJECT
public:
    explicit Porta(QObject* parent = nullptr);
    ~Porta() override;

    // Opens the port for reading; false with the reason in Erro() when it cannot.
    bool Abre(const Configuracao& c);
    void Fecha();
    bool Conectada() const;
    QString Erro() const { return erro_; }
    Configuracao Atual() const { return atual_; }

    // Called with each packet, without its start and end strings.
    std::function<void(const QString&)> AoReceber;

private:
    void recebe();
    std::unique_ptr<QSerialPort> porta_;
    Configuracao atual_;
    QByteArray pendente_;
    QString erro_;
};

}  // namespace serial
