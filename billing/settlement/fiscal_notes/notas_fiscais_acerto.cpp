/*
 * Builds the notes list of a settlement, works out the value still open for a further note, and
 * creates or removes the records behind one note row. The functions keep no state: they work on
 * the session and ids they are given, or return SQL text for a query to open. The note row must
 * already be saved when GeraNotaAcerto runs, because the database package receives just its id.
 * Creation and removal both end by spreading the Funrural again. No transaction is started here,
 * so a caller that needs all steps or none must open one first.
 */
#include "billing/settlement/fiscal_notes/notas_fiscais_acerto.h"

#include "billing/posting/acerto_valores.h"

#include <cmath>

namespace billing {

// The IS NOT NULL test turns the outer join to the entry note into a required one, while the NF-e
// row stays optional for the settlement's own note. SITUACAO falls to 'Processamento' for other
// states and also when that NF-e row is absent. The item dialog compares the words 'Autorizada'
// and 'Cancelada' before a delete, so they must be changed in both places.
QString sqlAcertoNotaFiscal() {
    return QStringLiteral(R"(SELECT /*3331*/ NF.ID_ACERTO_NOTA_FISCAL, NF.ID_ACERTO, NF.SEQUENCIAL_NOTA_ENTRADA,
       NF.ID_NOTA_FISCAL_PRODUTOR, NF.TIPO_NOTA, NF.NUMERO_NOTA, NF.SERIE, NF.ESPECIE, NF.VALOR, NF.BASE_ICMS,
       NF.ALIQUOTA_ICMS, NF.DATA_EMISSAO, NF.DATA_ENTRADA, NF.CHAVE_ACESSO,
       NVL(NF.MODELO_DOCUMENTO_FISCAL, 4) MODELO_DOCUMENTO_FISCAL, NF.CATEGORIA_NOTA_PROPRIA,
       NF.CATEGORIA_COMPLEMENTO, NF.OBSERVACAO_NFE,
       DECODE(NF.TIPO_NOTA, 'C', 1, 0) COMPLEMENTO,
       C1.DESCRICAO DESCRICAO_CATEGORIA, C2.DESCRICAO DESC_CATEGORIA_COMPLEMENTO,
       DECODE(NFE.SITUACAO, 'D', 'Digitação', 'A', 'Autorizada', 'C', 'Cancelada', 'G', 'Denegada',
              'Processamento') SITUACAO,
       DECODE(NF.TIPO_NOTA, 'J', 'Terceiro', 'C', 'Terceiro Complemento', 'P', 'Própria') TIPO_NOTA_DESCRICAO
  FROM KARVO_PEC.ACERTO_NOTA_FISCAL NF
  LEFT OUTER JOIN KARVO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA
  LEFT OUTER JOIN KARVO_NFE.NOTA_FISCAL NFE ON NFE.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL
  LEFT OUTER JOIN KARVO_MAT.CATEGORIA_NOTA_ENTRADA C1 ON C1.SEQUENCIAL_CATEGORIA_ENTRADA = NF.CATEGORIA_NOTA_PROPRIA
  LEFT OUTER JOIN KARVO_MAT.CATEGORIA_NOTA_ENTRADA C2 ON C2.SEQUENCIAL_CATEGORIA_ENTRADA = NF.CATEGORIA_COMPLEMENTO
 WHERE NF.ID_ACERTO = :ID_ACERTO
   AND NE.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL
   AND (NFE.ID_NOTA_FISCAL IS NOT NULL
        OR NE.SEQUENCIAL_NOTA_ENTRADA = (SELECT A.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO A
                                          WHERE A.ID_ACERTO = NF.ID_ACERTO))
   AND %1
 ORDER BY NF.ID_ACERTO_NOTA_FISCAL)")
        .arg(UmaNota(QStringLiteral("NF")));
}

namespace notas {

// The SUM runs over the live notes, but the settlement's own amounts repeat on each joined row, so
// MAX takes them once. With notes of 900, a gross value of 1000, returns of 50 and Funrural of 15,
// the result is 900 - 1000 - 50 - 15 = -165, which fabs turns into 165.
double vValorsugeridoNFComplemento(hostdb::Session& session, double id_acerto) {
    auto q = session.prepare(QStringLiteral(
        "SELECT /*3331*/ SUM(NF.VALOR), MAX(A.VALOR_BRUTO), MAX(NVL(KARVO_PEC.PKG_ACERTO.VALOR_DEVOLUCAO_ACERTO(A.ID_ACERTO), 0)),\n"
        "       MAX(DECODE(P.DESTACA_FUNRURAL_NOTA, 2, NVL(A.VALOR_FUNRURAL, 0), 0)),\n"
        "       MAX(DECODE(P.DESCONTAR_FUNDEINFRA, 1, NVL(A.VALOR_FUNDEINFRA, 0), 0))\n"
        "  FROM KARVO_PEC.ACERTO_NOTA_FISCAL NF, KARVO_MAT.NOTA_ENTRADA NE, KARVO_NFE.NOTA_FISCAL NFE,\n"
        "       KARVO_PEC.ACERTO A, KARVO_PEC.PARAMETROS P\n"
        " WHERE NF.ID_ACERTO = :ID_ACERTO AND %1\n"
        "   AND NE.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA\n"
        "   AND NFE.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL AND NFE.SITUACAO NOT IN ('C', 'G')\n"
        "   AND A.ID_ACERTO = NF.ID_ACERTO AND P.CODIGO_EMPRESA = NE.CODIGO_EMPRESA")
                                 .arg(UmaNota(QStringLiteral("NF"))));
    q->bind(QStringLiteral("ID_ACERTO"), id_acerto);
    q->execute();
    // An aggregate without GROUP BY gives one row even when nothing matches, so it is the null SUM
    // that tells there are no live notes.
    if (!q->next() || q->value(0).isNull()) return 0;
    const double v = numero(q->value(0)) - numero(q->value(1)) - numero(q->value(2)) - numero(q->value(3)) -
                     numero(q->value(4));
    return Redonda(2, std::fabs(v));
}

}  // namespace notas

void GeraNotaAcerto(hostdb::Session& session, const QVariant& idAcerto, const QVariant& idAcertoNotaFiscal) {
    // Generation comes first so that the spread below already counts the new entry note.
    session.execute(QStringLiteral("BEGIN KARVO_PEC.PKG_ACERTO.GERA_ACERTO_NOTA_FISCAL(:p_id_acerto, "
                                   ":p_id_acerto_nota_fiscal); END;"),
                    {{QStringLiteral("p_id_acerto"), idAcerto},
                     {QStringLiteral("p_id_acerto_nota_fiscal"), idAcertoNotaFiscal}});
    session.execute(QStringLiteral("BEGIN KARVO_PEC.PKG_ACERTO.RATEIO_FUNRURAL_TRIBUTACAO(:p_id_acerto); END;"),
                    {{QStringLiteral("p_id_acerto"), idAcerto}});
}

void ExcluiNotaAcerto(hostdb::Session& session, const QVariant& idAcerto, const QVariant& idAcertoNotaFiscal) {
    const hostdb::Params id{{QStringLiteral("ID"), idAcertoNotaFiscal}};
    // Must be read before the deletes, because it starts from the note row itself. It is null when
    // another note row or a settlement still points to the entry note, and then just the note row
    // and its species lines go.
    const QVariant nota = session.scalar(
        QStringLiteral("SELECT /*3331*/ NF.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL NF\n"
                       " WHERE NF.ID_ACERTO_NOTA_FISCAL = :ID\n"
                       "   AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_NOTA_FISCAL X\n"
                       "                    WHERE X.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA\n"
                       "                      AND X.ID_ACERTO_NOTA_FISCAL <> NF.ID_ACERTO_NOTA_FISCAL)\n"
                       "   AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO A\n"
                       "                    WHERE A.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA)"),
        id);
    session.execute(QStringLiteral("DELETE /*3331*/ FROM KARVO_PEC.ACERTO_ESPECIE_COMPLEMENTO WHERE ID_ACERTO_NOTA_FISCAL = :ID"),
                    id);
    session.execute(QStringLiteral("DELETE /*3331*/ FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :ID"), id);
    if (!nota.isNull()) {
        const hostdb::Params n{{QStringLiteral("N"), nota}};
        // The NF-e id is stored on the entry note, so it has to be fetched before that row is
        // deleted.
        const QVariant nfe = session.scalar(
            QStringLiteral("SELECT /*3331*/ ID_NOTA_FISCAL FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), n);
        // Items and taxes go before the entry note they refer to; the NF-e row goes last because
        // the entry note refers to it.
        session.execute(QStringLiteral("DELETE /*3331*/ FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), n);
        session.execute(QStringLiteral("DELETE /*3331*/ FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), n);
        session.execute(QStringLiteral("DELETE /*3331*/ FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), n);
        if (!nfe.isNull())
            session.execute(QStringLiteral("DELETE /*3331*/ FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I"),
                            {{QStringLiteral("I"), nfe}});
    }
    session.execute(QStringLiteral("BEGIN KARVO_PEC.PKG_ACERTO.RATEIO_FUNRURAL_TRIBUTACAO(:p_id_acerto); END;"),
                    {{QStringLiteral("p_id_acerto"), idAcerto}});
}

}  // namespace billing
