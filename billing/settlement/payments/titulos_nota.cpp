/*
 * Tells whether an entry note has payable titles and removes them on request. A note's own titles
 * are told apart from those of advances by one shared condition: the former are deleted with the
 * rows that refer to them, the latter are only detached from the note.
 */
#include "billing/settlement/payments/titulos_nota.h"

namespace billing {

namespace {

// The note's titles that are its own (not an advance's).
const char* kProprios =
    "T.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(T.ORIGEM, ' ') <> 'A' "
    "AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA AN "
    "WHERE AN.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA "
    "AND AN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)";

}  // namespace

// Counts every title linked to the note, including those of advances.
bool NotaPossuiTitulos(hostdb::Session& session, double SeqNota) {
    return session
               .scalar("SELECT /*3331*/ COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
                       {{"NOTA", SeqNota}})
               .toInt() > 0;
}

bool ExcluiTitulosNota(hostdb::Session& session, double SeqNota) {
    const hostdb::Params p{{"NOTA", SeqNota}};
    const QString proprios = QString::fromLatin1(kProprios);
    // One settled title of the note's own is enough to refuse, before anything is changed.
    if (session
            .scalar("SELECT /*3331*/ COUNT(*) FROM KARVO_FIN.TITULO_PAGAR T WHERE " + proprios +
                        " AND T.DATA_BAIXA IS NOT NULL",
                    p)
            .toInt() > 0)
        return false;
    const QString titulos = "SELECT T.SEQUENCIAL_TITULO_PAGAR FROM KARVO_FIN.TITULO_PAGAR T WHERE " + proprios;
    // Rows that refer to the titles go first: each statement finds the titles again through the
    // subquery, which would be empty once they were deleted.
    session.execute(
        "DELETE /*3331*/ FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE SEQUENCIAL_TITULO_PAGAR IN (" + titulos + ")", p);
    session.execute(
        "DELETE /*3331*/ FROM KARVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR IN (" + titulos + ")", p);
    session.execute("DELETE /*3331*/ FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR IN (" + titulos + ")",
                    p);
    // Only titles of advances still carry the note by now. Clearing the link earlier would leave
    // the shared condition with nothing to match.
    session.execute(
        "UPDATE /*3331*/ KARVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        p);
    return true;
}

}  // namespace billing
