// KARVO_PEC.PKG_ORDEM_COMPRA_GADO: a cattle purchase order. The description of
// its state and its state changes, its change requests, its lots' live-weight
// price rows, its rescheduling, the release of its settlement and the link of
// a receiving order. Each change accepts the order only in the state it starts
// from (ORA-20001 otherwise), so that a change made meanwhile by another
// session is not overwritten.
#include "package_args.h"
#include "karvo_pec/comum.h"
#include "registro.h"

#include <cmath>
#include <vector>

namespace hostdb {
namespace {

using packages::numberArg;
using packages::karvo_pec::recusa;

// DESCRICAO_SITUACAO(state): the word for an order state code; Null for Null,
// the code itself for a code it does not know.
QVariant descricaoSituacao(CallContext& ctx) {
    const QString code = packages::textArg(ctx.arg(0)).trimmed().toUpper();
    if (code.isEmpty()) return {};
    static const std::pair<const char*, const char*> kWords[] = {
        {"PE", "Pendente"},  {"FE", "Fechada"},  {"RE", "Recebida"},
        {"AC", "Calculada"}, {"AP", "Aprovada"}, {"CA", "Cancelada"},
    };
    for (const auto& [c, word] : kWords)
        if (code == QLatin1String(c)) return QString::fromUtf8(word);
    return code;
}

// The stored state of an order, blank read as 'PE'; ORA-20001 when there is
// no such order or its state is not one of `de`.
QString exigeSituacao(CallContext& c, const QVariant& id, const QStringList& de) {
    const QVariant v = c.session.scalar(
        "SELECT NVL(TRIM(SITUACAO), 'PE') FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID",
        {{"ID", id}});
    if (v.isNull())
        raiseApplicationError(20001, QString::fromUtf8("Ordem de Compra %1 não encontrada.").arg(id.toString()));
    const QString s = v.toString();
    if (!de.contains(s))
        raiseApplicationError(20001, QString::fromUtf8("A Ordem de Compra %1 está na situação %2 e não pode passar por "
                                                       "esta operação.")
                                         .arg(id.toString(), s));
    return s;
}

void grava(CallContext& c, const QString& sets, const QVariant& id) {
    c.session.execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET " + sets + " WHERE ID_ORDEM_COMPRA_GADO = :ID",
                      {{"ID", id}});
}

// A state change: the states it starts from and what it writes.
struct Mudanca {
    const char* rotina;
    QStringList de;
    const char* grava;
};

// FECHAR: the closing date and user are the client's. DESFAZER_CANCELAR: the
// order is negotiated again from the start, closing and approval cleared.
const Mudanca kMudancas[] = {
    {"FECHAR", {"PE"}, "SITUACAO = 'FE'"},
    {"DESFAZER_FECHAR", {"FE"}, "SITUACAO = 'PE', DATA_FECHAMENTO = NULL, USUARIO_FECHAMENTO = NULL"},
    {"CANCELAR", {"PE", "FE", "AP"}, "SITUACAO = 'CA'"},
    {"DESFAZER_CANCELAR",
     {"CA"},
     "SITUACAO = 'PE', DATA_FECHAMENTO = NULL, USUARIO_FECHAMENTO = NULL, DATA_APROVACAO = NULL, "
     "USUARIO_APROVACAO = NULL"},
    {"CALCULAR", {"RE"}, "SITUACAO = 'AC'"},
    {"DESFAZER_CALCULAR", {"AC"}, "SITUACAO = 'RE'"},
    {"APROVAR", {"FE"}, "SITUACAO = 'AP', DATA_APROVACAO = SYSDATE, USUARIO_APROVACAO = USER"},
    {"DESFAZER_APROVAR", {"AP"}, "SITUACAO = 'FE', DATA_APROVACAO = NULL, USUARIO_APROVACAO = NULL"},
};

RoutineBody muda(const Mudanca& m) {
    return [&m](CallContext& c) -> QVariant {
        const QVariant id = numberArg(c.arg(0));
        exigeSituacao(c, id, m.de);
        grava(c, QString::fromUtf8(m.grava), id);
        return {};
    };
}

// GERA_LOG_MODIFICAO_OC(order): a pending change request of the order (now,
// by the database user), whose id the order keeps in ID_MODIFICA_OC.
QVariant geraLogModificacao(CallContext& c) {
    const QVariant id = numberArg(c.arg(0));
    exigeSituacao(c, id, {"AP", "RE", "FE"});
    const QVariant mod = c.session.scalar("SELECT KARVO_PEC.SQ_MODIFICA_OC.NEXTVAL FROM DUAL");
    c.session.execute(
        "INSERT INTO KARVO_PEC.MODIFICA_OC (ID_MODIFICA_OC, ID_ORDEM_COMPRA_GADO, DATA, USUARIO, SITUACAO) "
        "VALUES (:M, :ID, SYSDATE, USER, 'P')",
        {{"M", mod}, {"ID", id}});
    c.session.execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET ID_MODIFICA_OC = :M WHERE ID_ORDEM_COMPRA_GADO = :ID",
                      {{"M", mod}, {"ID", id}});
    return {};
}

