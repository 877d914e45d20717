/*
 * Builds the SQL behind a manual item's export links and checks what is typed into them. The
 * look-up and the key exit of each note kind share one text fragment: exportadoDaEntrada supplies
 * the amount taken off an entry note, remessas the remittances that still have a balance. The
 * Pesquisa functions return a query for a dialog to run, while the Sai functions run theirs at
 * once and return the note's columns as a map. A refusal leaves as a RecusaNota exception carrying
 * the message and, where focus should move, the control's name. Nothing is cached between calls,
 * so each balance is the one the session sees at that moment.
 */
#include "invoices/item/item_exportacao.h"

#include <QStringList>

namespace invoices::exportacao {

namespace {

// The quantity already exported from entry note `nota` (of material `material`
// when given): links of printed outgoing notes and items of sales orders not
// cancelled.
QString exportadoDaEntrada(const QString& nota, const QString& material) {
    // Both arguments are column expressions of the enclosing query, not values:
    // PesquisaNotaEntrada passes T.SEQUENCIAL_NOTA_ENTRADA and I.CODIGO_MATERIAL, which correlates
    // the two sums with the outer row. Pass only constants here, because the text goes straight
    // into the statement. An empty material drops both material conditions and counts the exports
    // of the whole note.
    const QString mat = material.isEmpty() ? QString() : QStringLiteral(" AND E.CODIGO_MATERIAL = %1").arg(material);
    const QString matPedido = material.isEmpty() ? QString() : QStringLiteral(" AND X.CODIGO_MATERIAL = %1").arg(material);
    // The text starts with a minus sign because it is glued behind a quantity, as in
    // I.QUANTIDADE%1. Each sum needs its NVL: over no rows SUM gives Null, the balance would
    // become Null too, and a note never exported would fail the test for more than 0. With 100
    // bought, 30 on printed notes and 20 on orders, the expression is 100 - 30 - 20 = 50. An order
    // with a Null situation counts as open.
    return QStringLiteral(
               " - NVL((SELECT SUM(E.QUANTIDADE_EXPORTADA) FROM KARVO_MAT.ITEM_NOTA_EXPORTACAO E,"
               "               KARVO_MAT.ITEM_NOTA_SERVICO S, KARVO_MAT.NOTA_SAIDA NS"
               "         WHERE E.SEQUENCIAL_NOTA_ENTRADA = %1%2"
               "           AND S.SEQUENCIAL_ITEM_NOTA_SERVICO = E.SEQUENCIAL_ITEM_NOTA_SERVICO"
               "           AND NS.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA AND NS.SITUACAO = 'I'),0)"
               " - NVL((SELECT SUM(X.QUANTIDADE_EXPORTADA) FROM KARVO_VEN.ITEM_PEDIDO_EXPORTACAO X, KARVO_VEN.PEDIDO PE"
               "         WHERE X.SEQUENCIAL_NOTA_ENTRADA = %1%3"
               "           AND PE.SEQUENCIAL_PEDIDO = X.SEQUENCIAL_PEDIDO AND NVL(PE.SITUACAO,' ') <> 'C'),0)")
        .arg(nota, mat, matPedido);
}

// The remittances whose batch still has a balance, one row a note (restricted
// to :NOTA when `umaNota`).
QString remessas(hostdb::Session& s, bool umaNota) {
    // The inner query works out one balance per note item, the outer one drops items without
    // balance and adds up the rest. The unit is part of the grouping, so quantities in different
    // units are not added together. The NOT EXISTS leaves out a remittance as soon as one link
    // points to it, whichever item owns that link. SaiNotaRemessa reads these columns by position,
    // so a change to the select list must be carried over there.
    return QStringLiteral(
               "SELECT R.SEQUENCIAL_NOTA_SAIDA \"Chave\", R.DATA_EMISSAO \"Data Emissão\", R.ESPECIE \"Espécie\","
               "       R.SERIE \"Série\", R.NUMERO_DOCUMENTO \"Documento\", R.NOME_DEST \"Cliente\","
               "       SUM(R.SALDO) \"Qtde Lote\", R.UNIDADE \"Unidade Medida\""
               "  FROM (SELECT NS.SEQUENCIAL_NOTA_SAIDA, N.DATA_EMISSAO, N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO,"
               "               N.DEST_NOME NOME_DEST, I.UNIDADE,"
               "               KARVO_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE(NS.SEQUENCIAL_NOTA_SAIDA, P.CODIGO_MATERIAL, 0) SALDO"
               "          FROM KARVO_MAT.NOTA_SAIDA NS, KARVO_NFE.NOTA_FISCAL N, KARVO_NFE.ITEM_NOTA I, KARVO_VEN.PRODUTO P"
               "         WHERE N.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND N.SITUACAO = 'A'"
               "           AND I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND P.CODIGO_PRODUTO = I.CODIGO_PRODUTO"
               "           AND TRUNC(TO_NUMBER(I.CFOP)) IN (%1)%2"
               "           AND NOT EXISTS (SELECT 1 FROM KARVO_MAT.ITEM_NOTA_EXPORTACAO L"
               "                            WHERE L.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)) R"
               " WHERE R.SALDO > 0"
               " GROUP BY R.SEQUENCIAL_NOTA_SAIDA, R.DATA_EMISSAO, R.ESPECIE, R.SERIE, R.NUMERO_DOCUMENTO, R.NOME_DEST, R.UNIDADE")
        .arg(ListaCfopRemessaFormacaoLote(s), umaNota ? QStringLiteral(" AND NS.SEQUENCIAL_NOTA_SAIDA = :NOTA") : QString());
}

// Being [[noreturn]], it lets the checks run straight on: code after a refusal may rely on the
// condition having held, such as a row having been fetched.
[[noreturn]] void recusa(const QString& m, const QString& campo = {}) {
    throw RecusaNota(RecusaNota::Tipo::Erro, m, campo);
}

}  // namespace

// This statement and the next split the links of one item between two datasets by whether
// SEQUENCIAL_NOTA_SAIDA is Null, so a link shows in exactly one of them. The left joins keep a
// link visible even when its note or supplier row is not found. QUANTIDADE adds up the entry items
// of the link's material, since a note may list the same material more than once.
const char* const kSqlItemExportacao =
    "SELECT E.ID_ITEM_NOTA_EXPORTACAO, E.SEQUENCIAL_ITEM_NOTA_SERVICO, E.SEQUENCIAL_NOTA_ENTRADA, E.SEQUENCIAL_NOTA_SAIDA,\n"
    "       E.CODIGO_MATERIAL, E.QUANTIDADE_EXPORTADA, E.NUMERO_RE, T.ESPECIE, T.SERIE, T.NOTA_ENTRADA,\n"
    "       F.CODIGO_FORNECEDOR || ' - ' || F.RAZAO_SOCIAL FORNECEDOR, T.DATA_ENTRADA,\n"
    "       (SELECT SUM(I.QUANTIDADE) FROM KARVO_MAT.ITEM_ENTRADA I\n"
    "         WHERE I.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_MATERIAL = E.CODIGO_MATERIAL) QUANTIDADE\n"
    "  FROM KARVO_MAT.ITEM_NOTA_EXPORTACAO E\n"
    "  LEFT JOIN KARVO_MAT.NOTA_ENTRADA T ON T.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA\n"
    "  LEFT JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
    " WHERE E.SEQUENCIAL_ITEM_NOTA_SERVICO = :sequencial_item_nota_servico\n"
    "   AND E.SEQUENCIAL_NOTA_SAIDA IS NULL\n"
    " ORDER BY E.ID_ITEM_NOTA_EXPORTACAO";

// The balance function receives the link's own key as its third argument, where the look-up of
// remittances passes 0.
const char* const kSqlItemExportacaoSaida =
    "SELECT E.ID_ITEM_NOTA_EXPORTACAO, E.SEQUENCIAL_ITEM_NOTA_SERVICO, E.SEQUENCIAL_NOTA_ENTRADA, E.SEQUENCIAL_NOTA_SAIDA,\n"
    "       E.CODIGO_MATERIAL, E.QUANTIDADE_EXPORTADA, E.NUMERO_RE, N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO NOTA_SAIDA,\n"
    "       NS.CODIGO_CLIENTE || ' - ' || N.DEST_NOME CLIENTE, N.DATA_EMISSAO,\n"
    "       KARVO_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE(E.SEQUENCIAL_NOTA_SAIDA, E.CODIGO_MATERIAL,\n"
    "                                                       E.ID_ITEM_NOTA_EXPORTACAO) QUANTIDADE_LOTE\n"
    "  FROM KARVO_MAT.ITEM_NOTA_EXPORTACAO E\n"
    "  LEFT JOIN KARVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = E.SEQUENCIAL_NOTA_SAIDA\n"
    "  LEFT JOIN KARVO_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
    " WHERE E.SEQUENCIAL_ITEM_NOTA_SERVICO = :sequencial_item_nota_servico\n"
    "   AND E.SEQUENCIAL_NOTA_SAIDA IS NOT NULL\n"
    " ORDER BY N.DATA_EMISSAO, E.ID_ITEM_NOTA_EXPORTACAO";

// One insert serves both datasets. The note key left Null decides in which of the two selects the
// new row appears.
const char* const kInsertLink =
    "INSERT INTO KARVO_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_ITEM_NOTA_SERVICO,\n"
    "       SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE)\n"
    "VALUES (:ID_ITEM_NOTA_EXPORTACAO, :SEQUENCIAL_ITEM_NOTA_SERVICO, :SEQUENCIAL_NOTA_ENTRADA, :SEQUENCIAL_NOTA_SAIDA,\n"
    "        :CODIGO_MATERIAL, :QUANTIDADE_EXPORTADA, :NUMERO_RE)";
// The row is found by the OLD_ value of its key, and neither the key nor the owning item is
// updated, so an edit cannot move a link to another item.
const char* const kModifyLink =
    "UPDATE KARVO_MAT.ITEM_NOTA_EXPORTACAO SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,\n"
    "       SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL = :CODIGO_MATERIAL,\n"
    "       QUANTIDADE_EXPORTADA = :QUANTIDADE_EXPORTADA, NUMERO_RE = :NUMERO_RE\n"
    " WHERE ID_ITEM_NOTA_EXPORTACAO = :OLD_ID_ITEM_NOTA_EXPORTACAO";
const char* const kDeleteLink =
    "DELETE FROM KARVO_MAT.ITEM_NOTA_EXPORTACAO WHERE ID_ITEM_NOTA_EXPORTACAO = :OLD_ID_ITEM_NOTA_EXPORTACAO";

// The result is spliced into an IN list, which may not be empty in SQL, hence the "0" when no
// nature is flagged. Codes 10 and 20 give "10,20". The text is built from integers only, so no
// character data from the table reaches the statement.
QString ListaCfopRemessaFormacaoLote(hostdb::Session& s) {
    auto q = s.prepare(QStringLiteral("SELECT TO_NUMBER(CODIGO_NATUREZA_OPERACAO) FROM KARVO_MAT.NATUREZA_OPERACAO"
                                      " WHERE NVL(REMESSA_FORMACAO_LOTE,0) = 1"));
    q->execute();
    QStringList codigos;
    while (q->next()) codigos << QString::number(q->value(0).toLongLong());  // numbers only reach the text
    return codigos.isEmpty() ? QStringLiteral("0") : codigos.join(',');
}

QVariant MaterialProduto(hostdb::Session& s, const QString& codigoProduto) {
    return s.scalar(QStringLiteral("SELECT CODIGO_MATERIAL FROM KARVO_VEN.PRODUTO WHERE CODIGO_PRODUTO = :P"),
                    {{"P", codigoProduto}});
}

QString NotaNaoEncontrada() {
    return QStringLiteral("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por "
                          "favor verifique!");
}

namespace {
// The export registration is checked before the quantity, so with both missing the first message
// is about the R.E. With foca false the refusal carries no control name.
void checaComuns(const QVariant& numeroRe, double quantidade, bool foca) {
    if (numeroRe.isNull() || numeroRe.toString().trimmed().isEmpty())
        recusa(QStringLiteral("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!"),
               foca ? QStringLiteral("DBEditRE") : QString());
    if (quantidade <= 0)
        recusa(QStringLiteral("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"),
               foca ? QStringLiteral("DBEditqtd") : QString());
}
}  // namespace

void ChecaLinkEntrada(const QVariant& numeroRe, double quantidadeExportada) {
    checaComuns(numeroRe, quantidadeExportada, true);
}

void ChecaLinkRemessa(const QVariant& numeroRe, double quantidadeExportada, double quantidadeLote) {
    checaComuns(numeroRe, quantidadeExportada, false);
    // Exporting the whole batch is allowed: 100 out of 100 passes, 100.5 is refused.
    if (quantidadeLote < quantidadeExportada)
        recusa(QStringLiteral("Atenção! A quantidade exportada não poderá ser maior que a quantidade disponível no lote! "
                              "Por favor verifique!"));
}

// The query is wrapped in an outer SELECT because the computed "Saldo" can be filtered by its
// alias only one level further out. The NOT EXISTS compares note and material together, so a note
// already linked for one material is still offered for another.
PesquisaItem PesquisaNotaEntrada(const QString& codigoProduto, const QVariant& sequencialItem) {
    PesquisaItem p{PesquisaItem::Dialogo::Global5, QStringLiteral("DBEditChaveNotaEntrada"),
                   QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                   QStringLiteral(
                       "SELECT * FROM ("
                       "SELECT T.SEQUENCIAL_NOTA_ENTRADA \"Código\", T.DATA_ENTRADA \"Data Entrada\", N.ESPECIE \"Espécie\","
                       "       N.SERIE \"Série\", T.NOTA_ENTRADA \"Documento\","
                       "       F.CODIGO_FORNECEDOR || ' - ' || F.RAZAO_SOCIAL \"Fornecedor\","
                       "       I.QUANTIDADE \"Quantidade Compra\", I.CODIGO_UNIDADE_ENTRADA \"Unidade Medida\","
                       "       I.QUANTIDADE%1 \"Saldo\""
                       "  FROM KARVO_MAT.NOTA_ENTRADA T, KARVO_NFE.NOTA_FISCAL N, KARVO_MAT.ITEM_ENTRADA I,"
                       "       KARVO_VEN.PRODUTO P, KARVO_MAT.FORNECEDOR F"
                       " WHERE N.ID_NOTA_FISCAL = T.ID_NOTA_FISCAL"
                       "   AND I.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA"
                       "   AND P.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND P.CODIGO_PRODUTO = :PRODUTO"
                       "   AND TRUNC(I.CODIGO_NATUREZA_OPERACAO) IN (1501, 2501)"
                       "   AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
                       "   AND NOT EXISTS (SELECT 1 FROM KARVO_MAT.ITEM_NOTA_EXPORTACAO L"
                       "                    WHERE L.SEQUENCIAL_ITEM_NOTA_SERVICO = :ITEM"
                       "                      AND L.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA"
                       "                      AND L.CODIGO_MATERIAL = I.CODIGO_MATERIAL)"
                       ") WHERE \"Saldo\" > 0 ORDER BY \"Data Entrada\" DESC")
                       .arg(exportadoDaEntrada(QStringLiteral("T.SEQUENCIAL_NOTA_ENTRADA"),
                                               QStringLiteral("I.CODIGO_MATERIAL"))),
                   1, false};
    // A blank product code is bound as Null, which equals nothing in SQL, so the list comes back
    // empty instead of showing the notes of other products. A Null item key works the other way
    // round: no link matches it and no note is excluded.
    p.parametros.insert(QStringLiteral("PRODUTO"), codigoProduto.trimmed().isEmpty() ? QVariant() : codigoProduto.trimmed());
    p.parametros.insert(QStringLiteral("ITEM"), sequencialItem);
    return p;
}

QVariantMap SaiNotaEntrada(hostdb::Session& s, const QVariant& sequencialNotaEntrada) {
    // Clearing the key is not an error. The caller gets an empty map and no query is run.
    if (sequencialNotaEntrada.isNull() || sequencialNotaEntrada.toString().trimmed().isEmpty()) return {};
    auto q = s.prepare(QStringLiteral("SELECT T.NOTA_ENTRADA, T.DATA_ENTRADA, T.SERIE,"
                                      "       F.CODIGO_FORNECEDOR || ' - ' || F.RAZAO_SOCIAL FORNECEDOR"
                                      "  FROM KARVO_MAT.NOTA_ENTRADA T, KARVO_MAT.FORNECEDOR F, KARVO_MAT.ITEM_ENTRADA I"
                                      " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                                      "   AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
                                      "   AND I.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA"
                                      "   AND I.QUANTIDADE%1 > 0")
                           .arg(exportadoDaEntrada(QStringLiteral("T.SEQUENCIAL_NOTA_ENTRADA"), QString())));
    q->bind(QStringLiteral("NOTA"), sequencialNotaEntrada);
    q->execute();
    // A note with several items gives several rows here, but the four columns read belong to the
    // note and its supplier, so the first row is enough.
    if (!q->next()) recusa(NotaNaoEncontrada(), QStringLiteral("DBEditChaveNotaEntrada"));
    return {{"NOTA_ENTRADA", q->value(0)}, {"DATA_ENTRADA", q->value(1)}, {"SERIE", q->value(2)}, {"FORNECEDOR", q->value(3)}};
}

PesquisaItem PesquisaNotaRemessa(hostdb::Session& s) {
    return PesquisaItem{PesquisaItem::Dialogo::Global5, QStringLiteral("DBEditChaveNotaSaida"),
                        QStringLiteral("SEQUENCIAL_NOTA_SAIDA"),
                        QStringLiteral("SELECT * FROM (%1) ORDER BY \"Data Emissão\" DESC").arg(remessas(s, false)), 1,
                        false};
}

// Unlike the entry note's exit, a Null key has no early return: it matches no remittance and ends
// in the refusal.
QVariantMap SaiNotaRemessa(hostdb::Session& s, const QVariant& sequencialNotaSaida) {
    auto q = s.prepare(remessas(s, true));
    q->bind(QStringLiteral("NOTA"), sequencialNotaSaida);
    q->execute();
    if (!q->next()) recusa(NotaNaoEncontrada(), QStringLiteral("DBEditChaveNotaSaida"));
    // The indexes follow the select list in remessas: 1 is the issue date, 3 the series, 4 the
    // document number, 5 the customer and 6 the summed balance.
    return {{"NOTA_SAIDA", q->value(4)}, {"DATA_EMISSAO", q->value(1)}, {"SERIE", q->value(3)},
            {"CLIENTE", q->value(5)}, {"QUANTIDADE_LOTE", q->value(6)}};
}

}  // namespace invoices::exportacao
