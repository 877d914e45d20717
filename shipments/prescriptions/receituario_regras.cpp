/*
 * Supplies the SQL and the small rules behind the agronomic prescriptions. One private builder
 * holds the whole prescription query, and the list and the print differ just in extra columns and
 * in the selection key they filter by. Before issuing, a caller can ask which products of a note
 * lack a culture and how many prescriptions it already has. Issuing itself is a stored procedure
 * run inside a transaction. The text cutter then shapes the long free-text fields for the printed
 * page.
 */
#include "shipments/prescriptions/receituario_regras.h"

#include "shipments/notes/rules/notas_romaneio_regras.h"


#include <QRegularExpression>

namespace shipments {

namespace {

// The issued prescriptions with what the form prints; `%1` the extra list
// columns, `%2` the selection.
QString sqlReceituario(const QString& extra, const QString& filtro) {
    // The prescription and the order item hang on the base product PP (same material, the
    // material's own unit, one per box), not on the product P that was sold. Quantities are
    // therefore first converted to base units: with 24 sold and 12 per box, method 'E' gives 24 /
    // 12 = 2 and any other method 24 * 12 = 288. Divided by a dose of 0.5, the 2 units cover an
    // area of 4. The join on IP.ID_CULTURA drops a prescription whose culture is no longer the one
    // on the order item.
    return QStringLiteral(R"SQL(SELECT /*PRG #4492*/ ER.NUMERO_RECEITA, ART.NUMERO NUMERO_ART,
       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, 'Nota Fiscal Nr. ' || N.NOTA_SAIDA NOTA_SAIDA,
       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, NULL, PR.DESCRICAO || ' / ' || PR.ENDERECO || ' - ' || CI.NOME) NOME_PROPRIEDADE,
       CU.DESCRICAO DESCRICAO_CULTURA, PG.NOME_VULGAR DIAGNOSTICO, P.DESCRICAO NOME_COMERCIAL,
       ROUND(DECODE(P.METODO_CONVERSAO_UNIDADE, 'E', I.QUANTIDADE / DECODE(NVL(P.QUANTIDADE_CAIXA, 0), 0, 1, P.QUANTIDADE_CAIXA),
                    I.QUANTIDADE * NVL(P.QUANTIDADE_CAIXA, 1)) / R.DOSE, 6) AREA,
       R.CODIGO_UNIDADE_AREA UNIDADE_MEDIDA_AREA, UA.DESCRICAO DESCRICAO_UNIDADE_AREA,
       TO_CHAR(R.DOSE, 'FM9999990.000') || ' ' || R.UNIDADE_DOSE || '/' || R.CODIGO_UNIDADE_AREA DOSAGEM_APLICACAO,
       R.NUMERO_APLICACAO, R.FORMULACAO, FA.DESCRICAO MODALIDADE_APLICACAO,%1
       DECODE(P.METODO_CONVERSAO_UNIDADE, 'E', I.QUANTIDADE / DECODE(NVL(P.QUANTIDADE_CAIXA, 0), 0, 1, P.QUANTIDADE_CAIXA),
              I.QUANTIDADE * NVL(P.QUANTIDADE_CAIXA, 1)) TOTAL_ADQUIRIR,
       PP.CODIGO_UNIDADE_MEDIDA MEDIDA_ADQUIRIR,
       R.CONCENTRACAO, R.EPOCA_APLICACAO, R.INTERVALO_SEGURANCA, R.MANEJO, R.RECOMENDACAO,
       A.NOME NOME_AGRONOMO, A.ENDERECO || ' ' || A.BAIRRO || ' - ' || A.CIDADE || '/' || A.UF ENDERECO_AGRONOMO,
       N.DATA_EMISSAO, A.CPF CPF_AGRONOMO, A.CREA CREA_AGRONOMO, A.VISTO VISTO_AGRONOMO
  FROM KARVO_AGR.EMISSAO_RECEITUARIO ER
  JOIN KARVO_VEN.ITEM_SAIDA_PRODUTO I ON I.ID_ITEM_SAIDA_PRODUTO = ER.ID_ITEM_SAIDA_PRODUTO
  JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA
  JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  JOIN KARVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  JOIN KARVO_VEN.PRODUTO PP ON PP.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND PP.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA
                           AND PP.QUANTIDADE_CAIXA = 1
  JOIN KARVO_AGR.RECEITUARIO R ON R.ID_RECEITUARIO = ER.ID_RECEITUARIO AND R.SEQUENCIAL_PRODUTO = PP.SEQUENCIAL_PRODUTO
  JOIN KARVO_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
  JOIN KARVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO AND IP.SEQUENCIAL_PRODUTO = PP.SEQUENCIAL_PRODUTO
                               AND IP.ID_CULTURA = R.ID_CULTURA
  JOIN KARVO_AGR.AGRONOMO_ART ART ON ART.ID_AGRONOMO_ART = ER.ID_AGRONOMO_ART
  JOIN KARVO_AGR.AGRONOMO A ON A.ID_AGRONOMO = ART.ID_AGRONOMO
  LEFT JOIN KARVO_AGR.PRAGA PG ON PG.ID_PRAGA = R.ID_PRAGA
  LEFT JOIN KARVO_AGR.FORMA_APLICACAO FA ON FA.ID_FORMA_APLICACAO = R.ID_FORMA_APLICACAO
  JOIN KARVO_AGR.CULTURA CU ON CU.ID_CULTURA = R.ID_CULTURA
  LEFT JOIN KARVO_MAT.UNIDADE_MEDIDA UA ON UA.CODIGO_UNIDADE_MEDIDA = R.CODIGO_UNIDADE_AREA
  JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
  LEFT JOIN KARVO_AGR.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL
  LEFT JOIN KARVO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = PR.CODIGO_CIDADE
 WHERE %2
 ORDER BY N.NOTA_SAIDA, ER.NUMERO_RECEITA)SQL")
        .arg(extra, filtro);
}

}  // namespace