const QString kPkg = QStringLiteral("KARVO_PEC.PKG_ORDEM_COMPRA_GADO.");

// GERA_APROV_MODIFICACAO_OC(order): the order's pending change request is
// submitted for approval (SITUACAO 'A').
QVariant geraAprovModificacao(CallContext& c) {
    c.session.execute(
        "UPDATE KARVO_PEC.MODIFICA_OC SET SITUACAO = 'A' WHERE ID_MODIFICA_OC = "
        "(SELECT ID_MODIFICA_OC FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O)",
        {{"O", numberArg(c.arg(0))}});
    return {};
}

// GERAR_LOTE_ABATE_PRECO_LOTE(lot): the lot's live-weight rows from its farm
// weight. Condemnation rows keep their heads and weight; the rest of the lot
// is one row per species: its heads are the lot's weighings of the species
// (without weighings, the lot's pen heads shared in the proportion of the
// order's items, or the items' heads when the lot has no pen either), less
// the condemned ones. The rest of the farm weight is shared by heads (to the
// gram, the last row takes what is left), the negotiated yield is the rows'
// yield (100 when empty) and the net weight the weight at that yield less the
// row's weight discount. An existing row of the species keeps its prices,
// discounts and note species; rows of species the lot no longer has lose
// their heads.
QVariant gerarLoteAbatePrecoLote(CallContext& c) {
    Session& s = c.session;
    const QVariant lote = numberArg(c.arg(0));
    const QVariant rendimento = s.scalar(
        "SELECT NVL(RENDIMENTO_NEGOCIADO, 100) FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", lote}});
    const double pesoFazenda =
        s.scalar("SELECT NVL(PESO_FAZENDA, 0) FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", lote}})
            .toDouble() -
        s.scalar(
             "SELECT NVL(SUM(PESO), 0) FROM KARVO_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :L AND TIPO_PESO = 'V' "
             "AND ID_LOTE_ABATE_PRECO_CONDENACAO IS NOT NULL",
             {{"L", lote}})
            .toDouble();
    struct Item {
        QVariant especie, preco;
        int cabecas;
    };
    std::vector<Item> itens;
    auto le = [&](const QString& sql) {
        itens.clear();
        auto q = s.prepare(sql);
        q->bind("L", lote);
        q->execute();
        while (q->next()) itens.push_back({q->value(0), q->value(2), q->value(1).toInt()});
    };
    le("SELECT C.ID_ESPECIE_GADO, COUNT(*), (SELECT MIN(I.VALOR_ARROBA) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO I, "
       "KARVO_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = :L AND I.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
       "AND I.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO) FROM KARVO_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = :L "
       "GROUP BY C.ID_ESPECIE_GADO ORDER BY C.ID_ESPECIE_GADO");
    if (itens.empty()) {
        le("SELECT I.ID_ESPECIE_GADO, SUM(NVL(I.QUANTIDADE, 0)), MIN(I.VALOR_ARROBA) "
           "FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO I, KARVO_PEC.LOTE_ABATE L "
           "WHERE L.ID_LOTE_ABATE = :L AND I.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
           "GROUP BY I.ID_ESPECIE_GADO ORDER BY I.ID_ESPECIE_GADO");
        const int currais =
            s.scalar("SELECT NVL(SUM(QUANTIDADE), 0) FROM KARVO_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE = :L",
                     {{"L", lote}})
                .toInt();
        int soma = 0;
        for (const Item& it : itens) soma += it.cabecas;
        if (currais > 0 && soma > 0) {
            int resto = currais;
            for (size_t i = 0; i < itens.size(); ++i) {
                const int n = i + 1 == itens.size() ? resto
                                                    : int(std::lround(double(currais) * itens[i].cabecas / soma));
                itens[i].cabecas = n;
                resto -= n;
            }
        }
    }
    int total = 0;
    for (Item& it : itens) {
        it.cabecas -= s.scalar(
                           "SELECT NVL(SUM(P.QUANTIDADE), 0) FROM KARVO_PEC.LOTE_ABATE_PRECO P "
                           "LEFT JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = "
                           "P.ID_CLASSIFICACAO_PESAGEM WHERE P.ID_LOTE_ABATE = :L AND P.TIPO_PESO = 'V' "
                           "AND P.ID_LOTE_ABATE_PRECO_CONDENACAO IS NOT NULL "
                           "AND NVL(C.ID_ESPECIE_GADO, P.ID_ESPECIE_GADO_NOTA) = :E",
                           {{"L", lote}, {"E", it.especie}})
                          .toInt();
        total += std::max(it.cabecas, 0);
    }
    s.execute(
        "UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET QUANTIDADE = 0, QUANTIDADE_ACERTO = 0, PESO = 0, PESO_LIQUIDO = 0 "
        "WHERE ID_LOTE_ABATE = :L AND TIPO_PESO = 'V' AND ID_LOTE_ABATE_PRECO_CONDENACAO IS NULL",
        {{"L", lote}});
    double restante = pesoFazenda;
    for (size_t i = 0; i < itens.size(); ++i) {
        const Item& it = itens[i];
        if (it.cabecas <= 0) continue;
        const double peso = i + 1 == itens.size() || total == 0
                                ? restante
                                : std::round(pesoFazenda * it.cabecas / total * 1000.0) / 1000.0;
        restante -= peso;
        const QVariant classe = s.scalar(
            "SELECT MIN(C.ID_CLASSIFICACAO_PESAGEM) FROM KARVO_PEC.CLASSIFICACAO_PESAGEM C, KARVO_PEC.LOTE_ABATE L, "
            "KARVO_PEC.ORDEM_COMPRA_GADO O WHERE L.ID_LOTE_ABATE = :L AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
            "AND C.ID_ESPECIE_GADO = :E AND NVL(C.ATIVO, 1) = 1 AND NVL(C.CODIGO_EMPRESA, O.CODIGO_EMPRESA) = O.CODIGO_EMPRESA",
            {{"L", lote}, {"E", it.especie}});
        const QVariant id = s.scalar(
            "SELECT MIN(P.ID_LOTE_ABATE_PRECO) FROM KARVO_PEC.LOTE_ABATE_PRECO P "
            "LEFT JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM "
            "WHERE P.ID_LOTE_ABATE = :L AND P.TIPO_PESO = 'V' AND P.ID_LOTE_ABATE_PRECO_CONDENACAO IS NULL "
            "AND NVL(C.ID_ESPECIE_GADO, P.ID_ESPECIE_GADO_NOTA) = :E",
            {{"L", lote}, {"E", it.especie}});
        const Params p{{"N", it.cabecas}, {"P", peso}, {"R", rendimento}};
        if (!id.isNull()) {
            Params u = p;
            u.emplace_back("ID", id);
            s.execute(
                "UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET QUANTIDADE = :N, QUANTIDADE_ACERTO = :N, PESO = :P, "
                "PERCENTUAL_APROVEITAMENTO = :R, PESO_LIQUIDO = ROUND((:P - :P * NVL(DESCONTO, 0) / 100) * :R / 100 "
                "- NVL(DESCONTO_PESO, 0), 3) WHERE ID_LOTE_ABATE_PRECO = :ID",
                u);
            continue;
        }
        Params n = p;
        for (auto& kv : Params{{"L", lote}, {"E", it.especie}, {"C", classe}, {"V", it.preco}}) n.push_back(kv);
        s.execute(
            "INSERT INTO KARVO_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO_NOTA, "
            "ESPECIE_PAUTA, ID_CLASSIFICACAO_PESAGEM, TIPO_PESO, QUANTIDADE, QUANTIDADE_ACERTO, PESO, DESCONTO, "
            "DESCONTO_PESO, PERCENTUAL_APROVEITAMENTO, PESO_LIQUIDO, VALOR_UNITARIO, VALOR_UNITARIO_ORIGINAL) VALUES "
            "(KARVO_PEC.SQ_LOTE_ABATE_PRECO.NEXTVAL, :L, :E, :E, :C, 'V', :N, :N, :P, 0, 0, :R, ROUND(:P * :R / 100, 3), "
            "NVL(:V, 0), :V)",
            n);
    }
    return {};
}

