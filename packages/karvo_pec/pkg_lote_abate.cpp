// KARVO_PEC.PKG_LOTE_ABATE: a slaughter lot. Its texts (pens, ranchers, ranches,
// observations, producer notes, the settlement due date), its rendering heads,
// the release and closing of its weighing, its place in the day's slaughter
// schedule and its release for billing. A release refuses with ORA-20001 what
// a change made meanwhile at another workstation would make wrong.
#include "package_args.h"
#include "karvo_pec/comum.h"
#include "registro.h"

#include <cmath>
#include <vector>

namespace hostdb {
namespace {

using packages::joinColumn;
using packages::numberArg;
using packages::karvo_pec::recusa;

const QString kSeparador = QStringLiteral(" / ");

// The receivings placed in a lot's pens.
const char* const kRecebimentosDoLote =
    "FROM KARVO_PEC.LOTE_ABATE_CURRAL LC, KARVO_PEC.ITEM_RECEBIMENTO_GADO IR, KARVO_PEC.RECEBIMENTO_GADO R ";
const char* const kLigacao =
    "WHERE LC.ID_LOTE_ABATE = :L AND IR.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO "
    "AND R.ID_RECEBIMENTO_GADO = IR.ID_RECEBIMENTO_GADO ";

// CURRAIS(lot[, mode]): the lot's pens, distinct, in their order, joined by ", ".
QVariant currais(CallContext& c) {
    return joinColumn(c.session,
                      "SELECT DISTINCT CURRAL FROM KARVO_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE = :L "
                      "AND CURRAL IS NOT NULL ORDER BY CURRAL",
                      {{"L", numberArg(c.arg(0))}}, QStringLiteral(", "));
}

// NOME_PECUARISTA_LOTE(lot): the owners of those receivings; Null without one.
QVariant nomePecuaristaLote(CallContext& c) {
    return joinColumn(c.session,
                      QStringLiteral("SELECT DISTINCT E.NOME %1, KARVO_VEN.ENTIDADE E %2"
                                     "AND E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO ORDER BY E.NOME")
                          .arg(QString::fromLatin1(kRecebimentosDoLote), QString::fromLatin1(kLigacao)),
                      {{"L", numberArg(c.arg(0))}}, kSeparador);
}

// PROPRIEDADE_RURAL_LOTE(lot): the ranches of those receivings.
QVariant propriedadeLote(CallContext& c) {
    return joinColumn(c.session,
                      QStringLiteral("SELECT DISTINCT P.DESCRICAO %1, KARVO_PEC.PROPRIEDADE_RURAL P %2"
                                     "AND P.ID_PROPRIEDADE_RURAL = R.ID_PROPRIEDADE_RURAL ORDER BY P.DESCRICAO")
                          .arg(QString::fromLatin1(kRecebimentosDoLote), QString::fromLatin1(kLigacao)),
                      {{"L", numberArg(c.arg(0))}}, kSeparador);
}

// OBSERVACAO_CURRAIS(lot): what the checkers noted at the receivings placed
// in the lot's pens, each distinct text once in the order of the receivings,
// joined by " / "; Null when none noted anything.
QVariant observacaoCurrais(CallContext& c) {
    auto q = c.session.prepare(QStringLiteral("SELECT R.OBSERVACAO %1%2AND TRIM(R.OBSERVACAO) IS NOT NULL "
                                              "ORDER BY R.ID_RECEBIMENTO_GADO")
                                   .arg(QString::fromLatin1(kRecebimentosDoLote), QString::fromLatin1(kLigacao)));
    q->bind("L", numberArg(c.arg(0)));
    q->execute();
    QStringList textos;
    while (q->next()) {
        const QString t = q->value(0).toString().trimmed();
        if (!textos.contains(t)) textos << t;
    }
    return textos.isEmpty() ? QVariant() : QVariant(textos.join(kSeparador));
}

// NOME_PECUARISTA(order): the order's rancher.
QVariant nomePecuarista(CallContext& c) {
    return c.session.scalar(
        "SELECT E.NOME FROM KARVO_PEC.ORDEM_COMPRA_GADO O, KARVO_VEN.ENTIDADE E WHERE O.ID_ORDEM_COMPRA_GADO = :O "
        "AND E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO",
        {{"O", numberArg(c.arg(0))}});
}

// PROPRIEDADE_RURAL(order): the order's ranch.
QVariant propriedade(CallContext& c) {
    return c.session.scalar(
        "SELECT P.DESCRICAO FROM KARVO_PEC.ORDEM_COMPRA_GADO O, KARVO_PEC.PROPRIEDADE_RURAL P "
        "WHERE O.ID_ORDEM_COMPRA_GADO = :O AND P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL",
        {{"O", numberArg(c.arg(0))}});
}

// NOTAS_FISCAIS(lot): the numbers of the producer notes of the lot's
// settlements that are not cancelled ("4101, 4102"); without them those that
// came with the lot, or, when none names the lot, those of the lot's order;
// Null when there are none.
QVariant notasFiscais(CallContext& ctx) {
    const QVariant lote = packages::numberArg(ctx.arg(0));
    if (lote.isNull()) return {};
    const QVariant acertadas = packages::joinColumn(
        ctx.session,
        QStringLiteral("SELECT DISTINCT NF.NUMERO_NOTA FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.ACERTO A, "
                       "KARVO_PEC.ACERTO_NOTA_FISCAL ANF, KARVO_PEC.NOTA_FISCAL_PRODUTOR NF "
                       "WHERE AL.ID_LOTE_ABATE = :LOTE AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0 "
                       "AND ANF.ID_ACERTO = A.ID_ACERTO AND NF.ID_NOTA_FISCAL_PRODUTOR = ANF.ID_NOTA_FISCAL_PRODUTOR "
                       "AND NF.NUMERO_NOTA IS NOT NULL ORDER BY NF.NUMERO_NOTA"),
        {{QStringLiteral("LOTE"), lote}}, QStringLiteral(", "));
    if (!acertadas.isNull()) return acertadas;
    const QVariant proprias = packages::joinColumn(
        ctx.session,
        QStringLiteral("SELECT DISTINCT NF.NUMERO_NOTA FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR NF "
                       " WHERE NF.ID_LOTE_ABATE = :LOTE AND NF.NUMERO_NOTA IS NOT NULL ORDER BY NF.NUMERO_NOTA"),
        {{QStringLiteral("LOTE"), lote}}, QStringLiteral(", "));
    if (!proprias.isNull()) return proprias;
    return packages::joinColumn(
        ctx.session,
        QStringLiteral("SELECT DISTINCT NF.NUMERO_NOTA FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR NF, KARVO_PEC.LOTE_ABATE L "
                       " WHERE L.ID_LOTE_ABATE = :LOTE AND NF.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
                       "   AND NF.NUMERO_NOTA IS NOT NULL ORDER BY NF.NUMERO_NOTA"),
        {{QStringLiteral("LOTE"), lote}}, QStringLiteral(", "));
}

// NOTAS_FISCAIS_ACERTO(settlement): the numbers of the producer notes linked
// to the settlement ("4101, 4102"), else of its own producer note; Null when
// it has none.
QVariant notasFiscaisAcerto(CallContext& ctx) {
    const QVariant acerto = packages::numberArg(ctx.arg(0));
    if (acerto.isNull()) return {};
    return packages::joinColumn(
        ctx.session,
        QStringLiteral(
            "SELECT DISTINCT NF.NUMERO_NOTA FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR NF "
            " WHERE NF.NUMERO_NOTA IS NOT NULL "
            "   AND (NF.ID_NOTA_FISCAL_PRODUTOR IN (SELECT ANF.ID_NOTA_FISCAL_PRODUTOR FROM KARVO_PEC.ACERTO_NOTA_FISCAL ANF "
            "                                        WHERE ANF.ID_ACERTO = :ID_ACERTO) "
            "     OR NF.ID_NOTA_FISCAL_PRODUTOR = (SELECT A.ID_NOTA_FISCAL_PRODUTOR FROM KARVO_PEC.ACERTO A "
            "                                       WHERE A.ID_ACERTO = :ID_ACERTO)) "
            " ORDER BY NF.NUMERO_NOTA"),
        {{QStringLiteral("ID_ACERTO"), acerto}}, QStringLiteral(", "));
}

QVariant vencimentoAcerto(CallContext& c) {
    const QVariant lote = numberArg(c.arg(0));
    const QVariant acerto = c.session.scalar(
        "SELECT MAX(P.DATA) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO P, KARVO_PEC.ACERTO A, KARVO_PEC.ACERTO_LOTE AL "
        "WHERE AL.ID_LOTE_ABATE = :L AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0 "
        "AND P.ID_ACERTO = A.ID_ACERTO",
        {{"L", lote}});
    if (!acerto.isNull()) return acerto;
    return c.session.scalar(
        "SELECT MAX(F.DATA) FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F, KARVO_PEC.LOTE_ABATE L "
        "WHERE L.ID_LOTE_ABATE = :L AND F.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO",
        {{"L", lote}});
}

// QUANTIDADE_GRAXARIA(lot): the lot's heads sent to the rendering plant,
// oxen and cows together.
QVariant quantidadeGraxaria(CallContext& c) {
    const QVariant v = c.session.scalar(
        "SELECT NVL(QTDE_GRAXA_BOI, 0) + NVL(QTDE_GRAXA_VACA, 0) FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
        {{"L", numberArg(c.arg(0))}});
    return v.isNull() ? QVariant(0) : v;
}

// The negotiated price of the order's item of a species; Null when none.
QVariant precoItem(Session& s, const QVariant& lote, const QVariant& especie) {
    return s.scalar(
        "SELECT MIN(I.VALOR_ARROBA) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO I, KARVO_PEC.LOTE_ABATE L "
        "WHERE L.ID_LOTE_ABATE = :L AND I.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND I.ID_ESPECIE_GADO = :E",
        {{"L", lote}, {"E", especie}});
}

// LIBERAR_PESAGEM(lot, company): the lot's weighings are released for the
// entry note. While the session generates lot prices (g_gerar_registros 1)
// the lot's dead-weight rows are rebuilt from them: one row per weight
// class, typification and quality, heads counted and both halves summed;
// a row that already exists keeps its prices, species and discounts, a new
// one takes the negotiated price of the order's item of the class's species.
// Rows no weighing falls into any more keep their prices with no heads and no
// weight (rows without heads are not shown); condemnation rows stay.
QVariant liberarPesagem(CallContext& c) {
    Session& s = c.session;
    const QVariant lote = numberArg(c.arg(0));
    s.execute("UPDATE KARVO_PEC.CARCACA_PESAGEM SET LIBERADO_ENTRADA = 1 WHERE ID_LOTE_ABATE = :L", {{"L", lote}});
    if (!packages::karvo_pec::gerandoRegistros(s)) return {};
    struct Grupo {
        QVariant classe, tipificacao, qualidade, especie;
        int cabecas;
        double peso;
    };
    std::vector<Grupo> grupos;
    {
        auto q = s.prepare(
            "SELECT C.ID_CLASSIFICACAO_PESAGEM, C.ID_TIPIFICACAO_GADO, C.ID_QUALIDADE_CARCACA, "
            "MIN(NVL(K.ID_ESPECIE_GADO, C.ID_ESPECIE_GADO)), COUNT(*), SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) "
            "FROM KARVO_PEC.CARCACA_PESAGEM C "
            "LEFT JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM K ON K.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM "
            "WHERE C.ID_LOTE_ABATE = :L "
            "GROUP BY C.ID_CLASSIFICACAO_PESAGEM, C.ID_TIPIFICACAO_GADO, C.ID_QUALIDADE_CARCACA "
            "ORDER BY 1, 2, 3");
        q->bind("L", lote);
        q->execute();
        while (q->next())
            grupos.push_back(
                {q->value(0), q->value(1), q->value(2), q->value(3), q->value(4).toInt(), q->value(5).toDouble()});
    }
    const QString chave = QStringLiteral(
        "ID_LOTE_ABATE = :L AND NVL(TIPO_PESO, 'M') = 'M' AND ID_LOTE_ABATE_PRECO_CONDENACAO IS NULL "
        "AND NVL(ID_CLASSIFICACAO_PESAGEM, -1) = NVL(:C, -1) AND NVL(ID_TIPIFICACAO_GADO, -1) = NVL(:T, -1) "
        "AND NVL(ID_QUALIDADE_CARCACA, -1) = NVL(:Q, -1)");
    s.execute(
        "UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET QUANTIDADE = 0, QUANTIDADE_ACERTO = 0, PESO = 0, PESO_LIQUIDO = 0 "
        "WHERE ID_LOTE_ABATE = :L AND NVL(TIPO_PESO, 'M') = 'M' AND ID_LOTE_ABATE_PRECO_CONDENACAO IS NULL",
        {{"L", lote}});
    for (const Grupo& g : grupos) {
        const Params p{{"L", lote},        {"C", g.classe},  {"T", g.tipificacao},
                       {"Q", g.qualidade}, {"N", g.cabecas}, {"P", g.peso}};
        const QVariant id = s.scalar("SELECT MIN(ID_LOTE_ABATE_PRECO) FROM KARVO_PEC.LOTE_ABATE_PRECO WHERE " + chave,
                                     p);
        if (!id.isNull()) {
            s.execute(
                "UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET QUANTIDADE = :N, QUANTIDADE_ACERTO = :N, PESO = :P, "
                "PESO_LIQUIDO = ROUND(:P - :P * NVL(DESCONTO, 0) / 100 - NVL(DESCONTO_PESO, 0), 3) "
                "WHERE ID_LOTE_ABATE_PRECO = :ID",
                {{"N", g.cabecas}, {"P", g.peso}, {"ID", id}});
            continue;
        }
        const QVariant preco = precoItem(s, lote, g.especie);
        s.execute(
            "INSERT INTO KARVO_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO_NOTA, "
            "ESPECIE_PAUTA, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, TIPO_PESO, QUANTIDADE, "
            "QUANTIDADE_ACERTO, PESO, PESO_LIQUIDO, VALOR_UNITARIO, VALOR_UNITARIO_ORIGINAL, DESCONTO) VALUES "
            "(KARVO_PEC.SQ_LOTE_ABATE_PRECO.NEXTVAL, :L, :E, :E, :C, :T, :Q, 'M', :N, :N, :P, :P, NVL(:V, 0), :V, 0)",
            {{"L", lote},
             {"E", g.especie},
             {"C", g.classe},
             {"T", g.tipificacao},
             {"Q", g.qualidade},
             {"N", g.cabecas},
             {"P", g.peso},
             {"V", preco}});
    }
    return {};
}

// ENCERRAR_PESAGEM(lot, company): the lot's weighing is closed now by the
// session's user; a lot closed already keeps its closing.
QVariant encerrarPesagem(CallContext& c) {
    c.session.execute(
        "UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = SYSDATE, USUARIO_ENCERRAMENTO = :U "
        "WHERE ID_LOTE_ABATE = :L AND DATA_ENCERRAMENTO IS NULL",
        {{"L", numberArg(c.arg(0))}, {"U", c.session.user()}});
    return {};
}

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

QString id(const QVariant& v) { return v.toString(); }

// The lot's release date, or ORA-20001 when there is no such lot.
QVariant liberacaoDoLote(CallContext& c, const QVariant& lote) {
    auto q = c.session.prepare("SELECT DATA_LIBERACAO_FAT, 1 FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L");
    q->bind("L", lote);
    q->execute();
    if (!q->next()) recusa(QString::fromUtf8("Lote de abate %1 não encontrado.").arg(id(lote)));
    return q->value(0);
}

// LIBERAR_FATURAMENTO(lot): DATA_LIBERACAO_FAT := now; a lot released already
// is refused. The released lot is billable (SITUACAO_LOTE 'C') and, not yet
// settled, whole (INTEGRAL 1), which billing's lot lists and valuation ask
// for; the order counts as released for billing (its own DATA_LIBERACAO_FAT,
// which the billing list asks for) from its first released lot.
QVariant liberarFaturamento(CallContext& c) {
    const QVariant lote = numberArg(c.arg(0));
    if (!liberacaoDoLote(c, lote).isNull())
        recusa(QString::fromUtf8("O lote %1 já está liberado para o faturamento.").arg(id(lote)));
    c.session.execute(
        "UPDATE KARVO_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = SYSDATE, SITUACAO_LOTE = 'C', "
        "INTEGRAL = NVL(INTEGRAL, 1) WHERE ID_LOTE_ABATE = :L",
        {{"L", lote}});
    c.session.execute(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET DATA_LIBERACAO_FAT = SYSDATE WHERE DATA_LIBERACAO_FAT IS NULL "
        "AND ID_ORDEM_COMPRA_GADO = (SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L)",
        {{"L", lote}});
    return {};
}

// DESFAZER_LIBERACAO_FATURAMENTO(lot): DATA_LIBERACAO_FAT emptied; refused
// for a lot not released or held by a settlement that is not cancelled.
QVariant desfazerLiberacaoFaturamento(CallContext& c) {
    const QVariant lote = numberArg(c.arg(0));
    if (liberacaoDoLote(c, lote).isNull())
        recusa(QString::fromUtf8("O lote %1 não está liberado para o faturamento.").arg(id(lote)));
    if (c.session
            .scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.ACERTO A WHERE AL.ID_LOTE_ABATE = :L "
                    "AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0",
                    {{"L", lote}})
            .toInt() > 0)
        recusa(QString::fromUtf8("O lote %1 pertence a um acerto e não pode ter a liberação desfeita.").arg(id(lote)));
    c.session.execute("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = NULL WHERE ID_LOTE_ABATE = :L",
                      {{"L", lote}});
    // The order's release goes with its last released lot.
    c.session.execute(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_GADO O SET DATA_LIBERACAO_FAT = NULL "
        "WHERE ID_ORDEM_COMPRA_GADO = (SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L) "
        "AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE L2 WHERE L2.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO "
        "AND (L2.DATA_LIBERACAO_FAT IS NOT NULL OR L2.DATA_LIBERACAO_FAT_WF IS NOT NULL))",
        {{"L", lote}});
    return {};
}

}  // namespace

