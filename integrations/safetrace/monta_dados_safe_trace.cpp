/*
 * Builds the transfer objects of a waybill from the host database in steps that feed each other.
 * MontaDadosSafeTrace checks whether slaughter records exist, reads the matching orders, then
 * fills each order in turn. For an order, caixas adds the boxes and collects the distinct
 * production table ids behind them, and entradas uses those ids to fetch the carcass quarters.
 * Columns are read by position, so a SELECT list and the indexes that read it must change
 * together. A tax number or product code without digits makes numeroSafeTrace throw, which ends
 * the whole build.
 */
#include "integrations/safetrace/monta_dados_safe_trace.h"

#include <hostdb/hostdb.h>

#include <QDateTime>
#include <QStringList>

namespace integracao::safetrace {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
QString texto(const hostdb::Statement& q, int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); }
// A whole number as text ("12", not "12.0").
QString inteiro(const hostdb::Statement& q, int i) {
    // Numeric columns may arrive as floating point or as text. 12.0 gives "12", 12.5 keeps its own
    // text, text such as "007" becomes "7", and anything that is not a number passes through
    // unchanged.
    const QVariant v = q.value(i);
    if (v.isNull()) return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && d == double(qint64(d)) ? QString::number(qint64(d)) : v.toString();
}
// Only appends the suffix; the time itself is not converted. An empty date stays empty, so a
// missing value is not sent as a bare " UTC".
QString utc(const QString& data) { return data.isEmpty() ? QString() : data + QStringLiteral(" UTC"); }
// A date column as year-month-day, with the time when `hora`.
QString data(const hostdb::Statement& q, int i, bool hora) {
    const QVariant v = q.value(i);
    if (v.isNull()) return {};
    const QDateTime d = v.toDateTime();
    // A value that cannot be read as a date goes out as its own text instead of being dropped.
    if (!d.isValid()) return v.toString();
    return d.toString(hora ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
}

// The orders of the waybill, their company's SIF and the notice recipient.
const char* const kPedidos = R"(
SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, E.SIF, VP.DESTINATARIO_SAFE_TRACE
  FROM KARVO_VEN.PEDIDO P
  JOIN KARVO_VEN.PARAMETROS VP ON VP.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
 WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO
   AND (:PEDIDO = 0 OR P.SEQUENCIAL_PEDIDO = :PEDIDO)
   AND VP.INTEGRA_SAFE_TRACE = 1
   AND EXISTS (SELECT 1 FROM KARVO_FIN.CLIENTE A
                WHERE A.ATIVO_SAFE_TRACE = 1 AND NVL(A.CGC_MATRIZ, A.CGC) = NVL(C.CGC_MATRIZ, C.CGC))
 ORDER BY P.SEQUENCIAL_PEDIDO)";

// The boxes of one order: one per batch of its items' batches.
const char* const kCaixas = R"(
SELECT P.NUMERO_PEDIDO,
       NVL((SELECT MAX(PE.CODIGO_EAN) FROM KARVO_VEN.PRODUTO_EAN PE
             WHERE PE.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND PE.CODIGO_EMPRESA = P.CODIGO_EMPRESA
               AND PE.PADRAO = '13'), PR.CODIGO_BARRA),
       PR.DESCRICAO, IPL.PESO, LE.NUMERO_CAIXA, LE.DATA_PRODUCAO, LE.DATA_ABATE, LE.CODIGO_SIF,
       (SELECT MAX(OP.DATA_ABATE) FROM KARVO_PCP.ORDEM_PRODUCAO OP WHERE OP.ID_TABELA_PCP = LE.ID_TABELA_PCP),
       (SELECT MAX(OP.SIF) FROM KARVO_PCP.ORDEM_PRODUCAO OP WHERE OP.ID_TABELA_PCP = LE.ID_TABELA_PCP),
       IRP.DATA_ABATE, IRP.SIF,
       LE.ID_ITEM_RECEPCAO_PRODUTO,
       (SELECT MAX(NS.NOTA_SAIDA) FROM KARVO_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO),
       LE.ID_PALLET_EXPEDICAO, C.CGC, LE.ID_TABELA_PCP
  FROM KARVO_VEN.PEDIDO P
  JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  JOIN KARVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
  JOIN KARVO_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
  JOIN KARVO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = IPL.ID_LOTE_ENTRADA
  JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
  LEFT JOIN KARVO_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO
 WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO
   AND EXISTS (SELECT 1 FROM KARVO_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)
 ORDER BY IPL.ID_ITEM_PEDIDO_LOTE)";