// Rule of ATUALIZA_ORDEM_COMPRA_REPROC(order, slaughter date, embarkation
// date, purchase authority): the order and its lots not yet closed in the
// slaughter move to the new slaughter day; with the purchase authority on,
// the payment lines take the company's available cash again.
QVariant atualizaReproc(CallContext& c) {
    const QVariant ordem = numberArg(c.arg(0));
    if (c.arg(1).isNull() || c.arg(2).isNull())
        raiseApplicationError(20001, QString::fromUtf8("Datas de abate e embarque são obrigatórias."));
    if (c.session
            .scalar("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", ordem}})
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

QString id(const QVariant& v) { return v.toString(); }

// A purchase order's settlement-release flag, or ORA-20001 when there is no
// such purchase order.
int liberadoParaAcerto(CallContext& c, const QVariant& ordem) {
    auto q = c.session.prepare(
        "SELECT NVL(LIBERADO_PARA_ACERTO, 0) FROM KARVO_PEC.ORDEM_COMPRA_GADO "
        "WHERE ID_ORDEM_COMPRA_GADO = :O AND TIPO_REGISTRO = 'C'");
    q->bind("O", ordem);
    q->execute();
    if (!q->next()) recusa(QString::fromUtf8("Ordem de Compra %1 não encontrada.").arg(id(ordem)));
    return q->value(0).toInt();
}

