// The slaughter schedule of a day: moving a lot in the day's sequence, the
// forecast of a production line and day, and rescheduling an order.
#include "package_args.h"

#include "hostdb/routines.h"

#include <vector>

namespace hostdb {
namespace {

using packages::numberArg;

// The lots of a day of a company's line (0: every line) in the schedule's
// order: sequence, lot number, id.
std::vector<qlonglong> lotesDoDia(Session& s, const QVariant& data, const QVariant& empresa, const QVariant& linha) {
    auto q = s.prepare(
        "SELECT L.ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE L, KARVO_PEC.ORDEM_COMPRA_GADO C "
        "WHERE C.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND C.CODIGO_EMPRESA = :E "
        "AND (:LINHA = 0 OR C.ID_LINHA_PRODUCAO = :LINHA) AND TRUNC(L.DATA) = TRUNC(:D) "
        "ORDER BY L.SEQUENCIA, L.NUMERO_LOTE, L.ID_LOTE_ABATE");
    q->bind("E", numberArg(empresa));
    q->bind("LINHA", linha.isNull() ? QVariant(0) : numberArg(linha));
    q->bind("D", data);
    q->execute();
    std::vector<qlonglong> ids;
    while (q->next()) ids.push_back(q->value(0).toLongLong());
    return ids;
}

// Rule of ADIANTA_ABATE (passo -1) and RETARDA_ABATE (+1): the day's lots of
// the company and line are numbered 1..n in their schedule order, then the
// lot and its neighbour before (or after) it exchange their numbers. The
// first lot stays first, the last stays last.
void move(CallContext& c, int passo) {
    if (c.arg(1).isNull()) return;
    std::vector<qlonglong> ids = lotesDoDia(c.session, c.arg(1), c.arg(2), c.arg(3));
    const QVariant lote = numberArg(c.arg(0));
    int i = -1;
    for (size_t k = 0; k < ids.size(); ++k)
        if (ids[k] == lote.toLongLong()) i = int(k);
    if (i < 0) return;
    const int j = i + passo;
    if (j >= 0 && j < int(ids.size())) std::swap(ids[i], ids[j]);
    for (size_t k = 0; k < ids.size(); ++k)
        c.session.execute("UPDATE KARVO_PEC.LOTE_ABATE SET SEQUENCIA = :S WHERE ID_LOTE_ABATE = :L",
                          {{"S", qlonglong(k + 1)}, {"L", ids[k]}});
}

QVariant adiantaAbate(CallContext& c) {
    move(c, -1);
    return {};
}
QVariant retardaAbate(CallContext& c) {
    move(c, +1);
    return {};
}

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

// Rule of ATUALIZA_ORDEM_COMPRA_REPROC(order, slaughter date, embarkation
// date, purchase authority): the order and its lots not yet closed in the
// slaughter move to the new slaughter day; with the purchase authority on,
// the payment lines take the company's available cash again.
QVariant atualizaReproc(CallContext& c) {
    const QVariant ordem = numberArg(c.arg(0));
    if (c.arg(1).isNull() || c.arg(2).isNull())
        raiseApplicationError(20001, QString::fromUtf8("Datas de abate e embarque são obrigatórias."));
    if (c.session.scalar("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O",
                         {{"O", ordem}})
            .toInt() == 0)
        raiseApplicationError(20002, QString::fromUtf8("Ordem de Compra não encontrada."));
    c.session.execute(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET DATA_ABATE = TRUNC(:A), DATA_EMBARQUE = TRUNC(:B) "
        "WHERE ID_ORDEM_COMPRA_GADO = :O",
        {{"A", c.arg(1)}, {"B", c.arg(2)}, {"O", ordem}});
    c.session.execute(
        "UPDATE KARVO_PEC.LOTE_ABATE SET DATA = TRUNC(:A) WHERE ID_ORDEM_COMPRA_GADO = :O "
        "AND DATA_ENCERRAMENTO IS NULL AND DATA_FECHAMENTO IS NULL",
        {{"A", c.arg(1)}, {"O", ordem}});
    if (numberArg(c.arg(3)).toInt() == 1) {
        const QVariant empresa = c.session.scalar(
            "SELECT CODIGO_EMPRESA FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", ordem}});
        c.session.execute("BEGIN KARVO_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC(:E, :O); END;",
                          {{"E", empresa}, {"O", ordem}});
    }
    return {};
}

const Registrar registrar{
    {"KARVO_PEC.PKG_LOTE_ABATE.ADIANTA_ABATE", false, 4, 4, {}, adiantaAbate},
    {"KARVO_PEC.PKG_LOTE_ABATE.RETARDA_ABATE", false, 4, 4, {}, retardaAbate},
    {"KARVO_PEC.PKG_ESCALA_ORDEM_COMPRA.FECHAR_PREVISAO_ESCALA", false, 2, 2, {}, fecharPrevisao},
    {"KARVO_PEC.PKG_ESCALA_ORDEM_COMPRA.REABRIR_PREVISAO_ESCALA", false, 2, 2, {}, reabrirPrevisao},
    {"KARVO_PEC.PKG_ESCALA_ORDEM_COMPRA.SITUACAO_PREVISAO_EMPRESA", true, 2, 2, {}, situacaoPrevisao},
    {"KARVO_PEC.PKG_ORDEM_COMPRA_GADO.ATUALIZA_ORDEM_COMPRA_REPROC", false, 4, 4, {}, atualizaReproc},
};

}  // namespace
}  // namespace hostdb
