// KARVO_FIN.PKG_SERASA_PEFIN_ITEM: the items of a credit-bureau remittance.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN(item): a temporary receivable title
// for the item's slip (its company, number, our number, due date, value and
// collection kind; the client, bank and account of the item's first title), recorded
// in the item's SEQUENCIAL_TITULO_GERADO; returns its key.
QVariant geraBoletoPefin(CallContext& c) {
    Session& s = c.session;
    // The item key is kept as a parameter list because the closing UPDATE binds the same entry,
    // i[0], that the query binds here by hand.
    const Params i{{QStringLiteral("I"), packages::numberArg(c.arg(0))}};
    // Gives one row per document of the item, oldest document key first, and only the first row is
    // read. The bank is the collection kind's, else the title's. The account must belong to that
    // bank: with a title at bank 1, account 10, and a kind at bank 2 whose default account is 20,
    // the slip gets bank 2 and account 20; a kind without a bank leaves 1 and 10. A title without
    // a bank also takes the default account of the kind's bank.
    auto q = s.prepare(QStringLiteral(
        "SELECT PI.CODIGO_EMPRESA, PI.NUMERO_TITULO, PI.NUMERO_TITULO_BANCO, PI.DATA_EMISSAO, PI.DATA_VENCIMENTO, "
        "       PI.VALOR_BOLETO, PI.ID_ESPECIE_COBRANCA, T.CODIGO_CLIENTE, NVL(EC.CODIGO_BANCO, T.CODIGO_BANCO), "
        "       CASE WHEN EC.CODIGO_BANCO IS NULL OR EC.CODIGO_BANCO = T.CODIGO_BANCO THEN T.SEQUENCIAL_CONTA_CORRENTE "
        "            ELSE B.SEQUENCIAL_CONTA_CORRENTE END, T.CODIGO_EMPENHO, T.SEQUENCIAL_ESPECIE_TITULO "
        "  FROM KARVO_FIN.SERASA_PEFIN_ITEM PI "
        "  JOIN KARVO_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D ON D.ID_SERASA_PEFIN_ITEM = PI.ID_SERASA_PEFIN_ITEM "
        "  JOIN KARVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER "
        "  LEFT JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = PI.ID_ESPECIE_COBRANCA "
        "  LEFT JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = EC.CODIGO_BANCO "
        " WHERE PI.ID_SERASA_PEFIN_ITEM = :I ORDER BY D.ID_SERASA_PEFIN_ITEM_DOCUMENTO"));
    q->bind(QStringLiteral("I"), i[0].second);
    q->execute();
    // The inner joins give no row for an unknown item either, so it ends in this same error,
    // before a sequence number is drawn or anything is written.
    if (!q->next())
        raiseApplicationError(20021, QStringLiteral("GERA_BOLETO_PEFIN: item %1 sem títulos").arg(c.arg(0).toString()));
    // The twelve columns are copied in SELECT order, so v[k] is column k; a column added or moved
    // there shifts the bound and the indexes used in the INSERT.
    std::vector<QVariant> v;
    for (int k = 0; k < 12; ++k) v.push_back(q->value(k));
    q.reset();
    // Drawn ahead of the INSERT because the item's link and the return value need the same key.
    const QVariant novo = s.scalar(QStringLiteral("SELECT KARVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL"));
    // One value fills both company columns and one due date both due date columns. A Null issue
    // date becomes today, and the title starts with nothing received.
    s.execute(QStringLiteral(
                  "INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                  "    NUMERO_TITULO, NUMERO_TITULO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, "
                  "    VALOR_RECEBIDO, ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, "
                  "    CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, MANUAL, USUARIO_CRIACAO, "
                  "    DATA_CRIACAO) "
                  "VALUES (:N, :E, :E, :NUMERO, :NOSSO, NVL(:EMISSAO, TRUNC(SYSDATE)), :VENCE, :VENCE, :VALOR, 0, :ESPECIE, "
                  "        :CLIENTE, :BANCO, :CONTA, :EMPENHO, :ESPECIE_TITULO, 1, 'D', 0, USER, SYSDATE)"),
              {{QStringLiteral("N"), novo},
               {QStringLiteral("E"), v[0]},
               {QStringLiteral("NUMERO"), v[1]},
               {QStringLiteral("NOSSO"), v[2]},
               {QStringLiteral("EMISSAO"), v[3]},
               {QStringLiteral("VENCE"), v[4]},
               {QStringLiteral("VALOR"), v[5]},
               {QStringLiteral("ESPECIE"), v[6]},
               {QStringLiteral("CLIENTE"), v[7]},
               {QStringLiteral("BANCO"), v[8]},
               {QStringLiteral("CONTA"), v[9]},
               {QStringLiteral("EMPENHO"), v[10]},
               {QStringLiteral("ESPECIE_TITULO"), v[11]}});
    // Replaces any key already there, so the item points at the title of the latest call.
    s.execute(QStringLiteral("UPDATE KARVO_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = :N WHERE ID_SERASA_PEFIN_ITEM = :I"),
              {{QStringLiteral("N"), novo}, i[0]});
    return novo;
}

}  // namespace

namespace packages::karvo_fin {

void registraPkgSerasaPefinItem() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN"), true, 1, 1, {}, geraBoletoPefin},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