// LIBERAR_ACERTO(order): accepts the settlement release of an order that is
// not released yet and holds its frozen indicators; the caller writes the
// release columns in the same transaction.
QVariant liberarAcerto(CallContext& c) {
    const QVariant ordem = numberArg(c.arg(0));
    if (liberadoParaAcerto(c, ordem) == 1)
        recusa(QString::fromUtf8("O acerto da Ordem de Compra %1 já está liberado.").arg(id(ordem)));
    if (c.session
            .scalar("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_GADO_INDICADOR WHERE ID_ORDEM_COMPRA_GADO = :O",
                    {{"O", ordem}})
            .toInt() == 0)
        recusa(QString::fromUtf8("A Ordem de Compra %1 não tem indicadores para o acerto.").arg(id(ordem)));
    return {};
}

// VINCULAR_ORDEM_RECEBIMENTO(order, receiving order): ID_ORDEM_RECEBIMENTO of
// the purchase order := the receiving order, which must exist and belong to
// no other order.
QVariant vincularOrdemRecebimento(CallContext& c) {
    const QVariant ordem = numberArg(c.arg(0));
    const QVariant recebimento = numberArg(c.arg(1));
    liberadoParaAcerto(c, ordem);
    if (c.session
            .scalar("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :R "
                    "AND TIPO_REGISTRO = 'R'",
                    {{"R", recebimento}})
            .toInt() == 0)
        recusa(QString::fromUtf8("Ordem de Recebimento %1 não encontrada.").arg(id(recebimento)));
    const QVariant outra = c.session.scalar(
        "SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO "
        "WHERE ID_ORDEM_RECEBIMENTO = :R AND ID_ORDEM_COMPRA_GADO <> :O",
        {{"R", recebimento}, {"O", ordem}});
    if (!outra.isNull())
        recusa(QString::fromUtf8("A Ordem de Recebimento %1 já está vinculada à Ordem de Compra %2.")
                   .arg(id(recebimento), id(outra)));
    c.session.execute(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET ID_ORDEM_RECEBIMENTO = :R WHERE ID_ORDEM_COMPRA_GADO = :O",
        {{"R", recebimento}, {"O", ordem}});
    return {};
}