// The extra text must end with a comma, because it lands between two columns of the builder's
// select list. ID_EMISSAO_RECEITUARIO is not shown in the grid, but the form reads it to fill
// selection key 0 for the print. Key 1 has to hold the note keys before this query is opened.
QString SqlReceituarioLista() {
    return sqlReceituario(
        QStringLiteral("\n       TO_CHAR(PP.CODIGO_PRODUTO, 'FM99999999') || ' - ' || PP.DESCRICAO PRODUTO,"
                       " N.SEQUENCIAL_NOTA_SAIDA, ER.ID_EMISSAO_RECEITUARIO,"),
        QStringLiteral("N.SEQUENCIAL_NOTA_SAIDA IN (SELECT CL.NUMERO FROM KARVO.CLAUSULA_IN CL WHERE CL.CHAVE = 1)"));
}

// The empty first argument makes the extra column slot vanish, so PRODUTO and the two keys do not
// exist in this result. Code that reads the print rows must use NOME_COMERCIAL for the product
// instead.
QString SqlReceituarioImpressao() {
    return sqlReceituario(
        {}, QStringLiteral("ER.ID_EMISSAO_RECEITUARIO IN (SELECT CL.NUMERO FROM KARVO.CLAUSULA_IN CL WHERE CL.CHAVE = 0)"));
}

// DISTINCT keeps an agronomist with several open registrations on a single row. The pattern goes
// to LIKE as it is bound, so the wildcards must already be in `wordsearch`; case is ignored on
// both sides.
QString SqlAgronomos() {
    return QStringLiteral(
        "SELECT DISTINCT A.NOME \"Nome\", A.ID_AGRONOMO \"Código\", A.CPF \"CPF\" FROM KARVO_AGR.AGRONOMO A "
        "JOIN KARVO_AGR.AGRONOMO_ART ART ON ART.ID_AGRONOMO = A.ID_AGRONOMO AND ART.ENCERRADO = 0 "
        "WHERE UPPER(A.NOME) LIKE UPPER(:wordsearch) ORDER BY 1");
}