// One part of the quarters' query. `origem` names the production table the
// weighings belong to (the order's own, or the intermediate product's that
// fed it) and `entidade` the property's entity.
QString parteQuarteios(const char* tabelas, const char* entidade) {
    // T is the production table being asked for and W the one whose weighings are read; the FROM
    // text passed in ties them together. Both halves of the union come from this one template, so
    // their columns cannot drift apart. The INSTR test looks for the id with a comma on each side:
    // in ",12,57," it finds 12 but not 2.
    return QString::fromUtf8(R"(
SELECT W.ID_TABELA_PCP NUMERO, LA.DATA DATA_ABATE, LA.SEQUENCIA LOTE_ABATE,
       RA.SEQUENCIA_ABATE, RA.SEXO, Q.BANDA, RA.NUMERO_DENTES, QC.DESCRICAO ACABAMENTO,
       CASE WHEN Q.BANDA = 1 THEN CP.PESO1 ELSE CP.PESO2 END PESO, PD.DATA_MOVIMENTO, PD.ID_PESAGEM_DESOSSA,
       F.DESCRICAO FAMILIA, EMP.SIF, EMP.RAZAO_SOCIAL, EMP.CGC, EMP.UF, EMP.CIDADE,
       PR.DESCRICAO PROPRIEDADE, PR.CNPJ_PROPRIEDADE, EN.NOME, EN.CPF_CNPJ, CI.UF UF_CIDADE, CI.NOME CIDADE_NOME,
       CI.LATITUDE, CI.LONGITUDE, PR.NIRF, PR.NUMERO_CAR, PR.ID_PROPRIEDADE_RURAL,
       (SELECT MAX(NP.NUMERO_NOTA) FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR NP
         WHERE NP.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO) NF_PRODUTOR,
       (SELECT MAX(G.NUMERO_GTA) FROM KARVO_PEC.GTA G
          JOIN KARVO_PEC.RECEBIMENTO_GADO RG ON RG.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO
         WHERE RG.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO) GTA,
       LQ.CODIGO_SIF SIF_DESOSSA,
       (SELECT MAX(GE.DESCRICAO) FROM KARVO_PEC.ITEM_RECEBIMENTO_GADO IR
          JOIN KARVO_PEC.RECEBIMENTO_GADO RG ON RG.ID_RECEBIMENTO_GADO = IR.ID_RECEBIMENTO_GADO
          JOIN KARVO_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = IR.ID_ESPECIE_GADO
          JOIN KARVO_PEC.GRUPO_ESPECIE GE ON GE.ID_GRUPO_ESPECIE = EG.ID_GRUPO_ESPECIE
         WHERE RG.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO) TIPO_PROTEINA
  FROM %1
  JOIN KARVO_PCP.ORDEM_PRODUCAO OPW ON OPW.ID_TABELA_PCP = W.ID_TABELA_PCP
  JOIN KARVO_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OPW.ID_ORDEM_PRODUCAO
  JOIN KARVO_PCP.LOTE_ENTRADA LQ ON LQ.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA
  JOIN KARVO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LQ.ID_LOTE_ENTRADA
  JOIN KARVO_PEC.REGISTRO_ABATE RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE
  JOIN KARVO_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = RA.ID_CARCACA_PESAGEM
  LEFT JOIN KARVO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA
  JOIN KARVO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE
  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO
  JOIN KARVO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL
  JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = %2
  LEFT JOIN KARVO_FIN.CEP CE ON CE.CEP = PR.CEP
  LEFT JOIN KARVO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE
  JOIN KARVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = O.CODIGO_EMPRESA
  LEFT JOIN KARVO_PCP.FAMILIA F ON F.ID_FAMILIA = W.ID_FAMILIA
 WHERE INSTR(:TABELAS, ',' || TO_CHAR(T.ID_TABELA_PCP) || ',') > 0)")
        .arg(QLatin1String(tabelas), QLatin1String(entidade));
}

