/*
 * Builds the SQL text for reading, inserting, changing, deleting and totalling a title's modality
 * rows. Reading and the two writes that carry values are generated from one column list, so their
 * names and bind names agree. The read query also replaces blank bank details with the supplier's
 * and adds payment totals. Nothing is run here: the caller prepares the text and binds its
 * parameters.
 */
#include "payables/modality/modalidade_sql.h"

#include <QStringList>

namespace payables::modalidade {

namespace {

// The stored columns every write carries (the key apart).
const QStringList& colunas() {
    // A column added here enters the SELECT, INSERT and UPDATE together, so the table must have it
    // and the caller must bind it in both writes. The key is left out because each statement
    // treats it in its own way.
    static const QStringList c{
        "SEQUENCIAL_TITULO_PAGAR", "VALOR", "MODALIDADE_PAGAMENTO", "RAZAO_SOCIAL_FAVORECIDO",
        "TIPO_PESSOA_FAVORECIDO", "CNPJ_CPF_FAVORECIDO", "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
        "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "TIPO_DOCUMENTO",
        "CAMPO_LIVRE", "FINALIDADE_DOC", "TIPO_CONTA", "INSTRUCAO", "CARTEIRA", "VALOR_DOCUMENTO", "FATOR_VENCIMENTO",
        "CODIGO_BANCO", "CODIGO_EMPRESA_LOCAL", "DIGITO_CODIGO_BARRA", "NOSSO_NUMERO", "HORA_CONSULTA_SALDO",
        "CODIGO_BANCO_MODALIDADE", "CODIGO_COMPENSACAO", "ID_PARAMETRO_PAGAMENTO_INSS", "DESCRICAO_MODALIDADE",
        "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "CODIGO_RECEITA_TRIBUTO",
        "NUMERO_REFERENCIA_TRIBUTO", "CODIGO_DIVIDA_ATIVA", "INSCRICAO_ESTADUAL", "NUMERO_PARCELA_NOTIFICACAO",
        "EXERCICIO", "RENAVAM", "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO", "PLACA", "VALOR_RECEITA_BRUTA_ACUMULADA",
        "PAGAMENTO_FGTS", "ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "CODIGO_FILIAL",
        "LINHA_DIGITAVEL_BOLETO", "VALOR_HONORARIO", "CODIGO_INDICE", "CODIGO_BARRA_BOLETO", "VALOR_OUTRAS_ENTIDADES",
        "ID_TIPO_CODBAR", "NOVO_RENAVAM", "CODIGO_RASTREAMENTO", "RECONHECIMENTO_DIVIDA", "CODIGO_MOTIVO_ALEGACAO",
        "MOEDA", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO", "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_PAGADOR",
        "CNPJ_CPF_PAGADOR", "RAZAO_SOCIAL_SACADOR", "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR", "TIPO_CHAVE",
        "CHAVE_PIX", "PIX_QRCODE", "INDICATIVO_FORMA_PAGAMENTO", "COMP_TIPO_SERVICO", "FINALIDADE_TED"};
    return c;
}

// Columns shown with a fallback: the row's value, else the supplier's, else
// (the account) the supplier entity's first active account.
struct Reserva {
    // The stored column's name, which is also the alias the query returns it under.
    const char* coluna;
    const char* fornecedor;
    // Null ends the chain at the supplier.
    const char* conta;
};
// The five bank and account fields can fall back as far as the entity's account; person type and
// PIX key stop at the supplier. Each column falls back by itself, so a row with its own bank but
// no agency shows the supplier's agency.
const Reserva kReservas[] = {
    {"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO", "CODIGO_BANCO"},
    {"CODIGO_AGENCIA_FORNECEDOR", "CODIGO_AGENCIA", "AGENCIA"},
    {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA", "DIGITO_AGENCIA"},
    {"CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "CONTA"},
    {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_CORRENTE", "DIGITO_CONTA"},
    {"TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA", nullptr},
    {"TIPO_CHAVE", "TIPO_CHAVE", nullptr},
    {"CHAVE_PIX", "CHAVE_PIX", nullptr},
};

// The rows the bank answered with 'R' for every item.
const char* kRejeitada =
    "EXISTS (SELECT 1 FROM KARVO_FIN.ITEM_PAGAMENTO_ELETRONICO I "
    "         WHERE I.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE) "
    "AND NOT EXISTS (SELECT 1 FROM KARVO_FIN.ITEM_PAGAMENTO_ELETRONICO I "
    "         WHERE I.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE AND NVL(I.RETORNO, ' ') <> 'R')";

}  // namespace

QString SqlTituloModalidade() {
    QStringList campos{"M.ID_TITULO_PAGAR_MODALIDADE"};
    for (const QString& c : colunas()) {
        const Reserva* r = nullptr;
        // Names are compared exactly, so an entry here has no effect unless colunas() has the same
        // spelling.
        for (const Reserva& x : kReservas)
            if (c == QLatin1String(x.coluna)) r = &x;
        if (!r) {
            campos << "M." + c;
            continue;
        }
        // TO_CHAR on both sides gives NVL operands of one type, even where the two tables store
        // the field differently. TIPO_CHAVE becomes NVL(TO_CHAR(M.TIPO_CHAVE),
        // TO_CHAR(F.TIPO_CHAVE)).
        QString v = QStringLiteral("NVL(TO_CHAR(M.%1), TO_CHAR(F.%2))").arg(c, QLatin1String(r->fornecedor));
        // Wraps the expression built so far, so the account is consulted last, when row and
        // supplier are both null.
        if (r->conta) v = QStringLiteral("NVL(%1, TO_CHAR(CC.%2))").arg(v, QLatin1String(r->conta));
        // The chain yields text, and the bank code is turned back into a number for the reader.
        if (c == "CODIGO_BANCO_FORNECEDOR") v = "TO_NUMBER(" + v + ")";
        // Without the alias the computed column would not come back under its stored name.
        campos << v + " " + c;
    }
    // The condition refers to alias X, so it fits just a query that names the modality table X. It
    // needs at least one item and none other than 'R'. Returns of R and R count as rejected; R and
    // null do not, because NVL turns the null into a space.
    const QString rejeitada = QString::fromLatin1(kRejeitada);
    // The account join picks one lowest id, so it cannot multiply the modality rows. The settled
    // total takes a row with any 'O' item, which also keeps it out of the rejected total; the
    // launched total sums them all. The typed line is cut into four blocks of 12, starting at 1,
    // 13, 25 and 37. Both placeholders are filled in one pass, so inserted text is not scanned
    // again for markers.
    return QStringLiteral(
               "SELECT /*PRG #4044*/ %1,\n"
               "       BF.NOME BANCO_CREDITO, BM.NOME BANCO_MODALIDADE, BM.LEIAUTE_PAGFOR,\n"
               "       P.CODIGO CODIGO_PARAMETRO_PAG_INSS, SUBSTR(P.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS,\n"
               "       (SELECT NVL(SUM(X.VALOR), 0) FROM KARVO_FIN.TITULO_PAGAR_MODALIDADE X\n"
               "         WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND EXISTS (SELECT 1 FROM\n"
               "               KARVO_FIN.ITEM_PAGAMENTO_ELETRONICO I WHERE I.ID_TITULO_PAGAR_MODALIDADE =\n"
               "               X.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'O')) VALOR_TOTAL_LIQUIDADO,\n"
               "       (SELECT NVL(SUM(X.VALOR), 0) FROM KARVO_FIN.TITULO_PAGAR_MODALIDADE X\n"
               "         WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND %2) VALOR_TOTAL_REJEITADO,\n"
               "       (SELECT NVL(SUM(X.VALOR), 0) FROM KARVO_FIN.TITULO_PAGAR_MODALIDADE X\n"
               "         WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) VALOR_TOTAL_LANCADO,\n"
               "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1,\n"
               "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2,\n"
               "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3,\n"
               "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4\n"
               "  FROM KARVO_FIN.TITULO_PAGAR_MODALIDADE M\n"
               "  JOIN KARVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\n"
               "  JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
               "  LEFT JOIN KARVO_FIN.CONTA_CORRENTE_ENTIDADE CC ON CC.ID_CONTA_CORRENTE_ENTIDADE =\n"
               "       (SELECT MIN(C2.ID_CONTA_CORRENTE_ENTIDADE) FROM KARVO_FIN.CONTA_CORRENTE_ENTIDADE C2\n"
               "         WHERE C2.ID_ENTIDADE = F.ID_ENTIDADE AND C2.ATIVA = 1)\n"
               "  LEFT JOIN KARVO_FIN.BANCO BF ON BF.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR\n"
               "  LEFT JOIN KARVO_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE\n"
               "  LEFT JOIN KARVO_RH.PARAMETRO_PAGAMENTO_INSS P\n"
               "       ON P.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS\n"
               " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
               "   AND T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
               " ORDER BY M.ID_TITULO_PAGAR_MODALIDADE")
        .arg(campos.join(",\n       "), rejeitada);
}

QString SqlInsereModalidade() {
    // Both lists start with the key and grow in the same loop, so names and values stay paired.
    // The key is a bind like the rest: the caller must supply it, as the statement draws no number
    // itself.
    QStringList nomes{"ID_TITULO_PAGAR_MODALIDADE"}, valores{":ID_TITULO_PAGAR_MODALIDADE"};
    for (const QString& c : colunas()) {
        nomes << c;
        valores << ":" + c;
    }
    return "INSERT /*PRG #4044*/ INTO KARVO_FIN.TITULO_PAGAR_MODALIDADE (" + nomes.join(", ") + ") VALUES (" +
           valores.join(", ") + ")";
}

QString SqlAlteraModalidade() {
    // Sets every listed column, changed or not, so a bind left null erases what was stored. The
    // key is not in the list and thus cannot change; the row is found by the separate :OLD_ bind.
    QStringList sets;
    for (const QString& c : colunas()) sets << c + " = :" + c;
    return "UPDATE /*PRG #4044*/ KARVO_FIN.TITULO_PAGAR_MODALIDADE SET " + sets.join(", ") +
           " WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE";
}

QString SqlExcluiModalidade() {
    // Uses the same :OLD_ key name as the UPDATE, so one binding step can serve both.
    return "DELETE /*PRG #4044*/ FROM KARVO_FIN.TITULO_PAGAR_MODALIDADE "
           "WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE";
}

QString SqlTotalModalidade() {
    // Rejected rows count as 0 in VALOR_TOTAL: with 100 rejected and 50 not, the result is 50. The
    // second sum takes rows that have a payment, and EXISTS counts such a row once even if it has
    // several. The outer NVL gives 0 instead of null for a title without rows.
    return QStringLiteral(
               "SELECT /*PRG #4044*/ NVL(SUM(CASE WHEN %1 THEN 0 ELSE X.VALOR END), 0) VALOR_TOTAL,\n"
               "       NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM KARVO_FIN.PAGAMENTO_TITULO PT\n"
               "                                  WHERE PT.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE)\n"
               "                    THEN X.VALOR ELSE 0 END), 0) VALOR_MODALIDADE_BAIXADA\n"
               "  FROM KARVO_FIN.TITULO_PAGAR_MODALIDADE X\n"
               " WHERE X.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR")
        .arg(QString::fromLatin1(kRejeitada));
}

}  // namespace payables::modalidade
