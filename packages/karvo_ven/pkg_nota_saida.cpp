// KARVO_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(shipment, order): undoes the
// billing of an order on a shipment. Rule: the order's generated notes
// (SITUACAO 'G') on the shipment go, with their items, tax lines, shipment
// items, receivable titles and the titles' links; the batches given to those
// items are free again (DISTRIBUIDO 0, no item); the order is back to 'A'
// (approved). A title with an amount received refuses the undo (ORA-20001)
// before anything is written. Runs in the caller's transaction.
//
// KARVO_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(note): the note's tax lines from its
// product items, in place of those it had. Rule: per operation code, ICMS
// rate and base reduction of the items, one ICMS line (tax 1) whose base is
// the items' totals (as the note shows them, by its company's kind) less the
// reduction, ROUND(…, 2), and whose tax is the base at the rate, ROUND(…, 2):
// taxation 1 "Tributado" with a rate, 2 "Isentas" without. Per operation
// code, the items' ICMS substitution (tax 1, taxation 5) and IPI (tax 2,
// taxation 1) lines, with the sums of their bases and values and the highest
// rate, where the items carry a value. Runs in the caller's transaction.
//
// KARVO_VEN.PKG_NOTA_SAIDA.GERA_TITULO(note, agent, collection kind, condition): the
// note's receivable titles. Rule: one title per instalment of the payment
// condition (KARVO_VEN.PARCELA_CONDICAO by its days; a condition without
// instalments is one title due on the issue day), due on the note's issue day
// plus the days; the note's total is split to the cent and the remainder falls
// on the last; each title has the note's company, client, issue day, index
// (1 without), the agent, the collection kind with its title kind and
// commitment, number note + "/" + instalment, origin 'F', the note and its
// shipment, and a link row to the note and its order. A note that has titles
// already (ORA-20003) or no value (ORA-20004) refuses before any write.
//
// KARVO_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(note): the note's weights from its
// items. Rule: net weight the sum of the items' weights, an item without
// weight counting its quantity times its product's gross weight; gross
// weight the sum of the quantities times the products' gross weights, never
// below the net weight.
#include "package_args.h"
#include "registro.h"
#include "total_item_saida.h"

#include <vector>

