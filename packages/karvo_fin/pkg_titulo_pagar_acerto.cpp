// KARVO_FIN.PKG_TITULO_PAGAR.GERA_TITULOS_ACERTO and EXCLUI_TITULOS_ACERTO:
// the payable titles of a settlement's payment lines. The settlement's
// posting writes its lines without titles and reads them back through
// SEQUENCIAL_TITULO_PAGAR; these routines keep one title per line.
#include "package_args.h"

#include "hostdb/routines.h"

#include <QString>

#include <vector>

namespace hostdb {
namespace {

// GERA_TITULOS_ACERTO(id_acerto): every payment line of the settlement in
// situation 'C' that has an entry note and no title gets one, as the entry
// note's own titles are made: of the note's company (also the collection
// place) and supplier, issued on its entry date, origin 'M', currency 1 when
// the note has none, bank number ".", numbered by KARVO_FIN.COMPLEMENTO_TITULO
// with the company's complement text, pending approval; due date, value,
// species and commitment are the line's. Then the titles of the settlement's
// lines not yet settled take their line's value and due date, so that a
// value moved onto one line (the posting's rounding remainder) reaches its
// title. Runs in the caller's transaction.
QVariant geraTitulosAcerto(CallContext& c) {
    Session& s = c.session;
    const QVariant acerto = packages::numberArg(c.arg(0));
    struct Linha {
        QVariant id, nota;
    };
    std::vector<Linha> linhas;
    {
        auto q = s.prepare(
            "SELECT F.ID_ACERTO_FORMA_PAGAMENTO, F.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO F "
            " WHERE F.ID_ACERTO = :A AND F.SITUACAO_PAGAMENTO = 'C' AND F.SEQUENCIAL_TITULO_PAGAR IS NULL "
            "   AND F.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL "
            " ORDER BY F.DATA, F.ID_ACERTO_FORMA_PAGAMENTO");
        q->bind("A", acerto);
        q->execute();
        while (q->next()) linhas.push_back({q->value(0), q->value(1)});
    }
    for (const Linha& l : linhas) {
        auto nota = s.prepare(
            "SELECT N.CODIGO_EMPRESA, N.NUMERO_COMPLEMENTO, P.COMPLEMENTO_TITULO FROM KARVO_MAT.NOTA_ENTRADA N "
            "  LEFT JOIN KARVO_MAT.PARAMETRO_MATERIAIS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
            " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N");
        nota->bind("N", l.nota);
        nota->execute();
        if (!nota->next()) raiseApplicationError(20471, QStringLiteral("Nota de entrada não encontrada!"));
        const QVariant complemento = nota->value(2);
        const QVariant numeroComplemento = nota->value(1);
        nota.reset();

        auto bloco = s.prepare(
            "BEGIN KARVO_FIN.COMPLEMENTO_TITULO(:NOTA, :COMPLEMENTO, :NUMERO_COMPLEMENTO, :NUMERO); END;");
        bloco->bind("NOTA", l.nota);
        bloco->bind("COMPLEMENTO", complemento);
        bloco->bind("NUMERO_COMPLEMENTO", numeroComplemento);
        bloco->bind("NUMERO", QVariant());
        bloco->execute();
        const QVariant numero = bloco->outValue("NUMERO");
        bloco.reset();

        const QVariant titulo = s.scalar("SELECT KARVO_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL");
        s.execute(
            "INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "  CODIGO_FORNECEDOR, ID_ENTIDADE, SEQUENCIAL_NOTA_ENTRADA, NUMERO_TITULO, DATA_EMISSAO, "
            "  DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, ORIGEM, "
            "  CODIGO_INDICE, NUMERO_TITULO_BANCO, SITUACAO_APROVACAO, MODALIDADE_PAGAMENTO, TIPO_DESCONTO, "
            "  CODIGO_USUARIO, USUARIO_CRIACAO, DATA_CRIACAO) "
            "SELECT :T, N.CODIGO_EMPRESA, N.CODIGO_EMPRESA, N.CODIGO_FORNECEDOR, "
            "       (SELECT FO.ID_ENTIDADE FROM KARVO_MAT.FORNECEDOR FO WHERE FO.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR), "
            "       N.SEQUENCIAL_NOTA_ENTRADA, :NUMERO, TRUNC(N.DATA_ENTRADA), TRUNC(F.DATA), TRUNC(F.DATA), "
            "       NVL(F.VALOR, 0), F.SEQUENCIAL_ESPECIE_TITULO, F.CODIGO_EMPENHO, 'M', NVL(N.CODIGO_INDICE, 1), "
            "       '.', 'N', '00', 'P', UID, USER, SYSDATE "
            "  FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO F, KARVO_MAT.NOTA_ENTRADA N "
            " WHERE F.ID_ACERTO_FORMA_PAGAMENTO = :LINHA AND N.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA",
            {{"T", titulo}, {"NUMERO", numero}, {"LINHA", l.id}});
        s.execute(
            "UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET SEQUENCIAL_TITULO_PAGAR = :T "
            " WHERE ID_ACERTO_FORMA_PAGAMENTO = :LINHA",
            {{"T", titulo}, {"LINHA", l.id}});
    }
    s.execute(
        "UPDATE KARVO_FIN.TITULO_PAGAR T SET "
        "  VALOR = (SELECT NVL(F.VALOR, 0) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO F "
        "            WHERE F.ID_ACERTO = :A AND F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), "
        "  DATA_VENCIMENTO = (SELECT TRUNC(F.DATA) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO F "
        "            WHERE F.ID_ACERTO = :A AND F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) "
        " WHERE T.DATA_BAIXA IS NULL AND T.SEQUENCIAL_TITULO_PAGAR IN "
        "       (SELECT F.SEQUENCIAL_TITULO_PAGAR FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO F "
        "         WHERE F.ID_ACERTO = :A AND F.SITUACAO_PAGAMENTO = 'C' AND F.DATA IS NOT NULL "
        "         GROUP BY F.SEQUENCIAL_TITULO_PAGAR HAVING COUNT(*) = 1)",
        {{"A", acerto}});
    return {};
}

// EXCLUI_TITULOS_ACERTO(id_acerto): before the posting replaces the
// settlement's payment lines (all but those of complement-note occurrences),
// the titles made from them go, unless settled: a settled title stays in the
// payables, no longer tied to a line.
QVariant excluiTitulosAcerto(CallContext& c) {
    c.session.execute(
        "DELETE FROM KARVO_FIN.TITULO_PAGAR WHERE DATA_BAIXA IS NULL AND SEQUENCIAL_TITULO_PAGAR IN "
        "  (SELECT F.SEQUENCIAL_TITULO_PAGAR FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO F "
        "    WHERE F.ID_ACERTO = :A AND F.SITUACAO_PAGAMENTO = 'C' AND NVL(F.NOTA_OCORRENCIA_COMPLEMENTO, 0) = 0)",
        {{"A", packages::numberArg(c.arg(0))}});
    return {};
}

const Registrar registrar{
    {"KARVO_FIN.PKG_TITULO_PAGAR.GERA_TITULOS_ACERTO", false, 1, 1, {}, geraTitulosAcerto},
    {"KARVO_FIN.PKG_TITULO_PAGAR.EXCLUI_TITULOS_ACERTO", false, 1, 1, {}, excluiTitulosAcerto},
};

}  // namespace
}  // namespace hostdb
