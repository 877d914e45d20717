#pragma once
// The checks of the NF-e commands on the selected notes (selection key 1 of
// KARVO.CLAUSULA_IN) and the billing addresses the e-mail lines name.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace hostdb {
class Session;
}

namespace edoc::nfe {

using Aviso = std::function<void(const QString&)>;

// 'E' send (at most 50 notes, all in 'D', a contingency mode needs its
// reason) or 'R' resolve (all in 'P'). Every refusal is a warning; false
// when any check refused.
bool validarSelecaoEnvioResolve(hostdb::Session& s, int quantidade, char operacao, bool modoNormal,
                                const QString& motivoContingencia, const Aviso& aviso);

// A selected note as the export and e-mail checks read it.
struct NotaExportada {
    QString numero_documento;
    QString situacao;
};

// Only authorised or cancelled notes ('A', 'C'); the others named in the warning.
bool verificaSelecaoExportaXml(const std::vector<NotaExportada>& notas, const Aviso& aviso);
// No check right after an authorisation.
bool verificaSelecaoReenviarEmail(const std::vector<NotaExportada>& notas, bool pEnviandoAposAutorizacao,
                                  const Aviso& aviso);

// Billing addresses ('FA') of the note's recipient and of its carrier, each
// list joined with ","; the note's number.
struct EmailsFaturamento {
    QString destinatarios;
    QString transportadora;
    QString numero;
};
EmailsFaturamento obterEmailsFaturamento(hostdb::Session& s, double idNota);

// The e-mail lines of an NF-e record; nothing without an address.
void adicionarEmailsNFe(QStringList& tx2, const EmailsFaturamento& e);

// The billing-date control of one shipment note: the refusal's error text,
// empty when the billing date is open and the note is of that day. Dates as
// "dd/mm/yyyy" (the note's may carry a time).
QString validarDataFaturamento(hostdb::Session& s, const QString& dataFaturamento, const QString& dataNota,
                               int codigoEmpresa);

}  // namespace edoc::nfe
