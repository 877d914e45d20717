// KARVO_FIN.PKG_TITULO_PAGAR: payable titles.
#include "hostdb/routines.h"

namespace hostdb {
namespace {

// LIBERACAOVENCIMENTOPAGAR(empresa, fornecedor, numero_titulo, usuario, vencimento):
// 1 when KARVO_FIN.LIBERACAO_VENCIMENTO_PAGAR holds a release of that title for
// that due date, given to that user or to anyone (Null user), else 0.
QVariant liberacaoVencimentoPagar(CallContext& c) {
    const QVariant n = c.session.scalar(
        "SELECT COUNT(*) FROM KARVO_FIN.LIBERACAO_VENCIMENTO_PAGAR "
        " WHERE CODIGO_EMPRESA = :EMPRESA AND CODIGO_FORNECEDOR = :FORNECEDOR "
        "   AND NUMERO_TITULO = :TITULO AND TRUNC(DATA_VENCIMENTO) = TRUNC(:VENCIMENTO) "
        "   AND (USUARIO_LIBERADO IS NULL OR UPPER(USUARIO_LIBERADO) = UPPER(:USUARIO))",
        {{"EMPRESA", c.arg(0)},
         {"FORNECEDOR", c.arg(1)},
         {"TITULO", c.arg(2)},
         {"USUARIO", c.arg(3)},
         {"VENCIMENTO", c.arg(4)}});
    return n.toInt() > 0 ? 1 : 0;
}

// VALORCOMPENSACAOADIANTAMENTO(titulo): what was compensated of an advance
// title, kept in its VALOR_COMPENSADO until the payables record the
// compensations themselves; 0 for an unknown title.
QVariant valorCompensacaoAdiantamento(CallContext& c) {
    const QVariant v = c.session.scalar(
        "SELECT NVL(VALOR_COMPENSADO, 0) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO",
        {{"TITULO", c.arg(0)}});
    return v.isNull() ? QVariant(0) : v;
}

const Registrar registrar{
    {"KARVO_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", true, 5, 5, {}, liberacaoVencimentoPagar},
    {"KARVO_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO", true, 1, 1, {}, valorCompensacaoAdiantamento},
};

}  // namespace
}  // namespace hostdb
