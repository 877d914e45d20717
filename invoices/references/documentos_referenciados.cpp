/*
 * Supplies the SQL, the inserts and deletes and the small checks behind a manual note's references
 * and containers. A row of NOTA_SAIDA_DOCUMENTOS takes one of two forms: an own document's ID
 * without a key, or a key without an ID, and the listing query depends on that split. Writes go
 * through NumaTransacao, so they join a transaction that is already open or run in their own.
 */
#include "invoices/references/documentos_referenciados.h"

#include "invoices/rules/nota_avulsa_regras.h"

namespace invoices {

// The first half lists rows linked to a NOTA_FISCAL, the second those holding just a key. LTRIM
// strips leading digits, so "000001234" leaves nothing and becomes 1234, while "12A456789" leaves
// seven characters and gives a null number instead of a conversion error. ORDER BY 10 points at
// ID_NOTA_SAIDA_DOCUMENTOS by position: a column added before it would change the sort, and both
// halves must keep the same columns in the same order.
QString SqlDocumentosReferenciados() {
    // The number of another issuer's key only when its nine positions are digits.
    return QStringLiteral(
        "SELECT /*PRG#4488*/ DECODE(F.TIPO_DOCUMENTO, 0, 'Entrada', 'Saída') TIPO_DOCUMENTO, M.CODIGO MODELO,\n"
        "       F.ESPECIE, F.SERIE, F.NUMERO_DOCUMENTO, F.CATEGORIA, F.DATA_EMISSAO, F.VALOR_TOTAL,\n"
        "       F.CHAVE_ACESSO_NFE CHAVE_ACESSO, D.ID_NOTA_SAIDA_DOCUMENTOS\n"
        "  FROM KARVO_MAT.NOTA_SAIDA_DOCUMENTOS D\n"
        "  JOIN KARVO_NFE.NOTA_FISCAL F ON F.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL_REFERENCIADA\n"
        "  LEFT JOIN KARVO_FIS.MODELO_DOCUMENTO_EFD M ON M.CODIGO_MODELO = F.CODIGO_MODELO\n"
        " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        "UNION ALL\n"
        "SELECT 'Terceiro' TIPO_DOCUMENTO,\n"
        "       CASE WHEN LENGTH(D.CHAVE_ACESSO) = 44 THEN SUBSTR(D.CHAVE_ACESSO, 21, 2) END MODELO,\n"
        "       'NFe' ESPECIE,\n"
        "       CASE WHEN LENGTH(D.CHAVE_ACESSO) = 44 THEN SUBSTR(D.CHAVE_ACESSO, 23, 3) END SERIE,\n"
        "       CASE WHEN LENGTH(D.CHAVE_ACESSO) = 44\n"
        "             AND NVL(LENGTH(LTRIM(SUBSTR(D.CHAVE_ACESSO, 26, 9), '0123456789')), 0) = 0\n"
        "            THEN TO_NUMBER(SUBSTR(D.CHAVE_ACESSO, 26, 9)) END NUMERO_DOCUMENTO,\n"
        "       NULL CATEGORIA, NULL DATA_EMISSAO, NULL VALOR_TOTAL, D.CHAVE_ACESSO, D.ID_NOTA_SAIDA_DOCUMENTOS\n"
        "  FROM KARVO_MAT.NOTA_SAIDA_DOCUMENTOS D\n"
        " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        "   AND D.ID_NOTA_FISCAL_REFERENCIADA IS NULL AND D.CHAVE_ACESSO IS NOT NULL\n"
        " ORDER BY 10");
}

// TRUNC drops the time, so a document issued at 23:50 on the final day is still found. NOT EXISTS
// hides documents the note already references. The last condition keeps an outgoing note from
// offering itself; NVL is needed there because a null SEQUENCIAL_NOTA_SAIDA compared with <> would
// be neither true nor false and would drop the row.
QString SqlDocumentosDisponiveis() {
    return QStringLiteral(
        "SELECT /*PRG#4488*/ 0 SELECIONAR, DECODE(F.TIPO_DOCUMENTO, 0, 'Entrada', 'Saída') TIPO, M.CODIGO MODELO,\n"
        "       F.ESPECIE, F.SERIE, F.NUMERO_DOCUMENTO, F.CATEGORIA, F.DATA_EMISSAO,\n"
        "       F.CHAVE_ACESSO_NFE CHAVE_ACESSO, F.VALOR_TOTAL, F.ID_NOTA_FISCAL\n"
        "  FROM KARVO_NFE.NOTA_FISCAL F\n"
        "  LEFT JOIN KARVO_FIS.MODELO_DOCUMENTO_EFD M ON M.CODIGO_MODELO = F.CODIGO_MODELO\n"
        "  JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE_DEST\n"
        " WHERE E.CODIGO_ENTIDADE = :codigo_entidade\n"
        "   AND (F.CATEGORIA = :categoria OR :categoria = 0)\n"
        "   AND F.TIPO_DOCUMENTO = :tipo_documento\n"
        "   AND TRUNC(F.DATA_EMISSAO) BETWEEN :data_inicial AND :data_final\n"
        "   AND NOT EXISTS (SELECT 1 FROM KARVO_MAT.NOTA_SAIDA_DOCUMENTOS D\n"
        "                    WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        "                      AND D.ID_NOTA_FISCAL_REFERENCIADA = F.ID_NOTA_FISCAL)\n"
        "   AND (F.TIPO_DOCUMENTO = 0 OR NVL(F.SEQUENCIAL_NOTA_SAIDA, -1) <> :sequencial_nota_saida)\n"
        " ORDER BY F.DATA_EMISSAO");
}

