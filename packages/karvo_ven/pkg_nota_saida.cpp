// KARVO_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(shipment, order): undoes the
// billing of an order on a shipment. Rule: the order's generated notes
// (SITUACAO 'G') on the shipment go, with their items, tax lines, shipment
// items, receivable titles and the titles' links; the batches given to those
// items are free again (DISTRIBUIDO 0, no item); the order is back to 'A'
// (approved). A title with an amount received refuses the undo (ORA-20001)
// before anything is written. Runs in the caller's transaction.
#include "package_args.h"
#include "registro.h"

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

}  // namespace

namespace packages::karvo_ven {

void registraPkgNotaSaida() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO"), false, 2, 2, {}, desfazerFaturamento},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
