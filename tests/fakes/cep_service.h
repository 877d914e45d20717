// The postal-code SOAP service on loopback: ConsultaCep and ConsultaEndereco
// answered from a table of known codes, every request recorded with its
// parameters, pHashAut checked. It can also answer a fault, an HTTP 500,
// garbage, an empty array, or stall.
#pragma once

#include "tests/fakes/http_server.h"

#include <QMap>

namespace fakes {

struct CepRow {
    QString cod_munic, cep, endereco, uf, nome_munic, bairro;
};

class CepService {
public:
    enum class Mode { Script, Fault, Http500, Garbage, Empty, Stall };

    CepService();

    HttpServer& server() { return server_; }
    // What the settings name as the service's address: "http://127.0.0.1:<port>".
    QString address() const;

    void add(const CepRow& row) { rows_.append(row); }
    // A request whose pHashAut differs gets a fault "Acesso negado".
    void expectHash(const QString& hash) { hash_ = hash; }
    void setMode(Mode mode) { mode_ = mode; }

    struct Received {
        QString operation;
        QByteArray soapAction;
        QMap<QString, QString> params;
        QByteArray body;
    };
    const QList<Received>& received() const { return received_; }

    static QString path() { return QStringLiteral("/WS/ConsultaCepWS.dll/soap/ITRUBEXCep"); }

private:
    std::optional<Answer> answer(const RecordedRequest& request);

    HttpServer server_;
    QList<CepRow> rows_;
    QString hash_;
    Mode mode_ = Mode::Script;
    QList<Received> received_;
};

}  // namespace fakes