// UNION, unlike UNION ALL, drops rows that are equal in every column. The final ORDER BY goes by
// position: 1 is the production table, 11 the deboning weighing and 6 the half of the carcass.
// Adding or moving a column in parteQuarteios means renumbering these as well as the reads in
// entradas.
QString sqlQuarteios() {
    // The order's own tables, and the smaller cuts deboned first into an
    // intermediate product whose table then fed the order's.
    return parteQuarteios("KARVO_PCP.TABELA_PCP T JOIN KARVO_PCP.TABELA_PCP W ON W.ID_TABELA_PCP = T.ID_TABELA_PCP",
                          "PR.ID_ENTIDADE") +
           QStringLiteral("\nUNION\n") +
           parteQuarteios(
               "KARVO_PCP.TABELA_PCP T JOIN KARVO_PCP.TABELA_PCP W ON W.ID_TABELA_PCP = T.ID_TABELA_PCP_ORIGEM",
               "O.ID_ENTIDADE_PROPRIETARIO") +
           QStringLiteral("\nORDER BY 1, 11, 6");
}

// Adds one caixa per row of kCaixas and reports in `tabelas` the production tables they came from.
// The query demands an outgoing invoice, so an order not yet invoiced gets no boxes and no tables.
void caixas(hostdb::Session& db, pedido& p, qint64 sequencialPedido, bool abate, QStringList& tabelas) {
    auto q = db.prepare(QString::fromUtf8(kCaixas));
    q->bind("PEDIDO", sequencialPedido);
    q->execute();
    while (q->next()) {
        caixa c;
        // The left() calls here and below cap the text at a fixed number of characters; longer
        // values are cut without an error.
        c.numeroPedido = inteiro(*q, 0).left(10);
        // The query prefers the product's standard EAN and falls back to its bar code. With
        // neither, the text is empty and numeroSafeTrace throws, naming this field.
        c.codigoProduto = numeroSafeTrace(texto(*q, 1).left(13), "codigoProduto");
        c.nomeProduto = texto(*q, 2).left(25);
        // A null weight converts to 0 and is written as "0.000".
        c.pesoLiquidoProduto = pesoSafeTrace(q->value(3).toDouble());
        c.idCaixa = texto(*q, 4).left(15);
        c.dataDesossa = utc(data(*q, 5, true));
        // With slaughter records in the database, the batch carries its own slaughter date and
        // SIF. Without them both may have to come from where the raw material entered.
        if (abate) {
            c.loteDesossa.inter = utc(data(*q, 6, false));
            c.sifFrigorifico = texto(*q, 7);
        } else {
            // A reception item on the batch marks received goods, whose date and SIF are in
            // columns 10 and 11. Otherwise the production order supplies them, in columns 8 and 9.
            const bool recebido = !q->value(12).isNull();
            QString abatido = data(*q, 6, false);
            // The batch's own slaughter date wins; the other source is asked only when it is
            // empty. The SIF has no such preference and comes straight from the chosen source.
            if (abatido.isEmpty()) abatido = data(*q, recebido ? 10 : 8, false);
            c.loteDesossa.inter = utc(abatido);
            c.sifFrigorifico = recebido ? texto(*q, 11) : texto(*q, 9);
        }
        c.numeroNota = inteiro(*q, 13);
        c.palete = inteiro(*q, 14);
        c.cnpjDestino = numeroSafeTrace(texto(*q, 15), "cnpjDestino");
        const QString tabela = inteiro(*q, 16);
        // Many boxes can share one table, so each id is kept once. A batch without a table adds
        // nothing, but its box is still sent.
        if (!tabela.isEmpty() && !tabelas.contains(tabela)) tabelas << tabela;
        p.caixas.push_back(std::move(c));
    }
}