namespace packages::karvo_pec {

void registraPkgLoteAbate() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.CURRAIS"), true, 1, 2, {}, currais},
        {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE"), true, 1, 1, {}, nomePecuaristaLote},
        {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE"), true, 1, 1, {}, propriedadeLote},
        {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA"), true, 1, 1, {}, nomePecuarista},
        {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.OBSERVACAO_CURRAIS"), true, 1, 1, {}, observacaoCurrais},
        {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL"), true, 1, 1, {}, propriedade},
        {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS"), true, 1, 1, {}, notasFiscais},
        {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS_ACERTO"), true, 1, 1, {}, notasFiscaisAcerto},
        {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.VENCIMENTO_ACERTO"), true, 1, 1, {}, vencimentoAcerto},
        {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.QUANTIDADE_GRAXARIA"), true, 1, 1, {}, quantidadeGraxaria},
        {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.LIBERAR_PESAGEM"), false, 2, 2, {}, liberarPesagem},
        {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.ENCERRAR_PESAGEM"), false, 2, 2, {}, encerrarPesagem},
        {"KARVO_PEC.PKG_LOTE_ABATE.ADIANTA_ABATE", false, 4, 4, {}, adiantaAbate},
        {"KARVO_PEC.PKG_LOTE_ABATE.RETARDA_ABATE", false, 4, 4, {}, retardaAbate},
        {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.LIBERAR_FATURAMENTO"), false, 1, 1, {}, liberarFaturamento},
        {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.DESFAZER_LIBERACAO_FATURAMENTO"),
         false,
         1,
         1,
         {},
         desfazerLiberacaoFaturamento},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