namespace hostdb {
namespace {

using packages::numberArg;

QVariant desfazerFaturamento(CallContext& c) {
    const Params p{{QStringLiteral("R"), numberArg(c.arg(0))}, {QStringLiteral("P"), numberArg(c.arg(1))}};
    const QString notas = QStringLiteral(
        "SELECT SEQUENCIAL_NOTA_SAIDA FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :R "
        "AND SEQUENCIAL_PEDIDO = :P AND SITUACAO = 'G'");
    const QString titulos =
        QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER "
                       "WHERE SEQUENCIAL_NOTA_SAIDA IN (%1)")
            .arg(notas);
    if (c.session.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER "
                                        "IN (%1) AND (NVL(VALOR_RECEBIDO, 0) > 0 OR DATA_BAIXA IS NOT NULL)")
                             .arg(titulos),
                         p)
            .toInt() > 0)
        raiseApplicationError(20001, QStringLiteral("Faturamento não pode ser desfeito: há título a receber com valor "
                                                    "recebido."));
    c.session.execute(QStringLiteral("UPDATE KARVO_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL "
                                     "WHERE ID_ITEM_SAIDA_PRODUTO IN (SELECT ID_ITEM_SAIDA_PRODUTO FROM "
                                     "KARVO_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA IN (%1))")
                          .arg(notas),
                      p);
    // The titles are known by their links, which go first (they hold a
    // foreign key to their title).
    auto q = c.session.prepare(titulos);
    for (const auto& [nome, valor] : p) q->bind(nome, valor);
    q->execute();
    QList<QVariant> lista;
    while (q->next()) lista << q->value(0);
    c.session.execute(
        QStringLiteral("DELETE FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA IN (%1)").arg(notas),
        p);
    for (const QVariant& t : lista)
        c.session.execute(QStringLiteral("DELETE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                          {{QStringLiteral("T"), t}});
    for (const char* tabela : {"KARVO_VEN.ITEM_ROMANEIO", "KARVO_VEN.ITEM_SAIDA_PRODUTO", "KARVO_FIS.TRIBUTACAO_SAIDA"})
        c.session.execute(QStringLiteral("DELETE FROM %1 WHERE SEQUENCIAL_NOTA_SAIDA IN (%2)")
                              .arg(QLatin1String(tabela), notas),
                          p);
    c.session.execute(QStringLiteral("DELETE FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :R "
                                     "AND SEQUENCIAL_PEDIDO = :P AND SITUACAO = 'G'"),
                      p);
    c.session.execute(QStringLiteral("UPDATE KARVO_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = :P"),
                      {p[1]});
    return {};
}

QVariant tributacao(CallContext& c) {
    const Params p{{QStringLiteral("N"), numberArg(c.arg(0))}};
    const QString ramo =
        c.session
            .scalar(QStringLiteral("SELECT E.RAMO_ATIVIDADE FROM KARVO_MAT.NOTA_SAIDA N JOIN KARVO_FIS.EMPRESA E "
                                   "ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA WHERE N.SEQUENCIAL_NOTA_SAIDA = :N"),
                    p)
            .toString();
    const bool frig = ramo == u"FRIG" || ramo == u"SOAP";
    c.session.execute(QStringLiteral("DELETE FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"), p);
    const QString itens = QStringLiteral(" FROM KARVO_VEN.ITEM_SAIDA_PRODUTO I JOIN KARVO_VEN.PRODUTO P "
                                         "ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_NOTA_SAIDA = :N ");
    struct Linha {
        QVariant natureza, tipo, tributacao, base, aliquota, imposto;
    };
    std::vector<Linha> linhas;
    auto le = [&](const QString& sql, auto monta) {
        auto q = c.session.prepare(sql);
        q->bind(QStringLiteral("N"), p[0].second);
        q->execute();
        while (q->next()) monta(*q);
    };
    le(QStringLiteral("SELECT NATUREZA, ALIQUOTA, BASE, ROUND(BASE * ALIQUOTA / 100, 2) FROM (SELECT "
                      "I.CODIGO_NATUREZA_OPERACAO NATUREZA, NVL(I.ALIQUOTA_ICMS, 0) ALIQUOTA, "
                      "ROUND(SUM(%1) * (100 - NVL(I.ALIQUOTA_REDUCAO, 0)) / 100, 2) BASE")
               .arg(packages::karvo_ven::TotalItemSaida(frig)) +
           itens +
           QStringLiteral("GROUP BY I.CODIGO_NATUREZA_OPERACAO, NVL(I.ALIQUOTA_ICMS, 0), NVL(I.ALIQUOTA_REDUCAO, 0)) "
                          "ORDER BY 1, 2"),
       [&](Statement& q) {
           const double aliquota = q.value(1).toDouble();
           linhas.push_back({q.value(0), 1, aliquota > 0 ? 1 : 2, q.value(2), aliquota, q.value(3)});
       });
    le(QStringLiteral("SELECT I.CODIGO_NATUREZA_OPERACAO, SUM(NVL(I.BASE_ICMS_SUBSTITUICAO, 0)), "
                      "MAX(NVL(I.ALIQUOTA_ICMS_SUBSTITUICAO, 0)), SUM(NVL(I.VALOR_ICMS_SUBSTITUICAO, 0))") +
           itens + QStringLiteral("GROUP BY I.CODIGO_NATUREZA_OPERACAO HAVING SUM(NVL(I.VALOR_ICMS_SUBSTITUICAO, 0)) > 0 "
                                  "ORDER BY 1"),
       [&](Statement& q) { linhas.push_back({q.value(0), 1, 5, q.value(1), q.value(2), q.value(3)}); });
    le(QStringLiteral("SELECT I.CODIGO_NATUREZA_OPERACAO, SUM(NVL(I.BASE_CALCULO_IPI, 0)), MAX(NVL(I.ALIQUOTA_IPI_NFE, 0)), "
                      "SUM(NVL(I.VALOR_IPI_NFE, 0))") +
           itens + QStringLiteral("GROUP BY I.CODIGO_NATUREZA_OPERACAO HAVING SUM(NVL(I.VALOR_IPI_NFE, 0)) > 0 ORDER BY 1"),
       [&](Statement& q) { linhas.push_back({q.value(0), 2, 1, q.value(1), q.value(2), q.value(3)}); });
    for (const Linha& l : linhas)
        c.session.execute(
            QStringLiteral("INSERT INTO KARVO_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                           "IMPOSTO_DEBITADO) VALUES (KARVO_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, :N, :T, :TR, :NAT, :B, :A, :I)"),
            {p[0], {QStringLiteral("T"), l.tipo}, {QStringLiteral("TR"), l.tributacao}, {QStringLiteral("NAT"), l.natureza},
             {QStringLiteral("B"), l.base}, {QStringLiteral("A"), l.aliquota}, {QStringLiteral("I"), l.imposto}});
    return {};
}

QVariant geraTitulo(CallContext& c) {
    const QVariant nota = numberArg(c.arg(0)), agente = numberArg(c.arg(1)), especie = numberArg(c.arg(2)),
                   condicao = numberArg(c.arg(3));
    auto n = c.session.prepare(QStringLiteral(
        "SELECT CODIGO_EMPRESA, CODIGO_CLIENTE, NVL(VALOR_TOTAL, 0), DATA_EMISSAO, NVL(CODIGO_INDICE, 1), NOTA_SAIDA, "
        "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"));
    n->bind(QStringLiteral("N"), nota);
    n->execute();
    if (!n->next()) raiseApplicationError(20004, QStringLiteral("Nota fiscal de saída não encontrada."));
    std::vector<QVariant> nv;
    for (int i = 0; i < 8; ++i) nv.push_back(n->value(i));
    if (c.session.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER "
                                        "WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                         {{QStringLiteral("N"), nota}})
            .toInt() > 0)
        raiseApplicationError(20003, QStringLiteral("A nota já possui títulos a receber."));
    const qint64 total = qRound64(nv[2].toDouble() * 100);
    if (total <= 0) raiseApplicationError(20004, QStringLiteral("A nota não tem valor para gerar títulos."));
    auto e = c.session.prepare(QStringLiteral(
        "SELECT SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E"));
    e->bind(QStringLiteral("E"), especie);
    e->execute();
    QVariant especieTitulo, empenho;
    if (e->next()) {
        especieTitulo = e->value(0);
        empenho = e->value(1);
    }
    auto d = c.session.prepare(QStringLiteral("SELECT QUANTIDADE_DIAS FROM KARVO_VEN.PARCELA_CONDICAO "
                                              "WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :C "
                                              "ORDER BY QUANTIDADE_DIAS, SEQUENCIAL_PARCELA_CONDICAO"));
    d->bind(QStringLiteral("C"), condicao);
    d->execute();
    std::vector<int> dias;
    while (d->next()) dias.push_back(d->value(0).toInt());
    if (dias.empty()) dias.push_back(0);
    const qint64 parte = total / qint64(dias.size());
    for (size_t i = 0; i < dias.size(); ++i) {
        const qint64 centavos = i + 1 == dias.size() ? total - parte * qint64(dias.size() - 1) : parte;
        const QVariant titulo = c.session.scalar(QStringLiteral("SELECT KARVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL"));
        c.session.execute(
            QStringLiteral("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, VALOR, "
                           "VALOR_RECEBIDO, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, "
                           "CODIGO_INDICE, ORIGEM, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO) VALUES (:T, :E, :C, :R, :B, "
                           ":ET, :EMP, :V, 0, :NUM, TRUNC(:D), TRUNC(:D) + :DIAS, TRUNC(:D) + :DIAS, :I, 'F', :N, :ROM)"),
            {{QStringLiteral("T"), titulo},
             {QStringLiteral("E"), nv[0]},
             {QStringLiteral("C"), nv[1]},
             {QStringLiteral("R"), agente},
             {QStringLiteral("B"), especie},
             {QStringLiteral("ET"), especieTitulo},
             {QStringLiteral("EMP"), empenho},
             {QStringLiteral("V"), double(centavos) / 100},
             {QStringLiteral("NUM"), QStringLiteral("%1/%2").arg(nv[5].toString()).arg(i + 1)},
             {QStringLiteral("D"), nv[3]},
             {QStringLiteral("DIAS"), dias[i]},
             {QStringLiteral("I"), nv[4]},
             {QStringLiteral("N"), nota},
             {QStringLiteral("ROM"), nv[7]}});
        c.session.execute(
            QStringLiteral("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                           "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) "
                           "VALUES (KARVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :T, :N, :P)"),
            {{QStringLiteral("T"), titulo}, {QStringLiteral("N"), nota}, {QStringLiteral("P"), nv[6]}});
    }
    return {};
}