// Appends one entrada per quarter row for the tables gathered by caixas. The caller skips this
// when there are none.
void entradas(hostdb::Session& db, pedido& p, const QStringList& tabelas) {
    auto q = db.prepare(sqlQuarteios());
    // The outer commas are part of the match: tables 12 and 57 are bound as ",12,57,", so the
    // first and last id are delimited like those in between.
    q->bind("TABELAS", u',' + tabelas.join(u',') + u',');
    q->execute();
    while (q->next()) {
        entrada e;
        e.numeroPedido = inteiro(*q, 0);
        e.dataAbate = utc(data(*q, 1, true));
        e.loteAbate = inteiro(*q, 2);
        e.sequencialAbateLote = inteiro(*q, 3);
        e.sexo = texto(*q, 4);
        e.idBanda = inteiro(*q, 5);
        // A null teeth count becomes 0, and the document then shows 0 instead of an empty element.
        e.qtdeDentes = q->value(6).toInt();
        e.acabamento = texto(*q, 7);
        // The query has already chosen the weight of this half: PESO1 for half 1, PESO2 for any
        // other.
        e.pesoCarcacaQuente = pesoSafeTrace(q->value(8).toDouble());
        e.dataDesossa = utc(texto(*q, 9));
        e.loteDesossa = inteiro(*q, 10);
        e.nomeQuarto = texto(*q, 11);
        e.sifFrigorifico = texto(*q, 12);
        e.razaosocialFrigorifico = texto(*q, 13);
        e.cnpjFrigorifico = numeroSafeTrace(texto(*q, 14), "cnpjFrigorifico");
        e.ufFrigorifico = texto(*q, 15);
        e.municipioFrigorifico = texto(*q, 16);
        e.nomePropriedade = texto(*q, 17);
        // A property without a tax number of its own is identified by its entity. Name and number
        // switch on the same test, so they describe the same holder; changing one condition alone
        // would pair one party's name with the other's number.
        const QString cnpjPropriedade = texto(*q, 18);
        e.razaoSocialPropriedade = cnpjPropriedade.isEmpty() ? texto(*q, 19) : e.nomePropriedade;
        e.cnpjPropriedade =
            numeroSafeTrace(cnpjPropriedade.isEmpty() ? texto(*q, 20) : cnpjPropriedade, "cnpjPropriedade");
        e.ufPropriedade = texto(*q, 21);
        e.municipioPropriedade = texto(*q, 22);
        e.latitudePropriedade = texto(*q, 23);
        e.longitudePropriedade = texto(*q, 24);
        e.nirfPropriedade = texto(*q, 25);
        e.CAR = texto(*q, 26);
        e.codPropriedade = inteiro(*q, 27);
        e.nfPropriedade = inteiro(*q, 28);
        e.GTA = inteiro(*q, 29);
        e.sifDesossa = texto(*q, 30);
        // This belongs to the order but is repeated on the quarter rows, so the last row read
        // decides it. An order without quarters leaves it empty.
        p.tipoProteina = texto(*q, 31);
        p.entradas.push_back(std::move(e));
    }
}

}  // namespace

romaneio MontaDadosSafeTrace(hostdb::Session& db, qint64 sequencialRomaneio, qint64 sequencialPedido) {
    // A plant without slaughter records debones bought-in raw material.
    const bool abate = !db.scalar(QStringLiteral("SELECT 1 FROM KARVO_PEC.REGISTRO_ABATE WHERE ROWNUM <= 1")).isNull();
    romaneio r;
    // Keeps the order's key beside the object being built, for the detail queries that run later.
    struct Ordem {
        qint64 sequencial;
        pedido p;
    };
    // The orders are read to the end inside this block, so their statement is released before the
    // queries for boxes and quarters start on the same session.
    std::vector<Ordem> ordens;
    {
        auto q = db.prepare(QString::fromUtf8(kPedidos));
        q->bind("ROMANEIO", sequencialRomaneio);
        // The value 0 switches the order filter off in the SQL. The parameter occurs twice there
        // but is bound once, by name.
        q->bind("PEDIDO", sequencialPedido);
        q->execute();
        while (q->next()) {
            Ordem o{q->value(0).toLongLong(), {}};
            o.p.sequencialPedido = o.sequencial;
            o.p.numeroPedido = inteiro(*q, 1);
            o.p.sifFrigorifico = texto(*q, 2);
            o.p.emailRetorno = texto(*q, 3);
            o.p.siglaWebService = u8("SAFETRACE");
            ordens.push_back(std::move(o));
        }
    }
    for (Ordem& o : ordens) {
        QStringList tabelas;
        caixas(db, o.p, o.sequencial, abate, tabelas);
        // Without tables the bound list would be ",,", which matches no id, so the query is
        // skipped. The order is still added, with its lists possibly empty.
        if (!tabelas.isEmpty()) entradas(db, o.p, tabelas);
        r.pedidos.push_back(std::move(o.p));
    }
    return r;
}

}  // namespace integracao::safetrace
