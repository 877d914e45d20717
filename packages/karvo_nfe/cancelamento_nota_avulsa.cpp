/*
 * Recognises an NF-e made from a manual note, and cancels such a note along with its receivables.
 * The cancellation is two updates in the caller's transaction, so a rollback undoes both. It does
 * not test the origin itself.
 */
#include "karvo_nfe/cancelamento_nota_avulsa.h"

namespace hostdb::packages::karvo_nfe {

bool NFeDeNotaAvulsa(Session& s, const QVariant& id) {
    // Trimming lets a blank-padded 'A' match; a null origin reads as empty text and gives false.
    return s.scalar(QStringLiteral("SELECT ORIGEM FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I"),
                    {{QStringLiteral("I"), id}})
               .toString()
               .trimmed() == QLatin1String("A");
}

void CancelaNotaAvulsa(Session& s, const QVariant& nota, const QVariant& data, const QString& usuario,
                       const QString& justificativa) {
    // The note's current SITUACAO is not tested, so a repeated call overwrites date, user and
    // justification. Titles already holding DATA_BAIXA keep their settlement.
    s.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'C', DATA_CANCELAMENTO = NVL(:D, SYSDATE), "
                             "USUARIO_CANCELAMENTO = :U, JUSTIFICATIVA_CANCELAMENTO = :J "
                             "WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
              {{QStringLiteral("D"), data},
               {QStringLiteral("U"), usuario.left(30)},
               {QStringLiteral("J"), justificativa},
               {QStringLiteral("N"), nota}});
    // No open title outlives its note.
    s.execute(QStringLiteral("UPDATE KARVO_FIN.TITULO_RECEBER T "
                             "   SET T.DATA_BAIXA = TRUNC(NVL(:D, SYSDATE)), T.CODIGO_TIPO_BAIXA = 'N', "
                             "       T.VALOR_RECEBIDO = T.VALOR, T.USUARIO_BAIXA = :U "
                             " WHERE T.DATA_BAIXA IS NULL AND (T.SEQUENCIAL_NOTA_SAIDA = :N OR T.SEQUENCIAL_TITULO_RECEBER IN "
                             "       (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                             "         WHERE R.SEQUENCIAL_NOTA_SAIDA = :N))"),
              {{QStringLiteral("D"), data}, {QStringLiteral("U"), usuario.left(30)}, {QStringLiteral("N"), nota}});
}

}  // namespace hostdb::packages::karvo_nfe