QVariant calculaPesoB(CallContext& c) {
    c.session.execute(
        QStringLiteral("UPDATE KARVO_MAT.NOTA_SAIDA N SET "
                       "PESO_LIQUIDO = (SELECT NVL(SUM(CASE WHEN NVL(I.PESO, 0) > 0 THEN I.PESO "
                       "ELSE NVL(I.QUANTIDADE, 0) * NVL(P.PESO_BRUTO, 0) END), 0) FROM KARVO_VEN.ITEM_SAIDA_PRODUTO I "
                       "JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                       "WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), "
                       "PESO_BRUTO = (SELECT GREATEST(NVL(SUM(NVL(I.QUANTIDADE, 0) * NVL(P.PESO_BRUTO, 0)), 0), "
                       "NVL(SUM(CASE WHEN NVL(I.PESO, 0) > 0 THEN I.PESO ELSE NVL(I.QUANTIDADE, 0) * NVL(P.PESO_BRUTO, 0) "
                       "END), 0)) FROM KARVO_VEN.ITEM_SAIDA_PRODUTO I "
                       "JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                       "WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) "
                       "WHERE N.SEQUENCIAL_NOTA_SAIDA = :N"),
        {{QStringLiteral("N"), numberArg(c.arg(0))}});
    return {};
}

}  // namespace

namespace packages::karvo_ven {

void registraPkgNotaSaida() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO"), false, 2, 2, {}, desfazerFaturamento},
        {QStringLiteral("KARVO_VEN.PKG_NOTA_SAIDA.TRIBUTACAO"), false, 1, 1, {}, tributacao},
        {QStringLiteral("KARVO_VEN.PKG_NOTA_SAIDA.GERA_TITULO"), false, 4, 4, {}, geraTitulo},
        {QStringLiteral("KARVO_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B"), false, 1, 1, {}, calculaPesoB},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
