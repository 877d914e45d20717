#pragma once
// The trip-monitoring SOAP route of a company whose layout is "R": a
// shipment sent as a trip with its delivery points, invoices and items, and
// the trip cancelled. Each call returns a code (-1 until the service
// answers, then its Id) and a message; no exception leaves the two
// operations once the parameters are read. The shipment keeps readable
// copies of the exchange (the password never in them) and the outcome.

#include "integrations/monitoring_soap/ws_integracao_ravex.h"

#include <QString>

namespace hostdb {
class Session;
}

namespace integracao::monitoramento_soap {

// The operation a stored copy belongs to; its name is the copy's element.
enum class TServico { ImportarViagem, CancelarViagem };
enum class TipoXML { Envio, Retorno };

// Settings entry: the service's target namespace (the provider's default
// address unless set).
inline constexpr const char* kNamespaceSetting = "monitoramento_soap/namespace";

void EnviaViagemMonitoramento(hostdb::Session& s, QString& xmlEnvio, QString& xmlRetorno, int& codigo,
                              QString& mensagem, bool gravar, double romaneio, int empresa);
void CancelaViagemMonitoramento(hostdb::Session& s, qint64 idViagem, const QString& identificador, const QString& cnpj,
                                QString& mensagem, bool gravar, int& codigo, QString& xmlRetorno, int empresa);

// The trip of a shipment as the database holds it.
ravex::Objeto MontaViagem(hostdb::Session& s, double romaneio);
// The readable copy of a request (login, an empty "Senha" and the object) or
// of an answer; `arquivo` names a file to keep it in (none when empty).
QString GeraXMLServico(const ravex::Objeto& objeto, const QString& login, const QString& ns, TipoXML tipo,
                       TServico servico, const QString& arquivo = QString());
void GravaEnvioMonitoramento(hostdb::Session& s, const QString& xmlEnvio, const QString& xmlRetorno, int codigo,
                             double romaneio);
void GravaCancelamentoMonitoramento(hostdb::Session& s, int codigo, double romaneio);

// Registers the route as the consoles' trip-monitoring SOAP client.
void instala();

}  // namespace integracao::monitoramento_soap