void InsereDocumentosReferenciados(hostdb::Session& s, const QVariant& nota, const QList<QVariant>& ids, bool modoChave,
                                   const QString& chave) {
    using Tipo = RecusaNota::Tipo;
    // The refusals are thrown after some inserts may have run. In a transaction opened here the
    // rollback removes those rows; inside the caller's transaction, undoing them is left to the
    // caller.
    NumaTransacao(s, [&] {
        const QString insere = QStringLiteral(
            "INSERT /*PRG#4488*/ INTO KARVO_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA, "
            "ID_NOTA_FISCAL_REFERENCIADA, CHAVE_ACESSO) VALUES (KARVO_MAT.SQ_NOTA_SAIDA_DOCUMENTO.NEXTVAL, :N, :I, :C)");
        int inseridos = 0;
        for (const QVariant& id : ids) {
            s.execute(insere, {{QStringLiteral("N"), nota}, {QStringLiteral("I"), id}, {QStringLiteral("C"), QVariant()}});
            ++inseridos;
        }
        if (modoChave) {
            if (chave.trimmed().isEmpty())
                throw RecusaNota(Tipo::Aviso, QStringLiteral("Informe uma chave de acesso para Confirmar a Inserção de "
                                                             "Documentos Referenciados"));
            // The length is taken from the text as typed, spaces included: 44 digits with a
            // trailing space count as 45 and are refused.
            if (chave.size() != 44)
                throw RecusaNota(Tipo::Aviso, QString::fromUtf8("Chave de Acesso deve possuir 44 dígitos"));
            s.execute(insere, {{QStringLiteral("N"), nota}, {QStringLiteral("I"), QVariant()}, {QStringLiteral("C"), chave}});
            ++inseridos;
        }
        // Reached with zero when no row was ticked in filter mode; key mode has counted its key by
        // now.
        if (inseridos == 0)
            throw RecusaNota(Tipo::Aviso, QString::fromUtf8("Selecione ao menos um documento para Confirmar a Inserção de "
                                                            "Documentos Referenciados"));
    });
}

void ExcluiDocumentoReferenciado(hostdb::Session& s, const QVariant& id) {
    NumaTransacao(s, [&] {
        s.execute(QStringLiteral("DELETE /*PRG#4488*/ FROM KARVO_MAT.NOTA_SAIDA_DOCUMENTOS "
                                 "WHERE ID_NOTA_SAIDA_DOCUMENTOS = :I"),
                  {{QStringLiteral("I"), id}});
    });
}

bool CategoriaInformaOSTerceiro(hostdb::Session& s, const QVariant& categoria) {
    // A null flag reads as 0, so a category without the setting gives false.
    return s
               .scalar(QStringLiteral("SELECT NVL(INFORMAR_OS_TERCEIRO, 0) FROM KARVO_VEN.CATEGORIA_PEDIDO "
                                      "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C"),
                       {{QStringLiteral("C"), categoria}})
               .toInt() == 1;
}

QString VerificaContainer(const QVariant& os, const QVariant& container, const QVariant& tipo) {
    // Text made of spaces counts as empty. The fields are tested in the order of the form, so a
    // row lacking both container and type reports the container first.
    auto vazio = [](const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); };
    if (vazio(os)) return QString::fromUtf8("O Número OS deve ser informado!");
    if (vazio(container)) return QString::fromUtf8("O Número Container deve ser informado!");
    if (vazio(tipo)) return QString::fromUtf8("O Tipo Container deve ser informado!");
    return {};
}

}  // namespace invoices
