#pragma once
// The state changes of a cattle purchase order as the order detail and the
// order list run them: the database package's routines, the approver and
// negotiation rights of a confirmed user, and the buttons' wiring.

#include <QString>
#include <QVariant>

class TF_OrdemCompraDetalhe;
class TQuery;

namespace purchase {

// Runs KARVO_PEC.PKG_ORDEM_COMPRA_GADO.<rotina> for the order (and the
// company, when given) in an anonymous block of its own query.
void executaEstado(const char* rotina, double idOrdem, const QVariant& empresa = {});
// Whether `usuario` approves orders of the company.
bool aprovador(const QVariant& empresa, const QString& usuario);
// Whether `usuario` may change the negotiated value and term.
bool alteraValorNegociado(const QString& usuario);
// The record reloaded as stored, on the order `id`, in edit.
void releRegistro(TQuery* registro, const QVariant& id);
// After a close that failed half-way: an order stored closed without its
// closing date (FECHAR ran, the closing steps did not) is reopened, so that
// it can be closed again; then the record is reloaded as stored, in edit.
// Never raises: the caller raises the failure itself.
void desfazFechamentoIncompleto(TQuery* registro, double id) noexcept;
// Binds the detail's state buttons to their handlers.
void ligaEstados(TF_OrdemCompraDetalhe& detalhe);

}  // namespace purchase
