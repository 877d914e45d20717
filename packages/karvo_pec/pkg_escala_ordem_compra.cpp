// KARVO_PEC.PKG_ESCALA_ORDEM_COMPRA: the slaughter forecast of a production line and day.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

// Rule of fechar_previsao_escala ('F') and reabrir_previsao_escala ('P'): one
// forecast row per line and day holds the situation, with who changed it.
void previsao(CallContext& c, const char* situacao) {
    if (c.arg(1).isNull()) raiseApplicationError(20001, QString::fromUtf8("Data do abate não informada."));
    const Params p{{"L", numberArg(c.arg(0))}, {"D", c.arg(1)}, {"S", QString::fromLatin1(situacao)}};
    c.session.execute(
        "DELETE FROM KARVO_PEC.PREVISAO_ESCALA_ABATE WHERE ID_LINHA_PRODUCAO = :L AND DATA_ABATE = TRUNC(:D)", p);
    c.session.execute(
        "INSERT INTO KARVO_PEC.PREVISAO_ESCALA_ABATE (ID_LINHA_PRODUCAO, DATA_ABATE, SITUACAO, USUARIO, DATA_ALTERACAO) "
        "VALUES (:L, TRUNC(:D), :S, USER, SYSDATE)",
        p);
}

QVariant fecharPrevisao(CallContext& c) {
    previsao(c, "F");
    return {};
}
QVariant reabrirPrevisao(CallContext& c) {
    previsao(c, "P");
    return {};
}

// SITUACAO_PREVISAO_EMPRESA(line, date): the forecast situation of the line
// and day, 'P' (open) when it was never closed.
QVariant situacaoPrevisao(CallContext& c) {
    if (c.arg(1).isNull()) return QStringLiteral("P");
    const QVariant s = c.session.scalar(
        "SELECT SITUACAO FROM KARVO_PEC.PREVISAO_ESCALA_ABATE WHERE ID_LINHA_PRODUCAO = :L AND DATA_ABATE = TRUNC(:D)",
        {{"L", numberArg(c.arg(0))}, {"D", c.arg(1)}});
    return s.isNull() ? QStringLiteral("P") : s;
}

}  // namespace

namespace packages::karvo_pec {

void registraPkgEscalaOrdemCompra() {
    const Routine rotinas[] = {
        {"KARVO_PEC.PKG_ESCALA_ORDEM_COMPRA.FECHAR_PREVISAO_ESCALA", false, 2, 2, {}, fecharPrevisao},
        {"KARVO_PEC.PKG_ESCALA_ORDEM_COMPRA.REABRIR_PREVISAO_ESCALA", false, 2, 2, {}, reabrirPrevisao},
        {"KARVO_PEC.PKG_ESCALA_ORDEM_COMPRA.SITUACAO_PREVISAO_EMPRESA", true, 2, 2, {}, situacaoPrevisao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