// Follows the same path from sold product to base product as the prescription query, so both look
// at the same order item. The code returned is that of the product sold. A product without an
// order item on its base product is not reported, since the inner join leaves it out; an empty
// list means there is nothing to warn about.
QStringList ProdutosSemCultura(hostdb::Session& s, const QVariant& nota) {
    auto q = s.prepare(QStringLiteral(
        "SELECT DISTINCT P.CODIGO_PRODUTO FROM KARVO_VEN.ITEM_SAIDA_PRODUTO I "
        "JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
        "JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "JOIN KARVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
        "JOIN KARVO_VEN.PRODUTO PP ON PP.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
        " AND PP.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA AND PP.QUANTIDADE_CAIXA = 1 "
        "JOIN KARVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
        " AND IP.SEQUENCIAL_PRODUTO = PP.SEQUENCIAL_PRODUTO "
        "WHERE I.SEQUENCIAL_NOTA_SAIDA = :N AND IP.ID_CULTURA IS NULL ORDER BY P.CODIGO_PRODUTO"));
    q->bind(QStringLiteral("N"), nota);
    q->execute();
    QStringList out;
    while (q->next()) out << q->value(0).toString();
    return out;
}

// The codes are joined without a blank, as in "101,205". An empty list would still give a full
// sentence with no code in it, so call this just when ProdutosSemCultura found something.
QString MensagemProdutosSemCultura(const QStringList& codigos) {
    return "As receitas para os produtos " + codigos.join(',') +
           QString::fromUtf8(" não foram geradas porque não possuem culturas no cadastro de pedidos !");
}

// Prescriptions carry no note key in this query, so they are reached through the note's items.
// COUNT returns a row even when nothing matches, which makes the answer 0 for a note without
// prescriptions.
int ReceitasEmitidas(hostdb::Session& s, const QVariant& nota) {
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_AGR.EMISSAO_RECEITUARIO ER "
                                   "JOIN KARVO_VEN.ITEM_SAIDA_PRODUTO I ON I.ID_ITEM_SAIDA_PRODUTO = ER.ID_ITEM_SAIDA_PRODUTO "
                                   "WHERE I.SEQUENCIAL_NOTA_SAIDA = :N"),
                    {{QStringLiteral("N"), nota}})
        .toInt();
}

void EmiteReceituario(hostdb::Session& s, const QVariant& agronomo, const QVariant& nota) {
    // `emTransacao` is brought into this namespace by the notes' rules header, which is the reason
    // for that include.
    emTransacao(s, [&] {
        s.execute(QStringLiteral("BEGIN karvo_agr.pkg_emissao_receituario.imprime_receituario(:id_agronomo, "
                                 ":sequencial_nota_saida); END;"),
                  {{QStringLiteral("id_agronomo"), agronomo}, {QStringLiteral("sequencial_nota_saida"), nota}});
    });
}

// Blank lines inside the text stay in the result as empty strings, so the printed block keeps its
// vertical spacing.
QStringList LinhasTexto(const QString& texto, int maximo) {
    QStringList out;
    // Splitting an empty string would give one empty line rather than none.
    if (texto.isEmpty()) return out;
    // The pair \r\n comes first in the pattern, so it counts as one break; tried after the single
    // characters, it would add a blank line at each break.
    const QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // `maximo` counts lines of the source text, before any cut: a long one uses up one turn of the
    // loop but adds two entries.
    for (int i = 0; i < linhas.size() && i < maximo; ++i) {
        const QString& l = linhas[i];
        if (l.size() < 126) {
            out << l;
        } else {
            // A line of 126 characters becomes 125 plus 1; one of 300 becomes 125 plus 125 and
            // loses its last 50.
            out << l.left(125) << l.mid(125, 125);
        }
    }
    return out;
}

}  // namespace shipments
