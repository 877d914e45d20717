#pragma once
// What the Trafegus route's files share.

#include "integrations/monitoring/monitoramento_viagens.h"

#include <QString>
#include <QUrl>
#include <QVariant>

#include <stdexcept>

namespace integracao::trafegus {

inline QString u8(const char* s) { return QString::fromUtf8(s); }

inline std::runtime_error erro(const QString& m) { return std::runtime_error(m.toStdString()); }

// "logradouro" holds at most this many characters.
inline constexpr int kLogradouro = 50;

// A column's value as the documents carry it: numbers as written, Null empty.
QString texto(const QVariant& v);

// The resource's address with a plate or document appended as one path
// segment: nothing in the value can change the path or add a query.
inline QString comValor(const QString& recurso, const QString& valor) {
    return recurso + QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

// A request with the route's "X-App-Trafegus" header; the reply's text and status.
monitoramento::FrameMonitoramentoViagens::Resposta executaTrafegus(monitoramento::FrameMonitoramentoViagens& f,
                                                                   const QByteArray& metodo, const QString& url,
                                                                   const QByteArray& corpo);

// What a failure message quotes: the reply when one came, else the error.
inline QString resposta(const monitoramento::FrameMonitoramentoViagens& f, const std::exception& e) {
    return f.ultimaResposta.status && !f.ultimaResposta.texto.isEmpty() ? f.ultimaResposta.texto
                                                                   : QString::fromUtf8(e.what());
}

}  // namespace integracao::trafegus
