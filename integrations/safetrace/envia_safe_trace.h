#pragma once
// Sending a waybill to the traceability service: per sales order the
// documents are built, stored (KARVO_VEN.SAFETRACE, SAFETRACE_PEDIDO) and
// POSTed to URL_SAFE_TRACE with basic authentication; the reply is the
// service's answer, and one that contains "FALHA" is a failure. A failure
// marks the waybill 'P' and queues one e-mail notice (KARVO.NOTIFICACAO).

#include "integrations/safetrace/transferencia_safe_trace.h"

namespace hostdb {
class Session;
}

namespace integracao::safetrace {

// Raises "Falha no envio do XML. Erro: " + the message after recording the
// failure; a company that does not integrate returns at once.
void EnviaRastreabilidadeSafeTrace(hostdb::Session& db, bool gera, qint64 sequencialRomaneio, int codigoEmpresa);

// The waybill's and each order's documents, replaced or inserted.
void GravaXMLSafeTrace(hostdb::Session& db, qint64 sequencialRomaneio, const romaneio& r);

// POSTs `xml` to `url`; the body of the reply. Raises "Falha na comunicação
// com o WebService Safe Trace " + the transport's message.
QString ChamaEnvioXML(hostdb::Session& db, const QString& url, const QString& xml, const QString& usuario,
                      const QString& senha);

}  // namespace integracao::safetrace