// DESVINCULAR_ORDEM_RECEBIMENTO(order): ID_ORDEM_RECEBIMENTO emptied.
QVariant desvincularOrdemRecebimento(CallContext& c) {
    const QVariant ordem = numberArg(c.arg(0));
    liberadoParaAcerto(c, ordem);
    c.session.execute(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET ID_ORDEM_RECEBIMENTO = NULL WHERE ID_ORDEM_COMPRA_GADO = :O",
        {{"O", ordem}});
    return {};
}

}  // namespace

namespace packages::karvo_pec {

void registraPkgOrdemCompraGado() {
    const Routine rotinas[] = {
        {kPkg + "DESCRICAO_SITUACAO", true, 1, 1, {}, descricaoSituacao},
        {kPkg + "GERA_LOG_MODIFICAO_OC", false, 1, 1, {}, geraLogModificacao},
        {"KARVO_PEC.PKG_ORDEM_COMPRA_GADO.GERA_APROV_MODIFICACAO_OC", false, 1, 1, {}, geraAprovModificacao},
        {QStringLiteral("KARVO_PEC.PKG_ORDEM_COMPRA_GADO.GERAR_LOTE_ABATE_PRECO_LOTE"),
         false,
         1,
         1,
         {},
         gerarLoteAbatePrecoLote},
        {"KARVO_PEC.PKG_ORDEM_COMPRA_GADO.ATUALIZA_ORDEM_COMPRA_REPROC", false, 4, 4, {}, atualizaReproc},
        {QStringLiteral("KARVO_PEC.PKG_ORDEM_COMPRA_GADO.LIBERAR_ACERTO"), false, 1, 1, {}, liberarAcerto},
        {QStringLiteral("KARVO_PEC.PKG_ORDEM_COMPRA_GADO.VINCULAR_ORDEM_RECEBIMENTO"),
         false,
         2,
         2,
         {},
         vincularOrdemRecebimento},
        {QStringLiteral("KARVO_PEC.PKG_ORDEM_COMPRA_GADO.DESVINCULAR_ORDEM_RECEBIMENTO"),
         false,
         1,
         1,
         {},
         desvincularOrdemRecebimento},
    };
    registra(__FILE__, rotinas);
    // CALCULAR also takes the order's company.
    for (const Mudanca& m : kMudancas) {
        const int args = QLatin1String(m.rotina) == QLatin1String("CALCULAR") ? 2 : 1;
        registra(__FILE__, Routine{kPkg + QString::fromUtf8(m.rotina), false, args, args, {}, muda(m)});
    }
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
